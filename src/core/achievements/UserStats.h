// The desktop platform client's store of the player's lifetime statistics and achievements. The game only
// adds to, reads and sets integer statistics by name and stores them; the achievements are defined in the
// client and unlock there from those statistics. No build of this game ships a client, so in play there is
// no store and nothing is counted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace borl {

struct PlatformAchievement {
  std::string name;
  std::string description;
  bool achieved = false;
  int iconWidth = 0;
  int iconHeight = 0;
  /// RGBA, width × height × 4 bytes, the top row first; empty for no icon.
  std::vector<std::uint8_t> icon;
  /// Sets the achievement and stores it.
  std::function<void()> setAndStore;
};

class UserStats {
 public:
  virtual ~UserStats() = default;
  virtual bool Initialised() const = 0;
  virtual void AddStat(const std::string& name, int amount) = 0;
  virtual int GetStat(const std::string& name) const = 0;
  virtual void SetStat(const std::string& name, int value) = 0;
  virtual void StoreStats() = 0;
  virtual std::vector<PlatformAchievement> Achievements() const = 0;
};

}  // namespace borl
