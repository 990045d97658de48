/*
 * Answers achievement queries from counters held in memory. Each call to Achievements rebuilds the
 * whole list from the definition table, judging every entry by its counter or by the set of names
 * unlocked directly, and paints its medal afresh. A returned entry is a snapshot: later changes
 * show only in the next list.
 */
#include "content/achievements/StandInUserStats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace borl::content {

namespace {

// Measured in pixels from the icon's middle: 29 of the 32 available, which leaves a clear margin
// of 3 at each side.
constexpr float kRadius = 29;
constexpr float kRingWidth = 5;
constexpr float kCentre = 9;
constexpr unsigned kLockedColour = 0x9AA3AD;

/// A round medal: a disc with a lighter rim and a light centre, top row first.
std::vector<std::uint8_t> MedalIcon(unsigned colour) {
  constexpr int n = StandInUserStats::kIconSize;
  // Zero filled, so pixels the loop skips outside the disc stay fully transparent.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(n) * n * 4, 0);
  float r = static_cast<float>((colour >> 16) & 0xFF), g = static_cast<float>((colour >> 8) & 0xFF),
        b = static_cast<float>(colour & 0xFF);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Distances run from pixel centres, so columns 31 and 32 both lie 0.5 from the middle and
      // the disc is symmetric.
      float d = std::hypot(static_cast<float>(x) + 0.5f - n / 2.0f, static_cast<float>(y) + 0.5f - n / 2.0f);
      if (d > kRadius) continue;
      // Beyond 24 pixels or within 9, the colour moves 45% towards white: a red of 154 becomes
      // about 199 before shading.
      float light = d > kRadius - kRingWidth || d < kCentre ? 0.45f : 0.0f;
      // A little shade towards the bottom right gives the disc some roundness.
      float shade = 1.0f - 0.12f * (static_cast<float>(x + y) / (2.0f * n));
      std::uint8_t* p = &pixels[(static_cast<size_t>(y) * n + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<std::uint8_t>(std::min(255.0f, (r + (255 - r) * light) * shade));
      p[1] = static_cast<std::uint8_t>(std::min(255.0f, (g + (255 - g) * light) * shade));
      p[2] = static_cast<std::uint8_t>(std::min(255.0f, (b + (255 - b) * light) * shade));
      p[3] = 255;
    }
  }
  return pixels;
}

}  // namespace

const std::vector<StandInUserStats::Definition>& StandInUserStats::Definitions() {
  static const std::vector<Definition> definitions{
      {"初次狩猎", "击败第一只怪物。", "Kills", 1, 0xD9534F},
      {"百战老兵", "累计击败 100 只怪物。", "TotalKills", 100, 0xB8432F},
      {"神射手", "用弓箭击败 25 只怪物。", "BowKills", 25, 0x3C8DBC},
      {"无所畏惧", "击败全部四位首领。", "Fearless", 1, 0x8E44AD},
      {"战斗图腾", "启动一座战斗神龛。", "Battle totems started", 1, 0xE67E22},
      {"不离不弃", "复活一名队友。", "Revives", 1, 0x27AE60},
      {"寻宝人", "打开 50 个箱子。", "TotalChestsOpened", 50, 0xC9A227},
      {"建筑师", "建造 100 次。", "Builds", 100, 0x7F8C8D},
      {"宝石收藏家", "同时持有五颗宝石。", "AllGems", 1, 0x1ABC9C},
      {"扬帆起航", "乘船离开小岛。", "Set sail", 1, 0x2E86C1},
      {"牛奶爱好者", "持有 10 瓶约尔夫牛奶。", "Milkman", 1, 0xF4D03F},
      {"幸存者", "在一局中活到第 10 天。", "Longest survived", 10, 0x52BE80},
  };
  return definitions;
}

int StandInUserStats::GetStat(const std::string& name) const {
  // Looks up without inserting, so asking for an unknown statistic doesn't add it to Values().
  auto it = values_.find(name);
  return it == values_.end() ? 0 : it->second;
}

std::vector<PlatformAchievement> StandInUserStats::Achievements() const {
  std::vector<PlatformAchievement> list;
  for (const Definition& d : Definitions()) {
    PlatformAchievement a;
    a.name = d.name;
    a.description = d.description;
    // An entry unlocked only by its counter locks again if SetStat lowers that counter below the
    // threshold; a name in the set stays unlocked.
    a.achieved = set_->count(d.name) > 0 || GetStat(d.stat) >= d.threshold;
    a.iconWidth = kIconSize;
    a.iconHeight = kIconSize;
    a.icon = MedalIcon(a.achieved ? d.colour : kLockedColour);
    // The callback shares ownership of the set and copies the name, so it stays valid after this
    // object is destroyed.
    a.setAndStore = [set = set_, name = std::string(d.name)] { set->insert(name); };
    list.push_back(std::move(a));
  }
  return list;
}

}  // namespace borl::content
