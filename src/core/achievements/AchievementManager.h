// Counts the player's lifetime statistics in the desktop client's store. Game events all over the game call
// one counter each; a counter adds to its named statistics and stores them. Every counter first asks whether
// the client can be used: the desktop platform manager must exist and the client's store be initialised. In
// play there is none, so every counter returns at once and the calls stay in place for a build with a client.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/achievements/UserStats.h"
#include "engine/scene/Runtime.h"

namespace borl {

class AchievementManager : public engine::Component {
 public:
  static constexpr int kRanged = 1;
  static constexpr int kDrowning = 2;
  static constexpr int kFinalVictory = -3;
  static constexpr int kSurvivalMode = 0;
  enum class Difficulty { Easy = 0, Normal = 1, Gamer = 2 };

  /// What the end of a match tells the counters.
  struct MatchEnd {
    int endState = 0;
    int gameMode = 0;
    Difficulty difficulty = Difficulty::Normal;
    int day = 0;
    int players = 1;
    bool powerupsPickedup = false;
    bool damageTaken = false;
    bool onlyRock = false;
  };

  static inline engine::Ref<AchievementManager> Instance;
  /// The client's store; empty in play.
  static inline std::shared_ptr<UserStats> stats;
  /// The item ids of the five gems (authored); -1 names no item.
  std::array<int, 5> gems{-1, -1, -1, -1, -1};

  static bool CanUseAchievements();

  /// `counted` is the mob's own flag: a mob counts once.
  void AddKill(int type, bool& counted, bool buffed, std::string_view mobType);
  void CheckAllBossesKilled();
  void StartBattleTotem();
  void ReviveTeammate();
  void AddDeath(int deathCause);
  void OpenChest();
  void ItemCrafted(std::string_view itemName, int craftAmount);
  void BuildItem(int buildId);
  void NewDay(int currentDay);
  void WieldedWeapon(std::string_view itemName);
  void PickupPowerup(std::string_view powerupName, int heldNow);
  void MoveDistance(int groundDist, int waterDist);
  void EatFood(std::string_view itemName);
  void AddPlayerKill();
  void Jump();
  /// `inBag` tells whether the bag holds an item id.
  void PickupItem(int itemId, const std::function<bool(int)>& inBag);
  void Pellrow();
  void StartGame(Difficulty d);
  void OpenChiefChest();
  void LeaveBorl();
  void CheckGameOverAchievements(const MatchEnd& end);
  void GameStarted();
  void AchievementChanged(PlatformAchievement& ach, int currentProgress, int progress);

 protected:
  void OnCreate() override;

 private:
  /// Adds 1 (or `amount`) and logs the new value; does not store.
  static void Add(const std::string& name, int amount = 1);
  static void Store();
  /// Adds 1 to each and stores, when the client can be used.
  static void Count(std::initializer_list<const char*> names);
};

}  // namespace borl
