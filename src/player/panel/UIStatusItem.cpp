/*
 * Keeps a boost's charges in Num and in the key-value store, with AddNum and Use writing both
 * through SaveNum, while curTime alone says whether the boost runs. Use spends a charge and sets
 * the timer; OnUpdate counts it down and drains the gauge. Init has to run before charges are
 * added or used, as it loads the stored number.
 */
#include "player/panel/UIStatusItem.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/vitals/PlayerStatus.h"
#include "ui/hub/UIManager.h"
#include "ui/toast/ToastType.h"

namespace borl {
namespace {

constexpr const char* kHungryTip = "您当前处于饥饿状态，无法使用！";
constexpr float kTipSeconds = 3;

engine::KeyValueStore& KeyStore() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

}  // namespace

int UIStatusItem::StoredNum(int index) {
  return KeyStore().GetInt(StoreKey(index));
}

void UIStatusItem::Init() {
  Num = StoredNum(Index);
  curTime = 0;
  ShowGauge(0);
  SetTextNum();
}

void UIStatusItem::SetTextNum() {
  if (text) text->text = Name + "\nx" + std::to_string(Num);
}

void UIStatusItem::SetStatus() {
  if (Index == kInvincibleItem && PlayerStatus::Instance) PlayerStatus::Instance->StartInvincible(CountTime);
}

void UIStatusItem::AddNum(int value) {
  Num += value == 0 ? AddNums : value;
  SaveNum();
}

bool UIStatusItem::Use() {
  if (Num <= 0) return false;
  // Checked before spending, so a second press during a boost costs nothing and does not restart
  // the timer.
  if (GetStatus()) return true;
  if (Index == kJumpItem && PlayerStatus::Instance && PlayerStatus::Instance->hunger <= 0) {
    if (auto hub = UIManager::Instance()) hub->ShowToast(ToastType::Tips2, kHungryTip, kTipSeconds);
    return true;
  }
  Num--;
  curTime = CountTime;
  ShowGauge(1);
  SetStatus();
  SaveNum();
  return true;
}

void UIStatusItem::OnUpdate() {
  if (curTime <= 0) return;
  // Game time: a paused match holds the boost.
  curTime -= engine::Time::DeltaTime();
  if (curTime <= 0) {
    curTime = 0;
    ShowGauge(0);
    return;
  }
  // With 15 of 60 seconds left the gauge is a quarter full; the test avoids dividing by a zero
  // CountTime.
  ShowGauge(CountTime > 0 ? curTime / CountTime : 0);
}

void UIStatusItem::SaveNum() {
  SetTextNum();
  KeyStore().SetInt(StoreKey(Index), Num);
}

void UIStatusItem::ShowGauge(float fill) {
  if (fillImage) fillImage->fillAmount = fill;
}

}  // namespace borl
