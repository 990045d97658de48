/*
 * Runs one revive offer from its opening to a single outcome. Init resets the state and lets
 * ShowMode pick the countdown and layout, then OnUpdate counts down in real time and gives up at
 * zero. The video's callback and UIResponse_Close both go through Decide, so whichever comes first
 * runs its action and the other finds the outcome taken. The boost videos stand apart: they add
 * charges and leave the outcome open.
 */
#include "ui/revive/UIMenuRevive.h"

#include <cmath>
#include <string>

#include "ads/AdMgrHelper.h"
#include "core/match/GameManager.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "player/panel/InputCancasRoot.h"
#include "player/panel/UIStatusItem.h"

namespace borl {
namespace {

std::string ModeName() {
  return std::string(engine::EnumName(GameManager::gameSettings.gameMode).value_or("Survival"));
}

// "Net_" online, nothing in a local match.
std::string EventPrefix() {
  return ServerGameConfig::ins().mEvent;
}

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Rounds down: 12.7 seconds read 放弃（12）, and the last part of a second reads 0 before the offer
// closes.
std::string UIMenuRevive::GiveUpLabel(float secondsLeft) {
  return std::string(kGiveUp) + "（" + std::to_string(static_cast<int>(std::floor(secondsLeft))) + "）";
}

void UIMenuRevive::Setup() {
  UIMenuBase::Setup();
}

void UIMenuRevive::SetCallBack(Action ok, Action cancel) {
  okCall = std::move(ok);
  cancelCall = std::move(cancel);
}

void UIMenuRevive::Init() {
  ++opening_;
  decided_ = false;
  ZoomInWrapper();
  // These resets come before ShowMode, which only overrides them where needed. A mode without a
  // countdown keeps this 0, and OnUpdate then does nothing.
  curReviveTime = 0;
  if (rectRevive) rectRevive->anchoredPosition.y = kPanelHeight;
  SetShown(netTips, false);
  ShowMode();
  if (text) text->text = curReviveTime > 0 ? GiveUpLabel(curReviveTime) : kGiveUp;
  InitStatus();
}

void UIMenuRevive::ShowMode() {
  bool countdown = true;
  if (GameManager::RemoteMatch()) {
    curReviveTime = kOnlineCountdown;
    auto* hub = GameManager::instance.TryGet();
    if (hub != nullptr && hub->GetPlayersAlive() == 0) {
      curReviveTime = kLongCountdown;
      if (rectRevive) rectRevive->anchoredPosition.y = kPanelHeightWithTips;
      SetShown(netTips, true);
    }
  } else if (GameManager::gameSettings.gameMode != GameSettings::GameMode::Survival) {
    countdown = false;
  } else {
    curReviveTime = kLongCountdown;
  }
  SetShown(item1, !countdown);
  SetShown(itemBottom, !countdown);
  SetShown(item2, countdown);
}

void UIMenuRevive::InitStatus() {
  for (int i = 0; i < kStatusItems; ++i) {
    if (auto* count = texts[static_cast<size_t>(i)].TryGet())
      count->text = "x" + std::to_string(UIStatusItem::StoredNum(i));
  }
}

void UIMenuRevive::OnUpdate() {
  if (curReviveTime <= 0) return;
  // Real time: the match stands still behind the offer.
  curReviveTime -= engine::Time::UnscaledDeltaTime();
  if (curReviveTime <= 0) {
    curReviveTime = 0;
    UIResponse_Close();
    return;
  }
  if (text) text->text = GiveUpLabel(curReviveTime);
}

bool UIMenuRevive::Decide() {
  if (decided_) return false;
  decided_ = true;
  curReviveTime = 0;
  return true;
}

void UIMenuRevive::OnClickBtn() {
  // decided_ stays false while the video runs, so the player can still give up; only the countdown
  // is stopped here.
  if (decided_) return;
  curReviveTime = 0;
  if (text) text->text = kGiveUp;
  engine::Ref<UIMenuRevive> self(this);
  int opening = opening_;
  AdMgrHelper::ShowAD(AdMgrHelper::kRewardedVideo, [self, opening] {
    // Decide comes last because it takes the outcome as it answers: a callback from an earlier
    // opening must be turned away before it could take this one's.
    if (!self || self->opening_ != opening || !self->Decide()) return;
    Reporter::Event(EventPrefix() + "Revive_" + ModeName());
    // The local copy stays callable whatever closing does to the screen. The base close is named
    // outright because the override would find the outcome taken and return without closing.
    Action ok = self->okCall;
    // Closed as a revive: the give-up action does not run.
    self->UIMenuBase::UIResponse_Close();
    if (ok) ok();
  });
}

void UIMenuRevive::OnClickStatusAd(int index) {
  if (index < 0 || index >= kStatusItems) return;
  engine::Ref<UIMenuRevive> self(this);
  AdMgrHelper::ShowAD(AdMgrHelper::kRewardedVideo, [self, index] {
    Reporter::Event(EventPrefix() + "BuyStatus" + std::to_string(index) + "_" + ModeName());
    auto* root = InputCancasRoot::Instance();
    UIStatusItem* item = root ? root->statusItems[static_cast<size_t>(index)].TryGet() : nullptr;
    if (item != nullptr) {
      item->AddNum(0);
    } else {
      // No HUD item in this match: the charges are kept all the same.
      auto& store = engine::Runtime::Current().Service<engine::KeyValueStore>();
      // Adds to the stored count, so charges bought earlier are kept.
      store.SetInt(UIStatusItem::StoreKey(index), UIStatusItem::StoredNum(index) + UIStatusItem::kDefaultAddNums);
    }
    if (self) self->InitStatus();
  });
}

void UIMenuRevive::UIResponse_Close() {
  // A second close does nothing, so the give-up action cannot run twice.
  if (!Decide()) return;
  if (cancelCall) cancelCall();
  UIMenuBase::UIResponse_Close();
}

}  // namespace borl
