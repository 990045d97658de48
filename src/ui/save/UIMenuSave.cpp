/*
 * Fills the slot labels from the key-value store and runs one of two flows on the selected slot,
 * chosen by typeId. Continuing closes the screen, clears the online state, then loads the run and
 * starts the lobby game; saving writes the running match, after a confirmation toast when the slot
 * is taken. Label indexes count from 0 and stored slots from 1, so SlotOf stands between them
 * wherever a slot is read or written.
 */
#include "ui/save/UIMenuSave.h"

#include "core/save/PlayerDataManager.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "net/lobby/SteamLobby.h"
#include "online/room/ServerGameConfig.h"
#include "ui/hub/UIManager.h"

namespace borl {
namespace {

// The selected label reads white on its card, the others gray.
constexpr engine::ui::Color kSelected = engine::ui::palette::kOnColor;
constexpr engine::ui::Color kUnselected = engine::ui::Rgb(0x9AA5B1);
// Not above zero, which UIMenuToast takes as no timed close, so the question waits for an answer.
constexpr float kUntilAnswered = -1;

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

int SlotOf(int index) {
  return index + 1;
}

}  // namespace

// Tests only that the time key is present, so a run that cannot be read still counts as held.
bool UIMenuSave::HoldsRun(int slot) {
  return Store().Has(PlayerDataManager::SaveTimeKey(slot));
}

std::string UIMenuSave::SlotLabel(int index) {
  if (index < 0 || index >= kSlots) return {};
  std::string name = kSlotNames[static_cast<size_t>(index)];
  int slot = SlotOf(index);
  if (!HoldsRun(slot)) return name + "\n" + kEmpty;
  return name + "\n" + Store().GetString(PlayerDataManager::SaveTimeKey(slot));
}

void UIMenuSave::Setup() {
  UIMenuBase::Setup();
}

void UIMenuSave::Init() {
  ZoomInWrapper();
  RefreshLabels();
  // Saving starts on index 1 because OnClickButton refuses index 0, the autosave, in that use.
  Select(typeId != kContinue ? 1 : 0);
}

void UIMenuSave::RefreshLabels() {
  for (int i = 0; i < kSlots; ++i) {
    if (auto* label = texts[static_cast<size_t>(i)].TryGet()) label->text = SlotLabel(i);
  }
}

void UIMenuSave::Select(int index) {
  curSelect = index;
  for (int i = 0; i < kSlots; ++i) {
    if (auto* label = texts[static_cast<size_t>(i)].TryGet()) label->color = i == index ? kSelected : kUnselected;
  }
}

void UIMenuSave::OnClickButton(int index) {
  if (index < 0 || index >= kSlots) return;
  bool allowed = typeId == kContinue ? HoldsRun(SlotOf(index)) : index > 0;
  if (allowed) Select(index);
}

void UIMenuSave::OnClickOK() {
  if (curSelect < 0 || curSelect >= kSlots) return;
  if (typeId == kContinue) {
    ContinueSelected();
    return;
  }
  if (HoldsRun(SlotOf(curSelect))) {
    // The answer comes later, so the lambda tests this Ref before it uses the screen.
    engine::Ref<UIMenuSave> self(this);
    if (auto hub = UIManager::Instance()) {
      hub->ShowToast(ToastType::Tips3, kOverwrite, kUntilAnswered, [self] {
        if (self) self->SaveSelected();
      });
    }
    return;
  }
  SaveSelected();
}

void UIMenuSave::SaveSelected() {
  int keep = curSelect;
  if (auto* data = PlayerDataManager::ins.TryGet()) data->Save(SlotOf(curSelect));
  RefreshLabels();
  Select(keep);
}

void UIMenuSave::ContinueSelected() {
  int slot = SlotOf(curSelect);
  // Init selects index 0 even when that slot is empty, so the slot is tested here before anything
  // closes.
  if (!HoldsRun(slot)) return;
  UIResponse_Close();
  // A stored run is played alone: nothing of an earlier online session may stay on.
  auto& online = ServerGameConfig::ins();
  online.mRemoteMode = false;
  online.mEvent.clear();
  auto* data = PlayerDataManager::ins.TryGet();
  if (data == nullptr) return;
  data->StartLobby();
  data->Load(slot);
  // A slot that could not be read was taken as a new run, which starts in its place.
  if (auto lobby = SteamLobby::Instance) lobby->StartGame(data->IsLoadGame());
}

void UIMenuSave::UIResponse_Close() {
  UIMenuBase::UIResponse_Close();
}

}  // namespace borl
