#include "content/gallery/PlayerViews.h"

#include <cmath>
#include <optional>
#include <string>

#include "content/Game.h"
#include "content/items/MatchItems.h"
#include "content/player/Ragdoll.h"
#include "content/screens/hud/TouchLayer.h"
#include "content/world/WorldLayers.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/system/Log.h"
#include "engine/ui/Driver.h"
#include "engine/ui/RectTransform.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/chests/ChestUI.h"
#include "items/loot/PickupInteract.h"
#include "items/pickups/Item.h"
#include "items/pickups/LocalBag.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "items/stations/ProcessingStations.h"
#include "net/client/LocalClient.h"
#include "net/protocol/PacketIds.h"
#include "online/room/ServerGameConfig.h"
#include "player/input/PlayerInput.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "player/remote/PlayerRagdoll.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/map/Map.h"
#include "presentation/map/PingController.h"
#include "ui/chat/ChatBox.h"
#include "ui/hub/UIManager.h"
#include "ui/revive/UIMenuRevive.h"
#include "world/registry/ResourceManager.h"
#include "world/terrain/World.h"

namespace borl::content {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 30.0f;
constexpr float kIntoTheMatch = 20;

}  // namespace

namespace gallery {

PlayerMovement& Body() {
  return *PlayerMovement::Instance;
}

void Play(Game& game, float seconds) {
  for (float t = 0; t < seconds; t += kFrame) game.Frame(kFrame);
}

std::optional<float> Ground(float x, float z) {
  auto hit = engine::PhysicsWorld::Get().Raycast(Vec3(x, 400, z), Vec3(0, -1, 0), 800,
                                                 engine::Layers::Bit(WorldLayers::kGround));
  if (!hit) return std::nullopt;
  return hit->point.y;
}

float Sea() {
  return World::Instance->water->transform().Position().y;
}

void Teleport(Vec3 at) {
  auto& rb = *Body().GetRb();
  rb.SetKinematic(false);
  rb.SetPosition(at);
  rb.SetVelocity(Vec3(0));
  Body().transform().SetPosition(at);
}

/// Points the view: the look angles that the camera takes after the frame.
void Look(float yaw, float pitch) {
  auto& input = *PlayerInput::Instance;
  input.xRotation = pitch;
  Body().playerCam->transform().SetRotation(engine::Euler(0, yaw, 0));
  input.desiredX = yaw;
}

/// Dry land with open ground ahead along `yaw`: a spot where the view reaches far.
std::optional<std::pair<Vec3, float>> OpenView(Vec3 near) {
  uint32_t solid = engine::Layers::Bit(WorldLayers::kGround) | engine::Layers::Bit(WorldLayers::kObject);
  for (float r = 0; r < 500; r += 25) {
    for (int a = 0; a < 12; ++a) {
      Vec3 at = near + engine::Euler(0, static_cast<float>(a) * 30.0f, 0) * Vec3(0, 0, r);
      auto h = Ground(at.x, at.z);
      if (!h || *h < Sea() + 2) continue;
      Vec3 body(at.x, *h + 2.1f, at.z);
      for (int k = 0; k < 12; ++k) {
        float yaw = static_cast<float>(k) * 30.0f;
        Vec3 dir = engine::Euler(0, yaw, 0) * Vec3(0, 0, 1);
        if (!engine::PhysicsWorld::Get().SphereCast(body, 1.0f, dir, 30, solid)) return std::make_pair(body, yaw);
      }
    }
  }
  return std::nullopt;
}

std::optional<Vec3> ShallowSea() {
  for (float x = 0; x < 1400; x += 10) {
    auto h = Ground(x, 0);
    if (h && *h < Sea() - 4) return Vec3(x, Sea() - 1.2f, 0);
  }
  return std::nullopt;
}

void Shoot(Game& game, const fs::path& folder, const std::string& file) {
  // The picture is taken when the next frame is shown.
  game.Window().SaveScreenshot((folder / file).string());
  game.Frame(kFrame);
  engine::log::Console("borl-tool: {}", file);
}

std::unique_ptr<Game> StartMatch(const fs::path& data, bool thirdPerson) {
  GameOptions options;
  options.dataDir = data;
  options.scene = NetworkController::kMatchScene;
  options.sound = false;
  options.window.mode = engine::WindowMode::Offscreen;
  options.window.width = kWidth;
  options.window.height = kHeight;
  // A game of this machine, as the menu's mode buttons start it.
  ServerGameConfig::ins().mRemoteMode = false;
  auto game = std::make_unique<Game>(options);
  // The view the configuration would choose for the match's mode.
  GameManager::IsTPSMode = thirdPerson;
  for (float t = 0;
       t < kIntoTheMatch && !(GameManager::state == GameManager::GameState::Playing && PlayerMovement::Instance);
       t += kFrame) {
    game->Frame(kFrame);
  }
  if (!PlayerMovement::Instance) throw std::runtime_error("the test match did not start");
  Play(*game, GameManager::kCoverFadeOut + 0.5f);
  return game;
}

}  // namespace gallery

namespace {

using namespace gallery;

void FirstPerson(const fs::path& folder, const fs::path& data) {
  auto game = StartMatch(data, false);
  if (auto view = OpenView(Body().transform().Position())) {
    Teleport(view->first);
    Look(view->second, 8);
  }
  Play(*game, 1.5f);
  Shoot(*game, folder, "player-first-person.png");

  // The chat after a few lines, with the field open on a command that Tab would complete.
  if (auto* chat = ChatBox::Instance.TryGet()) {
    chat->AppendMessage(ChatBox::kSystemSender, "<color=#F4B942>船只残骸已在地图上标出<color=white>", "");
    chat->SendMessage("大家往东边的海滩集合！");
    chat->SendMessage("/ping");
    auto& keys = engine::Input::Get();
    keys.InjectKeyTap(engine::KeyCode::Return);
    Play(*game, 0.3f);
    keys.InjectText("/ki");
    Play(*game, 0.8f);
    Shoot(*game, folder, "player-chat.png");
    keys.InjectKeyTap(engine::KeyCode::Escape);
    Play(*game, 0.2f);
  }

  // Fingers on the screen show the stick and buttons: one on the stick, pushed forward.
  auto& input = engine::Input::Get();
  Vec2 stick = engine::ui::RectTransform::Of(*engine::ui::Driver::FindByName("JoyStick")).ScreenCenter();
  input.InjectFinger(0, engine::TouchPhase::Began, stick);
  input.InjectFinger(0, engine::TouchPhase::Moved, stick + Vec2(30, 90));
  Play(*game, 0.8f);
  Shoot(*game, folder, "player-touch.png");
  input.InjectFinger(0, engine::TouchPhase::Ended, stick + Vec2(30, 90));
  Play(*game, 0.5f);

  if (auto sea = ShallowSea()) {
    Teleport(*sea);
    Look(270, -5);
    // Out of breath at once, so the picture shows a drowning second.
    PlayerStatus::Instance->stamina = 0;
    Play(*game, 1.2f);
    // At the moment of a drowning second, when the screen's edge flashes red.
    float hp = PlayerStatus::Instance->hp;
    for (int i = 0; i < 60 && PlayerStatus::Instance->hp >= hp; ++i) game->Frame(kFrame);
    Shoot(*game, folder, "player-swimming.png");
  }
  OtherInput::Instance->Pause(true);
  Play(*game, 0.5f);
  Shoot(*game, folder, "player-paused.png");
  OtherInput::Instance->Unpause();

  // The island map over the match, with a gem lying a way off; then, back on land, a ping on the
  // ground ahead.
  if (const auto* gem = ItemManager::Instance->GetItemByName("Red Gem")) {
    Vec3 at = Body().transform().Position() + Vec3(-300, 20, 200);
    ItemManager::Instance->DropItemAtPosition(gem->id, 1, at, ItemManager::GetNextId());
  }
  Play(*game, 0.2f);
  Map::Instance->ToggleMap();
  Play(*game, 0.5f);
  Shoot(*game, folder, "player-map.png");
  Map::Instance->ToggleMap();
  if (auto view = OpenView(Body().transform().Position())) {
    Teleport(view->first);
    Look(view->second, 25);
  }
  Play(*game, 1.2f);
  PingController::Instance->LocalPing();
  Play(*game, 0.6f);
  Shoot(*game, folder, "player-ping.png");
}

void ThirdPerson(const fs::path& folder, const fs::path& data) {
  auto game = StartMatch(data, true);
  if (auto view = OpenView(Body().transform().Position())) {
    Teleport(view->first);
    Look(view->second, 12);
  }
  Play(*game, 1);
  engine::Input::Get().InjectKey(engine::KeyCode::W, true);
  Play(*game, 1.2f);
  Shoot(*game, folder, "player-third-person.png");
  engine::Input::Get().InjectKey(engine::KeyCode::W, false);
}

}  // namespace

// Looks at `target` from the camera's place.
void LookAt(Vec3 target) {
  Vec3 to = target - Body().playerCam->transform().Position();
  float yaw = std::atan2(to.x, to.z) / engine::kDegToRad;
  float pitch = -std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))) / engine::kDegToRad;
  Look(yaw, pitch);
}

// The rock nearest to the player among those lying about in the open, with no tree or stone beside it.
PickupInteract* NearestRock() {
  PickupInteract* best = nullptr;
  float bestDistance = 0;
  Vec3 from = Body().transform().Position();
  const auto& list = ResourceManager::Instance->list;
  auto crowded = [&](const engine::Object& self, Vec3 at) {
    for (const auto& [id, other] : list) {
      if (other && other.TryGet() != &self && glm::distance(other->transform().Position(), at) < 8) return true;
    }
    return false;
  };
  for (const auto& [id, object] : list) {
    auto* pickup = object ? object->Get<PickupInteract>() : nullptr;
    if (pickup == nullptr || pickup->item == nullptr || pickup->item->name != "Rock") continue;
    Vec3 at = pickup->GetObject().transform().Position();
    if (crowded(*object, at)) continue;
    float d = glm::distance(from, pickup->GetObject().transform().Position());
    if (best == nullptr || d < bestDistance) {
      best = pickup;
      bestDistance = d;
    }
  }
  return best;
}

// A rock on the ground with its label; dropped items and a powerup beside a chest and a furnace; the furnace
// opened at work.
void Items(const fs::path& folder, const fs::path& data) {
  auto game = StartMatch(data, false);
  PickupInteract* rock = NearestRock();
  if (rock == nullptr) throw std::runtime_error("the island has no rocks lying about");
  Vec3 at = rock->GetObject().transform().Position();
  Teleport(at + Vec3(2.5f, 2.1f, 0.5f));
  Play(*game, 0.5f);
  LookAt(at);
  Play(*game, 1);
  Shoot(*game, folder, "player-pickup.png");

  // Dropped stacks and a powerup in front of the player on open ground, a chest and a furnace beyond them.
  if (auto view = OpenView(Body().transform().Position())) {
    Teleport(view->first);
    Look(view->second, 20);
  }
  Play(*game, 0.5f);
  Vec3 body = Body().transform().Position();
  float yaw = Body().playerCam->transform().EulerAngles().y;
  Vec3 forward = engine::Euler(0, yaw, 0) * Vec3(0, 0, 1);
  Vec3 side = engine::Euler(0, yaw, 0) * Vec3(1, 0, 0);
  auto onGround = [&](float ahead, float across, float rise) {
    Vec3 at = body + forward * ahead + side * across;
    return Vec3(at.x, Ground(at.x, at.z).value_or(body.y - 2) + rise, at.z);
  };
  auto& items = *ItemManager::Instance;
  const char* dropped[] = {"Iron Ore", "Wood", "Red Berry", "Steel Sword"};
  for (int i = 0; i < 4; ++i) {
    int32_t itemId = ItemTable::Get().Named(dropped[i]).id;
    items.DropItemAtPosition(itemId, 3, onGround(5, static_cast<float>(i) * 1.3f - 2, 0.6f), ItemManager::GetNextId());
  }
  items.DropPowerupAtPosition(3, onGround(7, 3, 0), ItemManager::GetNextId());
  engine::Object& chest = engine::Object::Instantiate(MakeChest, onGround(10, -3, 0));
  engine::Object& furnace = engine::Object::Instantiate(MakeFurnace, onGround(10, 2, 0));
  chest.transform().SetRotation(engine::Euler(0, yaw + 180, 0));
  furnace.transform().SetRotation(engine::Euler(0, yaw + 160, 0));
  auto* station = furnace.GetInChildren<FurnaceSync>();
  auto& chests = *ChestManager::Instance;
  chests.AddChest(*station, chests.GetNextId());
  chests.AddChest(*chest.GetInChildren<Chest>(), chests.GetNextId());
  Play(*game, 2);
  Shoot(*game, folder, "player-items.png");

  // The furnace at work, as its window shows it.
  auto put = [&](int32_t cell, const char* name, int32_t amount) {
    station->cells[static_cast<size_t>(cell)] = InventoryItem::Of(ItemTable::Get().Named(name), amount);
  };
  put(FurnaceSync::kFuelCell, "Coal", 4);
  put(FurnaceSync::kMaterialCell, "Iron Ore", 6);
  put(FurnaceSync::kResultCell, "Steel Bar", 2);
  station->UpdateCraftables();
  // Opened as the chest road opens it: the bag, and the furnace's window in the place of the crafting window.
  OtherInput::Instance->currentChest = *station;
  OtherInput::Instance->ToggleInventory(OtherInput::CraftingState::Furnace);
  ShowChestWindow(*station, OtherInput::CraftingState::Furnace);
  Play(*game, 2.5f);
  Shoot(*game, folder, "player-furnace.png");
  OtherInput::Instance->ToggleInventory(OtherInput::CraftingState::Inventory);
}

// The paid powerup container nearest to the player.
LootContainerInteract* NearestCrate() {
  LootContainerInteract* best = nullptr;
  float bestDistance = 0;
  Vec3 from = Body().transform().Position();
  for (const auto& [id, object] : ResourceManager::Instance->list) {
    auto* crate = object ? object->Get<LootContainerInteract>() : nullptr;
    if (crate == nullptr || crate->price <= 0) continue;
    float d = glm::distance(from, crate->GetObject().transform().Position());
    if (best == nullptr || d < bestDistance) {
      best = crate;
      bestDistance = d;
    }
  }
  return best;
}

// A powerup container with its price; the coins coming in with their notice and unlock pop-up; the powerup
// taken, in the HUD's row; the bag's crafting list with the "new" markers of the recipes found so far.
void Powerups(const fs::path& folder, const fs::path& data) {
  auto game = StartMatch(data, false);
  LootContainerInteract* crate = NearestCrate();
  if (crate == nullptr) throw std::runtime_error("the island has no powerup containers");
  Vec3 at = crate->GetObject().transform().Position();
  Teleport(at + Vec3(2.8f, 2.1f, 0.6f));
  Play(*game, 0.5f);
  LookAt(at + Vec3(0, 0.5f, 0));
  Play(*game, 1);
  Shoot(*game, folder, "player-crate.png");

  LocalBag::Give(InventoryItem::Of(ItemTable::Get().Named("Coin"), crate->price));
  // Long enough for the HUD's coin counter, which refreshes once a second, and before the pop-up fades.
  Play(*game, 1.1f);
  Shoot(*game, folder, "player-unlock-popup.png");

  crate->Interact();
  Play(*game, 1.2f);
  for (const auto& [id, object] : ItemManager::Instance->list) {
    auto* item = object ? object->Get<Item>() : nullptr;
    if (item != nullptr && item->powerup != nullptr) Teleport(object->transform().Position() + Vec3(0, 0.3f, 0));
  }
  Play(*game, 0.4f);
  Teleport(at + Vec3(3.5f, 2.1f, 0.6f));
  LookAt(at + Vec3(0, 0.8f, 0));
  Play(*game, 0.4f);
  Shoot(*game, folder, "player-powerup.png");

  OtherInput::Instance->ToggleInventory(OtherInput::CraftingState::Inventory);
  Play(*game, 1);
  Shoot(*game, folder, "player-unlocks.png");
  OtherInput::Instance->ToggleInventory(OtherInput::CraftingState::Inventory);
}

// Another player, as this peer sees it: its avatar made by the spawn packet and driven by the host's packets,
// walking up to the local castaway with an axe in hand, somewhat hurt, and then swinging it.
void RemotePlayer(const fs::path& folder, const fs::path& data) {
  constexpr int32_t kOther = 1;
  // Seen from behind the local castaway, so both bodies are in the picture.
  auto game = StartMatch(data, true);
  if (auto view = OpenView(Body().transform().Position())) {
    Teleport(view->first);
    Look(view->second, 6);
  }
  Play(*game, 0.5f);
  Vec3 body = Body().transform().Position();
  float yaw = Body().playerCam->transform().EulerAngles().y;
  Vec3 forward = engine::Euler(0, yaw, 0) * Vec3(0, 0, 1);
  Vec3 side = engine::Euler(0, yaw, 0) * Vec3(1, 0, 0);
  auto standing = [&](float ahead, float across) {
    Vec3 at = body + forward * ahead + side * across;
    return Vec3(at.x, Ground(at.x, at.z).value_or(body.y - 2.1f) + 2.1f, at.z);
  };
  auto receive = [](Packet packet) {
    Packet frame(packet.ToArray());
    LocalClient::HandleFrame(frame);
  };
  const Vec3 start = standing(12, 8);
  receive(
      Packet::Of(ServerPackets::spawnPlayer, kOther, std::string("Mira"), Vec3(0.9f, 0.5f, 0.2f), start, yaw + 200));
  receive(Packet::Of(ServerPackets::weaponInHand, kOther, ItemTable::Get().Named("Steel Axe").id));
  receive(Packet::Of(ServerPackets::playerHp, kOther, 0.6f));
  // It walks towards the player at a walker's pace, one position a frame as the host relays them.
  const Vec3 goal = standing(2, 4.5f);
  constexpr float kWalk = 5;
  int frames = static_cast<int>(glm::distance(start, goal) / (kWalk * kFrame));
  for (int i = 1; i <= frames; ++i) {
    Vec3 at = glm::mix(start, goal, static_cast<float>(i) / static_cast<float>(frames));
    at.y = standing(glm::dot(at - body, forward), glm::dot(at - body, side)).y;
    receive(Packet::Of(ServerPackets::playerPosition, kOther, at));
    receive(Packet::Of(ServerPackets::playerRotation, kOther, yaw + 200, 0.0f));
    game->Frame(kFrame);
  }
  Shoot(*game, folder, "player-remote-walking.png");
  Play(*game, 0.6f);
  receive(Packet::Of(ServerPackets::animationUpdate, kOther, 0, true));
  Play(*game, 0.25f);
  Shoot(*game, folder, "player-remote-swing.png");

  // It dies: its avatar goes and its body falls where it stood, thrown backwards.
  engine::Object& avatar = *GameManager::players[kOther];
  avatar.SetActive(false);
  auto& fallen =
      engine::Object::Instantiate(MakePlayerRagdoll, avatar.transform().Position(), avatar.transform().Rotation());
  fallen.Get<PlayerRagdoll>()->SetRagdoll(kOther, -avatar.transform().Forward());
  Play(*game, 1.5f);
  Shoot(*game, folder, "player-remote-ragdoll.png");
}

// Killed on the spot: the revive offer over the match, and after giving up the body falling apart, watched by the
// camera from above; then another player's body as it falls.
void Death(const fs::path& folder, const fs::path& data) {
  auto game = StartMatch(data, true);
  if (auto view = OpenView(Body().transform().Position())) {
    Teleport(view->first);
    Look(view->second, 12);
  }
  Play(*game, 1);
  // As the chat's "kill" does.
  PlayerStatus::Instance->Damage(0, PlayerStatus::DamageType::Mob, true);
  // Long enough for the HUD's hp number to fall to 0 behind the offer.
  Play(*game, 2.5f);
  Shoot(*game, folder, "player-revive.png");
  if (auto* revive = UIManager::Instance()->GetMenu<UIMenuRevive>(UIMenuBase::MenuType::Revive)) {
    revive->UIResponse_Close();
  }
  Play(*game, 1.6f);
  Shoot(*game, folder, "player-ragdoll.png");
}

void DrawPlayerViews(const fs::path& folder) {
  fs::create_directories(folder);
  fs::path data = fs::temp_directory_path() / "borl-gallery-player";
  fs::remove_all(data);
  FirstPerson(folder, data / "first");
  ThirdPerson(folder, data / "third");
  Items(folder, data / "items");
  Powerups(folder, data / "powerups");
  RemotePlayer(folder, data / "remote");
  Death(folder, data / "death");
  fs::remove_all(data);
}

}  // namespace borl::content
