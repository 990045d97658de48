/*
 * Draws a prize by weight, then spins the wheel to the cell already chosen. Init loads the cells
 * and shows the video count; OnClickStart either plays another video or passes to BeginLottery,
 * and Finish clears the count and grants the prize. ready says that the loaded cells can be drawn
 * from, while isStart, set from the draw until Finish, holds off a second draw and the closing of
 * the menu.
 */
#include "ui/lottery/UIMenuLottery.h"

#include "ads/AdMgrHelper.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/match/GameManager.h"
#include "core/utils/Utils.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "engine/ui/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "player/panel/OtherInput.h"
#include "ui/lottery/UILotteryItem.h"

namespace borl {
namespace {

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

std::string ModeName(GameSettings::GameMode mode) {
  switch (mode) {
    case GameSettings::GameMode::Survival:
      return "Survival";
    case GameSettings::GameMode::Versus:
      return "Versus";
    case GameSettings::GameMode::Creative:
      return "Creative";
  }
  return "Survival";
}

// items points into the shared configuration and is null for a mode outside the three; the
// optional behind it may be empty too, so InitData tests both.
struct ModePrizes {
  const std::optional<std::vector<std::string>>* items;
  int times;
};

ModePrizes PrizesOf(GameSettings::GameMode mode) {
  const auto& config = ConfigDyncmicClient::ins;
  switch (mode) {
    case GameSettings::GameMode::Survival:
      return {&config.survivalLotteryItems, config.survivalLotteryTimes};
    case GameSettings::GameMode::Versus:
      return {&config.versusLotteryItems, config.versusLotteryTimes};
    case GameSettings::GameMode::Creative:
      return {&config.creativeLotteryItems, config.creativeLotteryTimes};
  }
  return {nullptr, 0};
}

}  // namespace

int UIMenuLottery::PickCell(std::span<const int> weights, int d) {
  int running = 0;
  // With weights 10, 0, 30 the running totals are 10, 10, 40: d = 9 picks cell 0 and d = 10 picks
  // cell 2. A weight of 0 does not raise the total, so its cell cannot win while d is in range.
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (running > d) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

float UIMenuLottery::StopAngle(int cell) {
  // Cell 3 gives 3 x 45 + 22.5 + 3600 = 3757.5 degrees; the half cell aims at its middle.
  return static_cast<float>(cell) * kCellDegrees + kCellDegrees / 2 + kTurns * 360;
}

void UIMenuLottery::Setup() {
  UIMenuBase::Setup();
}

void UIMenuLottery::Init() {
  ZoomInWrapper();
  isStart = false;
  // InitData sets lotteryTimes, which SetAdTimes prints, so it has to run first.
  InitData();
  SetAdTimes();
}

bool UIMenuLottery::InitData() {
  const auto& config = ConfigDyncmicClient::ins;
  const std::vector<std::string>* prizes = config.lotteryItems ? &*config.lotteryItems : nullptr;
  lotteryTimes = config.lotteryTimes;
  ModePrizes mode = PrizesOf(GameManager::gameSettings.gameMode);
  // The mode's list replaces the general one only when it is present and not empty, and its number
  // of videos comes along with it.
  if (mode.items != nullptr && *mode.items && !(*mode.items)->empty()) {
    prizes = &**mode.items;
    lotteryTimes = mode.times;
  }

  // Cleared before the checks, so that a refusal below leaves the wheel unable to draw even if an
  // earlier load had succeeded.
  ready = false;
  totalWeight = 0;
  auto refuse = [](const std::string& why) {
    engine::log::Error("The prize wheel cannot draw: {}", why);
    return false;
  };
  if (prizes == nullptr || prizes->size() < items.size()) return refuse("fewer prizes than cells");
  for (size_t i = 0; i < items.size(); ++i) {
    std::string why;
    auto prize = UILotteryItem::Parse((*prizes)[i], why);
    if (!prize) return refuse(fmt::format("prize {} \"{}\": {}", i, (*prizes)[i], why));
    UILotteryItem* cell = items[i].TryGet();
    if (cell == nullptr) return refuse(fmt::format("cell {} is missing", i));
    if (!cell->Init(*prize, why)) return refuse(fmt::format("prize {}: {}", i, why));
    totalWeight += prize->weight;
  }
  if (totalWeight < 1) return refuse("the weights add up to nothing");
  ready = true;
  return true;
}

void UIMenuLottery::SetAdTimes() {
  int watched = Store().GetInt(kAdTimesKey);
  if (auto* t = text.TryGet())
    t->text = "<color=#ffff00>" + std::to_string(watched) + "</color>/" + std::to_string(lotteryTimes);
  if (auto* t = textUI.TryGet()) t->text = watched < lotteryTimes ? kWatch : kDraw;
}

void UIMenuLottery::OnClickStart() {
  if (!ready) {
    engine::log::Warn("The prize wheel has no prizes to draw from");
    return;
  }
  if (Store().GetInt(kAdTimesKey) >= lotteryTimes) {
    BeginLottery();
    return;
  }
  engine::Ref<UIMenuLottery> self(this);
  AdMgrHelper::ShowAD(AdMgrHelper::kRewardedVideo, [self] {
    std::string prefix = ServerGameConfig::ins().mEvent;
    Reporter::Event(prefix + "Adv", "Lottery");
    Reporter::Event(prefix + "Lottery_" + ModeName(GameManager::gameSettings.gameMode));
    // Stored before self is tested, so the video still counts when the menu has gone in the
    // meantime.
    Store().SetInt(kAdTimesKey, Store().GetInt(kAdTimesKey) + 1);
    if (self) self->SetAdTimes();
  });
}

void UIMenuLottery::BeginLottery() {
  if (isStart || !ready) return;
  isStart = true;
  curSelect = 0;
  auto& random = engine::Random::Global();
  // The shared generator is reseeded from the clock for this one draw and then put back, so its
  // other users continue their sequence undisturbed.
  engine::Random::State kept = random.GetState();
  random.Seed(Utils::GetTimestampSecondsInt());
  int d = random.Range(0, totalWeight);
  random.SetState(kept);
  engine::log::Info("抽奖开始:{}", d);

  std::vector<int> weights;
  // A missing cell counts as weight 0, which keeps positions in this list equal to cell numbers.
  for (auto& cell : items) weights.push_back(cell ? cell->Weight : 0);
  curSelect = PickCell(weights, d);
  engine::log::Info("抽中:{}", curSelect);

  if (auto* wheel = rotateObj.TryGet()) {
    engine::ui::Tween::Rotation(wheel->GetObject(), engine::Vec3(0, 0, StopAngle(curSelect)), kSpinSeconds)
        .SetEase(engine::ui::Ease::OutQuad)
        .SetRealTime()
        .OnComplete([self = engine::Ref<UIMenuLottery>(this)] {
          if (self) self->Finish();
        });
  } else {
    Finish();
  }
}

void UIMenuLottery::Finish() {
  isStart = false;
  // The videos are spent here, when the spin ends, and the next draw needs the full number again.
  Store().SetInt(kAdTimesKey, 0);
  SetAdTimes();
  if (auto* cell = items[static_cast<size_t>(curSelect)].TryGet()) cell->GetItem();
  engine::log::Info("抽奖完成:{}", curSelect);
}

void UIMenuLottery::UIResponse_Close() {
  if (isStart) return;
  UIMenuBase::UIResponse_Close();
  if (auto* input = OtherInput::Instance.TryGet()) input->Unpause();
}

}  // namespace borl
