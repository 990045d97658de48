// The match hub from the first death to the end: difficulty by day, graves and their waits, coming back, the
// defeat, the versus winner and the victory, the statistics, kicking and the players who leave.
#include "core/match/GameManager.h"

#include <limits>

#include "core/match/MatchTest.h"
#include "core/save/PlayerDataManager.h"
#include "engine/system/KeyValueStore.h"
#include "items/graves/GraveInteract.h"
#include "items/loot/PickupInteract.h"
#include "net/server/Player.h"
#include "player/PlayerManager.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using test::MatchTest;
using Difficulty = GameSettings::Difficulty;
using Mode = GameSettings::GameMode;

constexpr float kGround = 10;
constexpr uint64_t kAccountA = 11;
constexpr uint64_t kAccountB = 12;
constexpr float kGraveBaseWait = 30;

// Stands in for the world's ground ray: it reports a hit at height 10 straight below or above any
// point, so expected grave positions follow from x and z alone.
std::optional<GroundHit> FlatLand(glm::vec3 from, float) {
  return GroundHit{glm::vec3(from.x, kGround, from.z), false};
}

GameSettings SettingsOf(Mode mode, Difficulty difficulty = Difficulty::Normal) {
  GameSettings settings;
  settings.gameMode = mode;
  settings.difficulty = difficulty;
  return settings;
}

TEST(DifficultyCurves, DayZeroGivesTheBaseAndTheCurvesClimbWithTheDay) {
  struct Case {
    Difficulty difficulty;
    int32_t day;
    float damage;
    float hp;
  };
  const Case cases[] = {
      {Difficulty::Easy, 0, 0.35f, 0.9f},
      {Difficulty::Normal, 0, 0.9f, 1.05f},
      {Difficulty::Gamer, 0, 1.75f, 1.3f},
      {Difficulty::Normal, 5, 2.4018f, 2.3645f},
  };
  // The multipliers need no scene: a bare hub with a day set, together with the static difficulty,
  // is enough to compute them.
  GameManager hub;
  for (const auto& c : cases) {
    GameManager::gameSettings.difficulty = c.difficulty;
    hub.currentDay = c.day;
    EXPECT_NEAR(hub.MobDamageMultiplier(), c.damage, 1e-4f) << static_cast<int>(c.difficulty) << " day " << c.day;
    EXPECT_NEAR(hub.MobHpMultiplier(), c.hp, 1e-4f) << static_cast<int>(c.difficulty) << " day " << c.day;
  }
  // The settings are static and these plain tests have no fixture to tidy up after them, so the
  // defaults are put back by hand.
  GameManager::gameSettings = GameSettings();
}

TEST(DifficultyCurves, ChestPricesClimbAfterTheThirdDayByDifficulty) {
  struct Case {
    Difficulty difficulty;
    int32_t day;
    float multiplier;
  };
  // The rows fit a line that starts at 1 on day 3 and gains 1 every six days on Normal, eight on
  // Easy and five on Gamer: Normal on day 15 gives 1 + 12 / 6 = 3. Day 10000 on Gamer would be
  // about 2000 on that line, so the last row pins the ceiling of 100.
  const Case cases[] = {
      {Difficulty::Normal, 0, 1},      {Difficulty::Normal, 3, 1}, {Difficulty::Normal, 9, 2},
      {Difficulty::Normal, 15, 3},     {Difficulty::Easy, 11, 2},  {Difficulty::Gamer, 8, 2},
      {Difficulty::Gamer, 10000, 100},
  };
  GameManager hub;
  for (const auto& c : cases) {
    GameManager::gameSettings.difficulty = c.difficulty;
    hub.currentDay = c.day;
    EXPECT_FLOAT_EQ(hub.ChestPriceMultiplier(), c.multiplier) << static_cast<int>(c.difficulty) << " day " << c.day;
  }
  GameManager::gameSettings = GameSettings();
}

class MatchEnd : public MatchTest {
 protected:
  /// A hosted match of this peer (slot 0) and two others, each with its object, in `mode`.
  GameManager& HostedMatch(Mode mode = Mode::Survival) {
    // The lobby is seated and this peer made host before the hub is built, so the players spawned
    // below have server records that tests can reach through Server::PlayerOf.
    SeatLobby({0, kAccountA, kAccountB});
    BecomeHost();
    Controller();
    GameManager::UseSettings(SettingsOf(mode));
    engine::Object::Create("ResourceManager").Add<ResourceManager>();
    auto& object = engine::Object::Instantiate([this](engine::Object& o) {
      o.SetName("GameManager");
      auto& hub = o.Add<GameManager>();
      hub.groundRay = FlatLand;
      hub.gravePrefab = [this](engine::Object& grave) {
        grave.SetName("Grave");
        // The grave component sits on a child and not on the root that gets registered, which is
        // why tests look for it with GetInChildren.
        grave.AddChild("Stone").Add<GraveInteract>().timeLeft = kGraveBaseWait;
        ++gravesMade;
      };
      hub.gameoverUi = engine::Object::Create("Gameover");
      hub.gameoverUi->SetActive(false);
    });
    auto& hub = *object.Get<GameManager>();
    for (int32_t slot = 0; slot < 3; ++slot) {
      // Player n starts at x = 10n and height 40, so player 1's grave is expected at (10, 10, 0)
      // and player 2's body at (20, 40, 0).
      hub.SpawnPlayer(slot, "player" + std::to_string(slot), glm::vec4(1), glm::vec3(10.0f * slot, 40, 0), 0);
    }
    // Set by hand because no loading runs here. A versus match gives no draw while the state is
    // still Loading.
    GameManager::state = GameManager::GameState::Playing;
    return hub;
  }

  static PlayerManager& Record(int32_t id) { return *GameManager::players.at(id)->Get<PlayerManager>(); }
  static engine::Object& Body(int32_t id) { return *GameManager::players.at(id); }

  /// The host marks a player dead as its handler of a client's death does, then announces it.
  static void HostSeesDeath(GameManager& hub, int32_t id) {
    // The flag comes first, because the game-over check at the end counts the dead and would
    // otherwise miss this one. Versus skips that check: there SlowUpdate finds the winner.
    Record(id).dead = true;
    ServerSend::PlayerDied(id, hub.GetGravePosition(id), -1);
    if (GameManager::gameSettings.gameMode != Mode::Versus) hub.CheckIfGameOver();
  }

  /// Ids of the host packets that left for `account`, in order.
  std::vector<int32_t> PacketsTo(uint64_t account) {
    std::vector<int32_t> ids;
    for (const auto& r : RelayedTo(account)) {
      Packet p(r.info);
      // Skips the length that opens each frame; the integer after it is the packet id.
      p.ReadInt();
      ids.push_back(p.ReadInt());
    }
    return ids;
  }

  int gravesMade = 0;
};

TEST_F(MatchEnd, AGraveStandsOnTheGroundUnderTheBodyOrAtTheMiddleWhenTheBodyFellOffTheWorld) {
  auto& hub = HostedMatch();
  // The grave keeps the body's x and z and takes its height from the ray: (5, 60, 7) becomes (5,
  // 10, 7).
  Body(1).transform().SetPosition(glm::vec3(5, 60, 7));
  EXPECT_EQ(hub.GetGravePosition(1), glm::vec3(5, kGround, 7));
  // Far below the world the body's own x and z are dropped too, and the ray is cast at the middle
  // of the map.
  Body(1).transform().SetPosition(glm::vec3(5, -250, 7));
  EXPECT_EQ(hub.GetGravePosition(1), glm::vec3(0, kGround, 0));
  // With no ground found at all, the position falls back to the origin instead of failing.
  hub.groundRay = [](glm::vec3, float) -> std::optional<GroundHit> { return std::nullopt; };
  EXPECT_EQ(hub.GetGravePosition(1), glm::vec3(0));
}

TEST_F(MatchEnd, ADeathHidesTheAvatarAndEveryPeerPlacesTheGraveUnderOneNewId) {
  auto& hub = HostedMatch();
  // Read before the death, so the checks can show that the grave took exactly this id and moved
  // the counter on by one.
  const int32_t nextId = ResourceManager::globalId;
  HostSeesDeath(hub, 1);

  EXPECT_FALSE(Body(1).ActiveSelf());
  EXPECT_EQ(Record(1).deaths, 1);
  EXPECT_EQ(Record(1).graveId, nextId);
  EXPECT_EQ(ResourceManager::globalId, nextId + 1);
  EXPECT_EQ(gravesMade, 1);
  ASSERT_EQ(ResourceManager::Instance->list.count(nextId), 1u);
  engine::Object& registered = *ResourceManager::Instance->list.at(nextId);
  EXPECT_EQ(registered.Name(), "Grave");
  EXPECT_EQ(registered.transform().Position(), glm::vec3(10, kGround, 0));
  auto* grave = registered.GetInChildren<GraveInteract>(true);
  ASSERT_NE(grave, nullptr);
  EXPECT_EQ(grave->GetId(), nextId);
  EXPECT_EQ(grave->playerId, 1);
  EXPECT_EQ(grave->username, "player1");
  EXPECT_FLOAT_EQ(grave->timeLeft, kGraveBaseWait);  // a first death waits the shortest time

  // The dead player is not told of its own death, only of its grave; the others hear both.
  EXPECT_EQ(PacketsTo(kAccountA), (std::vector<int32_t>{53}));
  EXPECT_EQ(PacketsTo(kAccountB), (std::vector<int32_t>{7, 53}));
  EXPECT_FALSE(hub.IsOver());

  // Revived and dead again: the second grave waits twice the template's time.
  hub.RespawnPlayer(1, glm::vec3(0));
  HostSeesDeath(hub, 1);
  ASSERT_EQ(Record(1).deaths, 2);
  auto* second = ResourceManager::Instance->list.at(Record(1).graveId)->GetInChildren<GraveInteract>(true);
  EXPECT_FLOAT_EQ(second->timeLeft, 2 * kGraveBaseWait);
}

TEST_F(MatchEnd, InVersusADeathPlacesNoGraveAndDrawsNoId) {
  auto& hub = HostedMatch(Mode::Versus);
  const int32_t nextId = ResourceManager::globalId;
  // The helper passes a grave position here as well; the versus rule has to ignore it, so just the
  // death packet (7) goes out and the id counter stays put.
  HostSeesDeath(hub, 1);
  EXPECT_FALSE(Body(1).ActiveSelf());
  EXPECT_EQ(Record(1).graveId, -1);
  EXPECT_EQ(ResourceManager::globalId, nextId);
  EXPECT_EQ(gravesMade, 0);
  EXPECT_EQ(PacketsTo(kAccountB), (std::vector<int32_t>{7}));
}

TEST_F(MatchEnd, ARevivedPlayerComesBackAtItsGraveWhichGoes) {
  auto& hub = HostedMatch();
  HostSeesDeath(hub, 0);
  Body(0).SetActive(false);  // the local body went with the death
  const int32_t grave = Record(0).graveId;
  ASSERT_NE(grave, -1);
  Body(0).transform().SetPosition(glm::vec3(300, 500, 300));  // the body drifted; the grave did not

  // The position passed in is not used while a grave exists. The player died at (0, 40, 0), so the
  // grave is at (0, 10, 0) and the return point lies 3 above it, at height 13.
  hub.RespawnPlayer(0, glm::vec3(99));
  EXPECT_FALSE(Record(0).dead);
  EXPECT_TRUE(Body(0).ActiveSelf());
  EXPECT_EQ(Body(0).transform().Position(), glm::vec3(0, kGround + 3, 0));
  EXPECT_EQ(Record(0).graveId, -1);
  EXPECT_EQ(ResourceManager::Instance->list.count(grave), 0u);
}

TEST_F(MatchEnd, AnotherPlayerRevivedWithoutAGraveShowsAgainWhereItFell) {
  auto& hub = HostedMatch(Mode::Versus);
  HostSeesDeath(hub, 2);
  ASSERT_FALSE(Body(2).ActiveSelf());
  // Without a grave neither the position passed in nor any other is applied: the avatar is shown
  // again where it already was.
  hub.RespawnPlayer(2, glm::vec3(0));
  EXPECT_TRUE(Body(2).ActiveSelf());
  EXPECT_FALSE(Record(2).dead);
  EXPECT_EQ(Body(2).transform().Position(), glm::vec3(20, 40, 0));
  hub.RespawnPlayer(7, glm::vec3(0));  // nobody: nothing happens
}

TEST_F(MatchEnd, TheLastDeathEndsTheMatchAsADefeatWithTheStatisticsAndTheScreenFourSecondsLater) {
  auto& hub = HostedMatch();
  // Written to the server's record of player 1. It is read back further down from the hub's own
  // table, which it reaches by way of the statistics packet.
  Server::PlayerOf(1)->stats["Kills"] = 4;
  auto& runs = engine::Object::Create("Runs").Add<PlayerDataManager>();
  runs.canSaveGame = true;
  auto& store = runtime().Service<engine::KeyValueStore>();
  const std::string saved = PlayerDataManager::SaveKey(PlayerDataManager::AutosaveSlot(0));
  store.SetString(saved, "<run/>");

  HostSeesDeath(hub, 1);
  HostSeesDeath(hub, 2);
  EXPECT_FALSE(hub.IsOver());
  // Clears what the first two deaths sent, so the list below holds the last one alone: death (7),
  // grave (53), game over (12), statistics (58), in that order.
  relayed.clear();
  HostSeesDeath(hub, 0);
  ASSERT_TRUE(hub.IsOver());
  EXPECT_EQ(hub.winnerId, GameManager::kDefeat);
  EXPECT_EQ(PacketsTo(kAccountA), (std::vector<int32_t>{7, 53, 12, 58}));
  // The host's own client read the statistics too.
  ASSERT_EQ(hub.nStatsPlayers, 3);
  EXPECT_EQ(hub.stats[1].at("Id"), 1);
  EXPECT_EQ(hub.stats[1].at("Kills"), 4);

  // Half a second before the delay ends the screen is still hidden, and half a second after it is
  // up. The result itself is set at once, without waiting for the screen.
  Advance(GameManager::kEndScreenDelay - 0.5f);
  EXPECT_FALSE(hub.gameoverUi->ActiveSelf());
  Advance(1);
  EXPECT_TRUE(hub.gameoverUi->ActiveSelf());
  EXPECT_EQ(GameManager::state, GameManager::GameState::GameOver);
  EXPECT_TRUE(store.Has(saved));  // a lost run stays saved

  // A later result changes nothing: the first one stands, and the end is not announced again.
  hub.GameOver(GameManager::kVictory, 0);
  Step();
  EXPECT_EQ(hub.winnerId, GameManager::kDefeat);
  relayed.clear();
  // All three players are still dead, so the condition for a defeat holds again; just the result
  // already set keeps it from being announced twice.
  hub.CheckIfGameOver();
  EXPECT_TRUE(relayed.empty());
}

TEST_F(MatchEnd, APaidContainerCostsItsBasePriceTimesTheDaysMultiplier) {
  auto& hub = HostedMatch();
  auto& crate = engine::Object::Create("Crate").Add<LootContainerInteract>();
  crate.price = 10;
  Step();
  for (auto [day, price] : {std::pair{0, 10}, {3, 10}, {9, 20}, {15, 30}}) {
    hub.currentDay = day;
    // The price is worked out again when the name is asked for, so this call is what applies the
    // new day. It always starts from the base of 10: day 15 gives 10 * 3 = 30, where multiplying
    // the 20 left by day 9 would give 60.
    crate.GetName();
    EXPECT_EQ(crate.price, price) << "day " << day;
  }
}

// Which saved game each end of a match leaves: a won run loses its record, a lost or drawn one keeps it, and
// only the peer that saves the match (offline the player, online the room's host) deletes anything.
struct RunEnd {
  const char* name;
  Mode mode;
  bool online;
  // Copied into canSaveGame: true for the peer that owns the saved run, false for an online
  // member.
  bool savesThisMatch;
  // Either the slot of the winner or one of the hub's special results, kDefeat, kVictory or kDraw.
  int32_t result;
  bool deleted;
};

// GoogleTest finds this by name and prints the case's name in a failure message, where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const RunEnd& end, std::ostream* out) {
  *out << end.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from a GoogleTest class;
// TestWithParam would bring in a second Test base.
class MatchEndSavedGame : public MatchEnd, public testing::WithParamInterface<RunEnd> {};

constexpr int32_t kRoomSize = 3;

TEST_P(MatchEndSavedGame, OnlyAWonRunLosesItsSavedGameAndNothingSavesItAgain) {
  const RunEnd& end = GetParam();
  // Set after SetUp, which resets this configuration, and before the match is built. TearDown puts
  // it back, so one case cannot leak into the next.
  ServerGameConfig::ins().mRemoteMode = end.online;
  ServerGameConfig::ins().mPlayerNum = kRoomSize;
  auto& hub = HostedMatch(end.mode);
  auto& runs = engine::Object::Create("Runs").Add<PlayerDataManager>();
  runs.canSaveGame = end.savesThisMatch;
  auto& store = runtime().Service<engine::KeyValueStore>();
  // An online run is stored by room size, an offline one by game mode, so the slot that belongs to
  // this match depends on both the case and kRoomSize.
  const int own = end.online ? PlayerDataManager::OnlineSlot(kRoomSize)
                             : PlayerDataManager::AutosaveSlot(static_cast<int>(end.mode));
  // The other kind of slot of the same mode is never this match's to delete.
  const int other = end.online ? PlayerDataManager::AutosaveSlot(static_cast<int>(end.mode))
                               : PlayerDataManager::OnlineSlot(kRoomSize);
  // Both slots start out filled, so a record that is missing afterwards must have been deleted
  // during the match's end.
  for (int slot : {own, other}) store.SetString(PlayerDataManager::SaveKey(slot), "<run/>");
  EXPECT_EQ(runs.CanSaveGame(), end.savesThisMatch);

  hub.GameOver(end.result, GameManager::kEndScreenDelay);
  // Decided with the result, before the screen: a player who leaves now does not get the run back.
  EXPECT_EQ(store.Has(PlayerDataManager::SaveKey(own)), !end.deleted);
  // Saving is switched off after every result, a defeat included, so a kept record stays as it was
  // before the end.
  EXPECT_FALSE(runs.CanSaveGame());
  Advance(GameManager::kEndScreenDelay + 0.5f);
  EXPECT_TRUE(hub.gameoverUi->ActiveSelf());
  // Checked a second time because showing the screen must neither delete a kept record nor write a
  // deleted one back.
  EXPECT_EQ(store.Has(PlayerDataManager::SaveKey(own)), !end.deleted);
  EXPECT_TRUE(store.Has(PlayerDataManager::SaveKey(other)));
}

// The online versus win goes to slot 2 while the host sits in slot 0: the run is over whoever won,
// so the host's record goes too. The member's victory deletes nothing, as that peer does not save
// the match. The lambda at the end turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    EachModeOnlineAndOffline, MatchEndSavedGame,
    testing::Values(RunEnd{"SurvivalDefeat", Mode::Survival, false, true, GameManager::kDefeat, false},
                    RunEnd{"SurvivalVictory", Mode::Survival, false, true, GameManager::kVictory, true},
                    RunEnd{"CreativeDefeat", Mode::Creative, false, true, GameManager::kDefeat, false},
                    RunEnd{"VersusWinner", Mode::Versus, false, true, 0, true},
                    RunEnd{"VersusDraw", Mode::Versus, false, true, GameManager::kDraw, false},
                    RunEnd{"OnlineHostDefeat", Mode::Survival, true, true, GameManager::kDefeat, false},
                    RunEnd{"OnlineHostVictory", Mode::Survival, true, true, GameManager::kVictory, true},
                    RunEnd{"OnlineHostVersusWinner", Mode::Versus, true, true, 2, true},
                    RunEnd{"OnlineHostVersusDraw", Mode::Versus, true, true, GameManager::kDraw, false},
                    RunEnd{"OnlineMemberVictory", Mode::Survival, true, false, GameManager::kVictory, false}),
    [](const testing::TestParamInfo<RunEnd>& info) { return std::string(info.param.name); });

TEST_F(MatchEnd, AWinnerWhoLeavesBeforeTheScreenDoesNotSaveTheWonRunAgain) {
  // Leaving loads the menu, so the scene has to be registered before LeaveGame asks for it.
  runtime().RegisterScene(GameManager::kMenuScene, [] { engine::Object::Create("Menu"); });
  auto& hub = HostedMatch(Mode::Versus);
  auto& runs = engine::Object::Create("Runs").Add<PlayerDataManager>();
  runs.canSaveGame = true;
  auto& store = runtime().Service<engine::KeyValueStore>();
  const std::string saved = PlayerDataManager::SaveKey(PlayerDataManager::AutosaveSlot(1));
  store.SetString(saved, "<run/>");
  Record(1).dead = true;
  Record(2).dead = true;
  // One check is enough to name player 0 the winner, because the two dead rivals are still in the
  // match and count as outlasted.
  hub.SlowUpdate();
  ASSERT_EQ(hub.winnerId, 0);
  // No time passes between the result and this call, so the end screen has not appeared yet. The
  // record must be gone already, and leaving must not write it again.
  hub.LeaveGame(false);
  Step();
  EXPECT_EQ(runtime().SceneName(), GameManager::kMenuScene);
  EXPECT_FALSE(store.Has(saved));
}

TEST_F(MatchEnd, TheLastOneToLeaveAliveLosesTheMatchForTheOthers) {
  auto& hub = HostedMatch();
  // The flags are set directly, without the game-over check that HostSeesDeath makes, so the match
  // is still running when the last living player goes.
  Record(0).dead = true;
  Record(1).dead = true;
  // Removing player 2 leaves nobody alive, and the disconnect has to notice that itself: no
  // further death will come to trigger the check.
  hub.DisconnectPlayer(2);
  EXPECT_TRUE(hub.IsOver());
  EXPECT_EQ(hub.winnerId, GameManager::kDefeat);
}

TEST_F(MatchEnd, InVersusTheLastPlayerStandingWinsOnce) {
  auto& hub = HostedMatch(Mode::Versus);
  // Three players are standing, so this check must not name a winner.
  hub.SlowUpdate();
  EXPECT_FALSE(hub.IsOver());
  Record(0).dead = true;
  Record(2).dead = true;
  hub.SlowUpdate();
  EXPECT_TRUE(hub.winnerSent);
  EXPECT_EQ(hub.winnerId, 1);
  EXPECT_TRUE(Logged("Winner is: 1 | with name: player1"));
  // From here on any packet would be a repeated announcement; winnerSent is what the earlier check
  // left set.
  relayed.clear();
  hub.SlowUpdate();
  EXPECT_TRUE(relayed.empty());
}

TEST_F(MatchEnd, InVersusTheLastTwoFallingTogetherIsADrawOnceTheMatchPlays) {
  auto& hub = HostedMatch(Mode::Versus);
  // All three fall before any check has run, so there is never a moment with a single survivor to
  // crown.
  for (int32_t id : {0, 1, 2}) Record(id).dead = true;
  // Still entering the island: nobody is standing yet, which is no result.
  GameManager::state = GameManager::GameState::Loading;
  hub.SlowUpdate();
  EXPECT_FALSE(hub.IsOver());
  EXPECT_TRUE(relayed.empty());

  GameManager::state = GameManager::GameState::Playing;
  hub.SlowUpdate();
  ASSERT_TRUE(hub.IsOver());
  EXPECT_TRUE(hub.winnerSent);
  EXPECT_EQ(hub.winnerId, GameManager::kDraw);
  EXPECT_EQ(PacketsTo(kAccountA), (std::vector<int32_t>{12, 58}));
  // Nothing was relayed before the result, so the front frame is the game-over packet. After its
  // length and id comes the result, which must carry the draw to the other players.
  Packet over(RelayedTo(kAccountB).front().info);
  over.ReadInt();
  over.ReadInt();
  EXPECT_EQ(over.ReadInt(), GameManager::kDraw);
  relayed.clear();
  hub.SlowUpdate();
  EXPECT_TRUE(relayed.empty());
  Advance(GameManager::kEndScreenDelay + 0.5f);
  EXPECT_TRUE(hub.gameoverUi->ActiveSelf());
}

TEST_F(MatchEnd, AVersusPlayerAloneWinsNothingButOneWhoseRivalsLeftWins) {
  {
    auto& hub = HostedMatch(Mode::Versus);
    // The other two seats empty before the match's first check: a match of one.
    hub.DisconnectPlayer(1);
    // Players who leave are no longer counted, unlike the dead, so the first check below sees
    // player 0 alone with nobody to beat.
    hub.DisconnectPlayer(2);
    hub.SlowUpdate();
    EXPECT_FALSE(hub.IsOver()) << "nobody has been outlasted";
    // A lone player can still end the match by dying, and with nobody left standing the result is
    // a draw, not a win.
    Record(0).dead = true;
    hub.SlowUpdate();
    ASSERT_TRUE(hub.IsOver());
    EXPECT_EQ(hub.winnerId, GameManager::kDraw);
    // The first hub has to be gone before HostedMatch builds another one; the Step carries the
    // destruction out.
    hub.GetObject().Destroy();
    Step();
  }
  auto& hub = HostedMatch(Mode::Versus);
  // This check makes the difference from the first half: it sees three players in the match, so
  // when two of them leave, the one who remains has outlasted someone.
  hub.SlowUpdate();
  hub.DisconnectPlayer(1);
  hub.DisconnectPlayer(2);
  hub.SlowUpdate();
  ASSERT_TRUE(hub.IsOver());
  EXPECT_EQ(hub.winnerId, 0) << "the one who stayed outlasted those who left";
}

TEST_F(MatchEnd, AKickFindsTheNameInAnyCaseButNeverTheHost) {
  auto& hub = HostedMatch();
  Server::PlayerOf(1)->username = "bob";
  Server::PlayerOf(0)->username = "me";
  EXPECT_FALSE(hub.KickPlayer("nobody"));
  // The name does match slot 0 when case is ignored, so the refusal comes from the rule that
  // protects the host and not from a failed search.
  EXPECT_FALSE(hub.KickPlayer("ME"));
  EXPECT_TRUE(Server::PlayerOf(1));
  // The typed name differs in case from the stored "bob", yet the log shows the stored spelling.
  EXPECT_TRUE(hub.KickPlayer("Bob"));
  EXPECT_FALSE(Server::PlayerOf(1));
  EXPECT_TRUE(Logged("Kicking player: bob with id 1"));
  EXPECT_EQ(PacketsTo(kAccountB).front(), static_cast<int32_t>(ServerPackets::playerDisconnect));
}

TEST_F(MatchEnd, AStatisticsPacketIsReadWholeOrNotAtAll) {
  auto& hub = HostedMatch();
  // Builds a statistics packet that announces `count` players but holds the entries of `written`,
  // so the two can disagree. An entry is the player's id followed by one value per name in
  // Player::allStats.
  auto stats = [](int32_t count, int32_t written) {
    Packet p(static_cast<int32_t>(ServerPackets::sendStats));
    p.Write(count);
    for (int32_t i = 0; i < written; ++i) {
      p.Write(i);
      // The value tells both player and position: 18 for player 1 is the statistic at index 8, and
      // 11 the one at index 1.
      for (size_t k = 0; k < Player::allStats.size(); ++k) p.Write(static_cast<int32_t>(10 * i + k));
    }
    // The packet is rebuilt from its bytes, so the handler reads it from the start as if it had
    // just arrived.
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  stats(2, 2);
  ASSERT_EQ(hub.nStatsPlayers, 2);
  EXPECT_EQ(hub.stats[1].at("Gold collected"), 18);
  stats(3, 2);  // one player short
  // This one is complete, so it is refused for its count alone, as is the negative count after it.
  stats(11, 11);
  stats(-1, 0);
  // The table from the first packet survives all three refusals; a half-read packet would have
  // changed the count or some of the values.
  EXPECT_EQ(hub.nStatsPlayers, 2);
  EXPECT_EQ(hub.stats[1].at("Deaths"), 11);
}

TEST_F(MatchEnd, GravesAndDeathsAboutNobodyOrUnderATakenIdAreDropped) {
  HostedMatch();
  auto deliver = [](Packet p) {
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  deliver(Packet::Of(ServerPackets::spawnGrave, 5, 900, glm::vec3(0)));    // nobody in slot 5
  deliver(Packet::Of(ServerPackets::spawnGrave, 1, -4, glm::vec3(0)));     // no such id
  deliver(Packet::Of(ServerPackets::spawnGrave, 1, 901, glm::vec3(nan)));  // nowhere
  // A death at a position that is not a number is dropped whole: the avatar stays visible and no
  // death is counted.
  deliver(Packet::Of(ServerPackets::playerDied, 2, glm::vec3(nan), -1));
  EXPECT_EQ(gravesMade, 0);
  EXPECT_TRUE(Body(2).ActiveSelf());
  // The same kind of packet with a living slot, a free id and a real position is accepted, which
  // shows that the earlier ones failed for their contents.
  deliver(Packet::Of(ServerPackets::spawnGrave, 1, 900, glm::vec3(0)));
  deliver(Packet::Of(ServerPackets::spawnGrave, 2, 900, glm::vec3(0)));  // the id is taken
  EXPECT_EQ(gravesMade, 1);
  EXPECT_EQ(Record(1).graveId, 900);
  // A refused grave must leave no trace on its player either, or a later revival would look up a
  // grave that belongs to player 1.
  EXPECT_EQ(Record(2).graveId, -1);
  EXPECT_EQ(Record(2).deaths, 0);
}

TEST_F(MatchEnd, ATotemReviveFromTheHostBringsThePlayerBackAndTakesItsGrave) {
  auto& hub = HostedMatch();
  HostSeesDeath(hub, 2);
  const int32_t grave = Record(2).graveId;
  // Makes sure that the grave was registered at all, as otherwise its absence at the end would
  // prove nothing.
  ASSERT_EQ(ResourceManager::Instance->list.count(grave), 1u);
  Packet revive = Packet::Of(ServerPackets::revivePlayer, 1, 2, false, -1);
  Packet received(revive.ToArray());
  // The revival arrives through the client's packet handler, not by a direct call to
  // RespawnPlayer, and must undo the same things: the dead flag, the hidden avatar and the grave
  // with its id.
  LocalClient::HandleFrame(received);
  EXPECT_FALSE(Record(2).dead);
  EXPECT_TRUE(Body(2).ActiveSelf());
  EXPECT_EQ(Record(2).graveId, -1);
  EXPECT_EQ(ResourceManager::Instance->list.count(grave), 0u);
}

TEST_F(MatchEnd, AClientShowsTheEndFourSecondsAfterTheHostSaysSoAndIgnoresResultsThatCannotBe) {
  auto& hub = HostedMatch();
  auto deliver = [](int32_t winner) {
    Packet p = Packet::Of(ServerPackets::gameOver, winner);
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  deliver(-7);
  // Slots run from 0 to maxPlayers - 1, so this is the first number past the end; -7 is neither a
  // slot nor one of the special results.
  deliver(NetworkController::maxPlayers);
  EXPECT_FALSE(hub.IsOver());
  // A valid result is still taken after the refused ones, so those have not marked the match as
  // over.
  deliver(2);
  EXPECT_EQ(hub.winnerId, 2);
  Advance(GameManager::kEndScreenDelay + 0.5f);
  EXPECT_TRUE(hub.gameoverUi->ActiveSelf());
}

TEST_F(MatchEnd, AClientTakesTheHostsDraw) {
  auto& hub = HostedMatch(Mode::Versus);
  // A draw is not a slot number, so the range check that drops impossible winners has to let it
  // through.
  Packet p = Packet::Of(ServerPackets::gameOver, GameManager::kDraw);
  Packet received(p.ToArray());
  LocalClient::HandleFrame(received);
  ASSERT_TRUE(hub.IsOver());
  EXPECT_EQ(hub.winnerId, GameManager::kDraw);
}

TEST_F(MatchEnd, AHostThatQuitsSendsTheOthersAwayWithoutLeavingItself) {
  HostedMatch();
  // Quitting must tell the others by itself, as nothing here calls LeaveGame.
  runtime().Quit();
  for (auto [account, slot] : {std::pair<uint64_t, int32_t>{kAccountA, 1}, {kAccountB, 2}}) {
    auto frames = RelayedTo(account);
    ASSERT_EQ(frames.size(), 1u) << account;
    // The frame is three little-endian integers: a length of 8 for the two that follow, packet id
    // 5, and the receiver's own slot, so player 1 reads 1 and player 2 reads 2.
    EXPECT_EQ(frames[0].info, (Packet::Bytes{0x08, 0, 0, 0, 5, 0, 0, 0, static_cast<uint8_t>(slot), 0, 0, 0}));
  }
  // The host's own client must not act on the notice: this line in the log would mean that it had
  // treated itself as a player whose host has gone.
  EXPECT_FALSE(Logged("Host left game"));
}

}  // namespace
}  // namespace borl
