// The loading cover and the match controller: fades, progress, the player rows and their ready marks, the
// host's re-sent start packets, and the load of the match scene once the cover is opaque.
#include "core/match/LoadingScreen.h"

#include "core/match/MatchTest.h"

namespace borl {
namespace {

using test::MatchTest;

// Time moves just when a test calls Step or Advance, so a check written right after a call sees
// the cover before another frame has run.
class LoadingCover : public MatchTest {};

TEST_F(LoadingCover, ShowWithoutFadeIsOpaqueAtOnceAndHideFadesThenTakesTheCoverAway) {
  auto& cover = Cover(false);
  EXPECT_EQ(cover.Alpha(), 0);
  EXPECT_FALSE(cover.background->ActiveSelf());

  // A fade time of 0 must take effect inside the call: no Advance stands between this line and the
  // checks for full alpha.
  cover.Show(0);
  EXPECT_EQ(cover.Alpha(), 1);
  EXPECT_EQ(cover.canvasGroup->alpha, 1);
  EXPECT_TRUE(cover.background->ActiveSelf());

  cover.Hide(1);
  // Halfway through a one-second fade the alpha lies strictly between 0 and 1, and the background
  // has to stay active or the fade could not be seen. The next 0.6 s brings the total to 1.1 s,
  // past the end.
  Advance(0.5f);
  EXPECT_GT(cover.Alpha(), 0);
  EXPECT_LT(cover.Alpha(), 1);
  EXPECT_TRUE(cover.background->ActiveSelf());
  Advance(0.6f);
  EXPECT_EQ(cover.Alpha(), 0);
  EXPECT_FALSE(cover.background->ActiveSelf());
}

TEST_F(LoadingCover, ACoverShownAgainDuringItsFadeOutStays) {
  auto& cover = Cover(false);
  cover.Show(0);
  cover.Hide(1);
  Advance(0.5f);
  cover.Show(1);
  // The clock reaches 2.0 s here, past the end of the first fade at 1.0 s and of the new one at
  // 1.5 s. A switch-off left over from Hide would therefore show as an inactive background.
  Advance(1.5f);
  EXPECT_TRUE(cover.background->ActiveSelf());
  EXPECT_FLOAT_EQ(cover.Alpha(), 1);
}

TEST_F(LoadingCover, ProgressScalesTheBar) {
  auto& cover = Cover(false);
  cover.SetText("x", 0.75f);
  Step();
  EXPECT_EQ(cover.text->text, "x");
  EXPECT_EQ(cover.loadingBar->transform().LocalScale(), glm::vec3(0.75f, 1, 1));
  EXPECT_TRUE(cover.background->ActiveSelf());
}

TEST_F(LoadingCover, RowsFollowTheStartPacketsNamesAndTurnReadyOneByOne) {
  // The names go in before the cover exists, because its rows are built from the controller's
  // list: three names give three rows.
  Controller().playerNames = {"a", "b", "c"};
  auto& cover = Cover(true);
  Step();
  ASSERT_EQ(cover.Rows().size(), 3u);
  EXPECT_FALSE(cover.loadingParent->ActiveSelf());  // shown once the island is built
  EXPECT_EQ(cover.Rows()[1]->name->text, "b");
  EXPECT_EQ(cover.Rows()[1]->status->text, LoadingScreen::kLoadingText);

  cover.UpdateStatuses(1);
  cover.UpdateStatuses(5);  // more ready notices than names: only the table
  // The table holds ten flags, so -1 and 10 lie just outside its two ends. These calls must leave
  // both the flags and the rows as they were.
  for (int32_t bad : {-1, 10, 1000}) cover.UpdateStatuses(bad);
  EXPECT_EQ(cover.Rows()[1]->status->text, LoadingScreen::kReadyText);
  EXPECT_EQ(cover.Rows()[0]->status->text, LoadingScreen::kLoadingText);
  std::array<bool, 10> expected{};
  expected[1] = expected[5] = true;
  EXPECT_EQ(cover.players, expected);

  cover.FinishLoading();
  EXPECT_TRUE(cover.loadingParent->ActiveSelf());
  EXPECT_FALSE(cover.loadingBar->GetObject().ActiveSelf());
}

TEST_F(LoadingCover, TheHostSendsTheStartAgainToPlayersWhoNeverBeganToLoadUntilTheMatchPlays) {
  constexpr uint64_t kLoading = 31, kSilent = 32;
  SeatLobby({0, kLoading, kSilent});
  BecomeHost();
  // Slots 0 and 1 count as loading, which leaves slot 2, account 32, as the one the host has to
  // remind.
  for (int32_t slot : {0, 1}) Server::PlayerOf(slot)->loading = true;
  auto& cover = Cover();
  auto startsTo = [this](uint64_t account) {
    size_t n = 0;
    for (auto& r : RelayedTo(account)) {
      Packet p(r.info);
      // The first integer of a frame is its length, so it is skipped to reach the packet id.
      p.ReadInt();
      n += p.ReadInt() == static_cast<int32_t>(ServerPackets::startGame);
    }
    return n;
  };

  // Stopping 0.1 s short of the interval shows that nothing leaves early; the next 0.2 s crosses
  // it once.
  Advance(LoadingScreen::kCheckInterval - 0.1f);
  EXPECT_EQ(startsTo(kSilent), 0u);
  Advance(0.2f);
  EXPECT_EQ(startsTo(kSilent), 1u);
  EXPECT_EQ(startsTo(kLoading), 0u);
  EXPECT_TRUE(Logged("member32 failed to load, trying to get him to load again..."));
  Advance(LoadingScreen::kCheckInterval);
  EXPECT_EQ(startsTo(kSilent), 2u);

  GameManager::state = GameManager::GameState::Playing;
  Advance(2 * LoadingScreen::kCheckInterval);
  EXPECT_EQ(startsTo(kSilent), 2u);
  EXPECT_FALSE(cover.IsInvoking(&LoadingScreen::CheckAllPlayersLoading));
}

TEST_F(LoadingCover, AClientsCoverSendsNothing) {
  SeatLobby({0, 1});
  Cover();
  Advance(2 * LoadingScreen::kCheckInterval);
  EXPECT_TRUE(relayed.empty());
}

class MatchController : public MatchTest {};

TEST_F(MatchController, ASecondControllerRemovesItselfAndTheFirstKeepsItsState) {
  auto& first = Controller();
  first.playerNames = {"kept"};
  // The duplicate needs the Step below to disappear, after which a search finds one controller.
  engine::Object::Create("Again").Add<NetworkController>();
  Step();
  EXPECT_EQ(NetworkController::Instance.TryGet(), &first);
  EXPECT_EQ(first.playerNames, std::vector<std::string>{"kept"});
  EXPECT_EQ(runtime().FindAll<NetworkController>().size(), 1u);
}

TEST_F(MatchController, LoadingFadesTheCoverInThenLoadsTheMatchScene) {
  runtime().RegisterScene("Menu", [] {});
  runtime().RegisterScene(NetworkController::kMatchScene, [] { engine::Object::Create("Island"); });
  runtime().LoadScene("Menu");
  Step();
  auto& controller = Controller();
  auto& cover = Cover(false);

  // Two equal names must stay two entries, since the list stands for players and not for distinct
  // names.
  controller.LoadGame({"玩家", "玩家"});
  EXPECT_TRUE(controller.loading);
  EXPECT_EQ(controller.playerNames.size(), 2u);
  EXPECT_EQ(cover.desiredAlpha, 1);
  EXPECT_EQ(cover.totalFadeTime(), 1);
  // The scene may change once the one-second fade is over: at 0.9 s the menu is still there, at
  // 1.1 s the match scene is loaded.
  Advance(0.9f);
  EXPECT_EQ(runtime().SceneName(), "Menu");
  Advance(0.2f);
  EXPECT_EQ(runtime().SceneName(), NetworkController::kMatchScene);
  EXPECT_TRUE(runtime().Find("Island"));
  // The controller is looked up again through Instance, which proves that it outlived the scene
  // change with its loading flag still set.
  ASSERT_TRUE(NetworkController::Instance);
  EXPECT_TRUE(NetworkController::Instance->loading);
}

}  // namespace
}  // namespace borl
