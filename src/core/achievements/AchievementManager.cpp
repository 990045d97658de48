/*
 * Turns game events into additions to named integer statistics in one shared store. Plain events
 * go through Count, which checks the client, adds one to each name and stores once; events with
 * conditions or larger amounts make that check themselves, add what applies and store at the end.
 * Add and Store use the store pointer without testing it, so a caller has to make sure first that
 * a store exists.
 */
#include "core/achievements/AchievementManager.h"

#include <algorithm>
#include <map>

#include "engine/system/Log.h"
#include "net/lobby/SteamManager.h"

namespace borl {

namespace {

/// The boss statistics, by the mob type's name; the four of the final hunt run the all-bosses check.
struct MobStat {
  const char* stat;
  bool boss;
};
// Built on the first call and kept from then on; the keys view string literals, so they stay
// valid. A lookup needs the exact name, and a mob missing here still counts in the general kill
// totals.
const std::map<std::string_view, MobStat>& MobStats() {
  static const std::map<std::string_view, MobStat> table{
      {"Cow", {"Cow Kills", false}},        {"Old Boulder", {"OldBoulderKills", true}},
      {"Thrag", {"ThragKills", true}},      {"Guardian", {"GuardianKills", true}},
      {"Chief", {"ChiefKills", true}},      {"Goblin", {"GoblinKills", false}},
      {"Woodman", {"WoodmanKills", false}},
  };
  return table;
}

}  // namespace

void AchievementManager::OnCreate() {
  Instance = this;
}

bool AchievementManager::CanUseAchievements() {
  // The order matters: the store is asked whether it is initialised only after the pointer is
  // known to be set.
  return SteamManager::Instance && stats && stats->Initialised();
}

void AchievementManager::Add(const std::string& name, int amount) {
  stats->AddStat(name, amount);
  engine::log::Info("{}: {}", name, stats->GetStat(name));
}

void AchievementManager::Store() {
  stats->StoreStats();
}

void AchievementManager::Count(std::initializer_list<const char*> names) {
  if (!CanUseAchievements()) return;
  for (const char* name : names) Add(name);
  Store();
}

void AchievementManager::AddKill(int type, bool& counted, bool buffed, std::string_view mobType) {
  if (!CanUseAchievements() || counted) return;
  // Set only after the client check, so a kill reported without a usable client leaves the mob's
  // flag unset.
  counted = true;
  Add("Kills");
  Add("TotalKills");
  if (type == kRanged) Add("BowKills");
  if (buffed) Add("BuffKills");
  auto it = MobStats().find(mobType);
  if (it != MobStats().end()) {
    Add(it->second.stat);
    // The boss's own statistic rose just above, so the check includes this kill: with the other
    // three already over zero, the fourth boss completes the set.
    if (it->second.boss) CheckAllBossesKilled();
  }
  Store();
}

void AchievementManager::CheckAllBossesKilled() {
  if (!CanUseAchievements()) return;
  for (const char* boss : {"OldBoulderKills", "ThragKills", "GuardianKills", "ChiefKills"}) {
    if (stats->GetStat(boss) <= 0) return;
  }
  Add("Fearless");
}

void AchievementManager::StartBattleTotem() {
  Count({"Battle totems started"});
}

void AchievementManager::ReviveTeammate() {
  Count({"Revives"});
}

void AchievementManager::AddDeath(int deathCause) {
  if (!CanUseAchievements()) return;
  // A drowning counts here in addition to both death totals, not in place of them.
  if (deathCause == kDrowning) Add("Drown");
  Add("Deaths");
  Add("TotalDeaths");
  Store();
}

void AchievementManager::OpenChest() {
  Count({"Chests opened", "TotalChestsOpened"});
}

void AchievementManager::ItemCrafted(std::string_view itemName, int craftAmount) {
  if (!CanUseAchievements()) return;
  // Adds the amount made, so a craft yielding 5 coins adds 5.
  if (itemName == "Coin") Add("CoinsCrafted", craftAmount);
  Store();
}

void AchievementManager::BuildItem(int) {
  Count({"Builds"});
}

void AchievementManager::NewDay(int currentDay) {
  if (!CanUseAchievements()) return;
  // Keeps a maximum, not a sum: with 12 stored, day 9 changes nothing and day 13 writes 13.
  if (currentDay > stats->GetStat("Longest survived")) stats->SetStat("Longest survived", currentDay);
  Store();
}

void AchievementManager::WieldedWeapon(std::string_view itemName) {
  if (itemName == "Night Blade") Count({"The Black Swordsman"});
}

void AchievementManager::PickupPowerup(std::string_view powerupName, int heldNow) {
  if (powerupName == "Yorvs Milk" && heldNow > 9) Count({"Milkman"});
}

void AchievementManager::MoveDistance(int groundDist, int waterDist) {
  if (!CanUseAchievements()) return;
  Add("Move Distance", groundDist);
  if (waterDist > 0) Add("Swim distance", waterDist);
  Store();
}

void AchievementManager::EatFood(std::string_view itemName) {
  if (itemName == "Scarlet Shroom") Count({"Red shrooms eaten"});
}

void AchievementManager::AddPlayerKill() {
  Count({"Friendly Kills"});
}

void AchievementManager::Jump() {
  Count({"Jumps"});
}

void AchievementManager::PickupItem(int itemId, const std::function<bool(int)>& inBag) {
  // Negative ids are refused first because an unset gem slot holds -1 and would otherwise match.
  if (!CanUseAchievements() || itemId < 0) return;
  if (std::find(gems.begin(), gems.end(), itemId) == gems.end()) return;
  for (int gem : gems) {
    // The gem being picked up need not be in the bag yet, so the bag is asked only for the others.
    if (gem != itemId && !inBag(gem)) return;
  }
  Add("AllGems");
  Store();
}

void AchievementManager::Pellrow() {
  Count({"Pellrow monitor"});
}

void AchievementManager::StartGame(Difficulty d) {
  if (!CanUseAchievements()) return;
  Add("GamesStarted");
  static constexpr const char* kByDifficulty[] = {"Easy", "Normal", "Gamer"};
  int index = static_cast<int>(d);
  // A value outside the three names still counts as a started game but must not index the array.
  if (index >= 0 && index < 3) Add(kByDifficulty[index]);
  Store();
}

void AchievementManager::OpenChiefChest() {
  Count({"ChiefChests"});
}

void AchievementManager::LeaveBorl() {
  Count({"Set sail"});
}

void AchievementManager::CheckGameOverAchievements(const MatchEnd& end) {
  if (!CanUseAchievements()) return;
  if (end.endState == kFinalVictory && end.gameMode == kSurvivalMode) {
    // Normal and Gamer both count as hard.
    bool hard = end.difficulty != Difficulty::Easy;
    switch (end.difficulty) {
      case Difficulty::Gamer:
        Add("WinsGamer");
        if (end.day <= 9) Add("GamerMove");
        break;
      case Difficulty::Normal:
        Add("WinsNormal");
        break;
      case Difficulty::Easy:
        Add("WinsEasy");
        break;
    }
    if (end.day <= 7) Add("Speedrunner");
    if (!end.powerupsPickedup) Add("NoPowerups");
    if (!end.damageTaken && hard) {
      static const std::map<int, const char*> kByPlayers{
          {1, "Untouchable"}, {2, "Dream Team"}, {4, "The bois"}, {8, "Sweat and tears"}};
      // Only exact team sizes match: an undamaged hard win with 3 players adds nothing here.
      if (auto it = kByPlayers.find(end.players); it != kByPlayers.end()) Add(it->second);
    }
    if (end.onlyRock) {
      Add("Caveman");
      if (!end.powerupsPickedup && !end.damageTaken && hard) Add("Borl");
    }
    Add("GamesWon");
  }
  Store();
}

void AchievementManager::GameStarted() {
  if (stats) Add("Borl started");
}

void AchievementManager::AchievementChanged(PlatformAchievement& ach, int, int) {
  if (!ach.achieved) return;
  // The callback is optional, and calling an empty std::function would throw.
  if (ach.setAndStore) ach.setAndStore();
  engine::log::Info("{} WAS UNLOCKED!", ach.name);
}

}  // namespace borl
