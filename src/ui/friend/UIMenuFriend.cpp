/*
 * Fills one pool of rows from two kinds of source: the idols and fans tabs copy
 * PlayerDataManager's lists at once, while the nearby and search tabs send a request on the gate
 * session and fill rows from the reply. setSelect hides the pooled rows, raises serial_ and starts
 * the filling of the chosen tab, except for search, which setFindFriendResult fills. Each request
 * captures serial_ and Wants compares it when the reply comes. Friend pushes are heard between
 * OnEnable and OnDisable and update rows in place or refill the shown list.
 */
#include "ui/friend/UIMenuFriend.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/LocationService.h"
#include "engine/system/Log.h"
#include "online/bus/MsgListener.h"
#include "online/client/Session.h"
#include "online/login/LoginHelper.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "platform/location/LocationHelp.h"
#include "ui/friend/UIMenuFindFriend.h"
#include "ui/hub/UIManager.h"
#include "ui/widgets/UISelectButton.h"

namespace borl {
namespace {

constexpr float kUntilAnswered = -1;

PlayerDataManager* Data() {
  return PlayerDataManager::ins.TryGet();
}

template <class M>
const M* Pushed(const BusArg& message) {
  // The cast matches the exact type only: the message must hold a `const M*`, and any other
  // content gives nullptr, which the handlers ignore.
  const M* const* typed = std::any_cast<const M*>(&message);
  return typed != nullptr ? *typed : nullptr;
}

/// The gate connection for a request of the screen; nullptr, logged, when there is none to send on.
Session* GateFor(const char* what) {
  Session* gate = LoginHelper::GateSession();
  if (gate == nullptr || gate->IsClosed()) {
    engine::log::Info("{} needs a gate connection", what);
    return nullptr;
  }
  return gate;
}

/// The account id that a search text names: the whole text as a 64-bit number, else 0.
int64_t AccountOf(const std::string& text) {
  int64_t account = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), account);
  // The end check refuses trailing characters: "12345" gives 12345, while "12ab" stops at the "a"
  // and gives 0. A number too large for 64 bits reports an error and gives 0 as well.
  return error == std::errc() && end == text.data() + text.size() ? account : 0;
}

}  // namespace

// --- opening and tabs ---

void UIMenuFriend::SetFriendType(int typeId) {
  typeId_ = typeId;
  if (auto* recruit = RecruitButton.TryGet()) recruit->SetActive(false);
}

void UIMenuFriend::OnEnable() {
  Subscribe(true);
}

void UIMenuFriend::OnDisable() {
  Subscribe(false);
  ++serial_;  // a reply still out finds the screen gone
}

void UIMenuFriend::Subscribe(bool on) {
  // Keeps adding and removing paired, so enabling twice in a row does not register the handlers
  // twice.
  if (on == subscribed_) return;
  subscribed_ = on;
  const std::pair<ListenerType, void (UIMenuFriend::*)(const BusArg&)> handlers[] = {
      {ListenerType::D2C_SyncFriendAdd, &UIMenuFriend::SyncFriendAdd},
      {ListenerType::D2C_SyncFriendRemove, &UIMenuFriend::SyncFriendRemove},
      {ListenerType::D2C_SyncFriendPlayerState, &UIMenuFriend::SyncFriendPlayerState},
  };
  for (auto [key, handler] : handlers) {
    if (on) {
      MsgListener::AddListener(key, EventCallBack<BusArg>(*this, handler));
    } else {
      MsgListener::RemoveListener(key, EventCallBack<BusArg>(*this, handler));
    }
  }
}

void UIMenuFriend::Init() {
  Reporter::Event("UI_Open", "Friends");
  ZoomInWrapper();
  ShowNormalTabs();
  if (auto* search = findFriend.TryGet()) search->GetObject().SetActive(false);
  curSelectIndex = kIdols;
  // Forced, because curSelectIndex already equals kIdols here and an unforced call would return
  // without filling anything.
  setSelect(kIdols, true);
}

void UIMenuFriend::Cleanup() {
  ++serial_;
}

void UIMenuFriend::ShowNormalTabs() {
  for (size_t i = 0; i < BtnsSelect.size(); ++i) {
    UISelectButton* tab = BtnsSelect[i].TryGet();
    if (tab == nullptr) continue;
    bool shown = static_cast<int>(i) != kSearch && !(static_cast<int>(i) == kNearby && typeId_ == kInvite);
    tab->GetObject().SetActive(shown);
  }
}

void UIMenuFriend::setSelect(int index, bool force) {
  if (index == curSelectIndex && !force) return;
  curSelectIndex = index;
  // Raised before the nearby request below is sent, so that request captures the new value while
  // replies to older ones no longer match.
  ++serial_;
  if (auto* title = txtTitle.TryGet()) title->text = index == kNearby ? "距离" : "声望";
  for (size_t i = 0; i < BtnsSelect.size(); ++i) {
    if (auto* tab = BtnsSelect[i].TryGet()) tab->SetState(static_cast<int>(i) == index ? 1 : 0);
  }
  // Rows are hidden, not destroyed: FillRow reactivates them from index 0, and those beyond the
  // new list's length stay hidden.
  for (auto& row : itemList) {
    if (row) row->GetObject().SetActive(false);
  }
  auto* data = Data();
  if (data == nullptr) return;
  if (index == kIdols || index == kFans) {
    // A copy: a push during the filling must not pull the list from under it.
    const std::vector<proto::C_FriendData> list = index == kIdols ? data->friendIdolsData : data->friendFansData;
    for (size_t j = 0; j < list.size(); ++j) FillRow(j, index, list[j], 0);
  } else if (index == kNearby) {
    if (!engine::Runtime::Current().Service<engine::LocationService>().IsEnabledByUser()) {
      OfferLocationSettings();
      return;
    }
    auto* location = LocationHelp::ins.TryGet();
    // Only starts the positioning; the request below goes out at once without waiting for it.
    if (location != nullptr && !location->isLocationOK) location->BeginGetLocation();
    setFindNearFriendResult();
  }
}

void UIMenuFriend::OfferLocationSettings() {
  auto hub = UIManager::Instance();
  if (!hub) return;
  // The callback captures nothing of the screen, so it does not matter whether the screen is still
  // open when the player answers.
  hub->ShowToast(ToastType::Tips3, "未开启定位功能，是否开启？", kUntilAnswered, [] {
    if (auto* location = LocationHelp::ins.TryGet()) location->OpenActivity(kLocationSettings);
  });
}

void UIMenuFriend::FillRow(size_t j, int tab, const proto::C_FriendData& data, double metres) {
  if (j >= itemList.size()) {
    engine::Object* parent = parentList.TryGet();
    // Without a template or a parent the pool cannot grow, and the entry is left out silently.
    if (!item || parent == nullptr) return;
    UIFriendListItem& made = item(*parent);
    engine::Object& row = made.GetObject();
    row.transform().SetLocalPosition(engine::Vec3(0));
    row.transform().SetLocalScale(engine::Vec3(1));
    itemList.emplace_back(&made);
    // With three rows pooled, j = 3 makes a fourth at index 3. A larger j would land there too, so
    // callers count up from 0 without gaps.
    j = itemList.size() - 1;
  }
  UIFriendListItem* row = itemList[j].TryGet();
  if (row == nullptr) return;
  row->GetObject().SetActive(true);
  row->Init(*this, tab, data, metres);
}

void UIMenuFriend::UIResponse_Quit() {
  // The search result is left in two steps: the first quit returns to the idols tab, the next
  // closes the screen. The unforced setSelect suffices because the current tab is kSearch, not
  // kIdols.
  if (curSelectIndex == kSearch) {
    ShowNormalTabs();
    setSelect(kIdols, false);
    return;
  }
  UIMenuBase::UIResponse_Close();
}

bool UIMenuFriend::OnBackKey() {
  UIResponse_Quit();
  return true;
}

void UIMenuFriend::UIResponse_AddFriend() {
  if (auto* search = findFriend.TryGet()) search->Show(*this);
}

void UIMenuFriend::UIResponse_Recruit() {
  auto& online = ServerGameConfig::ins();
  // The remaining time is kept in ServerGameConfig, not in the screen, so closing and reopening
  // the screen does not shorten the wait.
  if (online.mRecruitTime <= 0) {
    online.mRecruitTime = kRecruitSeconds;
    Reporter::Event("World_Lnvite");
    LoginHelper::ins().sendInviteOther(0, online.mMatchType);
  }
  engine::log::Info("世界招募");
}

void UIMenuFriend::OnUpdate() {
  engine::Object* recruit = RecruitButton.TryGet();
  if (recruit == nullptr || !recruit->ActiveInHierarchy()) return;
  auto* label = recruit->GetInChildren<engine::ui::Text>(true);
  if (label == nullptr) return;
  float left = ServerGameConfig::ins().mRecruitTime;
  // Rounds down: 9.4 seconds left reads "9s", and the last fraction of a second reads "0s" before
  // the label returns.
  label->text = left > 0 ? std::to_string(static_cast<int>(std::floor(left))) + "s" : "招募";
}

// --- requests ---

bool UIMenuFriend::Wants(uint64_t serial, int tab) const {
  // The serial catches a tab that was left and chosen again, which the tab comparison alone would
  // let through; the activity check refuses replies while the screen is hidden.
  return serial == serial_ && curSelectIndex == tab && GetObject().ActiveInHierarchy();
}

void UIMenuFriend::setFindNearFriendResult() {
  Session* gate = GateFor("the nearby list");
  if (gate == nullptr) return;
  uint64_t serial = serial_;
  // The reply may come after the screen is destroyed, so the callback holds a Ref and resolves it
  // on arrival instead of using a raw `this`.
  engine::Ref<UIMenuFriend> self = this;
  proto::C2G_GetNearByReq request;
  gate->Call<proto::G2C_GetNearByAck>(request).Then(
      [self, serial](const proto::G2C_GetNearByAck& answer) {
        UIMenuFriend* screen = self.TryGet();
        if (screen == nullptr || !screen->Wants(serial, kNearby)) return;
        for (int j = 0; j < answer.nears_size(); ++j) {
          const proto::C_NearFriendData& near = answer.nears(j);
          proto::C_FriendData card = near.cfrienddata();
          PlayerDataManager::SetPlayerState(card, card.playerstate());
          screen->FillRow(static_cast<size_t>(j), kNearby, card, near.distance());
        }
      },
      [](const RpcError& e) { engine::log::Info("the nearby list did not come: {}", e.what()); });
}

void UIMenuFriend::setFindFriendResult(const std::string& userName) {
  for (size_t i = 0; i < BtnsSelect.size(); ++i) {
    if (auto* tab = BtnsSelect[i].TryGet()) tab->GetObject().SetActive(static_cast<int>(i) == kSearch);
  }
  // Needed besides the hiding in setSelect: when a search follows a search, the tab is already
  // kSearch, the unforced setSelect returns at once, and the old results would stay visible.
  for (auto& row : itemList) {
    if (row) row->GetObject().SetActive(false);
  }
  setSelect(kSearch, false);
  uint64_t serial = ++serial_;  // a new search replaces one still out
  Session* gate = GateFor("the player search");
  if (gate == nullptr) return;
  proto::C2G_SearchPlayerReq request;
  // Both keys are sent for every text: "123" asks for account 123 and for the name "123", while a
  // text that is no number sends account 0 with the name.
  request.set_accountid(AccountOf(userName));
  request.set_name(userName);
  engine::Ref<UIMenuFriend> self = this;
  gate->Call<proto::G2C_SearchPlayerAck>(request).Then(
      [self, serial](const proto::G2C_SearchPlayerAck& answer) {
        UIMenuFriend* screen = self.TryGet();
        if (screen == nullptr || !screen->Wants(serial, kSearch)) return;
        for (int j = 0; j < answer.searchresults_size(); ++j) {
          proto::C_FriendData card = answer.searchresults(j);
          PlayerDataManager::SetPlayerState(card, card.playerstate());
          screen->FillRow(static_cast<size_t>(j), kSearch, card, 0);
        }
      },
      [](const RpcError& e) { engine::log::Info("the player search did not come: {}", e.what()); });
}

// --- pushes ---

UIFriendListItem* UIMenuFriend::RefreshFriend(int64_t accountId) {
  auto* data = Data();
  for (auto& ref : itemList) {
    UIFriendListItem* row = ref.TryGet();
    // Hidden rows keep the card of their last use, so without the activity check a leftover row
    // could be taken for the shown one.
    if (row == nullptr || !row->GetObject().ActiveSelf() || row->friendData.accountid() != accountId) continue;
    // A follow-list row shows the list's current card of that player.
    if (data != nullptr && (row->typeId == kIdols || row->typeId == kFans)) {
      // A player no longer on the list has no card there; the row then keeps its own copy and is
      // still redrawn.
      if (const proto::C_FriendData* card = data->getFriend(accountId, row->typeId == kFans)) row->friendData = *card;
    }
    row->RefreshItem();
    return row;
  }
  return nullptr;
}

void UIMenuFriend::SyncFriendAdd(const BusArg& message) {
  const auto* msg = Pushed<proto::D2C_SyncFriendAdd>(message);
  if (msg == nullptr) return;
  int64_t account = msg->cfrienddata().accountid();
  if (RefreshFriend(account) != nullptr) return;
  // A player who joined the list shown appears in it.
  auto* data = Data();
  // Looks the player up in PlayerDataManager, so the new entry must already be there when this
  // handler runs for the row to appear.
  bool joinedShownList = (curSelectIndex == kIdols || curSelectIndex == kFans) && data != nullptr &&
                         data->getFriend(account, curSelectIndex == kFans) != nullptr;
  // Forced, since the tab does not change; the whole list is filled again, which puts the player
  // at the list's own position.
  if (joinedShownList) setSelect(curSelectIndex, true);
}

void UIMenuFriend::SyncFriendRemove(const BusArg& message) {
  const auto* msg = Pushed<proto::D2C_SyncFriendRemove>(message);
  if (msg == nullptr) return;
  // Refreshed before the decision to hide, so a row that stays, such as one of a search result, is
  // redrawn after the unfollow.
  UIFriendListItem* row = RefreshFriend(msg->accountid());
  if (row == nullptr || (row->typeId != kIdols && row->typeId != kFans)) return;
  // Only a player who left the list that the row was filled from goes: a follower who is unfollowed stays a
  // follower.
  auto* data = Data();
  bool stillListed = data != nullptr && data->getFriend(msg->accountid(), row->typeId == kFans) != nullptr;
  // The row keeps its place in the pool and is used again at the next filling.
  if (!stillListed) row->GetObject().SetActive(false);
}

void UIMenuFriend::SyncFriendPlayerState(const BusArg& message) {
  const auto* msg = Pushed<proto::D2C_SyncFriendPlayerState>(message);
  if (msg == nullptr) return;
  // Rows of the nearby list and the search result keep their own cards: the push brings their new state.
  for (auto& ref : itemList) {
    // Follow-list rows are skipped because RefreshFriend below copies their card from the list.
    // The other rows are updated even while hidden, and the redraw then reaches the first shown
    // row.
    UIFriendListItem* row = ref.TryGet();
    if (row == nullptr || row->typeId == kIdols || row->typeId == kFans) continue;
    if (row->friendData.accountid() == msg->accountid())
      PlayerDataManager::SetPlayerState(row->friendData, msg->playerstate());
  }
  RefreshFriend(msg->accountid());
}

}  // namespace borl
