// The leaderboard screen: two tabs, the fastest clears alone (tab 0) and in online parties (tab 1). Each tab
// asks the server for its list whenever it is shown, fills one row for each entry and the fixed row at the
// bottom with the local player's own place, or "榜外" when the player is not on the list.
//
// A list is asked for on the gate connection and may come back late. A reply is used only while the screen
// is open and still shows the tab that asked, and only for the latest request of that tab: a reply for a tab
// the player has left, or after the screen has closed, fills neither the rows nor the own-place row.
//
// Rows are made from their templates when a list first needs them and kept for the life of the screen; each
// load hides them all and shows the first n again.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "online/protocol/Outer.pb.h"
#include "ui/hub/UIMenuBase.h"
#include "ui/rank/UIRankItem.h"

namespace borl {

class UISelectButton;

class UIMenuRank : public UIMenuBase {
 public:
  static constexpr int kSoloTab = 0;
  static constexpr int kPartyTab = 1;

  using SoloRowTemplate = std::function<UIRankItem&(engine::Object& parent)>;
  using PartyRowTemplate = std::function<UIRankItem1&(engine::Object& parent)>;

  // --- authored ---
  std::vector<engine::Ref<UISelectButton>> BtnsSelect;
  std::vector<engine::Ref<engine::Object>> selectObj;
  SoloRowTemplate item;
  engine::Ref<engine::Object> parentList;
  PartyRowTemplate item1;
  engine::Ref<engine::Object> parentList1;
  engine::Ref<UIRankItem> myRank;

  // --- state ---
  std::vector<engine::Ref<UIRankItem>> itemList;
  std::vector<engine::Ref<UIRankItem1>> itemList1;
  int curSelectIndex = 0;

  void Init() override;
  /// The tab buttons.
  void UIResponse_Select(int index) { setSelect(index, false); }
  /// Shows tab `index` and loads it; the tab already shown only when `force`.
  void setSelect(int index, bool force);

  /// Fills the solo rows and the own place from a reply.
  void ShowRankList(const proto::G2C_QueryRankListAck& ack);
  /// Fills the party rows and the own place from a reply.
  void ShowPartyRankList(const proto::G2C_QueryMultiPassRankDataAck& ack);

 private:
  void InitData();
  void InitNetWorkRankData();
  /// Starts a load: hides the rows, shows the player as not ranked, and returns the load's number.
  uint64_t BeginLoad(bool partyTab);
  /// Whether a reply for load `load` of tab `tab` may still be shown.
  bool Current(uint64_t load, int tab) const;
  template <class Row>
  Row& RowAt(std::vector<engine::Ref<Row>>& rows, size_t index, const std::function<Row&(engine::Object&)>& make,
             const engine::Ref<engine::Object>& parent);

  uint64_t load_ = 0;
};

}  // namespace borl
