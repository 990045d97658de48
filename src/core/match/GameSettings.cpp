/*
 * Looks up the figures that depend on a match's difficulty in one small table, and builds the
 * analytics label from the mode's and difficulty's names.
 */
#include "core/match/GameSettings.h"

#include <fmt/format.h>

namespace borl {
namespace {

// Indexed by difficulty; the last entry serves any value that is not a member.
struct DifficultyRow {
  int dayLength;
  int bossDay;
  float chestPriceDivisor;
};
constexpr DifficultyRow kRows[] = {{56, 6, 8.0f}, {54, 4, 6.0f}, {52, 3, 5.0f}, {5, 5, 5.0f}};

const DifficultyRow& Row(GameSettings::Difficulty d) {
  auto index = static_cast<int32_t>(d);
  // The difficulty may come unchecked from a start packet, so it is range-checked before it
  // indexes the table: 2 gives {52, 3, 5}, while -1 or 7 gives the last row.
  return index >= 0 && index <= 2 ? kRows[index] : kRows[3];
}

template <class E>
std::string NameOf(E value) {
  if (auto name = engine::EnumName(value)) return std::string(*name);
  return std::to_string(static_cast<int32_t>(value));
}

}  // namespace

int GameSettings::DayLength() const {
  return Row(difficulty).dayLength;
}
int GameSettings::BossDay() const {
  return Row(difficulty).bossDay;
}
float GameSettings::GetChestPriceMultiplier() const {
  return Row(difficulty).chestPriceDivisor;
}

std::string GameSettings::EventLabel(std::string_view prefix) const {
  return fmt::format("{}{}_{}", prefix, NameOf(gameMode), NameOf(difficulty));
}

}  // namespace borl
