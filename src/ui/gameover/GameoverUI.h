// The end-of-match panel: who won, and every player's statistics one page at a time, with arrows that flip
// between the players the host counted. It reads the match hub's result and the statistics packet, and opens
// when the hub shows the end screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace borl {

class StatPrefab;

class GameoverUI : public engine::Component {
 public:
  /// A template that fills one statistics row: an object carrying a StatPrefab with a RectTransform.
  using RowTemplate = std::function<void(engine::Object&)>;

  /// Characters of a versus winner's name shown in the header.
  static constexpr size_t kWinnerNameLength = 10;
  /// The rows stand one under the other: the first row's middle is this far below the parent's top edge, in
  /// steps of kRowStep.
  static constexpr float kFirstRowY = -22.5f;
  static constexpr float kRowStep = 45;

  // --- authored ---
  engine::Ref<engine::ui::Text> header;
  engine::Ref<engine::ui::Text> nameText;
  RowTemplate statPrefab;
  engine::Ref<engine::Object> statsParent;
  /// The page arrows; each is shown disabled while there is no page its way.
  engine::Ref<engine::ui::Button> previousButton;
  engine::Ref<engine::ui::Button> nextButton;

  // --- state ---
  std::vector<engine::Ref<StatPrefab>> statPrefabs;
  /// The index into the hub's statistics of the player shown.
  int32_t page = 0;

  /// The header for the hub's result; a won match counts a win for its mode and difficulty.
  void HeaderText();
  /// One row under statsParent for each statistic, in order.
  void InitStats();
  /// The page's player name and statistics; rows stay empty while no statistics have come.
  void FillStats();
  /// Turns `dir` pages; a turn past the first or the last page is refused.
  void FlipPage(int dir);
  /// The close button: leave the match.
  void Close();

  /// The header for a result: a draw, a defeat, the victory, or the versus winner's name (its first
  /// `nameLength` characters) with its win. An unknown negative result reads as a defeat.
  static std::string ResultText(int32_t winnerId, size_t nameLength = kWinnerNameLength);
  /// `value`, cut to its first `maxLength` characters (UTF-8 code points) when longer.
  static std::string Truncate(const std::string& value, size_t maxLength);

 protected:
  void OnEnable() override;
};

}  // namespace borl
