/*
 * Loads and shows the two leaderboard tabs. Selecting a tab switches pages and buttons, then
 * BeginLoad clears the old result and numbers the new request. The reply passes through Current
 * before it may fill the rows, and the Show methods look for the local account while they fill
 * them. The own-place row is shared by both tabs, so each load resets it first.
 */
#include "ui/rank/UIMenuRank.h"

#include <stdexcept>

#include "core/save/PlayerDataManager.h"
#include "engine/system/Log.h"
#include "online/client/Session.h"
#include "online/login/LoginHelper.h"
#include "ui/widgets/UISelectButton.h"

namespace borl {
namespace {

// Returns 0 when there is no player data; the list methods then look for no own entry.
int64_t OwnAccount() {
  const auto* data = PlayerDataManager::ins.TryGet();
  return data != nullptr ? data->roleData.AccountID : 0;
}

/// The first gamer of a party with this account, or nullptr.
const proto::MultiPassGamer* ContainAccount(const proto::MultiPassRankData& party, int64_t account) {
  for (const proto::MultiPassGamer& gamer : party.gamers()) {
    if (gamer.data().accountid() == account) return &gamer;
  }
  return nullptr;
}

/// Sends a list request on the gate connection; `onReply` gets the answer in a later frame. A refused or failed
/// call leaves the list empty and is only logged.
template <class Reply, class Request>
void Ask(Request& request, std::function<void(const Reply&)> onReply) {
  Session* gate = LoginHelper::GateSession();
  if (gate == nullptr || gate->IsClosed()) {
    engine::log::Info("{}: no gate connection", Request::GetDescriptor()->name());
    return;
  }
  // A call can fail at once with SessionError or later through the RpcError handler. Neither path
  // runs onReply, so the screen stays as BeginLoad left it.
  try {
    gate->Call<Reply>(request).Then(std::move(onReply), [](const RpcError& e) { engine::log::Error("{}", e.what()); });
  } catch (const SessionError& e) {
    engine::log::Error("{}", e.what());
  }
}

}  // namespace

void UIMenuRank::Init() {
  ZoomInWrapper();
  curSelectIndex = kSoloTab;
  // Forced, because curSelectIndex already equals this tab and setSelect would otherwise return
  // without loading.
  setSelect(kSoloTab, true);
}

void UIMenuRank::setSelect(int index, bool force) {
  if (index == curSelectIndex && !force) return;
  curSelectIndex = index;
  for (size_t i = 0; i < selectObj.size(); ++i) {
    if (auto* page = selectObj[i].TryGet()) page->SetActive(static_cast<int>(i) == index);
  }
  for (size_t i = 0; i < BtnsSelect.size(); ++i) {
    if (auto* button = BtnsSelect[i].TryGet()) button->SetState(static_cast<int>(i) == index ? 1 : 0);
  }
  if (index != kSoloTab) {
    InitNetWorkRankData();
  } else {
    InitData();
  }
}

uint64_t UIMenuRank::BeginLoad(bool partyTab) {
  auto hide = [](auto& rows) {
    for (auto& row : rows) {
      if (auto* r = row.TryGet()) r->GetObject().SetActive(false);
    }
  };
  if (partyTab) {
    hide(itemList1);
  } else {
    hide(itemList);
  }
  // Reset here, so a list without the player, or a request that fails, leaves the row reading as
  // unranked.
  if (auto* me = myRank.TryGet()) me->InitMe(RankPlace::kUnranked, 0, 0);
  // The new number makes replies to all earlier loads stale. Opening solo (1), going to party (2)
  // and back to solo (3) leaves reply 1 matching the shown tab; only its number tells it from
  // reply 3.
  return ++load_;
}

bool UIMenuRank::Current(uint64_t load, int tab) const {
  return load == load_ && tab == curSelectIndex && GetObject().ActiveInHierarchy();
}

// Returns the row at index, making it if the slot is missing or its row is gone. A new row is
// appended at the end, so index may be at most rows.size(); the callers count up from 0. The
// returned reference is to the row itself, not to the vector's element, so it stays good when the
// vector grows.
template <class Row>
Row& UIMenuRank::RowAt(std::vector<engine::Ref<Row>>& rows, size_t index,
                       const std::function<Row&(engine::Object&)>& make, const engine::Ref<engine::Object>& parent) {
  if (index < rows.size() && rows[index]) return *rows[index];
  // Reached only when a row has to be made; existing rows are reused without a template.
  if (!make || !parent) throw std::logic_error("the leaderboard has no row template");
  Row& row = make(*parent);
  if (index < rows.size()) {
    rows[index] = row;
  } else {
    rows.emplace_back(&row);
  }
  return row;
}

void UIMenuRank::InitData() {
  uint64_t load = BeginLoad(false);
  proto::C2G_QueryRankListReq request;
  // The reply comes in a later frame, so the callback holds a checked reference and the load
  // number, not a bare this.
  Ask<proto::G2C_QueryRankListAck>(request, [self = engine::Ref<UIMenuRank>(this), load](const auto& ack) {
    if (auto* screen = self.TryGet(); screen != nullptr && screen->Current(load, kSoloTab)) screen->ShowRankList(ack);
  });
}

void UIMenuRank::InitNetWorkRankData() {
  uint64_t load = BeginLoad(true);
  proto::C2G_QueryMultiPassRankDataReq request;
  Ask<proto::G2C_QueryMultiPassRankDataAck>(request, [self = engine::Ref<UIMenuRank>(this), load](const auto& ack) {
    if (auto* screen = self.TryGet(); screen != nullptr && screen->Current(load, kPartyTab)) {
      screen->ShowPartyRankList(ack);
    }
  });
}

void UIMenuRank::ShowRankList(const proto::G2C_QueryRankListAck& ack) {
  int64_t own = OwnAccount();
  int ownPlace = RankPlace::kUnranked;
  const proto::RankListData* ownEntry = nullptr;
  for (int i = 0; i < ack.ranklistdatas_size(); ++i) {
    const proto::RankListData& entry = ack.ranklistdatas(i);
    UIRankItem& row = RowAt<UIRankItem>(itemList, static_cast<size_t>(i), item, parentList);
    // BeginLoad hid every row, so only those with an entry come back: after 50 entries, a list of
    // 30 reuses 30 rows and leaves 20 hidden.
    row.GetObject().SetActive(true);
    row.Init(i + 1, entry.playerdata(), entry.score(), entry.deadtime());
    // If the account occurs more than once, the last entry is the one kept.
    if (own != 0 && entry.playerdata().accountid() == own) {
      ownPlace = i + 1;
      ownEntry = &entry;
    }
  }
  if (ownEntry != nullptr) {
    if (auto* me = myRank.TryGet()) me->InitMe(ownPlace, ownEntry->score(), ownEntry->deadtime());
  }
}

void UIMenuRank::ShowPartyRankList(const proto::G2C_QueryMultiPassRankDataAck& ack) {
  int64_t own = OwnAccount();
  int ownPlace = RankPlace::kUnranked;
  const proto::MultiPassRankData* ownParty = nullptr;
  const proto::MultiPassGamer* ownGamer = nullptr;
  for (int i = 0; i < ack.multiranklistdatas_size(); ++i) {
    const proto::MultiPassRankData& party = ack.multiranklistdatas(i);
    UIRankItem1& row = RowAt<UIRankItem1>(itemList1, static_cast<size_t>(i), item1, parentList1);
    row.GetObject().SetActive(true);
    row.Init(i + 1, party.gamers(), party.passtime());
    // The account can be in several parties; the first match, the highest on the list, is kept.
    // The check comes after the row is filled, so later rows are still shown.
    if (ownParty != nullptr || own == 0) continue;
    if (const proto::MultiPassGamer* gamer = ContainAccount(party, own)) {
      ownPlace = i + 1;
      ownParty = &party;
      ownGamer = gamer;
    }
  }
  if (ownParty != nullptr) {
    // The time is the party's, but the deaths are the local player's own.
    if (auto* me = myRank.TryGet()) me->InitMe(ownPlace, ownParty->passtime(), ownGamer->deadtime());
  }
}

}  // namespace borl
