/*
 * Turns presses on the match's buttons into calls on OtherInput, UIManager, BuildManager and
 * others, which are looked up at the moment of use and skipped when absent. Both rewarded videos
 * follow one path: the match is paused without its panel, the success callback grants charges or
 * coins, and the failure one just resumes the match. OnCreate takes the coin limits from the
 * configuration, while SetAdTimes and InitStatus refresh what is shown, from OnEnable and Init
 * alike. The static instance lets GetStatus and GetStatusNum answer callers that hold no panel.
 */
#include "player/panel/InputCancasRoot.h"

#include <string>

#include "ads/AdMgrHelper.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/building/BuildManager.h"
#include "items/inventory/InventoryUI.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "player/panel/OtherInput.h"
#include "player/panel/UIStatusItem.h"
#include "ui/hub/UIManager.h"
#include "ui/toast/ToastType.h"

namespace borl {
namespace {

constexpr int kRewardedVideo = 3;
constexpr const char* kAdTimesKey = "AdTimes";
constexpr const char* kAdDaysKey = "AdDays";
constexpr float kToastSeconds = 3;
// Online the lottery button moves left, beside the chat.
constexpr float kOnlineLotteryX = -370;

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

int ModeIndex() {
  return static_cast<int>(GameManager::gameSettings.gameMode);
}

// Picks the entry for the current mode, or the fallback when the table is absent or too short: {6,
// 4} gives 4 for mode 1 and the fallback for mode 2.
int FromModeTable(const std::optional<std::vector<int>>& table, int fallback) {
  int mode = ModeIndex();
  if (!table || mode < 0 || static_cast<size_t>(mode) >= table->size()) return fallback;
  return (*table)[static_cast<size_t>(mode)];
}

std::string ModeName() {
  switch (GameManager::gameSettings.gameMode) {
    case GameSettings::GameMode::Survival:
      return "Survival";
    case GameSettings::GameMode::Versus:
      return "Versus";
    case GameSettings::GameMode::Creative:
      return "Creative";
  }
  return "Survival";
}

// The online room state's prefix of analytics events.
std::string EventPrefix() {
  return ServerGameConfig::ins().mEvent;
}

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Hidden touch controls stay active, so their instances exist for the keys to press, but draw nothing and let
// the pointer through.
void SetTouchShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (!object) return;
  auto* group = object->Get<engine::ui::CanvasGroup>();
  if (group == nullptr) group = &object->Add<engine::ui::CanvasGroup>();
  group->alpha = shown ? 1.0f : 0.0f;
  group->blocksRaycasts = shown;
}

}  // namespace

// --- life ---

void InputCancasRoot::OnCreate() {
  instance = this;
  curAdTimes = 0;
  SetShown(autoRunObj, autoRun);
  SetShown(autoRunObj1, autoRun);
  if (GameManager::gameSettings.gameMode == GameSettings::GameMode::Survival) SetShown(addAttributeObj, false);
  SetShown(voice, false);
  // The fields' own values go in as fallbacks, so the defaults of 6 videos and 1000 coins stand
  // where the configuration has no entry for this mode.
  buyGoldsTimes = FromModeTable(ConfigDyncmicClient::ins.buyGoldsTimes, buyGoldsTimes);
  buyGoldsNum = FromModeTable(ConfigDyncmicClient::ins.buyGoldsNum, buyGoldsNum);
  if (!touchSeen) {
    SetTouchShown(touchControls, false);
    SetTouchShown(Joystick, false);
  }
}

void InputCancasRoot::OnEnable() {
  SetAdTimes();
  InitStatus();
}

void InputCancasRoot::OnDestroy(engine::DestroyReason) {
  // A newer panel may already have put itself in `instance` through OnCreate. Only the current
  // holder clears it, so a late destruction of the old panel does not unhook the new one.
  if (instance.TryGet() == this) instance.Reset();
}

void InputCancasRoot::OnUpdate() {
  if (touchSeen) return;
  // A finger anywhere on the screen reveals the stick and the action buttons for the rest of the match.
  for (const auto& event : engine::Input::Get().PointerEvents()) {
    // Events with a negative pointerId do not count as a finger and leave the controls hidden.
    if (event.pointerId >= 0) {
      ShowTouchControls();
      return;
    }
  }
  if (engine::Input::Get().TouchCount() > 0) ShowTouchControls();
}

void InputCancasRoot::ShowTouchControls() {
  touchSeen = true;
  SetTouchShown(touchControls, true);
  SetTouchShown(Joystick, true);
}

// --- status items ---

UIStatusItem* InputCancasRoot::Item(int index) const {
  // Callers pass plain integers, so the range is checked before the cast. An empty slot also comes
  // back null, and callers must test for it.
  if (index < 0 || index >= kStatusItems) return nullptr;
  return statusItems[static_cast<size_t>(index)].TryGet();
}

bool InputCancasRoot::GetStatus(StatusType typeId) {
  auto* root = Instance();
  auto* item = root ? root->Item(static_cast<int>(typeId)) : nullptr;
  return item != nullptr && item->GetStatus();
}

// Gives the item's factor whether or not its boost runs, so a reader combines it with GetStatus.
// With no item, the 1 leaves a multiplied value unchanged.
float InputCancasRoot::GetStatusNum(StatusType typeId) {
  auto* root = Instance();
  auto* item = root ? root->Item(static_cast<int>(typeId)) : nullptr;
  return item != nullptr ? item->StatusNum : 1.0f;
}

void InputCancasRoot::OnClickAddStatus(int index) {
  auto* item = Item(index);
  if (item == nullptr) return;
  // Use answers false only with no charges left. A running boost or the hunger refusal answers
  // true, so neither leads to the offer of a video.
  if (item->Use()) return;
  auto hub = UIManager::Instance();
  if (!hub) return;
  std::string offer = "观看广告获取" + std::to_string(item->AddNums) + "次使用机会！";
  hub->ShowToast(ToastType::TipsAd, offer, -1, [this, index] { OnClickStatusAd(index); });
}

void InputCancasRoot::OnClickStatusAd(int index) {
  if (OtherInput::Instance) OtherInput::Instance->Pause(false);
  // The callbacks may run after this panel is gone, so the success one holds a Ref and tests it
  // instead of using `this`.
  engine::Ref<InputCancasRoot> self(this);
  AdMgrHelper::ShowAD(
      kRewardedVideo,
      [self, index] {
        if (!self) return;
        Reporter::Event(EventPrefix() + "BuyStatus" + std::to_string(index) + "_" + ModeName());
        if (OtherInput::Instance) OtherInput::Instance->Unpause();
        auto* item = self->Item(index);
        if (item == nullptr) return;
        item->AddNum(item->AddNums);
        if (auto hub = UIManager::Instance()) {
          hub->ShowToast(ToastType::Tips2, "恭喜获得道具" + item->Name + "x" + std::to_string(item->AddNums),
                         kToastSeconds);
        }
      },
      // A video that failed must not leave the match stopped with no panel to resume it.
      [] {
        if (OtherInput::Instance) OtherInput::Instance->Unpause();
      });
}

void InputCancasRoot::ReviveAutoUseTool() {
  for (int i = 0; i < kStatusItems; ++i) {
    if (auto* item = Item(i)) {
      // The added charge pays for the use, so an idle boost starts and the count is unchanged: 2
      // becomes 3, then 2 again. Where the boost already runs, Use spends nothing and the count
      // ends at 3.
      item->AddNum(1);
      item->Use();
    }
  }
}

void InputCancasRoot::InitStatus() {
  for (int i = 0; i < kStatusItems; ++i) {
    if (auto* item = Item(i)) {
      // Init reloads the charges from the store and zeroes the timer, so enabling the panel again
      // ends a boost in progress.
      item->Init();
      item->GetObject().SetActive(!GameManager::RemoteMatch());
    }
  }
}

// --- buttons ---

void InputCancasRoot::onClickPause() {
  if (OtherInput::Instance) OtherInput::Instance->Pause(true);
  AdMgrHelper::ShowAD(ConfigDyncmicClient::ins.EnableADOpenPause);
}

void InputCancasRoot::onClickIntroduction() {
  auto hub = UIManager::Instance();
  if (hub) {
    if (auto* screen = hub->GetMenu(UIMenuBase::MenuType::Introduction)) hub->AddOverlayMenu(screen);
  }
  AdMgrHelper::ShowAD(ConfigDyncmicClient::ins.EnableADOpenIntroduction);
}

void InputCancasRoot::onClickLottery() {
  if (OtherInput::Instance) OtherInput::Instance->Pause(false);
  auto hub = UIManager::Instance();
  if (!hub) return;
  if (auto* screen = hub->GetMenu(UIMenuBase::MenuType::Lottery)) hub->AddOverlayMenu(screen);
}

void InputCancasRoot::SetInteract() {
  if (OtherInput::Instance) OtherInput::Instance->SetInteract();
}

void InputCancasRoot::SetRotate() {
  if (auto* builder = BuildManager::Instance.TryGet()) builder->RotateBuild(1);
}

void InputCancasRoot::SetPlace() {
  if (auto* builder = BuildManager::Instance.TryGet()) builder->RequestBuildItem();
}

void InputCancasRoot::SetRotateObj(bool isVisible) {
  SetShown(RotateObj, isVisible);
  SetShown(PlaceObj, isVisible);
}

void InputCancasRoot::SetAutoRun() {
  autoRun = !autoRun;
  SetShown(autoRunObj, autoRun);
  SetShown(autoRunObj1, autoRun);
}

// --- the coin video ---

void InputCancasRoot::OnClickAd() {
  if (OtherInput::Instance) OtherInput::Instance->Pause(false);
  engine::Ref<InputCancasRoot> self(this);
  AdMgrHelper::ShowAD(
      kRewardedVideo,
      [self] {
        if (!self) return;
        Reporter::Event(EventPrefix() + "Free_Coin_" + ModeName());
        if (OtherInput::Instance) OtherInput::Instance->Unpause();
        Store().SetInt(kAdTimesKey, Store().GetInt(kAdTimesKey) + 1);
        // The count goes up before SetAdTimes redraws the label, so a first video turns "0/6" into
        // "1/6" under the default limit.
        self->curAdTimes++;
        self->SetAdTimes();
        if (auto* bag = InventoryUI::Instance.TryGet()) bag->AddGoldsItem(self->buyGoldsNum);
      },
      [] {
        if (OtherInput::Instance) OtherInput::Instance->Unpause();
      });
}

void InputCancasRoot::SetAdTimes() {
  int today = engine::Calendar::Now().day;
  // The first call on a new day zeroes the stored count and records the day, so later calls that
  // day leave it alone: with 14 stored and today 15, AdTimes becomes 0 and AdDays 15.
  if (Store().GetInt(kAdDaysKey) != today) {
    Store().SetInt(kAdTimesKey, 0);
    Store().SetInt(kAdDaysKey, today);
  }
  if (adTimes) {
    // The label sits inside the button, so its parent is toggled to hide the whole button and not
    // just the text.
    engine::Object* button = adTimes->GetObject().Parent();
    bool shown = curAdTimes <= buyGoldsTimes;
    if (button) button->SetActive(shown);
    adTimes->text = "看视频获得金币\n" + std::to_string(curAdTimes) + "/" + std::to_string(buyGoldsTimes);
  }
  if (lottery) {
    bool savingOn = PlayerDataManager::ins && PlayerDataManager::ins->canSaveGame;
    // With openSaveGame off, openLottery alone decides. With it on, the lottery also needs
    // canSaveGame, and a missing PlayerDataManager counts as saving off.
    bool shown = ConfigDyncmicClient::ins.openLottery && (!ConfigDyncmicClient::ins.openSaveGame || savingOn);
    if (GameManager::RemoteMatch()) {
      shown = true;
      auto& rect = engine::ui::RectTransform::Of(*lottery);
      rect.anchoredPosition.x = kOnlineLotteryX;
    }
    lottery->SetActive(shown);
  }
}

void InputCancasRoot::Init() {
  SetAdTimes();
  InitStatus();
}

}  // namespace borl
