/*
 * Explains why a mode is locked and lets the player open it by watching videos. InitAdTimes
 * compares the stored count with the configured need, both on opening and after each video, and
 * closes the screen once nothing is left to unlock. That close may be asked for while the screen
 * is still opening, so CloseSelf can hand it to OnUpdate.
 */
#include "ui/save/UIMenuLockTips.h"

#include <optional>
#include <vector>

#include "ads/AdMgrHelper.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/hub/UIManager.h"

namespace borl {
namespace {

constexpr int kCreative = 2;
constexpr int kEasy = 0;

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

std::optional<int> Entry(const std::optional<std::vector<int>>& list, int index) {
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return std::nullopt;
  return (*list)[static_cast<size_t>(index)];
}

void SetShown(engine::Object* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void UIMenuLockTips::Setup() {
  UIMenuBase::Setup();
  canvasGroup = GetObject().Get<engine::ui::CanvasGroup>();
}

void UIMenuLockTips::Init() {
  // Cleared before InitAdTimes, which may set it again; a request left over from an earlier
  // opening must not close this one.
  closePending_ = false;
  ZoomInWrapper();
  InitAdTimes();
}

void UIMenuLockTips::InitAdTimes() {
  const auto& config = ConfigDyncmicClient::ins;
  std::optional<int> need = Entry(config.lockModeAdTimes, selMode);
  std::optional<int> minutes = Entry(config.lockModeAdMinutes, selMode);
  engine::Object* button = Txt_btn ? Txt_btn->GetObject().Parent() : nullptr;
  // Both the videos and the minutes must be configured; a mode listed in only one of the two
  // closes the screen as well.
  if (!need || !minutes) {
    // A mode the configuration does not fully describe is not locked: there is nothing to explain.
    SetShown(button, false);
    CloseSelf();
    return;
  }
  int watched = Store().GetInt(AdTimesKey(selMode));
  if (Txt_btn) Txt_btn->text = ButtonText(watched, *need);
  int played = static_cast<int>(PlayerDataManager::GetGameTime(false, kCreative, kEasy));
  if (Txt_tips) Txt_tips->text = TipsText(*minutes, played);
  // The played minutes only feed the text; the stored videos alone decide here. With a need of 2,
  // one watched keeps the button, and the second shows the unlocked text and closes the screen.
  bool locked = watched < *need;
  SetShown(button, locked);
  SetShown(Txt_locked ? &Txt_locked->GetObject() : nullptr, !locked);
  if (!locked) CloseSelf();
}

void UIMenuLockTips::CloseSelf() {
  auto hub = UIManager::Instance();
  if (hub && hub->IsOverlayMenu(this)) {
    UIResponse_Close();
  } else {
    // Init runs before the hub lists the screen as open, so the closing waits for the first frame.
    closePending_ = true;
  }
}

void UIMenuLockTips::OnUpdate() {
  if (!closePending_) return;
  // Cleared before closing, so that one request closes the screen once.
  closePending_ = false;
  UIResponse_Close();
}

void UIMenuLockTips::OnClickAdButton() {
  engine::Ref<UIMenuLockTips> self(this);
  // The mode is fixed when the video is asked for, so the count goes to that mode even if selMode
  // changes before the callback.
  int mode = selMode;
  AdMgrHelper::ShowAD(AdMgrHelper::kRewardedVideo, [self, mode] {
    std::string key = AdTimesKey(mode);
    Store().SetInt(key, Store().GetInt(key) + 1);
    if (self) self->InitAdTimes();
  });
}

void UIMenuLockTips::UIResponse_Close() {
  UIMenuBase::UIResponse_Close();
}

}  // namespace borl
