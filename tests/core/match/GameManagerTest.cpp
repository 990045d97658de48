// The match hub from its creation to the first frame of play: the world's steps, the all-loaded test, the spawn
// packets over the loopback and the relay, entering the match once with the saved state, and leaving it.
#include "core/match/GameManager.h"

#include <algorithm>

#include "content/screens/ToastScreen.h"
#include "core/match/MatchTest.h"
#include "core/save/PlayerDataManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/XmlRecord.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Kit.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemTable.h"
#include "net/protocol/PlayerDataPacket.h"
#include "player/vitals/PlayerStatus.h"
#include "ui/hub/UIManager.h"

namespace borl {
namespace {

using test::MatchTest;
using Mode = GameSettings::GameMode;

// Spawn heights follow from this: the search stands a place 1 above the ground and the spawn
// packet adds 1 more, so a new player appears at 12.
constexpr float kGround = 10;

/// Flat dry ground everywhere.
std::optional<GroundHit> FlatLand(glm::vec3 from, float) {
  return GroundHit{glm::vec3(from.x, kGround, from.z), false};
}

/// The frame of a client packet with no fields, as it arrives over the relay.
Packet::Bytes ClientFrame(ClientPackets id) {
  // With the id as its only content, the frame is eight bytes: a length of 4 and then the id.
  Packet p(static_cast<int32_t>(id));
  p.WriteLength();
  return p.ToArray();
}

// Tests drive the hub from both ends: Deliver plays the host's packets to the local client, while
// the inherited records show what was handled, relayed and restored.
class MatchHub : public MatchTest {
 protected:
  /// The hub of a match that a start packet began, with an inactive resource root.
  GameManager& StartedHub(GameSettings settings = {}) {
    Controller();
    // The settings must be in place before the hub exists, because a hub that finds none starts a
    // test match of its own.
    GameManager::UseSettings(settings);
    auto& object = engine::Object::Instantiate([this](engine::Object& o) {
      o.SetName("GameManager");
      auto& resources = o.AddChild("Resources");
      // The root starts switched off so that a test can see whether the hub's world steps turned
      // it on.
      resources.SetActive(false);
      resourceRoot = resources;
      auto& hub = o.Add<GameManager>();
      hub.resourceGen = resources;
      // A fixed answer for the ground keeps the spawn search independent of colliders, which most
      // of these tests do not build.
      hub.groundRay = FlatLand;
    });
    return *object.Get<GameManager>();
  }

  /// Runs the client handler of a host packet, as the host's own client gets it.
  static void Deliver(Packet& written) {
    // The bytes are copied into a fresh packet, so reading starts at the front and the same
    // written packet can be delivered twice. They begin with the id, with no length before it.
    Packet received(written.ToArray());
    LocalClient::HandleFrame(received);
  }
  // The fields must keep this order, since the client handler reads them one after another: id,
  // name, a vector, the position and last the yaw, here 0.
  static Packet SpawnPacket(int32_t id, glm::vec3 position) {
    Packet p(static_cast<int32_t>(ServerPackets::spawnPlayer));
    p.Write(id);
    p.Write("玩家");
    p.Write(glm::vec3(1, 0, 0));
    p.Write(position);
    p.Write(0.0f);
    return p;
  }
  // An empty optional is a valid message too: it tells the client that there is no saved state.
  static Packet SavedStatePacket(const std::optional<PlayerData>& data) {
    Packet p(PacketId::PlayerReadGame);
    PlayerDataPacket::Write(p, data);
    return p;
  }

  engine::Ref<engine::Object> resourceRoot;
};

TEST_F(MatchHub, TheThirdPersonChoiceFollowsTheConfigurationAndFallsBackToFirstPerson) {
  using List = std::optional<std::vector<bool>>;
  struct Case {
    const char* what;
    List list;
    Mode mode;
    bool online;
    bool tps;
  };
  // The entries stand for offline survival, online survival and creative, in that order. A list of
  // two therefore has nothing at index 2 for creative, and the choice falls back to false, as it
  // does for a mode outside the known ones.
  const Case cases[] = {
      {"no list", std::nullopt, Mode::Versus, false, false},
      {"empty list", std::vector<bool>{}, Mode::Versus, false, false},
      {"offline survival", List{{true, false, false}}, Mode::Survival, false, true},
      {"online survival", List{{false, true, false}}, Mode::Survival, true, true},
      {"creative", List{{false, false, true}}, Mode::Creative, false, true},
      {"short list", List{{true, true}}, Mode::Creative, false, false},
      {"mode without an entry", List{{true, true, true}}, static_cast<Mode>(7), false, false},
      {"negative mode", List{{true, true, true}}, static_cast<Mode>(-1), false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(GameManager::ChooseTPSMode(c.list, c.mode, c.online), c.tps) << c.what;
}

TEST_F(MatchHub, TheConfigurationsSwitchPicksTheLocalPlayersTemplate) {
  SeatLobby({0});
  BecomeHost();
  // The list is set before the hub is made, as the hub takes its choice from it on creation. Its
  // first entry is the one for an offline survival match.
  ConfigDyncmicClient::ins.isModeOpenTPS = std::vector<bool>{true, false, false};
  auto& hub = StartedHub();
  EXPECT_TRUE(GameManager::IsTPSMode);
  // Each template only names the object, so the name found afterwards tells which of the two was
  // run.
  hub.localPlayerPrefab = [](engine::Object& o) { o.SetName("FirstPerson"); };
  hub.localPlayerPrefab_TPS = [](engine::Object& o) { o.SetName("ThirdPerson"); };
  hub.SpawnPlayer(0, "玩家", glm::vec4(1), glm::vec3(0), 0);
  EXPECT_EQ(GameManager::players[0]->Name(), "ThirdPerson");
}

TEST_F(MatchHub, ASecondHubRemovesItselfAndANewHubStartsFromLoading) {
  auto& hub = StartedHub();
  GameManager::state = GameManager::GameState::Playing;
  GameManager::players[3] = engine::Object::Create("Someone");
  EXPECT_TRUE(hub.mNewPlayer);

  auto& second = engine::Object::Create("Second");
  second.Add<GameManager>();
  // The surplus hub is gone only after a frame has passed, so the checks wait for one.
  Step();
  EXPECT_EQ(GameManager::instance.TryGet(), &hub);
  EXPECT_FALSE(second.Get<GameManager>());
  // The surplus hub must not reset the static state of the match that is already running.
  EXPECT_EQ(GameManager::state, GameManager::GameState::Playing);

  // The first hub has to be gone before the next is made; otherwise the next one would count as a
  // second hub and remove itself.
  hub.GetObject().DestroyImmediate();
  auto& next = StartedHub();
  EXPECT_EQ(GameManager::state, GameManager::GameState::Loading);
  // The map is static, so the new hub has to drop player 3, who was left over from the match
  // before.
  EXPECT_TRUE(GameManager::players.empty());
  EXPECT_FALSE(next.mNewPlayer);  // the first match of this install was the one before
  EXPECT_EQ(runtime().Service<engine::KeyValueStore>().GetInt("IsNewPlayer"), 1);
}

TEST_F(MatchHub, EveryPeerBuildsTheIslandStepByStepThenReportsThatItHasLoaded) {
  SeatLobby({0});
  BecomeHost();
  auto& cover = Cover();
  WatchClient(ServerPackets::playerFinishedLoading);
  StartedHub(GameSettings(77, 0, 0, 1, 3, 0));

  std::vector<std::pair<std::string, float>> steps;
  for (int frame = 0; frame < 12; ++frame) {
    Step();
    std::pair<std::string, float> now(cover.text->text, cover.desiredLoad);
    // Only changes are recorded, so the list fixes the order of the steps and not how many frames
    // each one takes. The two steps with the same text differ by their load, 0.5 and 0.75.
    if (steps.empty() || steps.back() != now) steps.push_back(now);
  }
  const std::vector<std::pair<std::string, float>> expected = {{"", 0},
                                                               {"生成世界中。。。", 0.25f},
                                                               {"生成资源中。。。", 0.5f},
                                                               {"生成资源中。。。", 0.75f},
                                                               {"生成游戏完成", 1}};
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(resourceRoot->ActiveSelf());
  EXPECT_EQ(Handled(ServerPackets::playerFinishedLoading), 1u);
  EXPECT_TRUE(Server::PlayerOf(0)->ready);
  // The world parts of the cover go, its player rows show.
  EXPECT_FALSE(cover.loadingBar->GetObject().ActiveSelf());
  EXPECT_TRUE(cover.loadingParent->ActiveSelf());
}

TEST_F(MatchHub, OnTheLanNoIslandIsBuilt) {
  SeatLobby({0});
  BecomeHost();
  // The network type is chosen before the hub starts, since it decides whether the world's steps
  // run at all.
  Controller(NetworkController::NetworkType::Classic);
  auto& cover = Cover();
  WatchClient(ServerPackets::playerFinishedLoading);
  StartedHub();
  // Ten frames are enough for the island in the other tests, so nothing having happened by now
  // means that it was never begun.
  Step(10);
  EXPECT_FALSE(Server::PlayerOf(0)->ready);
  EXPECT_EQ(cover.Alpha(), 0);
  EXPECT_FALSE(resourceRoot->ActiveSelf());
}

TEST_F(MatchHub, AMatchSceneOpenedOnItsOwnPlaysATestMatchOfOnePlayer) {
  // This hub is added directly and not through StartedHub, so no settings were given and it has to
  // supply its own match.
  auto& hub = engine::Object::Create("GameManager").Add<GameManager>();
  hub.groundRay = FlatLand;
  Step();
  EXPECT_TRUE(Logged("testing spawn"));
  EXPECT_EQ(GameManager::GetSeed(), GameManager::kTestSeed);
  EXPECT_EQ(GameManager::gameSettings.difficulty, GameSettings::Difficulty::Normal);
  EXPECT_TRUE(LocalClient::serverOwner);
  ASSERT_TRUE(Server::PlayerOf(0));
  EXPECT_EQ(Server::PlayerOf(0)->username, "Yorv");
  EXPECT_TRUE(Server::PlayerOf(0)->ready);

  // The spawn packets leave only after the delay; the extra tenth of a second carries the clock
  // past it.
  Advance(GameManager::kSpawnDelay + 0.1f);
  EXPECT_EQ(GameManager::state, GameManager::GameState::Playing);
  ASSERT_EQ(GameManager::players.count(0), 1u);
  // The height is 10 + 2 = 12: 1 from the search and 1 from the packet.
  EXPECT_FLOAT_EQ(GameManager::players[0]->transform().Position().y, kGround + 2);
}

TEST_F(MatchHub, ThreePlayersGetNinePacketsAndEveryoneSeesTheSamePlaces) {
  constexpr uint64_t kA = 21, kB = 22;
  SeatLobby({0, kA, kB});
  BecomeHost();
  WatchClient(ServerPackets::spawnPlayer);
  auto& hub = StartedHub();
  Step(10);  // the host's own island is built; the others have not reported yet
  EXPECT_FALSE(hub.playersSentIntoGame);

  // Both clients' reports arrive as frames from the relay under their own accounts; the second one
  // completes the set and lets the hub send everyone in.
  SteamPacketManager::Actor_Brocast(kA, 1, ClientFrame(ClientPackets::finishedLoading));
  SteamPacketManager::Actor_Brocast(kB, 1, ClientFrame(ClientPackets::finishedLoading));
  ASSERT_TRUE(hub.playersSentIntoGame);
  // The hub has already marked the players as sent, yet the packets wait for the delay, so halfway
  // through nothing may have arrived.
  Advance(GameManager::kSpawnDelay / 2);
  EXPECT_EQ(Handled(ServerPackets::spawnPlayer), 0u);
  Advance(GameManager::kSpawnDelay / 2 + 0.1f);

  // Every receiver got the three players in slot order, at the same three places.
  auto placesIn = [](const std::vector<Packet::Bytes>& frames, bool prefixed) {
    std::vector<std::pair<int32_t, glm::vec3>> places;
    for (const auto& bytes : frames) {
      Packet p(bytes);
      // Relayed frames still carry their length and id, and other packets may lie among them. The
      // frames recorded by the local client start after the id, so they are read as they are.
      if (prefixed) {
        p.ReadInt();
        if (p.ReadInt() != static_cast<int32_t>(ServerPackets::spawnPlayer)) continue;
      }
      // The name and the first vector are read only to move on to the position; skipping a read
      // would shift every later field.
      int32_t id = p.ReadInt();
      p.ReadString();
      p.ReadVector3();
      places.emplace_back(id, p.ReadVector3());
    }
    return places;
  };
  auto own = placesIn(handled[static_cast<int32_t>(ServerPackets::spawnPlayer)], false);
  ASSERT_EQ(own.size(), 3u);
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(own[k].first, k);
    // The packet places a player 1 above the found position, and the server's record must hold
    // that same raised place.
    EXPECT_EQ(own[k].second, hub.spawnPositions[k] + glm::vec3(0, 1, 0));
    EXPECT_EQ(Server::PlayerOf(k)->pos, own[k].second);
  }
  for (uint64_t account : {kA, kB}) {
    std::vector<Packet::Bytes> frames;
    for (auto& r : RelayedTo(account)) frames.push_back(r.info);
    // Comparing the whole list checks ids, order and positions at once for each remote account.
    EXPECT_EQ(placesIn(frames, true), own) << account;
  }
}

TEST_F(MatchHub, AContinuedRunPutsThePlayerWhereItWasSaved) {
  PlayerData saved;
  saved.position = glm::vec3(12, 3, -40);
  // The save is written as XML under the key for 100 before the manager loads, so Load(100) finds
  // a run and Load(0) stands for a new one.
  runtime().Service<engine::KeyValueStore>().SetString(PlayerDataManager::SaveKey(100), engine::WriteXml(saved));
  auto& runs = engine::Object::Create("PlayerDataManager").Add<PlayerDataManager>();
  SeatLobby({0});
  BecomeHost();
  WatchClient(ServerPackets::spawnPlayer);
  auto& hub = StartedHub();
  for (bool continued : {false, true}) {
    runs.Load(continued ? 100 : 0);
    // The record is emptied for each pass, so index 0 below is the packet of this pass.
    handled.clear();
    hub.spawnPositions = {glm::vec3(1, 2, 3)};
    // This call sends at once, without the delay that the usual way into the match has.
    hub.SendPlayersIntoGameNow();
    ASSERT_EQ(Handled(ServerPackets::spawnPlayer), 1u);
    Packet p(handled[static_cast<int32_t>(ServerPackets::spawnPlayer)][0]);
    p.ReadInt();
    p.ReadString();
    p.ReadVector3();
    // A new run gets the found place raised by 1, so (1, 2, 3) becomes (1, 3, 3). A saved position
    // is used exactly as stored.
    EXPECT_EQ(p.ReadVector3(), continued ? saved.position : glm::vec3(1, 3, 3)) << continued;
  }
}

TEST_F(MatchHub, ARepeatedOwnSpawnPacketCreatesOneObjectAndEntersTheMatchOnce) {
  SeatLobby({0});
  BecomeHost();
  WatchRestores();
  StartedHub();
  auto packet = SpawnPacket(0, glm::vec3(4, 5, 6));
  // The roots are counted after the hub exists, so the one extra root at the end is the player's
  // object.
  size_t roots = runtime().RootCount();
  Deliver(packet);
  Deliver(packet);
  EXPECT_EQ(GameManager::players.size(), 1u);
  EXPECT_EQ(runtime().RootCount(), roots + 1);
  EXPECT_EQ(GameManager::players[0]->transform().Position(), glm::vec3(4, 5, 6));
  EXPECT_EQ(GameManager::state, GameManager::GameState::Playing);
  // Offline there is no saved state to wait for, so entering restores once with an empty value,
  // which means a new game.
  EXPECT_EQ(restores, std::vector<std::optional<PlayerData>>{std::nullopt});
}

TEST_F(MatchHub, SpawnPacketsForOthersPlaceTheirObjectsTurnedByTheirYaw) {
  SeatLobby({0, 1});
  BecomeHost();
  StartedHub();
  // The packet is written out by hand because SpawnPacket fixes the yaw at 0.
  Packet p(static_cast<int32_t>(ServerPackets::spawnPlayer));
  p.Write(int32_t{1});
  p.Write("玩家");
  p.Write(glm::vec3(0, 0, 1));
  p.Write(glm::vec3(1, 2, 3));
  p.Write(90.0f);
  Deliver(p);
  ASSERT_EQ(GameManager::players.count(1), 1u);
  auto& other = GameManager::players[1]->transform();
  EXPECT_EQ(other.Position(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(other.EulerAngles().y, 90, 1e-3);
  EXPECT_EQ(GameManager::state, GameManager::GameState::Loading);  // not this peer's own player
}

TEST_F(MatchHub, TheSpawnSearchCastsOntoTheGroundLayersOnly) {
  constexpr int kGroundLayer = 8;
  constexpr int kOtherLayer = 9;
  constexpr float kTop = 12;
  auto slab = [](int layer, float top) {
    auto& o = engine::Object::Create("Slab");
    o.SetLayer(layer);
    // The box is 2 high and centred 1 below the wanted top, so its upper face lies exactly at that
    // height.
    o.transform().SetPosition(glm::vec3(0, top - 1, 0));
    o.Add<engine::BoxCollider>().SetSize(glm::vec3(3000, 2, 3000));
  };
  slab(kGroundLayer, kTop);
  slab(kOtherLayer, kTop + 50);  // a roof over everything, on a layer that is not ground
  auto& hub = StartedHub();
  // Without the test's ray the hub casts into the physics world itself, which is what this test is
  // about.
  hub.groundRay = nullptr;
  hub.whatIsGround = engine::Layers::Bit(kGroundLayer);

  auto positions = hub.FindSurvivalSpawnPositions(2);
  // When ground is found the search returns its full 100 places, although 2 players were asked
  // for.
  ASSERT_EQ(positions.size(), 100u);
  // The expected height is 12 + 1 = 13; a ray stopped by the roof would give 63.
  for (auto p : positions) EXPECT_NEAR(p.y, kTop + 1, 1e-3);

  hub.whatIsGround = 0;
  // An empty mask hits nothing, and then the result has exactly one fallback place for each of the
  // 2 players asked for.
  EXPECT_EQ(hub.FindSurvivalSpawnPositions(2), std::vector<glm::vec3>(2, SpawnSearch::kFallback));
}

// Online, the spawn and the saved state are two packets that can arrive in either order. The tests
// check that the restore waits for both and happens once.
class SavedStateOrder : public MatchHub {
 protected:
  void SetUp() override {
    MatchHub::SetUp();
    SeatLobby({0});
    // A foreign host account makes this peer a client, so it cannot take the state from a run of
    // its own.
    LocalClient::serverHost = 50;  // another peer hosts this online match
    LocalClient::myId = 0;
    ServerGameConfig::ins().mRemoteMode = true;
    WatchRestores();
    StartedHub();
    saved.hp = 42;
    saved.bagList = std::vector<ItemData>{{1, 2, 3}};
  }
  PlayerData saved;
};

TEST_F(SavedStateOrder, StateBeforeTheSpawnIsRestoredOnceWhenThePlayerEnters) {
  auto state = SavedStatePacket(saved);
  Deliver(state);
  // The state is held back, as there is no player yet to receive it.
  EXPECT_TRUE(restores.empty());
  auto spawn = SpawnPacket(0, glm::vec3(0));
  Deliver(spawn);
  // The repeated spawn must not bring the stored state back a second time.
  Deliver(spawn);
  ASSERT_EQ(restores.size(), 1u);
  EXPECT_EQ(restores[0]->hp, 42);
}

TEST_F(SavedStateOrder, StateAfterTheSpawnIsRestoredOnceOnArrival) {
  auto spawn = SpawnPacket(0, glm::vec3(0));
  Deliver(spawn);
  // The player is in the match, but an online client waits for the host's word before it restores
  // anything.
  EXPECT_TRUE(restores.empty());
  auto state = SavedStatePacket(saved);
  Deliver(state);
  // A second copy arriving later would overwrite what the player has done since, so it has to be
  // ignored.
  Deliver(state);
  ASSERT_EQ(restores.size(), 1u);
  EXPECT_EQ(restores[0]->bagList, saved.bagList);
}

TEST_F(SavedStateOrder, NoSavedStateStartsANewGame) {
  auto spawn = SpawnPacket(0, glm::vec3(0));
  Deliver(spawn);
  auto none = SavedStatePacket(std::nullopt);
  Deliver(none);
  // An answer without data still counts as the answer: it ends the wait and restores an empty
  // value.
  EXPECT_EQ(restores, std::vector<std::optional<PlayerData>>{std::nullopt});
}

class Leaving : public MatchHub {
 protected:
  void SetUp() override {
    MatchHub::SetUp();
    runtime().RegisterScene(GameManager::kMenuScene, [] { engine::Object::Create("Menu"); });
  }
};

TEST_F(Leaving, TheHostTellsEveryOtherPlayerThatItLeftThenEveryoneIsBackInTheMenu) {
  constexpr uint64_t kA = 41, kB = 42;
  SeatLobby({0, kA, kB});
  BecomeHost();
  WatchClient(ServerPackets::playerDisconnect);
  StartedHub().LeaveGame(false);
  // The change of scene is completed in the next frame, so the menu is checked only after it.
  Step();

  for (auto [account, slot] : {std::pair<uint64_t, int32_t>{kA, 1}, {kB, 2}}) {
    auto frames = RelayedTo(account);
    ASSERT_EQ(frames.size(), 1u) << account;
    Packet p(frames[0].info);
    // The frame's length comes first and is passed over; the packet id and the player's slot
    // follow.
    p.ReadInt();
    EXPECT_EQ(p.ReadInt(), static_cast<int32_t>(ServerPackets::playerDisconnect));
    EXPECT_EQ(p.ReadInt(), slot);  // its own id: it is the one cut off
  }
  EXPECT_EQ(Handled(ServerPackets::playerDisconnect), 0u);
  EXPECT_EQ(runtime().SceneName(), GameManager::kMenuScene);
  EXPECT_FALSE(GameManager::instance);
  EXPECT_FALSE(LocalClient::serverOwner);
  // These statics outlive the scene and must be cleared, or the next match would still point at
  // this host.
  EXPECT_EQ(LocalClient::serverHost, 0u);
}

TEST_F(Leaving, LeavingFromThePauseAsksForItsAdvertAndTheOnlineStateForgetsTheMatch) {
  SeatLobby({0});
  BecomeHost();
  auto& online = ServerGameConfig::ins();
  online.mPlayerNum = 3;
  online.mInviteList = {5, 6};
  online.mLoadGame = true;
  ConfigDyncmicClient::ins.EnableADPauseExit = 2;
  auto& hub = StartedHub();
  // No advert may have been asked for before leaving, or the later check of the log would prove
  // nothing.
  ASSERT_FALSE(Logged("AD_Play"));
  hub.LeaveGame(true);
  Step();
  EXPECT_TRUE(Logged("AD_Play"));  // a full-screen advert, kind 2, is the phone's to show
  EXPECT_EQ(online.mPlayerNum, 0);
  EXPECT_TRUE(online.mInviteList.empty());
  EXPECT_FALSE(online.mLoadGame);
  EXPECT_EQ(runtime().SceneName(), GameManager::kMenuScene);
}

TEST_F(Leaving, AClientSaysItLeavesToItsHost) {
  constexpr uint64_t kHost = 43;
  SeatLobby({7});
  LocalClient::serverHost = kHost;
  auto& hub = StartedHub();
  // The client builds its island first, and that sends the report which the count of two below
  // includes.
  Step(10);
  hub.LeaveGame(false);
  Step();
  auto frames = RelayedTo(kHost);
  ASSERT_EQ(frames.size(), 2u);  // the island's "loaded", then the leave
  // The bytes are little endian: a length of 4, then the id 5, with no fields after it.
  EXPECT_EQ(frames[1].info, (Packet::Bytes{0x04, 0, 0, 0, 0x05, 0, 0, 0}));
  EXPECT_EQ(runtime().SceneName(), GameManager::kMenuScene);
}

TEST_F(Leaving, TheHostsAnswerToALeavingClientDoesNotMakeItLeaveTwice) {
  constexpr uint64_t kHost = 43;
  SeatLobby({7});
  LocalClient::serverHost = kHost;
  auto& hub = StartedHub();
  Step(10);
  hub.LeaveGame(false);
  // The host's answer names this player; it is handled before the menu has replaced the match.
  Packet answer = Packet::Of(ServerPackets::playerDisconnect, LocalClient::myId);
  Packet received(answer.ToArray());
  // No frame has passed since LeaveGame, so the hub is still there when the answer names this
  // player, and it has to know that it has already left.
  LocalClient::HandleFrame(received);
  Step();
  const Packet::Bytes leave = {0x04, 0, 0, 0, 0x05, 0, 0, 0};
  size_t leaves = 0;
  // Only exact copies of the leave frame are counted, so the report of the finished island does
  // not disturb the result.
  for (const auto& r : relayed) leaves += r.info == leave ? 1 : 0;
  EXPECT_EQ(leaves, 1u);
  EXPECT_EQ(runtime().SceneName(), GameManager::kMenuScene);
}

class LeavingOnline : public Leaving {
 protected:
  static constexpr uint64_t kHost = 43;
  // The owner stands far from the member, who is spawned at (0, 20, 0), so a dropped item's
  // position shows whose place was used.
  static constexpr glm::vec3 kOwnerAt{120, 14, -35};

  /// A member (slot 1) of an online match hosted by slot 0, both on the island, with a bag of wood, an empty
  /// cell and a rock.
  GameManager& MemberInMatch() {
    SeatLobby({7});
    LocalClient::serverHost = kHost;
    LocalClient::myId = 1;
    ServerGameConfig::ins().mRemoteMode = true;
    auto& hub = StartedHub();
    Step(10);
    hub.SpawnPlayer(0, "owner", glm::vec4(1), kOwnerAt, 0);
    hub.SpawnPlayer(1, "me", glm::vec4(1), glm::vec3(0, 20, 0), 0);
    engine::Object::Create("Body").Add<PlayerStatus>();
    engine::Object& root = engine::Object::Create("Bag");
    auto& bag = root.Add<InventoryUI>();
    bag.inventoryParent = root.AddChild("Cells");
    bag.hotkeysTransform = root.AddChild("Hotkeys");
    // A null name makes an empty cell between the two stacks, so the tests also cover cells that
    // have nothing to drop.
    for (auto [name, amount] : {std::pair<const char*, int>{"Wood", 3}, {nullptr, 0}, {"Rock", 1}}) {
      auto& cell = bag.inventoryParent->AddChild("Cell").Add<InventoryCell>();
      if (name != nullptr) cell.currentItem = NewStack(ItemTable::Get().Named(name), amount);
      bag.allCells.emplace_back(cell);
    }
    Step();
    // The report of the finished island is discarded here, so that ToHost holds only what leaving
    // sends.
    relayed.clear();
    return hub;
  }

  /// The client packets that left for the host, each as its id and its fields.
  std::vector<Packet> ToHost() {
    std::vector<Packet> out;
    for (const auto& r : RelayedTo(kHost)) {
      Packet p(r.info);
      // The length is read here, so each returned packet stands at its id.
      p.ReadInt();
      out.push_back(std::move(p));
    }
    return out;
  }

  /// The interface hub with the game's toast screen, as the menu scene leaves it for the match.
  void ToastHub() {
    engine::Object& root = engine::Object::Create("UI");
    // The tree is put together while inactive and switched on last, after the toast screen and
    // shakeRoot are in place.
    root.SetActive(false);
    root.Add<engine::ui::Canvas>();
    engine::Object& shake = engine::ui::kit::Element(root, "Shake Root");
    engine::ui::RectTransform::Of(shake).Fill();
    content::BuildToastScreen(shake);
    root.Add<UIManager>().shakeRoot = &engine::ui::RectTransform::Of(shake);
    root.SetActive(true);
    Step();
  }
};

TEST_F(LeavingOnline, AMemberLeavesItsBagWithTheRoomOwnersPlayerBeforeItSaysGoodbye) {
  MemberInMatch().LeaveGame(false);
  auto sent = ToHost();
  // Two stacks and the goodbye make three packets; the empty cell sends none.
  ASSERT_EQ(sent.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    // Each drop is read as its id, the item's id, the amount and the position, in the order of the
    // cells.
    EXPECT_EQ(sent[i].ReadInt(), static_cast<int32_t>(ClientPackets::dropItemAtPosition));
    EXPECT_EQ(sent[i].ReadInt(), ItemTable::Get().Named(i == 0 ? "Wood" : "Rock").id);
    EXPECT_EQ(sent[i].ReadInt(), i == 0 ? 3 : 1);
    EXPECT_EQ(sent[i].ReadVector3(), kOwnerAt);
  }
  // The goodbye must come last, because the host removes the member on it and the drops have to be
  // handled before that.
  EXPECT_EQ(sent[2].ReadInt(), static_cast<int32_t>(ClientPackets::sendDisconnect));
  // Every cell is emptied after its drop, so the same stack cannot both lie on the ground and stay
  // in the bag.
  for (auto& cell : InventoryUI::Instance->allCells) EXPECT_FALSE(cell->currentItem);
}

TEST_F(LeavingOnline, WithoutTheRoomOwnersPlayerTheBagLeavesWithItsOwner) {
  auto& hub = MemberInMatch();
  // With the owner's object gone there is no position to drop at, so the goodbye is the only
  // packet and the wood stays in its cell.
  hub.DisconnectPlayer(0);
  hub.LeaveGame(false);
  auto sent = ToHost();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].ReadInt(), static_cast<int32_t>(ClientPackets::sendDisconnect));
  EXPECT_TRUE(InventoryUI::Instance->allCells[0]->currentItem);
}

TEST_F(LeavingOnline, LeavingFromThePauseAsksFirstAndOnlyTheAnswerLeaves) {
  auto& hub = MemberInMatch();
  ToastHub();
  hub.OnClickLeaveGame(true);
  Step();
  // The click only raised the question: the hub has not left and nothing has gone to the host.
  EXPECT_FALSE(hub.HasLeft());
  EXPECT_TRUE(ToHost().empty());
  auto shown = engine::ui::Driver::VisibleTexts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "离开后无法回到此房间，确定要离开吗？"), shown.end());
  // The button is found by its label, the word for confirming, and pressing it runs the actual
  // leave.
  engine::ui::Driver::Click(engine::ui::Driver::Find("确定"));
  Step();
  EXPECT_EQ(runtime().SceneName(), GameManager::kMenuScene);
  EXPECT_FALSE(ToHost().empty());
}

TEST_F(LeavingOnline, WithNoToastToAskWithThePauseLeavesAtOnce) {
  // ToastHub was not called, so nothing could show the question or take an answer; waiting for one
  // would keep the player in the match.
  MemberInMatch().OnClickLeaveGame(true);
  Step();
  EXPECT_EQ(runtime().SceneName(), GameManager::kMenuScene);
}

}  // namespace
}  // namespace borl
