// The social half of PlayerDataManager: the profile, the follow lists, likes and cards, the chat store and the
// rank values, kept from the server's pushes by handlers registered for the whole run.
#include <algorithm>
#include <utility>

#include "core/save/PlayerDataManager.h"
#include "engine/system/Log.h"
#include "online/bus/MsgListener.h"
#include "online/client/Session.h"
#include "online/login/LoginHelper.h"
#include "platform/analytics/Reporter.h"
#include "ui/hub/UIManager.h"

namespace borl {
namespace {

constexpr const char* kLikeTextStart = "玩家<color=#FF7700>";
constexpr const char* kLikeTextEnd = "</color>觉得你很赞！";

std::vector<proto::C_FriendData>::const_iterator FindAccount(const std::vector<proto::C_FriendData>& list,
                                                             int64_t accountId) {
  return std::find_if(list.begin(), list.end(),
                      [accountId](const proto::C_FriendData& entry) { return entry.accountid() == accountId; });
}

/// Higher states first; two offline players by who was seen last; otherwise by account.
bool SortsBefore(const proto::C_FriendData& a, const proto::C_FriendData& b) {
  if (a.playerstate() != b.playerstate()) return a.playerstate() > b.playerstate();
  if (a.playerstate() < 0) return a.lastlogintime() > b.lastlogintime();
  return a.accountid() < b.accountid();
}

/// Appends `data` to a channel that keeps only its newest messages.
void AppendKept(std::vector<ChatData>& list, ChatData data) {
  list.push_back(std::move(data));
  if (list.size() > PlayerDataManager::kChatKept) list.erase(list.begin());
}

}  // namespace

// --- the push handlers ---

template <class M, void (PlayerDataManager::*Handler)(const M&)>
void PlayerDataManager::Push(const BusArg& arg) {
  if (const M* message = PushedMessage<M>(arg)) {
    (this->*Handler)(*message);
  } else {
    engine::log::Error("push {} came without its message", M::descriptor()->name());
  }
}

void PlayerDataManager::InitSocialEvent(bool on) {
  if (on == socialSubscribed_) return;
  socialSubscribed_ = on;
  using Handler = void (PlayerDataManager::*)(const BusArg&);
  const std::pair<ListenerType, Handler> handlers[] = {
      {ListenerType::G2C_SyncPlayerData,
       &PlayerDataManager::Push<proto::G2C_SyncPlayerData, &PlayerDataManager::SyncPlayerData>},
      {ListenerType::G2C_SyncRankData,
       &PlayerDataManager::Push<proto::G2C_SyncRankData, &PlayerDataManager::SyncRankData>},
      {ListenerType::D2C_SettleRank, &PlayerDataManager::Push<proto::D2C_SettleRank, &PlayerDataManager::SettleRank>},
      {ListenerType::G2C_SyncBattleData,
       &PlayerDataManager::Push<proto::G2C_SyncBattleData, &PlayerDataManager::SyncBattleData>},
      {ListenerType::D2C_InitFriendData,
       &PlayerDataManager::Push<proto::D2C_InitFriendData, &PlayerDataManager::InitFriendData>},
      {ListenerType::D2C_SyncFriendAdd,
       &PlayerDataManager::Push<proto::D2C_SyncFriendAdd, &PlayerDataManager::SyncFriendAdd>},
      {ListenerType::D2C_SyncFriendRemove,
       &PlayerDataManager::Push<proto::D2C_SyncFriendRemove, &PlayerDataManager::SyncFriendRemove>},
      {ListenerType::D2C_SyncFriendPlayerState,
       &PlayerDataManager::Push<proto::D2C_SyncFriendPlayerState, &PlayerDataManager::SyncFriendPlayerState>},
      {ListenerType::D2C_HandleAddLike,
       &PlayerDataManager::Push<proto::D2C_HandleAddLike, &PlayerDataManager::SyncHandleAddLike>},
      {ListenerType::D2C_TalkGet, &PlayerDataManager::Push<proto::D2C_TalkGet, &PlayerDataManager::SyncChat>},
  };
  for (auto [key, handler] : handlers) {
    if (on) {
      MsgListener::AddListener(key, EventCallBack<BusArg>(*this, handler));
    } else {
      MsgListener::RemoveListener(key, EventCallBack<BusArg>(*this, handler));
    }
  }
}

// --- the profile ---

void PlayerDataManager::SyncPlayerData(const proto::G2C_SyncPlayerData& message) {
  engine::log::Info("SyncPlayerData");
  const proto::C_PlayerData& data = message.playerdata();
  roleData.AccountID = data.accountid();
  roleData.Name = data.name();
  roleData.NoramlFininshCount = data.noramlfininshcount();
  roleData.RankFininshCount = data.rankfininshcount();
  roleData.headIndex = data.avatarid();
  roleData.likesCount = data.likecount();
  // Each login starts with an empty chat.
  chatWorldDatas.clear();
  chatFriendDatas.clear();
  chatTeamDatas.clear();
  chatFriendsNum.clear();
  // TODO(WorldInviteData): empty the world invitations too.
  mServerTime = message.servertime();
  if (callback) {
    auto run = std::move(callback);
    callback = {};
    run();
  }
}

// --- the follow lists ---

proto::C_FriendData PlayerDataManager::CopyFriendData(const proto::C_FriendData& data) {
  proto::C_FriendData copy;
  copy.set_accountid(data.accountid());
  copy.set_name(data.name());
  copy.set_avatarid(data.avatarid());
  copy.set_idolcount(data.idolcount());
  copy.set_fanscount(data.fanscount());
  copy.set_likecount(data.likecount());
  copy.set_rankscore(data.rankscore());
  copy.set_lastlogintime(data.lastlogintime());
  copy.set_userid(data.userid());
  SetPlayerState(copy, data.playerstate());
  return copy;
}

void PlayerDataManager::SetPlayerState(proto::C_FriendData& data, int32_t state) {
  data.set_playerstate(state == 0 ? kIdleOnline : state);
}

void PlayerDataManager::SortFriendData() {
  std::sort(friendFansData.begin(), friendFansData.end(), SortsBefore);
  std::sort(friendIdolsData.begin(), friendIdolsData.end(), SortsBefore);
}

bool PlayerDataManager::checkInIdols(int64_t accountId) const {
  return FindAccount(friendIdolsData, accountId) != friendIdolsData.end();
}

const proto::C_FriendData* PlayerDataManager::getFriend(int64_t accountId, bool isFans) const {
  const auto& list = isFans ? friendFansData : friendIdolsData;
  auto found = FindAccount(list, accountId);
  return found == list.end() ? nullptr : &*found;
}

const proto::C_FriendData* PlayerDataManager::getFriend(int64_t accountId) const {
  const proto::C_FriendData* fan = getFriend(accountId, true);
  return fan != nullptr ? fan : getFriend(accountId, false);
}

void PlayerDataManager::InitFriendData(const proto::D2C_InitFriendData& message) {
  engine::log::Info("InitFriendData");
  friendFansData.clear();
  friendIdolsData.clear();
  for (const auto& fan : message.fans()) friendFansData.push_back(CopyFriendData(fan));
  for (const auto& idol : message.idols()) friendIdolsData.push_back(CopyFriendData(idol));
  SortFriendData();
}

void PlayerDataManager::SyncFriendAdd(const proto::D2C_SyncFriendAdd& message) {
  proto::C_FriendData added = CopyFriendData(message.cfrienddata());
  if (message.isfans() <= 0) {
    friendIdolsData.push_back(std::move(added));
  } else {
    const bool followedBack = checkInIdols(added.accountid());
    const int64_t account = added.accountid();
    const int32_t head = added.avatarid();
    const std::string name = added.name();
    friendFansData.push_back(std::move(added));
    auto hub = UIManager::Instance();
    if (!followedBack && hub) {
      auto followBack = [account] {
        Reporter::Event("Friends_Follow", "3");
        Reporter::Event("Friends_Push", "1");
        LoginHelper::ins().MakeFriend(account);
      };
      auto ignore = [] { Reporter::Event("Friends_Push", "2"); };
      hub->ShowToast(ToastType::IdolTips, kNewFollowerText, kSocialToastSeconds, followBack, ignore);
      hub->SetToastExtra(head, name);
    }
  }
  SortFriendData();
}

void PlayerDataManager::SyncFriendRemove(const proto::D2C_SyncFriendRemove& message) {
  auto& list = message.isfans() > 0 ? friendFansData : friendIdolsData;
  auto found = FindAccount(list, message.accountid());
  if (found != list.end()) list.erase(found);
  SortFriendData();
}

void PlayerDataManager::SyncFriendPlayerState(const proto::D2C_SyncFriendPlayerState& message) {
  for (auto* list : {&friendFansData, &friendIdolsData}) {
    auto found = std::find_if(list->begin(), list->end(), [&message](const proto::C_FriendData& entry) {
      return entry.accountid() == message.accountid();
    });
    if (found == list->end()) continue;
    SetPlayerState(*found, message.playerstate());
    found->set_userid(message.userid());
  }
  SortFriendData();
}

// --- cards and likes ---

void PlayerDataManager::getFriendDataFromServer(int64_t accountId, CardCallback onCard) {
  Session* gate = LoginHelper::GateSession();
  if (gate == nullptr || gate->IsClosed()) {
    engine::log::Info("the card of {} needs a gate connection", accountId);
    return;
  }
  proto::C2G_SearchPlayerReq request;
  request.set_accountid(accountId);
  gate->Call<proto::G2C_SearchPlayerAck>(request).Then(
      [onCard = std::move(onCard)](const proto::G2C_SearchPlayerAck& answer) {
        onCard(answer.searchresults_size() > 0 ? &answer.searchresults(0) : nullptr);
      },
      [accountId](const RpcError& e) { engine::log::Info("the card of {} did not come: {}", accountId, e.what()); });
}

void PlayerDataManager::SyncHandleAddLike(const proto::D2C_HandleAddLike& message) {
  // The new count arrives with the next player-data push.
  ShowHandleAddLike(message.senderaccountid());
}

void PlayerDataManager::ShowHandleAddLike(int64_t senderAccountId) {
  getFriendDataFromServer(senderAccountId, [](const proto::C_FriendData* card) {
    auto hub = UIManager::Instance();
    if (card == nullptr || !hub) return;
    hub->ShowToast(ToastType::LinkTips, std::string(kLikeTextStart) + card->name() + kLikeTextEnd, kSocialToastSeconds);
    hub->SetToastExtra(card->avatarid(), "");
  });
}

// --- chat ---

void PlayerDataManager::SyncChat(const proto::D2C_TalkGet& message) {
  ChatData data;
  data.typeId = message.type();
  data.msg = message.words();
  data.friendData = CopyFriendData(message.sender());
  data.time = message.time();
  data.param = message.param();
  const bool ownMessage = data.friendData.accountid() == roleData.AccountID;
  if (data.typeId == ChatData::kFriend) {
    const int64_t sender = data.friendData.accountid();
    chatFriendDatas.push_back(std::move(data));
    if (!ownMessage) ++chatFriendsNum[sender];
  } else if (data.typeId == ChatData::kWorld) {
    if (data.param != 0) data.msg = kRecruitmentText;
    AppendKept(chatWorldDatas, std::move(data));
  } else {
    AppendKept(chatTeamDatas, std::move(data));
    if (!ownMessage) ++chatFriendsNum[kTeamUnreadKey];
  }
}

std::vector<ChatData> PlayerDataManager::GetChatDatas(int32_t typeId, int64_t accountId) const {
  if (typeId == ChatData::kWorld) return chatWorldDatas;
  if (typeId != ChatData::kFriend) return chatTeamDatas;
  if (accountId == 0) return chatFriendDatas;
  std::vector<ChatData> conversation;
  for (const ChatData& data : chatFriendDatas) {
    const int64_t sender = data.friendData.accountid();
    if (sender == accountId || (sender == roleData.AccountID && data.param == accountId)) conversation.push_back(data);
  }
  return conversation;
}

int32_t PlayerDataManager::GetChatFriendNum(int64_t accountId) const {
  auto found = chatFriendsNum.find(accountId);
  return found == chatFriendsNum.end() ? 0 : found->second;
}

int32_t PlayerDataManager::GetChatFriendsNum() const {
  int32_t total = 0;
  for (const auto& [account, count] : chatFriendsNum) total += count;
  return total - GetChatTeamNum();
}

const proto::C_FriendData* PlayerDataManager::getFriendFromWorldChat(int64_t accountId) const {
  for (const ChatData& data : chatWorldDatas) {
    if (data.friendData.accountid() == accountId) return &data.friendData;
  }
  return nullptr;
}

// --- rank and battle values ---

void PlayerDataManager::SyncRankData(const proto::G2C_SyncRankData& message) {
  engine::log::Info("SyncRankData");
  roleData.rankScore = message.rankdata().score();
  roleData.protectScore = message.rankdata().protectscore();
  roleData.protect = message.rankdata().protect();
}

void PlayerDataManager::SyncBattleData(const proto::G2C_SyncBattleData& message) {
  engine::log::Info("SyncBattleData");
  roleData.credit = message.battledata().credit();
}

void PlayerDataManager::SettleRank(const proto::D2C_SettleRank&) {
  // No screen shows a settled rank; the values arrive again with the next rank push.
  engine::log::Info("SettleRank");
}

}  // namespace borl
