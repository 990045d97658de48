// The logins of the real main menu: none at all without a realm address (and the online button says why), a
// silent one in the background after the first menu start, and the reconnect that a lost link's prompt asks for,
// made by the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "content/MenuSceneFixture.h"
#include "engine/scene/Runtime.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/PhoneBridge.h"
#include "online/client/OnlineStartup.h"
#include "online/client/Session.h"
#include "online/login/GlobalDefine.h"
#include "online/login/LoginHelper.h"
#include "online/login/LoopbackOnline.h"
#include "online/protocol/OuterOpcode.h"
#include "online/room/ServerGameConfig.h"
#include "platform/location/LocationHelp.h"
#include "standins/StandInDeviceBridge.h"
#include "standins/StandInPhone.h"
#include "ui/hub/UIManager.h"
#include "ui/menu/MenuUI.h"

namespace borl::test {
namespace {

class MenuLoginTest : public MenuSceneTest {
 protected:
  // A test's own server is already destroyed here, as a local of its body. The realm address is
  // global and must be cleared, or the next test's menu would try a port that is gone.
  void TearDown() override {
    LoginHelper::ResetForTest();
    ClientStaticConfig::ins() = {};
    MenuSceneTest::TearDown();
  }
  // Steps the scene until `done` holds or five real seconds pass. The sleep gives the server's
  // thread time to answer, and the last call of `done` counts a condition met in the final step.
  bool WaitFor(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Step(1, 1e-3f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

TEST_F(MenuLoginTest, WithoutARealmTheMenuOpensNoConnectionAndTheOnlineButtonSaysSo) {
  LoadMenu();
  Step(30);
  EXPECT_TRUE(OnlineStartup::Running());
  EXPECT_TRUE(OnlineStartup::Instance->GetObject().IsPersistent());
  EXPECT_EQ(Session::OpenCount(), 0u);
  MenuUI::ins->OnClickNetWork();
  Step();
  EXPECT_TRUE(Shows("没有设置联机服务器，只能单人游戏"));
  EXPECT_EQ(Session::OpenCount(), 0u);
}

TEST_F(MenuLoginTest, TheMenuLogsInByItselfAndMakesTheReconnectThatALostLinksPromptAsksFor) {
  LoopbackOnline server;
  ClientStaticConfig::ins() = {server.RealmAddress(), "314159"};
  LoadMenu();
  ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mLogin; }));

  server.DropGateLinks();
  Advance(3.5f, 0.05f);
  ASSERT_TRUE(WaitFor([this] { return Shows("与服务器断开连接，请重试"); }));
  // Also needed for the wait after the press, which would otherwise pass at once on the first
  // login.
  EXPECT_FALSE(ServerGameConfig::ins().mLogin);
  Press("确定");
  ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mLogin; }));
  EXPECT_FALSE(ServerGameConfig::ins().mReConnect);
  // One gate login from the menu's start and one from the reconnect; a further attempt would make
  // it three.
  EXPECT_EQ(server.Messages(OuterOpcode::C2G_LoginGate).size(), 2u);
}

TEST_F(MenuLoginTest, AfterASilentFailureTheOnlineButtonLogsInAndEntersOnceThePlayersDataIsIn) {
  LoopbackOnline server;
  // Set before the menu loads, since the login starts without a click. `realmResult` stays 0, so
  // the error field alone makes the login fail.
  server.SetScript({.realmError = 5});
  ClientStaticConfig::ins() = {server.RealmAddress(), "314159"};
  LoadMenu();
  ASSERT_TRUE(WaitFor([&] { return server.Messages(OuterOpcode::C2R_Login).size() == 1; }));
  // The server records the request before the client has its answer, so the end of the attempt
  // needs a wait of its own.
  ASSERT_TRUE(WaitFor([] { return !ServerGameConfig::ins().mConnecting; }));
  Step(10);
  EXPECT_FALSE(Shows("网络连接中断，请重试"));  // the automatic login fails without a word

  server.SetScript({});
  auto hub = UIManager::Instance();
  auto loading = [&] { return hub->IsOverlayMenu(hub->GetMenu(UIMenuBase::MenuType::Loading)); };
  MenuUI::ins->OnClickNetWork();
  // No step lies between the click and this check, so the click itself must have opened the
  // loading screen.
  EXPECT_TRUE(loading());
  ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mEvent == "Net_"; }));
  EXPECT_TRUE(ServerGameConfig::ins().mLogin);
  EXPECT_TRUE(ServerGameConfig::ins().mRemoteMode);
  EXPECT_FALSE(loading());
}

TEST_F(MenuLoginTest, AfterTheLoginTheDevicesLocationIsSentToTheServer) {
  auto& config = engine::LaunchConfig::Get();
  // The destructor also runs when an ASSERT returns early, so the coordinates do not leak into
  // later tests.
  struct Forget {
    ~Forget() {
      engine::LaunchConfig::Get().Erase(standins::StandInDeviceBridge::kLatitudeSetting);
      engine::LaunchConfig::Get().Erase(standins::StandInDeviceBridge::kLongitudeSetting);
    }
  } forget;
  config.Set(standins::StandInDeviceBridge::kLatitudeSetting, "30.5");
  config.Set(standins::StandInDeviceBridge::kLongitudeSetting, "114.25");
  engine::Runtime::Current().Service<engine::PhoneBridge>().Register(std::make_shared<standins::StandInPhone>());
  engine::Object& location = engine::Object::Create("LocationManager");
  // Keeps the object alive through the scene load in LoadMenu further down.
  location.DontDestroyOnLoad();
  location.Add<LocationHelp>().useType = 1;
  LoopbackOnline server;
  ClientStaticConfig::ins() = {server.RealmAddress(), "314159"};
  LoadMenu();
  ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mLogin; }));
  EXPECT_TRUE(server.Messages(OuterOpcode::C2G_SyncLocation).empty()) << "a second of real time first";
  Advance(1.2f, 0.05f);
  ASSERT_TRUE(WaitFor([&] { return !server.Messages(OuterOpcode::C2G_SyncLocation).empty(); }));
  // The vector is a temporary, but the reference stays valid because the server's own record
  // shares the message. The cast relies on the opcode filter.
  const auto& sent =
      static_cast<const proto::C2G_SyncLocation&>(*server.Messages(OuterOpcode::C2G_SyncLocation)[0].message);
  // Both values are exact in binary, 30.5 as 61/2 and 114.25 as 457/4, so plain equality is
  // enough.
  EXPECT_EQ(sent.lat(), 30.5);
  EXPECT_EQ(sent.lng(), 114.25);
}

}  // namespace
}  // namespace borl::test
