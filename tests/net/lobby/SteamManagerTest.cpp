/*
 * Tests SteamManager, the statistics probe and the parsing of lobby ids against a platform client
 * held in memory. Make installs a factory that builds the StandInClient, starts a manager on it
 * and then empties the call list, so a test sees only the calls it causes. Requests such as
 * creating or joining a lobby are answered at the client's next RunCallbacks, so tests call Step
 * between the request and its result. Lobby events are instead called directly through `events`
 * and take effect at once. The call list is shared between the fixture and the client, and so can
 * be read after the client is gone.
 */
#include "net/lobby/SteamManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config/DevConfig.h"
#include "engine/scene/Object.h"
#include "net/client/LocalClient.h"
#include "support/EngineTest.h"
#include "ui/debug/TestGlobalStats.h"
#include "ui/lan/JoinLobbyBtn.h"

namespace borl {
namespace {

/// A platform client in memory: it records every call, answers from its tables, fails the calls named in
/// `failing`, and delivers asynchronous results on the next RunCallbacks.
class StandInClient : public PlatformClient {
 public:
  explicit StandInClient(std::shared_ptr<std::vector<std::string>> calls) : calls_(std::move(calls)) {}

  bool valid = true;
  // Holds the first word of a recorded call, such as "LeaveLobby". Two names are special:
  // "RunCallbacks", which isn't recorded, and "UserStatsAnswer", which lets the request through
  // but answers false.
  std::set<std::string> failing;
  // Empty means that the platform answers without a lobby.
  std::optional<uint64_t> createdLobby = 500;
  bool joinSucceeds = true;
  std::map<uint64_t, uint64_t> owners;
  std::map<uint64_t, int32_t> members;
  std::map<std::string, std::string> data;  // "lobby/key"

  void Init(uint32_t) override { Call("Init"); }
  bool IsValid() const override { return valid; }
  void Shutdown() override { Call("Shutdown"); }
  void RunCallbacks() override {
    // Throws before the queue is touched, so waiting answers are kept for a later call.
    if (failing.count("RunCallbacks")) throw std::runtime_error("callbacks failed");
    // The queue is moved out first, because an answer may make a new request. That one is added to
    // `pending_` and waits for the next call, and the loop doesn't run over a vector that is
    // growing.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& run : due) run();
  }
  std::string Name() const override { return "岛民"; }
  uint64_t AccountId() const override { return 77; }
  void CreateLobby(int32_t maxMembers, std::function<void(std::optional<uint64_t>)> done) override {
    Call("CreateLobby " + std::to_string(maxMembers));
    // `createdLobby` is read when the answer is delivered, so a test can still change it after the
    // request. If Call throws, nothing is queued and `done` never runs.
    pending_.push_back([this, done] { done(createdLobby); });
  }
  void SetLobbyKind(uint64_t lobby, LobbyKind kind) override {
    Call("SetLobbyKind " + std::to_string(lobby) + (kind == LobbyKind::Public ? " public" : " friends"));
  }
  void SetJoinable(uint64_t lobby, bool joinable) override {
    Call("SetJoinable " + std::to_string(lobby) + (joinable ? " yes" : " no"));
  }
  void SetLobbyData(uint64_t lobby, const std::string& key, const std::string& value) override {
    Call("SetLobbyData " + std::to_string(lobby) + " " + key + "=" + value);
    data[std::to_string(lobby) + "/" + key] = value;
  }
  std::string GetLobbyData(uint64_t lobby, const std::string& key) const override {
    auto it = data.find(std::to_string(lobby) + "/" + key);
    // A missing key reads as an empty text, so a lobby without data has no matching version.
    return it == data.end() ? "" : it->second;
  }
  void JoinLobby(uint64_t lobby, std::function<void(bool)> done) override {
    Call("JoinLobby " + std::to_string(lobby));
    pending_.push_back([this, done] { done(joinSucceeds); });
  }
  void LeaveLobby(uint64_t lobby) override { Call("LeaveLobby " + std::to_string(lobby)); }
  uint64_t LobbyOwner(uint64_t lobby) const override {
    auto it = owners.find(lobby);
    // An unknown lobby throws here, while MemberCount answers 0 for one. Tests must fill `owners`
    // for each lobby whose owner they expect to be found.
    if (it == owners.end()) throw std::runtime_error("no such lobby");
    return it->second;
  }
  int32_t MemberCount(uint64_t lobby) const override {
    auto it = members.find(lobby);
    return it == members.end() ? 0 : it->second;
  }
  void SendChat(uint64_t lobby, const std::string& text) override {
    Call("SendChat " + std::to_string(lobby) + " " + text);
  }
  void SetGameServer(uint64_t lobby, uint64_t account) override {
    Call("SetGameServer " + std::to_string(lobby) + " " + std::to_string(account));
  }
  void AcceptSession(uint64_t account) override { Call("AcceptSession " + std::to_string(account)); }
  void CloseSession(uint64_t account) override { Call("CloseSession " + std::to_string(account)); }
  void SetRichPresence(const std::string& key, const std::string& value) override {
    Call("SetRichPresence " + key + "=" + value);
  }
  void OpenInviteOverlay(uint64_t lobby) override { Call("OpenInviteOverlay " + std::to_string(lobby)); }
  void RequestUserStats(std::function<void(bool)> done) override {
    Call("RequestUserStats");
    // Whether the answer is a success is decided at delivery, separately from a failure of the
    // request itself.
    pending_.push_back([this, done] { done(!failing.count("UserStatsAnswer")); });
  }
  void RequestGlobalStats(int32_t days, std::function<void(bool)> done) override {
    Call("RequestGlobalStats " + std::to_string(days));
    pending_.push_back([done] { done(true); });
  }

 private:
  // Records first and throws afterwards, so Called also finds calls that failed.
  void Call(const std::string& call) const {
    calls_->push_back(call);
    // Cuts the text at the first space: "LeaveLobby 30" gives "LeaveLobby". A call without
    // arguments, such as "Init", has no space and is used whole.
    const std::string op = call.substr(0, call.find(' '));
    if (failing.count(op)) throw std::runtime_error(op + " failed");
  }
  std::shared_ptr<std::vector<std::string>> calls_;
  std::vector<std::function<void()>> pending_;
};

class SteamManagerTest : public test::EngineTest {
 protected:
  void TearDown() override {
    test::EngineTest::TearDown();
    // The factory and `serverOwner` are static and would carry over into the next test. The
    // factory also captures this fixture, so it must not outlive it.
    SteamManager::clientFactory = nullptr;
    LocalClient::serverOwner = false;
  }

  /// A manager on the stand-in client, started.
  SteamManager& Make(bool valid = true) {
    SteamManager::clientFactory = [this, valid] {
      auto client = std::make_unique<StandInClient>(calls);
      client->valid = valid;
      // A borrowed pointer: the unique_ptr returned below owns the client. It is valid only while
      // that client lives.
      standIn = client.get();
      return client;
    };
    auto& manager = engine::Object::Create("SteamManager").Add<SteamManager>();
    Step();
    // Drops the calls made while starting, such as Init, so a later Init in the list means a new
    // connection.
    calls->clear();
    return manager;
  }
  // Compares the whole text, arguments included: "LeaveLobby 5" doesn't match "LeaveLobby 50".
  bool Called(const std::string& call) const { return std::count(calls->begin(), calls->end(), call) > 0; }

  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
  StandInClient* standIn = nullptr;
};

TEST_F(SteamManagerTest, WithoutAClientItStaysUnconnectedAndLeavingStillForgetsTheLobby) {
  // Made without Make, so no factory is set and the manager finds no platform client.
  auto& manager = engine::Object::Create("SteamManager").Add<SteamManager>();
  Step();
  EXPECT_TRUE(Logged("Error connecting to Steam"));
  EXPECT_FALSE(manager.ConnectedToSteam());
  EXPECT_EQ(manager.playerSteamIdString, "NoSteamId");

  // Set by hand, since no lobby can be joined without a client. Leaving must reset it even though
  // each step of leaving fails and is logged.
  manager.currentLobby = 12;
  manager.leaveLobby();
  EXPECT_TRUE(Logged("Steam lobby doesn't exist..."));
  EXPECT_TRUE(Logged("Error leaving current lobby"));
  EXPECT_TRUE(Logged("Error closing P2P session with opponent"));
  EXPECT_FALSE(Logged("Lobby left successfully"));
  EXPECT_EQ(manager.currentLobby, 0u);

  // Every other entry fails quietly as well.
  manager.CreateLobby();
  manager.JoinLobby(9);
  Step();
  EXPECT_TRUE(Logged("Failed to create multiplayer lobby"));
  EXPECT_TRUE(Logged("failed to join lobby"));
  EXPECT_EQ(manager.currentLobby, 0u);
}

TEST_F(SteamManagerTest, TheStatisticsProbeAsksForSixtyDaysOfEveryonesOnlyOnceThePlayersOwnCame) {
  Make();
  engine::Object::Create("Stats").Add<TestGlobalStats>();
  // Two frames, because the global request is made only after the answer to the player's own
  // statistics has been delivered.
  Step(2);
  EXPECT_TRUE(Called("RequestUserStats"));
  EXPECT_TRUE(Called("RequestGlobalStats 60"));
  EXPECT_TRUE(Logged("REquesting global stats"));

  calls->clear();
  // The request still succeeds, but its answer is false, so the second probe must stop before
  // asking for the global statistics.
  standIn->failing.insert("UserStatsAnswer");
  engine::Object::Create("Stats 2").Add<TestGlobalStats>();
  Step(2);
  EXPECT_TRUE(Called("RequestUserStats"));
  EXPECT_FALSE(Called("RequestGlobalStats 60"));
}

TEST_F(SteamManagerTest, AnInvalidClientIsAFailedConnectionAndASecondManagerRemovesItself) {
  auto& manager = Make(false);
  EXPECT_TRUE(Logged("Steam client not valid"));
  EXPECT_FALSE(manager.connectedToSteam);
  EXPECT_EQ(manager.playerSteamIdString, "NoSteamId");

  // A Ref can be asked whether its object still exists; a plain pointer would dangle once the
  // second manager has removed itself.
  engine::Ref<SteamManager> second = &engine::Object::Create("SteamManager 2").Add<SteamManager>();
  Step();
  EXPECT_EQ(second.TryGet(), nullptr);
  EXPECT_EQ(SteamManager::Instance.TryGet(), &manager);
}

TEST_F(SteamManagerTest, AValidClientGivesTheNameAndAccountAndTheRichPresenceFollowsTheScene) {
  auto& manager = Make();
  EXPECT_TRUE(manager.connectedToSteam);
  EXPECT_TRUE(manager.daRealOne);
  EXPECT_EQ(manager.PlayerName, "岛民");
  EXPECT_EQ(manager.playerSteamIdString, "77");
  EXPECT_TRUE(Logged("Steam initialized: 岛民"));

  struct Case {
    const char* scene;
    const char* shown;  // nullptr: unchanged
  };
  // "SillyScene2" is found inside a longer scene name. "SillyScene3" contains "SillyScene" but
  // changes nothing, so the shorter name is not matched by its beginning alone.
  const Case cases[] = {
      {"SillyScene", "#SillyScene"},
      {"MySillyScene2Night", "#SillyScene2"},
      {"SillyScene3", nullptr},
      {"Menu", nullptr},
  };
  for (const auto& c : cases) {
    calls->clear();
    manager.UpdateRichPresenceStatus(c.scene);
    if (c.shown) {
      // Compares the complete list, so one extra platform call would fail the case.
      EXPECT_EQ(*calls, std::vector<std::string>{std::string("SetRichPresence steam_display=") + c.shown}) << c.scene;
    } else {
      EXPECT_TRUE(calls->empty()) << c.scene;
    }
  }
}

TEST_F(SteamManagerTest, JoiningLeavesTheOldLobbyThenTakesTheNewOneAndItsOwner) {
  auto& manager = Make();
  // Starts as the owner, to show that joining another lobby gives that role up at once, before the
  // answer comes.
  LocalClient::serverOwner = true;
  manager.currentLobby = 5;
  manager.lobbyOwnerSteamId = 6;
  standIn->owners = {{5, 6}, {40, 41}};

  manager.JoinLobby(40);
  EXPECT_FALSE(LocalClient::serverOwner);
  // Between the request and its answer the manager is in no lobby. Code that runs in that gap must
  // cope with 0.
  EXPECT_EQ(manager.currentLobby, 0u);  // left, the join not answered yet
  EXPECT_TRUE(Called("LeaveLobby 5"));
  EXPECT_TRUE(Called("CloseSession 6"));
  EXPECT_TRUE(Logged("Lobby left successfully"));

  // Delivers the answer to the join. Only now is the owner looked up and a session accepted with
  // account 41.
  Step();
  EXPECT_EQ(manager.currentLobby, 40u);
  EXPECT_EQ(manager.lobbyOwnerSteamId, 41u);
  EXPECT_TRUE(Called("AcceptSession 41"));

  calls->clear();
  manager.JoinLobby(40);
  EXPECT_TRUE(Logged("Attempted to join the same lobby twice..."));
  // A repeated join stops before any platform call, so the current lobby is not left by mistake.
  EXPECT_TRUE(calls->empty());
  EXPECT_EQ(manager.currentLobby, 40u);
}

TEST_F(SteamManagerTest, AFailedJoinKeepsNoLobby) {
  auto& manager = Make();
  standIn->joinSucceeds = false;
  manager.JoinLobby(40);
  Step();
  EXPECT_TRUE(Logged("failed to join lobby"));
  EXPECT_EQ(manager.currentLobby, 0u);
  // With no lobby there is no owner, and no session may be accepted with account 0.
  EXPECT_FALSE(Called("AcceptSession 0"));
}

TEST_F(SteamManagerTest, ACreatedLobbyIsPublicJoinableAndCarriesTheVersion) {
  auto& manager = Make();
  std::optional<bool> result;
  manager.CreateLobby([&](bool ok) { result = ok; });
  EXPECT_TRUE(Called("CreateLobby 8"));
  Step();
  // The optional starts empty, so this also fails when the callback never ran.
  ASSERT_EQ(result, true);
  EXPECT_EQ(manager.currentLobby, 500u);
  EXPECT_EQ(manager.hostedMultiplayerLobby, 500u);
  EXPECT_TRUE(Called("SetLobbyKind 500 public"));
  EXPECT_TRUE(Called("SetJoinable 500 yes"));
  EXPECT_TRUE(Called("SetLobbyData 500 Version=" + DevConfig::ClientVersion));

  // Clears the first lobby by hand, so the second creation starts without one.
  manager.currentLobby = 0;
  manager.CreateFriendLobby([&](bool ok) { result = ok; });
  Step();
  EXPECT_EQ(result, true);
  EXPECT_TRUE(Called("SetLobbyKind 500 friends"));
}

TEST_F(SteamManagerTest, ALobbyThatDoesNotComeLogsAndTriesToReconnectOnlyForThePublicOne) {
  auto& manager = Make();
  // The platform still answers, but without a lobby.
  standIn->createdLobby.reset();
  std::optional<bool> result;
  manager.CreateFriendLobby([&](bool ok) { result = ok; });
  Step();
  EXPECT_EQ(result, false);
  EXPECT_TRUE(Logged("Lobby created but not correctly instantiated"));
  // Make emptied the list, so an Init here could only come from an attempt to reconnect, which a
  // failed friends lobby must not cause.
  EXPECT_FALSE(Called("Init"));

  manager.CreateLobby([&](bool ok) { result = ok; });
  Step();
  EXPECT_EQ(result, false);
  EXPECT_TRUE(Logged("Attempting to reconnect to Steam"));
  EXPECT_TRUE(Called("Init"));
  EXPECT_EQ(manager.currentLobby, 0u);
  // The account is still known after the reconnect.
  EXPECT_EQ(manager.playerSteamIdString, "77");
}

TEST_F(SteamManagerTest, EnteringALobbyChecksItsVersionAndMembers) {
  auto& manager = Make();
  auto& events = standIn->events;
  // Three lobbies, one for each outcome: 30 has this version and two members, 40 has another
  // version, and 50 has an owner but neither data nor members.
  standIn->owners = {{30, 31}, {40, 41}, {50, 51}};
  standIn->members = {{30, 2}, {40, 1}};
  standIn->data = {{"30/Version", DevConfig::ClientVersion}, {"40/Version", "0.0.1"}};

  // Another version: the player is told and the lobby is left.
  manager.currentLobby = 40;
  // Runs the handler directly, so its effects can be checked without a Step.
  events.lobbyEntered(40);
  EXPECT_TRUE(Called("LeaveLobby 40"));
  EXPECT_EQ(manager.currentLobby, 0u);

  // No members: left without more.
  calls->clear();
  events.lobbyEntered(50);
  // The exact list shows that an empty lobby is left without a session or a greeting.
  EXPECT_EQ(*calls, std::vector<std::string>{"LeaveLobby 50"});

  // The same version with company: a session with the owner and the player's greeting.
  calls->clear();
  LocalClient::serverOwner = true;
  events.lobbyEntered(30);
  EXPECT_FALSE(LocalClient::serverOwner);
  EXPECT_EQ(manager.originalLobbyOwnerId, 31u);
  // The order matters to this check: the session with the owner is accepted first, then the
  // greeting goes out.
  EXPECT_EQ(*calls, (std::vector<std::string>{"AcceptSession 31", "SendChat 30 incoming player info"}));
}

TEST_F(SteamManagerTest, MembersJoiningChattingAndLeaving) {
  auto& manager = Make();
  auto& events = standIn->events;
  standIn->owners = {{30, 31}};
  manager.currentLobby = 30;
  manager.originalLobbyOwnerId = 31;

  events.memberJoined(30, 77);  // this player: nothing more
  EXPECT_TRUE(calls->empty());
  events.memberJoined(30, 90);
  EXPECT_EQ(manager.lobbyPartner, 90u);
  EXPECT_EQ(manager.lobbyOwnerSteamId, 31u);
  EXPECT_TRUE(Called("AcceptSession 31"));

  calls->clear();
  events.chatMessage(30, 77, "mine");
  // The player's own chat message comes back as an event too and must not cause a call.
  EXPECT_TRUE(calls->empty());
  // The same text that a player sends on entering a lobby. It is answered by setting the game
  // server to this player's account, 77.
  events.chatMessage(30, 90, "incoming player info");
  EXPECT_TRUE(Called("SetGameServer 30 77"));

  // A guest leaving closes its session only; the lobby stays.
  calls->clear();
  // 90 is not the original owner 31, so the lobby survives and only that member's session is
  // closed.
  events.memberLeft(30, 90);
  EXPECT_TRUE(manager.LobbyPartnerDisconnected);
  EXPECT_EQ(*calls, std::vector<std::string>{"CloseSession 90"});
  EXPECT_EQ(manager.currentLobby, 30u);

  // The host leaving takes this player out of the lobby.
  standIn->failing = {"CloseSession"};
  // 31 is the original owner. Closing its session is made to fail, and the lobby must still be
  // left.
  events.memberDisconnected(30, 31);
  EXPECT_TRUE(Logged("Unable to update disconnected player nameplate / process disconnect cleanly"));
  EXPECT_TRUE(Called("LeaveLobby 30"));
  EXPECT_EQ(manager.currentLobby, 0u);
}

TEST_F(SteamManagerTest, AFailingPlatformCallIsLoggedAndTheManagerGoesOn) {
  auto& manager = Make();
  standIn->owners = {{30, 31}};
  standIn->failing = {"LeaveLobby", "RunCallbacks"};
  manager.currentLobby = 30;
  manager.lobbyOwnerSteamId = 31;
  manager.leaveLobby();
  EXPECT_TRUE(Logged("Error leaving current lobby: LeaveLobby failed"));
  // Leaving is a row of separate steps: the failure of LeaveLobby is logged, the session with the
  // owner is still closed, and the lobby is forgotten.
  EXPECT_TRUE(Called("CloseSession 31"));
  EXPECT_EQ(manager.currentLobby, 0u);
  // The exception from RunCallbacks must end in the log and not escape from the engine frame.
  Step();
  EXPECT_TRUE(Logged("Error running platform callbacks: callbacks failed"));
}

TEST_F(SteamManagerTest, DestroyingTheKeptManagerLeavesAndShutsDownOnce) {
  auto& manager = Make();
  standIn->owners = {{30, 31}};
  manager.currentLobby = 30;
  manager.GetObject().Destroy();
  Step();
  // Counted exactly, because a second shutdown would be as wrong as none. The shared list keeps
  // the entry after the manager is destroyed.
  EXPECT_EQ(std::count(calls->begin(), calls->end(), "Shutdown"), 1);
  EXPECT_TRUE(Called("LeaveLobby 30"));
  EXPECT_EQ(SteamManager::Instance.TryGet(), nullptr);
}

TEST_F(SteamManagerTest, ALobbyIdIsAWholeUnsigned64BitNumber) {
  struct Case {
    const char* text;
    std::optional<uint64_t> id;
  };
  // The largest 64-bit value is accepted, and one more overflows and gives no id. The whole text
  // must be digits: a trailing letter, a sign, a leading space or an empty text is refused, where
  // a lenient parser might read "12a" as 12.
  const Case cases[] = {
      {"109775241", 109775241},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"-1", std::nullopt},
      {" 5", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinLobbyBtn::ParseLobbyId(c.text), c.id) << c.text;
}

}  // namespace
}  // namespace borl
