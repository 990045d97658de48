// The result screen of an online match: the result line, and one row for each player of the match with the
// player's name and four statistics, where the player can like the others. A won match counts a win; closing
// the screen leaves the match. The match hub opens it when an online match ends; a local match shows the end
// panel of GameoverUI instead.
//
// Rows are made on demand and kept for later openings: an opening with fewer players hides the rest.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/hub/UIMenuBase.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

class PlayerManager;
class UISelectButton;

/// The statistics of one player by name ("Kills", "Deaths", "Revives", "DamageDone").
using PlayerStats = std::map<std::string, int32_t>;

/// One row of the result screen.
class UIGameOverItem : public engine::Component {
 public:
  /// Like button states.
  static constexpr int kNotLiked = 0;
  static constexpr int kLiked = 1;

  // --- authored ---
  engine::Ref<engine::ui::Text> Name;
  engine::Ref<engine::ui::Text> kills;
  engine::Ref<engine::ui::Text> deaths;
  engine::Ref<engine::ui::Text> revives;
  engine::Ref<engine::ui::Text> hurts;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<UISelectButton> getPraiseBtn;

  // --- state ---
  engine::Ref<PlayerManager> player;
  /// The like of this row has been sent.
  bool isLink = false;

  /// Fills the row for `who` with its statistics; the like button shows on every row but the local player's.
  void Init(PlayerManager& who, const PlayerStats& stats);
  /// The like button: likes the row's player once per opening.
  void OnClickToPraise();
};

class UIMenuGameOver : public UIMenuBase {
 public:
  /// Fills one row: an object that gets a UIGameOverItem with its texts, placed under `parentList`.
  using RowTemplate = std::function<UIGameOverItem&(engine::Object& parent)>;

  // --- authored ---
  engine::Ref<engine::ui::Text> header;
  RowTemplate item;
  engine::Ref<engine::Object> parentList;

  // --- state ---
  std::vector<engine::Ref<UIGameOverItem>> itemList;

  /// Called by the opener before the screen is shown; the screen reads the match itself.
  void SetData() {}
  /// One row for each player of the match, in id order, each with the statistics the host counted for it.
  void InitData();
  /// The result line; a victory or a player's win counts a win for the match's mode and difficulty.
  void HeaderText();

  void Setup() override;
  void Init() override;
  /// Closes the screen and leaves the match for the menu.
  void UIResponse_Close() override;

  /// The statistics of player `playerId` among those the host sent: the entry whose "Id" is that player,
  /// whatever its place in the list; zeros when the host counted nothing for it.
  static PlayerStats StatsOf(const std::vector<PlayerStats>& received, int32_t playerId);
};

}  // namespace borl
