#include "player/panel/OtherInput.h"

#include <algorithm>

#include "core/config/ConfigDyncmicClient.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestUI.h"
#include "items/interact/DetectInteractables.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/shrines/RespawnTotemUI.h"
#include "items/trading/TraderUI.h"
#include "items/unlocks/UiEvents.h"
#include "net/client/ClientSend.h"
#include "player/bindings/InputManager.h"
#include "player/input/PlayerOperation.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/audio/UiSfx.h"
#include "presentation/map/Map.h"
#include "ui/chat/ChatBox.h"
#include "ui/hub/UIManager.h"
#include "ui/save/UIMenuSave.h"
#include "ui/settings/UIMenuSettings.h"
#include "ui/toast/ToastType.h"

namespace borl {
namespace {

constexpr const char* kCannotSave = "当前状态无法保存游戏！";
constexpr float kToastSeconds = 3;

engine::Input& Keys() {
  return engine::Input::Get();
}

}  // namespace

OtherInput::OtherInput() {
  CraftingName = {
      {CraftingState::Inventory, "背包"},  {CraftingState::Workbench, "工作台"}, {CraftingState::Anvil, "铁砧"},
      {CraftingState::Cauldron, "烹饪锅"}, {CraftingState::Fletch, "制羽桌"},    {CraftingState::Furnace, "熔炉"},
      {CraftingState::Chest, "箱子"},
  };
}

void OtherInput::OnCreate() {
  Instance = this;
  chestsOpened.clear();
  lockCamera = false;
}

void OtherInput::OnStart() {
  // Saving from the pause panel is offered only in a game of this machine that the configuration lets save.
  if (pauseUiSaveBtn) pauseUiSaveBtn->SetActive(!GameManager::RemoteMatch() && ConfigDyncmicClient::ins.openSaveGame);
}

void OtherInput::OnDestroy(engine::DestroyReason reason) {
  if (Instance.TryGet() != this) return;
  Instance.Reset();
  lockCamera = false;
  // A match left while paused must not leave the menu frozen.
  if (paused && reason != engine::DestroyReason::Quit) engine::Time::SetScale(1);
}

bool OtherInput::TraderShown() {
  auto* trader = TraderUI::Instance.TryGet();
  return trader != nullptr && trader->IsShown();
}

bool OtherInput::TimeStops() {
  // A match of one player has nobody to keep in step with, so it may stop; with others it runs on.
  return GameManager::gameSettings.multiplayer == GameSettings::Multiplayer::Off || GameManager::players.size() <= 1;
}

// --- pause and rest ---

void OtherInput::Pause(bool showPauseUI) {
  if (TimeStops()) engine::Time::SetScale(0);
  paused = true;
  if (pauseUi) pauseUi->SetActive(showPauseUI);
}

void OtherInput::Unpause() {
  if (TimeStops()) engine::Time::SetScale(1);
  paused = false;
  if (pauseUi) pauseUi->SetActive(false);
}

void OtherInput::Rest() {
  if (restUI) restUI->SetActive(true);
  paused = true;
}

void OtherInput::Unrest() {
  if (restUI) restUI->SetActive(false);
  paused = false;
}

bool OtherInput::PauseShown() const {
  return pauseUi && pauseUi->ActiveSelf();
}

bool OtherInput::ScreenOverPause() {
  auto hub = UIManager::Instance();
  if (!hub) return false;
  // Notices let the key through; any other screen is one the player opened and closes first.
  return std::any_of(hub->menuOverlays.begin(), hub->menuOverlays.end(), [](const engine::Ref<UIMenuBase>& menu) {
    return menu && menu->MenuID != UIMenuBase::MenuType::Toast;
  });
}

bool OtherInput::OtherUiActive() const {
  return ChatTyping() || PauseShown() || MapShown() || TotemShown() || TraderShown() ||
         (inventoryOpen && craftingState != CraftingState::Inventory);
}

bool OtherInput::ChatTyping() {
  const ChatBox* chat = ChatBox::Instance.TryGet();
  return chat != nullptr && chat->typing;
}

bool OtherInput::MapShown() {
  return Map::Instance && Map::Instance->active;
}

bool OtherInput::TotemShown() const {
  auto* totem = RespawnTotemUI::Instance.TryGet();
  return totem != nullptr && totem->root && totem->root->ActiveSelf();
}

// --- the bag ---

void OtherInput::ToggleInventory(CraftingState state) {
  craftingState = state;
  bool open = !inventoryOpen;
  if (open && !inventoryUi) {
    engine::log::Debug("no bag panel to open");
    return;
  }
  inventoryOpen = open;
  lockCamera = open;
  auto* bag = InventoryUI::Instance.TryGet();
  if (bag != nullptr) {
    if (bag->IsOpen() != open) bag->ToggleInventory();
  } else if (inventoryUi) {
    inventoryUi->SetActive(open);
  }
  if (crosshair) crosshair->SetActive(!open);
  if (hotbar) hotbar->SetActive(!open);
  // A station's window reveals its recipes before they are listed, so the first opening shows them.
  if (open) CheckStationUnlock();
  if (bag != nullptr) {
    if (open) {
      bag->ShowView(static_cast<int>(state));
    } else {
      bag->HideView();
    }
  }
  if (!open) craftingState = CraftingState::Inventory;
  if (!open && currentChest) {
    engine::log::Info("closing chest");
    ClientSend::RequestChest(currentChest->id, false);
    currentChest.Reset();
  }
  if (!open) HideChestWindows();
  UiSfx::PlayInventory(open);
}

int32_t OtherInput::GetStationId() const {
  const char* name = nullptr;
  switch (craftingState) {
    case CraftingState::Workbench:
      name = "Workbench";
      break;
    case CraftingState::Anvil:
      name = "Anvil";
      break;
    case CraftingState::Cauldron:
      name = "Cauldron";
      break;
    case CraftingState::Fletch:
      name = "Fletching Table";
      break;
    case CraftingState::Furnace:
      name = "Furnace";
      break;
    default:
      return -1;
  }
  const InventoryItem* station = ItemManager::Instance ? ItemManager::Instance->GetItemByName(name) : nullptr;
  return station != nullptr ? station->id : -1;
}

void OtherInput::CheckStationUnlock() {
  int32_t id = GetStationId();
  if (id >= 0 && UiEvents::Instance) UiEvents::Instance->StationUnlock(id, true);
}

void OtherInput::CloseButton() {
  if (inventoryOpen) ToggleInventory(CraftingState::Inventory);
  if (MapShown()) Map::Instance->ToggleMap();
}

void OtherInput::SetInteract() {
  auto* detector = DetectInteractables::Instance.TryGet();
  if (detector == nullptr || TotemShown() || TraderShown()) return;
  if (Interactable* current = detector->currentInteractable()) current->Interact();
}

// --- the pause panel's buttons ---

void OtherInput::OnClickSaveGame() {
  auto hub = UIManager::Instance();
  bool alive = PlayerStatus::Instance && !PlayerStatus::Instance->dead && PlayerStatus::Instance->hp > 0;
  bool playing = GameManager::state == GameManager::GameState::Playing;
  bool enabled = PlayerDataManager::ins && PlayerDataManager::ins->canSaveGame;
  auto* save = hub ? hub->GetMenu<UIMenuSave>(UIMenuBase::MenuType::Save) : nullptr;
  // Once the boat has sailed the run is no longer saved.
  bool ashore = !(GameManager::instance && GameManager::instance->boatLeft);
  if (save != nullptr && enabled && alive && playing && ashore) {
    save->SetTypeId(UIMenuSave::kSave);
    hub->AddOverlayMenu(save);
    return;
  }
  if (hub) hub->ShowToast(ToastType::Tips2, kCannotSave, kToastSeconds);
}

void OtherInput::OnClickSettings() {
  auto hub = UIManager::Instance();
  if (!hub) return;
  if (auto* settings = hub->GetMenu<UIMenuSettings>(UIMenuBase::MenuType::Setting)) {
    settings->SetType(UIMenuSettings::kInMatch);
    hub->AddOverlayMenu(settings);
  }
}

void OtherInput::OnClickLeaveGame() {
  Unpause();
  // An online match asks first, since the others play on without this player (or stop, when it hosts).
  if (GameManager::instance) GameManager::instance->OnClickLeaveGame(true);
}

// --- keys and the buttons that open panels ---

void OtherInput::OnUpdate() {
  if (GameManager::state == GameManager::GameState::GameOver) return;
  auto& keys = Keys();
  if (PauseShown()) {
    // A screen opened from the pause panel (help, settings, saves) takes the back key first, through the hub.
    if (ScreenOverPause()) return;
    if (keys.ConsumeKeyDown(engine::KeyCode::Escape)) Unpause();
    return;
  }
  // The totem's panel takes the keys while it is open; Escape closes it.
  if (TotemShown()) {
    if (keys.ConsumeKeyDown(engine::KeyCode::Escape)) RespawnTotemUI::Instance->Hide();
    return;
  }
  // The keys are the chat's while the player types.
  if (ChatTyping()) return;
  if (TraderShown()) return;
  // The map's key opens it; while it is open nothing more, and its key or Escape closes it.
  bool mapKey = PlayerOperation::IsSkillPressed();
  if (MapShown()) {
    if (mapKey || keys.ConsumeKeyDown(engine::KeyCode::Escape)) Map::Instance->ToggleMap();
    return;
  }
  if (mapKey && Map::Instance) {
    Map::Instance->ToggleMap();
    return;
  }
  bool dead = PlayerStatus::Instance && PlayerStatus::Instance->dead;
  if (PlayerOperation::IsEquipSkillPressed() && !inventoryOpen && !dead) {
    ToggleInventory(CraftingState::Inventory);
    return;
  }
  // Escape closes the bag (its own key does too, through the desktop controls).
  if (inventoryOpen && keys.ConsumeKeyDown(engine::KeyCode::Escape)) {
    ToggleInventory(CraftingState::Inventory);
    return;
  }
  if (keys.GetKeyDown(InputManager::interact)) SetInteract();
  if (keys.ConsumeKeyDown(engine::KeyCode::Escape)) Pause(true);
}

}  // namespace borl
