// The desktop client's store of lifetime statistics and achievements, stood in for: statistics kept in
// memory, and the game's achievements, each unlocked by one statistic reaching its threshold, with icons drawn
// here (in colour once achieved, grey before). No build installs it in play, where the client is absent; tests
// and the gallery do.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/achievements/UserStats.h"

namespace borl::content {

class StandInUserStats final : public UserStats {
 public:
  /// One achievement: its name and description as the player reads them, and the statistic that unlocks it.
  struct Definition {
    const char* name;
    const char* description;
    const char* stat;
    int threshold;
    unsigned colour;  // 0xRRGGBB
  };
  static const std::vector<Definition>& Definitions();
  static constexpr int kIconSize = 64;

  bool initialised = true;
  /// How many times the statistics were stored.
  int stores = 0;

  bool Initialised() const override { return initialised; }
  void AddStat(const std::string& name, int amount) override { values_[name] += amount; }
  int GetStat(const std::string& name) const override;
  void SetStat(const std::string& name, int value) override { values_[name] = value; }
  void StoreStats() override { ++stores; }
  std::vector<PlatformAchievement> Achievements() const override;
  /// Every statistic that has a value.
  const std::map<std::string, int>& Values() const { return values_; }

 private:
  std::map<std::string, int> values_;
  /// Achievements set by the game itself, which stay set.
  std::shared_ptr<std::set<std::string>> set_ = std::make_shared<std::set<std::string>>();
};

}  // namespace borl::content
