// The leaderboard screen in the real menu against the real server: a win reported by the game lands on the
// list and in the own-place row, and a reply that comes back after the player has left its tab, or closed the
// screen, fills nothing. Without a server the screen still opens, shows the player unranked, and closes. The
// party rows are filled from a reply as it stands: one slot for each member, the background of a party of one,
// the own place from the first party with the player, and a shorter list hiding the rows it no longer needs.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "content/MenuSceneFixture.h"
#include "core/save/PlayerDataManager.h"
#include "online/client/Session.h"
#include "online/login/GlobalDefine.h"
#include "online/login/LoginHelper.h"
#include "online/room/ServerGameConfig.h"
#include "server/ServerTest.h"
#include "ui/hub/UIManager.h"
#include "ui/menu/MenuUI.h"
#include "ui/rank/UIMenuRank.h"

namespace borl::test {
namespace {

using MenuType = UIMenuBase::MenuType;

TEST(RankClearTime, DayAndClockOfTheClearingMoment) {
  struct Case {
    double days;
    const char* text;
  };
  const Case cases[] = {
      {2.25, "第2天 18:00"}, {0.75, "第0天 06:00"}, {1.0, "第1天 12:00"},
      {0.5, "第0天 00:00"},  {3.6, "第3天 02:24"},  {0.0, "第0天 12:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(RankPlace::ClearTimeText(c.days), c.text) << c.days;
  EXPECT_EQ(RankPlace::DeathsText(-1), "-");
  EXPECT_EQ(RankPlace::DeathsText(0), "0");
}

class RankScreenTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    server::ServerConfig config;
    config.database = ":memory:";
    config.realmPort = 0;
    config.gatePort = 0;
    config.password = server::test::kPassword;
    server_ = std::make_unique<server::Server>(config);
    thread_ = std::thread([this] { server_->Run(); });
  }
  void TearDown() override {
    LoginHelper::ResetForTest();
    ClientStaticConfig::ins() = {};
    MenuSceneTest::TearDown();
    StopServer();
  }
  void StopServer() {
    if (!server_) return;
    server_->Stop();
    thread_.join();
    server_.reset();
  }

  bool WaitFor(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Step(1, 1e-3f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  /// Another player, on a wire link of its own, whose solo clear is on the list.
  void OtherClear(const std::string& device, const std::string& name, float days, int deaths) {
    using namespace server::test;
    auto realm = std::make_unique<WireClient>(server_->RealmEndpoint());
    proto::C2R_Login login;
    login.set_rpcid(NextRpcId());
    login.set_account(device);
    login.set_password(kPassword);
    realm->Send(login);
    auto key = realm->Expect<proto::R2C_Login>().key();
    WireClient gate(server_->GateEndpoint());
    proto::C2G_LoginGate enter;
    enter.set_rpcid(NextRpcId());
    enter.set_key(key);
    gate.Send(enter);
    gate.Await<proto::G2C_LoginGate>();
    proto::C2G_Rename rename;
    rename.set_name(name);
    gate.Send(rename);
    proto::C2G_SyncPassTime clear;
    clear.set_passtime(days);
    clear.set_deadtime(deaths);
    gate.Send(clear);
    proto::C2R_HeartBeat beat;
    beat.set_rpcid(NextRpcId());
    gate.Send(beat);
    gate.Await<proto::R2C_HeartBeat>();
  }

  void LogIn() {
    ClientStaticConfig::ins() = {fmt::format("127.0.0.1:{}", server_->RealmEndpoint().port()), server::test::kPassword};
    LoadMenu();
    ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mLogin && PlayerDataManager::ins->roleData.AccountID; }));
    // A new account is asked for its name first; the player names itself here instead.
    UIMenuBase* nameEntry = hub().GetMenu(MenuType::PlayerInfo);
    ASSERT_TRUE(WaitFor([&] { return hub().IsOverlayMenu(nameEntry); }));
    nameEntry->UIResponse_Close();
    PlayerDataManager::ins->roleData.Name = "岛主";
    LoginHelper::ins().sendPlayerName("岛主");
  }

  UIManager& hub() { return *UIManager::Instance(); }
  UIMenuRank& rank() { return *hub().GetMenu<UIMenuRank>(MenuType::Rank); }
  UIRankItem& me() { return *rank().myRank; }
  size_t ShownRows() {
    size_t shown = 0;
    for (auto& row : rank().itemList) shown += row->GetObject().ActiveSelf() ? 1 : 0;
    return shown;
  }

  std::unique_ptr<server::Server> server_;
  std::thread thread_;
};

TEST_F(RankScreenTest, AWinLandsOnTheLeaderboardAndInTheOwnPlaceRow) {
  OtherClear("fast-device", "龙骑士", 2.25f, 3);
  LogIn();
  LoginHelper::ins().SendPassTime(4.5f, 1);
  Step(3);
  Press("排行");
  ASSERT_TRUE(hub().IsOverlayMenu(&rank()));
  ASSERT_TRUE(WaitFor([this] { return ShownRows() == 2; }));
  UIRankItem& first = *rank().itemList[0];
  EXPECT_EQ(first.Name->text, "龙骑士");
  EXPECT_EQ(first.curTime->text, "第2天 18:00");
  EXPECT_EQ(first.deaths->text, "3");
  EXPECT_TRUE(first.imgRank->GetObject().ActiveSelf()) << "the first place shows its medal";
  EXPECT_EQ(rank().itemList[1]->Name->text, "岛主");

  EXPECT_EQ(me().Name->text, "岛主");
  EXPECT_FALSE(me().rank->GetObject().ActiveSelf()) << "second place: the medal in place of the number";
  EXPECT_TRUE(me().imgRank->GetObject().ActiveSelf());
  EXPECT_EQ(me().curTime->text, "第4天 00:00");
  EXPECT_EQ(me().deaths->text, "1");

  // The party list has no clear of the player's: unranked, and the solo rows are on their hidden page.
  Press("联机");
  ASSERT_TRUE(WaitFor([this] { return me().rank->text == "榜外"; }));
  Step(20, 0.01f);
  EXPECT_TRUE(me().rank->GetObject().ActiveSelf());
  EXPECT_EQ(me().curTime->text, "-");
  EXPECT_EQ(me().deaths->text, "-");
  EXPECT_FALSE(rank().selectObj[UIMenuRank::kSoloTab]->ActiveSelf());
  EXPECT_TRUE(rank().itemList1.empty());
}

TEST_F(RankScreenTest, ARepliesAfterTheTabChangedOrTheScreenClosedFillsNothing) {
  LogIn();
  LoginHelper::ins().SendPassTime(4.5f, 1);
  Step(3);
  // Tab 0 is asked for on opening; the player switches before its reply can come.
  hub().AddOverlayMenu(&rank());
  rank().UIResponse_Select(UIMenuRank::kPartyTab);
  Step(50, 0.01f);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Step(50, 0.01f);
  EXPECT_TRUE(rank().itemList.empty()) << "the solo reply came for a tab no longer shown";
  EXPECT_EQ(me().rank->text, "榜外") << "and left the own-place row alone";

  // Back on the solo tab the list does come.
  rank().UIResponse_Select(UIMenuRank::kSoloTab);
  ASSERT_TRUE(WaitFor([this] { return ShownRows() == 1; }));
  EXPECT_EQ(me().curTime->text, "第4天 00:00");

  // Opened and closed at once: the reply finds the screen gone.
  rank().UIResponse_Close();
  hub().AddOverlayMenu(&rank());
  rank().UIResponse_Close();
  Step(50, 0.01f);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Step(50, 0.01f);
  EXPECT_EQ(ShownRows(), 0u);
  EXPECT_EQ(me().rank->text, "榜外");
}

TEST_F(RankScreenTest, WithoutAServerItOpensUnrankedAndCloses) {
  LoadMenu();
  Press("排行");
  ASSERT_TRUE(hub().IsOverlayMenu(&rank()));
  Step(10);
  EXPECT_EQ(me().rank->text, "榜外");
  EXPECT_EQ(ShownRows(), 0u);
  Press("Close");
  EXPECT_FALSE(hub().IsOverlayMenu(&rank()));
}

TEST_F(RankScreenTest, WithTheLinkCutItStillOpensUnrankedAndCloses) {
  LogIn();
  StopServer();
  ASSERT_TRUE(WaitFor([] { return LoginHelper::GateSession()->IsClosed(); }));
  // The lost link's prompt may cover the menu's buttons by now, so the screen is opened as they open it.
  MenuUI::ins->OnClickRank();
  ASSERT_TRUE(hub().IsOverlayMenu(&rank()));
  Step(10);
  EXPECT_EQ(me().rank->text, "榜外");
  rank().UIResponse_Select(UIMenuRank::kPartyTab);
  Step(10);
  EXPECT_EQ(me().rank->text, "榜外");
  rank().UIResponse_Close();
  EXPECT_FALSE(hub().IsOverlayMenu(&rank()));
}

class PartyRowsTest : public MenuSceneTest {
 protected:
  static constexpr int64_t kSelf = 7;

  void SetUp() override {
    MenuSceneTest::SetUp();
    LoadMenu();
    PlayerDataManager::ins->roleData.AccountID = kSelf;
    PlayerDataManager::ins->roleData.Name = "岛主";
    UIManager::Instance()->AddOverlayMenu(&rank());
    rank().UIResponse_Select(UIMenuRank::kPartyTab);
  }

  UIMenuRank& rank() { return *UIManager::Instance()->GetMenu<UIMenuRank>(MenuType::Rank); }
  UIRankItem& me() { return *rank().myRank; }
  static void Add(proto::MultiPassRankData& party, int64_t account, const std::string& name, int deaths) {
    proto::MultiPassGamer& gamer = *party.add_gamers();
    gamer.mutable_data()->set_accountid(account);
    gamer.mutable_data()->set_name(name);
    gamer.set_deadtime(deaths);
  }
  static bool SlotShown(const UIRankItem1& row, size_t k) { return row.Name[k]->GetObject().Parent()->ActiveSelf(); }
  static bool SameSprite(const engine::ui::Sprite& a, const engine::ui::Sprite& b) {
    return a.texture == b.texture && a.rect == b.rect;
  }
};

TEST_F(PartyRowsTest, MembersFillTheirSlotsAndTheFirstPartyWithThePlayerIsItsPlace) {
  proto::G2C_QueryMultiPassRankDataAck ack;
  proto::MultiPassRankData& pair = *ack.add_multiranklistdatas();
  pair.set_passtime(1.0);
  Add(pair, 5, "阿木", 2);
  Add(pair, kSelf, "岛主", -1);
  proto::MultiPassRankData& alone = *ack.add_multiranklistdatas();
  alone.set_passtime(2.25);
  Add(alone, kSelf, "岛主", 4);
  proto::MultiPassRankData& other = *ack.add_multiranklistdatas();
  other.set_passtime(3.5);
  Add(other, 9, "Robin", 0);
  rank().ShowPartyRankList(ack);

  ASSERT_EQ(rank().itemList1.size(), 3u);
  const UIRankItem1& first = *rank().itemList1[0];
  ASSERT_GE(first.Name.size(), 8u) << "a full room fits a row";
  EXPECT_TRUE(SlotShown(first, 0) && SlotShown(first, 1));
  for (size_t k = 2; k < first.Name.size(); ++k) EXPECT_FALSE(SlotShown(first, k)) << k;
  EXPECT_EQ(first.Name[1]->text, "岛主");
  EXPECT_EQ(first.deaths[0]->text, "2");
  EXPECT_EQ(first.deaths[1]->text, "-");
  EXPECT_EQ(first.curTime[0]->text, "第1天 12:00");
  EXPECT_EQ(first.curTime[1]->text, "第1天 12:00") << "the party's time in every slot";
  EXPECT_TRUE(SameSprite(first.bg->sprite, first.bgIcon[UIRankItem1::kPartyBackground]));
  const UIRankItem1& solo = *rank().itemList1[1];
  EXPECT_TRUE(SameSprite(solo.bg->sprite, solo.bgIcon[UIRankItem1::kSoloBackground]));
  EXPECT_FALSE(SlotShown(solo, 1));
  EXPECT_FALSE(SameSprite(first.bgIcon[0], first.bgIcon[1])) << "the two backgrounds can be told apart";

  // The player's first party counts, with the player's own deaths in it.
  EXPECT_FALSE(me().rank->GetObject().ActiveSelf()) << "place 1: its medal";
  EXPECT_EQ(me().Name->text, "岛主");
  EXPECT_EQ(me().curTime->text, "第1天 12:00");
  EXPECT_EQ(me().deaths->text, "-");

  // Reloaded with a shorter list: the surplus rows hide and the player is off the list.
  rank().UIResponse_Select(UIMenuRank::kSoloTab);
  rank().UIResponse_Select(UIMenuRank::kPartyTab);
  proto::G2C_QueryMultiPassRankDataAck shorter;
  *shorter.add_multiranklistdatas() = other;
  rank().ShowPartyRankList(shorter);
  ASSERT_EQ(rank().itemList1.size(), 3u) << "rows are kept for the next list";
  EXPECT_TRUE(rank().itemList1[0]->GetObject().ActiveSelf());
  EXPECT_EQ(rank().itemList1[0]->Name[0]->text, "Robin");
  EXPECT_FALSE(SlotShown(*rank().itemList1[0], 1));
  EXPECT_FALSE(rank().itemList1[1]->GetObject().ActiveSelf());
  EXPECT_FALSE(rank().itemList1[2]->GetObject().ActiveSelf());
  EXPECT_EQ(me().rank->text, "榜外");
}

}  // namespace
}  // namespace borl::test
