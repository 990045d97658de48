// The lobby's option rows (difficulty, save mode, friendly fire, game mode) and its seed, from which a new run
// takes its settings. It explains the chosen mode and keeps a difficulty locked until the one below it has
// been won in that mode. The rows are built once when the menu starts, although the lobby panel is hidden.
#pragma once

#include <string>
#include <vector>

#include "core/match/GameSettings.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextField.h"
#include "ui/lobby/UiSettings.h"

namespace borl {

class LobbySettings : public engine::Component {
 public:
  static inline engine::Ref<LobbySettings> Instance;

  // --- authored ---
  engine::Ref<UiSettings> difficultySetting;
  engine::Ref<UiSettings> saveModeSetting;
  engine::Ref<UiSettings> friendlyFireSetting;
  engine::Ref<UiSettings> gamemodeSetting;
  engine::Ref<engine::ui::TextField> seed;
  /// The lobby's start button, shown when a lobby opens.
  engine::Ref<engine::Object> startButton;
  engine::Ref<engine::ui::Text> textDesc;
  engine::Ref<engine::ui::Text> textDiffDesc;
  std::vector<engine::Ref<engine::Object>> saveModeObjs;

  /// Option names in index order; the index is the value stored.
  static const std::vector<std::string>& DifficultyNames();
  static const std::vector<std::string>& SaveModeNames();
  static const std::vector<std::string>& FriendlyFireNames();
  static const std::vector<std::string>& GameModeNames();

  /// Explains the mode, falls back from a locked difficulty with a hint, and shows the save-mode row only
  /// where saves are kept.
  void UpdateSetting();
  void DifficultySettingCallBack();
  /// A new mode also resets the save mode.
  void GameModeSettingCallBack();

  // --- what a new run reads ---
  GameSettings::Difficulty Difficulty() const;
  GameSettings::FriendlyFire FriendlyFire() const;
  GameSettings::GameMode GameMode() const;
  std::string SeedText() const;

  /// Wins in a mode at a difficulty; a win on one difficulty unlocks the next.
  static int GameWinTimes(int mode, int difficulty);

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace borl
