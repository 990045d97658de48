// The online party in the real menu: the room screen opened by the online button, the gate server's party pushes
// as the push bus delivers them (one message object per kind, reused for the next push of that kind), the seating
// every peer agrees on when the map is chosen, kicks, dismissals and a lost link, and the master's start.
#include <gtest/gtest.h>

#include "content/MenuSceneFixture.h"
#include "core/save/PlayerDataManager.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/client/ClientHandle.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "online/bus/MsgListener.h"
#include "online/login/LoginHelper.h"
#include "online/party/WorldInviteData.h"
#include "online/protocol/Outer.pb.h"
#include "online/room/ServerGameConfig.h"
#include "ui/chat/UIMenuChat.h"
#include "ui/hub/UIManager.h"
#include "ui/room/UIMenuRoom.h"

namespace borl::test {
namespace {

using MenuType = UIMenuBase::MenuType;

constexpr int64_t kMaster = 100;

void Fill(proto::C_MatchGamer& gamer, int64_t account, const std::string& name, bool master = false) {
  gamer.set_ismaster(master ? 1 : 0);
  gamer.mutable_data()->set_accountid(account);
  gamer.mutable_data()->set_name(name);
}

class PartyRoomTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    LoadMenu();
  }

  PlayerDataManager& data() { return *PlayerDataManager::ins; }
  UIManager& hub() { return *UIManager::Instance(); }
  UIMenuRoom& room() { return *hub().GetMenu<UIMenuRoom>(MenuType::Room); }
  bool RoomOpen() { return hub().IsMenu(&room()); }

  /// The local player opens its own room from the menu, as account `account`.
  void OpenRoomAs(int64_t account, const std::string& name) {
    data().roleData.AccountID = account;
    data().roleData.Name = name;
    // Logged in already: the online button opens the room at once.
    ServerGameConfig::ins().mConnect = true;
    ServerGameConfig::ins().mLogin = true;
    Press("联机");
    ASSERT_TRUE(RoomOpen());
  }

  /// A newcomer joins the room, pushed through the one join message the bus reuses.
  void Join(int64_t account, const std::string& name) {
    Fill(*join_.mutable_gamer(), account, name);
    MsgListener::Send(join_);
    Step();
  }
  void Leave(int64_t account) {
    leave_.set_accountid(account);
    MsgListener::Send(leave_);
    Step();
  }
  void MapChange() {
    proto::MP2C_Actor_MapChange_Ntt change;
    change.mutable_mapinfo()->set_mapid(3);
    change.mutable_mapinfo()->set_randomseed(777);
    MsgListener::Send(change);
    Step();
  }
  void Brocast(int64_t sender, TeamBrocastType type, int64_t param) {
    proto::G2C_Actor_GateTeamBrocast msg;
    msg.set_accountid(sender);
    msg.set_type(static_cast<int32_t>(type));
    msg.set_lparam(param);
    MsgListener::Send(msg);
    Step();
  }
  /// Account -> slot as the lobby seats them.
  static std::map<uint64_t, int32_t> Seats() { return SteamLobby::steamIdToClientId; }

  proto::G2C_PlayerJoinGateTeam join_;
  proto::G2C_PlayerLeaveGateTeam leave_;
};

TEST_F(PartyRoomTest, AMasterAloneSeesItselfAndCannotStart) {
  OpenRoomAs(kMaster, "岛主");
  EXPECT_TRUE(data().IsTeamMaster());
  EXPECT_EQ(data().GetTeamCount(), 1);
  EXPECT_TRUE(Shows("岛主"));
  EXPECT_TRUE(room().btnStart->ActiveSelf());
  EXPECT_FALSE(room().waitObj->ActiveSelf());
  Press("开始游戏");
  EXPECT_TRUE(Shows("当前房间人数不足！"));
}

TEST_F(PartyRoomTest, JoinedMembersAreKeptAsCopiesAndListedUnderTheOwner) {
  OpenRoomAs(kMaster, "岛主");
  Join(200, "阿木");
  Join(300, "小石头");  // the same message object, overwritten
  ASSERT_EQ(data().teamList.size(), 2u);
  EXPECT_EQ(data().teamList[0].data().name(), "阿木");
  EXPECT_EQ(data().teamList[1].data().name(), "小石头");
  EXPECT_EQ(data().GetTeamCount(), 3);
  EXPECT_TRUE(Shows("阿木") && Shows("小石头"));
  EXPECT_TRUE(Shows("进入了房间"));
  EXPECT_EQ(room().infoItem[0]->AccountId, kMaster);
  EXPECT_TRUE(room().infoItem[1]->button->ActiveSelf());   // the master may kick the others
  EXPECT_FALSE(room().infoItem[0]->button->ActiveSelf());  // but not itself
  EXPECT_EQ(Seats().at(200), 1);
  EXPECT_EQ(Seats().at(300), 2);

  Leave(200);
  Leave(999);  // nobody of the party: ignored
  ASSERT_EQ(data().teamList.size(), 1u);
  EXPECT_EQ(data().teamList[0].data().accountid(), 300);
  for (auto& row : room().infoItem) EXPECT_FALSE(row->GetObject().ActiveSelf() && row->AccountId == 200);
  EXPECT_TRUE(Shows("离开了房间"));
}

TEST_F(PartyRoomTest, MoreMembersThanRowsShowAsManyAsFit) {
  OpenRoomAs(kMaster, "岛主");
  for (int i = 1; i <= 10; ++i) Join(kMaster + i, "玩家" + std::to_string(i));
  for (auto& row : room().infoItem) EXPECT_TRUE(row->GetObject().ActiveSelf());
  EXPECT_EQ(room().infoItem.back()->AccountId, kMaster + static_cast<int64_t>(room().infoItem.size()) - 1);
}

// After someone left, a newcomer takes the freed slot; when the map is chosen every peer seats the owner and
// then the party in its order, so the host and the members agree on each slot.
TEST_F(PartyRoomTest, OnTheMapChangeAMemberSeatsThePartyInOrderAndKeepsIt) {
  data().roleData.AccountID = 300;
  data().roleData.Name = "小石头";
  proto::G2C_PlayerEnterGateTeam enter;
  Fill(*enter.add_gamer(), kMaster, "岛主", true);
  Fill(*enter.add_gamer(), 200, "阿木");
  Fill(*enter.add_gamer(), 300, "小石头");
  Fill(*enter.add_gamer(), 400, "Yorv");
  MsgListener::Send(enter);
  Step();
  ASSERT_TRUE(RoomOpen());
  EXPECT_FALSE(data().IsTeamMaster());
  EXPECT_EQ(data().GetTeamCount(), 4) << "the member is listed once, among the others";
  EXPECT_FALSE(LocalClient::serverOwner);
  EXPECT_FALSE(room().btnStart->ActiveSelf());
  EXPECT_EQ(hub().GetMenu<UIMenuChat>(MenuType::Chat)->typeId, UIMenuChat::kPlacementPlain)
      << "a member's chat offers no world recruitment";
  EXPECT_TRUE(room().waitObj->ActiveSelf());
  EXPECT_TRUE(room().infoItem[0]->imgMaster->GetObject().ActiveSelf());  // the owner's crown
  EXPECT_FALSE(room().infoItem[1]->button->ActiveSelf());                // members kick nobody

  Leave(200);
  Join(500, "Robin");
  EXPECT_EQ(Seats().at(500), 1);  // the freed slot
  MapChange();
  EXPECT_EQ(Seats(), (std::map<uint64_t, int32_t>{{kMaster, 0}, {300, 1}, {400, 2}, {500, 3}}));
  EXPECT_EQ(ServerGameConfig::ins().mMapId, 3);
  EXPECT_EQ(ServerGameConfig::ins().mSeed, 777);
  EXPECT_FALSE(RoomOpen());
  EXPECT_EQ(data().teamList.size(), 4u);  // still in the party
}

TEST_F(PartyRoomTest, APartyWithoutAMasterIsNotJoined) {
  data().roleData.AccountID = 300;
  proto::G2C_PlayerEnterGateTeam enter;
  Fill(*enter.add_gamer(), 200, "阿木");
  Fill(*enter.add_gamer(), 300, "小石头");
  Fill(*enter.add_gamer(), 400, "Yorv");
  data().teamList.clear();
  MsgListener::Send(enter);
  Step();
  EXPECT_FALSE(RoomOpen());
  EXPECT_TRUE(Logged("lists no master"));
}

TEST_F(PartyRoomTest, OnlyTheMastersKickPutsAMemberOut) {
  data().roleData.AccountID = 300;
  proto::G2C_PlayerEnterGateTeam enter;
  Fill(*enter.add_gamer(), kMaster, "岛主", true);
  Fill(*enter.add_gamer(), 200, "阿木");
  Fill(*enter.add_gamer(), 300, "小石头");
  MsgListener::Send(enter);
  Step();
  ASSERT_TRUE(RoomOpen());
  Brocast(200, TeamBrocastType::KillPlayer, 300);      // not the master
  Brocast(kMaster, TeamBrocastType::KillPlayer, 200);  // someone else
  EXPECT_TRUE(RoomOpen());
  Brocast(kMaster, TeamBrocastType::KillPlayer, 300);
  EXPECT_FALSE(RoomOpen());
  EXPECT_TRUE(data().teamList.empty());
  EXPECT_TRUE(Shows("您被踢出了房间！"));
}

TEST_F(PartyRoomTest, APetBroadcastReachesTheLobbyMemberOnly) {
  OpenRoomAs(kMaster, "岛主");
  Join(200, "阿木");
  Brocast(200, TeamBrocastType::Pet, 3);
  Brocast(999, TeamBrocastType::Pet, 4);  // no member: ignored
  ASSERT_NE(data().currentLobby.GetMember(200), nullptr);
  EXPECT_EQ(data().currentLobby.GetMember(200)->PetId, 3);
}

// The room is left the same way whatever ends it: the party, its invitations and the lobby are forgotten.
TEST_F(PartyRoomTest, ADismissalALostLinkAndAHostKickLeaveTheRoom) {
  auto open = [&] {
    OpenRoomAs(kMaster, "岛主");
    Join(200, "阿木");
    ServerGameConfig::ins().mInviteList = {200};
  };
  auto expectLeft = [&](const char* what) {
    EXPECT_FALSE(RoomOpen()) << what;
    EXPECT_TRUE(data().teamList.empty()) << what;
    EXPECT_TRUE(ServerGameConfig::ins().mInviteList.empty()) << what;
    // Back in the menu the name entry opens, editable; it is closed for the next round.
    UIMenuBase* nameEntry = hub().GetMenu(MenuType::PlayerInfo);
    EXPECT_TRUE(hub().IsOverlayMenu(nameEntry)) << what;
    if (nameEntry != nullptr) nameEntry->UIResponse_Close();
    Step();
  };
  open();
  MsgListener::Send(proto::G2C_GateTeamDismiss{});
  Step();
  expectLeft("dismissed");
  open();
  Packet kick;
  ClientHandle::KickPlayer(kick);
  Step();
  expectLeft("kicked by the match host");
  open();
  MsgListener::Send(ListenerType::NetDisconnect, BusArg{});
  Step();
  expectLeft("link lost");
}

TEST_F(PartyRoomTest, AStoredPartyRunIsOfferedAndARefusedStartLiftsTheCurtain) {
  auto& store = engine::Runtime::Current().Service<engine::KeyValueStore>();
  store.SetString(PlayerDataManager::SaveKey(1002), "<PlayerNetData/>");
  OpenRoomAs(kMaster, "岛主");
  Join(200, "阿木");
  Press("开始游戏");
  EXPECT_TRUE(Shows("人局"));
  Press("取消");  // a new run: the stored one goes
  EXPECT_FALSE(store.Has(PlayerDataManager::SaveKey(1002)));
  // Without a gate connection the start cannot be sent: the curtain does not stay over the room.
  EXPECT_FALSE(hub().IsOverlayMenu(hub().GetMenu(MenuType::Loading)));
  EXPECT_TRUE(RoomOpen());
}

// An invitation from a stranger asks the server for the sender's card first; in a room it is not looked at.
TEST_F(PartyRoomTest, AnInvitationIsIgnoredInTheRoomAndOtherwiseLooksTheSenderUp) {
  proto::G2C_GateTeamInvite invite;
  invite.set_senderaccountid(7);
  OpenRoomAs(kMaster, "岛主");
  MsgListener::Send(invite);
  Step();
  EXPECT_FALSE(Logged("the card of 7"));
  room().UIResponse_Close();
  Step();
  MsgListener::Send(invite);
  Step();
  EXPECT_TRUE(Logged("the card of 7 needs a gate connection"));
}

// The friend screen opens for invitations while the room has room; the eighth member fills it. A room
// recruitment is asked for once per opening of the room.
TEST_F(PartyRoomTest, TheMasterInvitesBelowTheCapAndRecruitsOnce) {
  OpenRoomAs(kMaster, "岛主");
  Press("招募");
  EXPECT_TRUE(Shows("招募请求已发送"));
  EXPECT_FALSE(room().btnRecruit->ActiveSelf());

  for (int i = 1; i <= 6; ++i) Join(kMaster + i, "玩家" + std::to_string(i));
  ASSERT_EQ(data().GetTeamCount(), 7);
  Press("邀请");
  UIMenuBase* friends = hub().GetMenu(MenuType::Friend);
  EXPECT_TRUE(hub().IsOverlayMenu(friends));
  Join(kMaster + 7, "玩家7");  // the newcomer closes the friend screen
  ASSERT_FALSE(hub().IsOverlayMenu(friends));
  Press("邀请");
  EXPECT_FALSE(hub().IsOverlayMenu(friends));
  EXPECT_TRUE(Shows("房间人数已达上限！"));
}

TEST_F(PartyRoomTest, WorldRecruitmentsGatherAndAreFoundByKey) {
  proto::D2C_GateTeamWorldInvite invite;
  for (int64_t key : {11, 22}) {
    invite.set_gateteamactorid(key * 10);
    invite.set_key(key);
    MsgListener::Send(invite);
  }
  ASSERT_EQ(data().worldInvite.size(), 2u);
  ASSERT_NE(data().GetWorldInviteData(22), nullptr);
  EXPECT_EQ(data().GetWorldInviteData(22)->GateTeamActorID, 220);
  EXPECT_EQ(data().GetWorldInviteData(33), nullptr);
}

}  // namespace
}  // namespace borl::test
