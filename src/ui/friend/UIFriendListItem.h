// One row of the friend screen: the player's head, name and account, whether the player is online, in a game
// or when last seen, the distance (nearby tab) or the reputation title (the other tabs), and one action:
// follow, unfollow, or in invite mode invite to the party. A tap on the row opens the player's card.
//
// The row keeps its own copy of the player's card: the list or reply it came from may change or go away.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/protocol/Outer.pb.h"

namespace borl {

class UIMenuFriend;
class UISelectButton;
class UISelectText;

class UIFriendListItem : public engine::Component {
 public:
  // --- authored ---
  /// The row's own button.
  engine::Ref<engine::ui::Button> bg;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> playerName;
  engine::Ref<engine::ui::Text> playerId;
  /// The distance on the nearby tab, the reputation title on the others.
  engine::Ref<engine::ui::Text> score;
  engine::Ref<UISelectText> online;
  engine::Ref<UISelectButton> btn;

  // --- state ---
  /// The tab the row was filled for.
  int typeId = 0;
  proto::C_FriendData friendData;
  engine::Ref<UIMenuFriend> friendScreen;
  /// Metres; nearby tab only.
  double distance = 0;

  void Init(UIMenuFriend& screen, int tab, const proto::C_FriendData& data, double metres);
  void RefreshItem();
  /// The action button: invite, follow or unfollow.
  void OnClickSelect();
  /// The row: the player's card opens.
  void OnClickItem();

  /// The online line of a card: "在线", "游戏中", or how long ago an offline player was last seen, with its
  /// colour state; `nowSeconds` is the current Unix time.
  static std::pair<std::string, int> OnlineText(const proto::C_FriendData& data, int64_t nowSeconds);
  /// Whole metres up to 999 ("999m"), else whole kilometres ("2km").
  static std::string DistanceText(double metres);
  /// The title that a count of likes earns.
  static const char* ReputationTitle(int32_t likes);
};

}  // namespace borl
