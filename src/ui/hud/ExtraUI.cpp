/*
 * Polls the clock and the money on a repeating timer, while the day number changes only when
 * UpdateDay is called.
 */
#include "ui/hud/ExtraUI.h"

#include <fmt/format.h>

#include "core/match/DayCycle.h"
#include "engine/ui/Text.h"
#include "items/inventory/InventoryUI.h"

namespace borl {
namespace {

constexpr float kRefresh = 1;
constexpr int kHoursADay = 24;
// The day cycle's time 0 is sunrise, with the sun on the horizon: six in the morning, noon a quarter later.
constexpr int kSunrise = 6;
constexpr int kSecondsAnHour = 3600;

}  // namespace

void ExtraUI::OnCreate() {
  Instance = this;
  InvokeRepeating(&ExtraUI::SlowUpdate, 0, kRefresh);
}

void ExtraUI::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void ExtraUI::UpdateDay(int32_t day) {
  if (dayText) dayText->text = std::to_string(day);
}

// For t = 0.8125 hours is 19.5, so the hour is (19 + 6) % 24 = 1 and the minutes come from 25.5 *
// 3600 % 3600 = 1800 seconds, or 30: "01:30". The remainder carries the evening past midnight.
std::string ExtraUI::TimeToClock(float t) {
  float hours = t * static_cast<float>(kHoursADay);
  int hour = (static_cast<int>(hours) + kSunrise) % kHoursADay;
  int minute = (static_cast<int>((hours + static_cast<float>(kSunrise)) * kSecondsAnHour) % kSecondsAnHour) / 60;
  return fmt::format("{:02}:{:02}", hour, minute);
}

std::string ExtraUI::TimeToClock() const {
  return TimeToClock(DayCycle::GetTime());
}

void ExtraUI::SlowUpdate() {
  if (clockText) clockText->text = TimeToClock();
  // Without an inventory the money reads 0.
  int coins = InventoryUI::Instance ? InventoryUI::Instance->GetMoney() : 0;
  if (money) money->text = std::to_string(coins);
}

}  // namespace borl
