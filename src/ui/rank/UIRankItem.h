// The rows of the leaderboard screen. UIRankItem is a row of the single-player list, and also the fixed row at
// the bottom that shows the local player's own place; UIRankItem1 is a row of the party list, with one member
// slot for each player of the party.
//
// Places 1 to 3 show a medal in place of the number. A clear time in days of the day clock reads as the day
// and the clock time of that moment, day fraction 0 being noon as on the in-game clock.
#pragma once

#include <string>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/protocol/Outer.pb.h"

namespace borl {

/// The place number and medal of a row.
struct RankPlace {
  static constexpr int kMedals = 3;
  /// The own-place row's place while the player is not on the list.
  static constexpr int kUnranked = -1;

  /// Shows `place` in `rank`, or for places 1 to 3 hides the number and shows medal place - 1 in `medal`.
  static void Show(int place, engine::ui::Text* rank, engine::ui::Image* medal,
                   const std::vector<engine::ui::Sprite>& medals);
  /// "第<day>天 <hh>:<mm>" of a clear time in days.
  static std::string ClearTimeText(double days);
  /// A death count, "-" when it is negative.
  static std::string DeathsText(int deaths);
};

class UIRankItem : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Text> rank;
  engine::Ref<engine::ui::Image> imgRank;
  engine::Ref<engine::ui::Text> Name;
  engine::Ref<engine::ui::Text> curTime;
  engine::Ref<engine::ui::Text> deaths;
  /// The medals of places 1, 2 and 3.
  std::vector<engine::ui::Sprite> rankIcon;

  void Init(int rankId, const proto::C_PlayerData& playerData, double time, int Deaths);
  /// The own-place row: the local player's name; place kUnranked shows "榜外" and no time or deaths.
  void InitMe(int rankId, double time, int Deaths);
};

class UIRankItem1 : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Text> rank;
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::ui::Image> imgRank;
  /// One entry for each member slot; a slot's three texts share a parent that shows or hides the slot.
  std::vector<engine::Ref<engine::ui::Text>> Name;
  std::vector<engine::Ref<engine::ui::Text>> curTime;
  std::vector<engine::Ref<engine::ui::Text>> deaths;
  std::vector<engine::ui::Sprite> rankIcon;
  /// Backgrounds: 0 for a party of two or more, 1 for a party of one.
  std::vector<engine::ui::Sprite> bgIcon;

  /// Fills the row; a party of more gamers than slots shows the first ones.
  void Init(int rankId, const google::protobuf::RepeatedPtrField<proto::MultiPassGamer>& gamers, double time);

  static constexpr size_t kPartyBackground = 0;
  static constexpr size_t kSoloBackground = 1;
};

}  // namespace borl
