/*
 * Fills the option rows at start and then keeps the texts, the difficulty lock and the save-mode
 * row in step with the chosen options. Changes of difficulty or game mode come back through the
 * callbacks into UpdateSetting, which reads the rows afresh. The getters cast a row's index
 * straight to its enum, so the rows themselves hold the settings and no copy is kept here.
 */
#include "ui/lobby/LobbySettings.h"

#include "core/config/ConfigDyncmicClient.h"
#include "core/save/PlayerDataManager.h"

namespace borl {
namespace {

constexpr int kDefaultDifficulty = 0;
constexpr int kDefaultSaveMode = 0;
constexpr int kDefaultFriendlyFire = 0;
constexpr int kDefaultGameMode = static_cast<int>(GameSettings::GameMode::Creative);
constexpr int kSurvival = static_cast<int>(GameSettings::GameMode::Survival);
constexpr int kCreative = static_cast<int>(GameSettings::GameMode::Creative);
constexpr int kEasy = static_cast<int>(GameSettings::Difficulty::Easy);
constexpr int kNormal = static_cast<int>(GameSettings::Difficulty::Normal);
constexpr int kGamer = static_cast<int>(GameSettings::Difficulty::Gamer);

constexpr const char* kCreativeDesc = "在世界内自由探索！";
constexpr const char* kSurvivalDesc = "击退每晚袭来的敌人！";
constexpr const char* kWinEasyFirst = "完成简单难度解锁";
constexpr const char* kWinNormalFirst = "完成正常难度解锁";

// A row that isn't set reads as index 0, so the getters and UpdateSetting work without it.
int Value(const engine::Ref<UiSettings>& row) {
  return row ? row->setting : 0;
}

}  // namespace

const std::vector<std::string>& LobbySettings::DifficultyNames() {
  // The position in this list is the value that Difficulty() casts to the enum, so the names must
  // stay in the enum's order.
  static const std::vector<std::string> names = {"简单", "正常", "困难"};
  return names;
}

const std::vector<std::string>& LobbySettings::SaveModeNames() {
  static const std::vector<std::string> names = {"正常", "无存档"};
  return names;
}

const std::vector<std::string>& LobbySettings::FriendlyFireNames() {
  // In the order of the stored values: Off 0, On 1.
  static const std::vector<std::string> names = {"关闭", "开启"};
  return names;
}

const std::vector<std::string>& LobbySettings::GameModeNames() {
  // Removing the hidden middle name would shift the last one from index 2 to 1 and change which
  // mode the row's value stands for.
  static const std::vector<std::string> names = {"生存", "竞争", "创造"};
  return names;
}

void LobbySettings::OnCreate() {
  Instance = this;
}

void LobbySettings::OnStart() {
  if (difficultySetting) {
    difficultySetting->AddSettings(kDefaultDifficulty, DifficultyNames(), true, false,
                                   [this] { DifficultySettingCallBack(); });
  }
  if (saveModeSetting) saveModeSetting->AddSettings(kDefaultSaveMode, SaveModeNames(), true, false, nullptr);
  if (friendlyFireSetting) {
    friendlyFireSetting->AddSettings(kDefaultFriendlyFire, FriendlyFireNames(), true, false, nullptr);
  }
  // Versus stays hidden: it is option 1 of this row.
  if (gamemodeSetting) {
    gamemodeSetting->AddSettings(kDefaultGameMode, GameModeNames(), false, true, [this] { GameModeSettingCallBack(); });
  }
  // Comes after the rows are filled, because it reads their chosen values to set the texts and the
  // save-mode objects for the defaults.
  UpdateSetting();
}

int LobbySettings::GameWinTimes(int mode, int difficulty) {
  return PlayerDataManager::GetGameWinTimes(mode, difficulty);
}

void LobbySettings::UpdateSetting() {
  int mode = Value(gamemodeSetting);
  // Only these two modes have a description; in any other mode the text keeps what it showed
  // before.
  if (textDesc && mode == kCreative) textDesc->text = kCreativeDesc;
  if (textDesc && mode == kSurvival) textDesc->text = kSurvivalDesc;

  // Hidden first on each pass, so a hint from an earlier locked pick goes away once an allowed
  // difficulty is chosen.
  if (textDiffDesc) textDiffDesc->GetObject().SetActive(false);
  // Falls back to Easy from either locked difficulty, not to the one just below. It uses
  // difficultySetting unchecked, so call it only where the row is known to exist.
  auto lockBack = [&](const char* hint) {
    if (textDiffDesc) {
      textDiffDesc->text = hint;
      textDiffDesc->GetObject().SetActive(true);
    }
    difficultySetting->UpdateSetting(kEasy);
  };
  // Wins count for the chosen mode alone: Normal with no Easy win in this mode is refused even if
  // Easy was won in another. Since a mode change runs this too, it can lock a difficulty that was
  // allowed a moment before.
  if (difficultySetting && difficultySetting->setting == kNormal && GameWinTimes(mode, kEasy) == 0) {
    lockBack(kWinEasyFirst);
  }
  if (difficultySetting && difficultySetting->setting == kGamer && GameWinTimes(mode, kNormal) == 0) {
    lockBack(kWinNormalFirst);
  }

  // Both the client config and Survival mode are needed for the save-mode objects to show.
  bool saves = ConfigDyncmicClient::ins.openSaveGame && mode == kSurvival;
  for (auto& o : saveModeObjs) {
    if (o) o->SetActive(saves);
  }
}

void LobbySettings::DifficultySettingCallBack() {
  UpdateSetting();
}

void LobbySettings::GameModeSettingCallBack() {
  UpdateSetting();
  // The save-mode objects may just have been hidden by the new mode, so going back to the default
  // keeps an earlier choice from lingering out of sight.
  if (saveModeSetting) saveModeSetting->UpdateSetting(kDefaultSaveMode);
}

GameSettings::Difficulty LobbySettings::Difficulty() const {
  return static_cast<GameSettings::Difficulty>(Value(difficultySetting));
}

GameSettings::FriendlyFire LobbySettings::FriendlyFire() const {
  return static_cast<GameSettings::FriendlyFire>(Value(friendlyFireSetting));
}

GameSettings::GameMode LobbySettings::GameMode() const {
  return static_cast<GameSettings::GameMode>(Value(gamemodeSetting));
}

std::string LobbySettings::SeedText() const {
  return seed ? seed->Value() : std::string();
}

}  // namespace borl
