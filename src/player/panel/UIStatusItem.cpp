#include "player/panel/UIStatusItem.h"

#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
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

void UIStatusItem::Init() {
  Num = KeyStore().GetInt(std::string(kStoreKey) + std::to_string(Index));
  CancelInvoke(&UIStatusItem::TimeUp);
  running_ = false;
  ShowCount();
}

bool UIStatusItem::Use() {
  if (Num <= 0) return false;
  if (running_) return true;
  if (Index == kJumpItem && PlayerStatus::Instance && PlayerStatus::Instance->hunger <= 0) {
    if (auto hub = UIManager::Instance()) hub->ShowToast(ToastType::Tips2, kHungryTip, kTipSeconds);
    return true;
  }
  Num--;
  running_ = true;
  Invoke(&UIStatusItem::TimeUp, CountTime);
  if (Index == kInvincibleItem && PlayerStatus::Instance) PlayerStatus::Instance->StartInvincible(CountTime);
  SaveCount();
  return true;
}

void UIStatusItem::AddNum(int n) {
  Num += n == 0 ? AddNums : n;
  SaveCount();
}

void UIStatusItem::TimeUp() {
  running_ = false;
}

void UIStatusItem::SaveCount() {
  KeyStore().SetInt(std::string(kStoreKey) + std::to_string(Index), Num);
  ShowCount();
}

void UIStatusItem::ShowCount() {
  if (numText) numText->text = std::to_string(Num);
}

}  // namespace borl
