// The camera rig: the landing bob, the death view, spectating the living by the table's ids, and the free camera;
// the spectate bar's buttons, and the small follow camera.
#include <gtest/gtest.h>

#include "core/match/GameManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Runtime.h"
#include "net/client/LocalClient.h"
#include "player/PlayerManager.h"
#include "player/bindings/InputManager.h"
#include "player/camera/MoveCamera.h"
#include "player/camera/SpectatorCamera.h"
#include "player/controls/TouchControls.h"
#include "player/vitals/PlayerStatus.h"
#include "support/EngineTest.h"
#include "ui/hud/SpectateBar.h"

namespace borl {
namespace {

// Drives the rig through its states (Player, PlayerDeath, Spectate, Freecam), either by real
// deaths and keys or by setting `state` directly and stepping. Whom it can watch comes from
// GameManager::players, so a test fills that table with AddPlayer and TearDown empties it again.
class MoveCameraTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& rig = engine::Object::Create("PlayerCam");
    // The rig gets its child before MoveCamera is added, so the camera object is there when the
    // component first runs.
    rig.AddChild("Camera");
    camera = &rig.Add<MoveCamera>();
    Step();
  }
  void TearDown() override {
    GameManager::players.clear();
    GameManager::state = GameManager::GameState::Loading;
    EngineTest::TearDown();
  }
  // Makes a bare table entry: the id is both the key and the record's own id, and `dead` is all
  // that decides whether the player can be watched. There are no vitals, so a test that wants a
  // real death adds PlayerStatus to the returned object.
  engine::Object& AddPlayer(int id, bool dead, glm::vec3 at) {
    auto& o = engine::Object::Create("Player " + std::to_string(id));
    o.transform().SetPosition(at);
    auto& record = o.Add<PlayerManager>();
    record.id = id;
    record.username = "player" + std::to_string(id);
    record.dead = dead;
    GameManager::players[id] = o;
    return o;
  }
  // One frame down and one frame up, so that two clicks in a row count as two presses and not as
  // one long hold.
  void Click(engine::KeyCode key) {
    auto& keys = engine::Input::Get();
    keys.InjectKey(key, true);
    Step();
    keys.InjectKey(key, false);
    Step();
  }
  MoveCamera* camera = nullptr;
};

// The dip is 0.15 of the fall speed, held at -3: -13 gives -1.95, -20 gives exactly -3, and -30
// would give -4.5 but stays at -3.
TEST_F(MoveCameraTest, AHardLandingDipsTheViewAtMostThree) {
  struct Case {
    float fallSpeed;
    float dip;
  };
  for (const Case& c : {Case{-13, -1.95f}, Case{-20, -3}, Case{-30, -3}}) {
    camera->BobOnce(glm::vec3(0, c.fallSpeed, 0));
    // Read with no frame in between, so this is the dip aimed at, before the view moves towards it
    // or recovers.
    EXPECT_NEAR(camera->desiredBob.y, c.dip, 1e-4f) << c.fallSpeed;
  }
}

TEST_F(MoveCameraTest, ARevivalBeforeTheDelayKeepsTheViewOnThePlayer) {
  GameManager::state = GameManager::GameState::Playing;
  auto& status = engine::Object::Create("Vitals").Add<PlayerStatus>();
  // Set by hand because PlayerDied is called directly here; the delayed switch depends on whether
  // the player is still dead when its time comes.
  status.dead = true;
  auto& ragdoll = engine::Object::Create("Ragdoll");
  camera->PlayerDied(ragdoll);
  EXPECT_EQ(camera->state, MoveCamera::CameraState::PlayerDeath);
  Advance(2);
  camera->PlayerRespawn({0, 5, 0});
  status.dead = false;
  // Five seconds after the death in all. A switch left pending from it would have taken the view
  // away by now.
  Advance(3);
  EXPECT_EQ(camera->state, MoveCamera::CameraState::Player);

  // The counterpart: a death with no revival does end in spectating, so the check above does not
  // pass just because the switch never comes.
  status.dead = true;
  camera->PlayerDied(ragdoll);
  Advance(MoveCamera::kSpectateDelay + 0.1f);
  EXPECT_EQ(camera->state, MoveCamera::CameraState::Spectate);
}

// Walks the ids 0, 2 (dead) and 5: one back from 5 skips 2 and lands on 0, another back stays at
// 0, and one forward lands on 5 again. Counting up to the table's size of 3 would never reach 5.
TEST_F(MoveCameraTest, SpectatingWalksTheTablesIdsWithOnePivot) {
  AddPlayer(0, false, {0, 0, 0});
  AddPlayer(2, true, {20, 0, 0});
  AddPlayer(5, false, {50, 0, 0});
  camera->state = MoveCamera::CameraState::Spectate;
  Step();
  EXPECT_EQ(camera->spectatingId, 5) << "the last living player in the table's order";
  engine::Object* pivot = camera->target.TryGet();
  ASSERT_NE(pivot, nullptr);
  camera->SpectateToggle(-1);
  EXPECT_EQ(camera->spectatingId, 0) << "the dead player 2 is passed over";
  camera->SpectateToggle(-1);
  EXPECT_EQ(camera->spectatingId, 0) << "no wrap-around";
  camera->SpectateToggle(1);
  EXPECT_EQ(camera->spectatingId, 5) << "an id beyond the number of players is still a candidate";
  // Thirty frames let the pivot glide over to x = 50. The same pointer afterwards shows that it
  // was moved and not built anew.
  Step(30);
  EXPECT_EQ(camera->target.TryGet(), pivot);
  EXPECT_NEAR(pivot->transform().Position().x, 50, 1e-3f);
  EXPECT_NEAR(glm::distance(camera->transform().Position(), pivot->transform().Position()), MoveCamera::kOrbitDistance,
              1e-3f);
}

// Pivots named like the spectator's among the scene's roots.
size_t OrbitPivots(const engine::Runtime& runtime) {
  size_t count = 0;
  for (size_t i = 0; i < runtime.RootCount(); ++i) count += runtime.RootAt(i).Name() == "cameraOrbit" ? 1 : 0;
  return count;
}

TEST_F(MoveCameraTest, ADeadPlayerWatchesTheOthersAndSwitchesByKeysAndButtons) {
  GameManager::state = GameManager::GameState::Playing;
  // Makes player 0 the local one, so its death is entered in the table and it is not offered as
  // someone to watch.
  LocalClient::myId = 0;
  auto& status = AddPlayer(0, false, {0, 0, 0}).Add<PlayerStatus>();
  AddPlayer(3, false, {30, 0, 0});
  auto& bar = engine::Object::Create("Hud").Add<SpectateBar>();
  // The visible bar is an object apart from the component, so hiding it does not stop the
  // component that has to show it later.
  bar.bar = engine::Object::Create("Bar");

  // The whole path runs from one blow: the vitals mark the table's record and send the camera into
  // the death view. With no revive screen there is no pause to wait through.
  status.DealDamage(1000, PlayerStatus::DamageType::Mob, true, -1);
  ASSERT_TRUE(status.dead);
  EXPECT_TRUE(GameManager::players[0]->Get<PlayerManager>()->dead) << "the table knows the local player died";
  EXPECT_EQ(camera->state, MoveCamera::CameraState::PlayerDeath);
  Step();
  EXPECT_FALSE(bar.bar->ActiveSelf());
  Advance(MoveCamera::kSpectateDelay + 0.1f);
  ASSERT_EQ(camera->state, MoveCamera::CameraState::Spectate);
  Step();
  EXPECT_EQ(camera->spectatingId, 3) << "the only living player";
  EXPECT_TRUE(bar.bar->ActiveSelf());
  engine::Object* pivot = camera->target.TryGet();
  ASSERT_NE(pivot, nullptr);

  // A player who joins with a key beyond the number of players can be watched; the bound keys switch.
  AddPlayer(7, false, {70, 0, 0});
  // The right button goes forward and the left one back: 3, then 7, then 3 again.
  Click(InputManager::rightClick);
  EXPECT_EQ(camera->spectatingId, 7);
  Click(InputManager::leftClick);
  EXPECT_EQ(camera->spectatingId, 3);
  // The bar's buttons do the same, and bring the free camera back to the orbit.
  bar.Next();
  EXPECT_EQ(camera->spectatingId, 7);
  // Set by hand to show that a single press does two things: it leaves the free camera and still
  // steps back from 7 to 3.
  camera->state = MoveCamera::CameraState::Freecam;
  bar.Previous();
  EXPECT_EQ(camera->state, MoveCamera::CameraState::Spectate);
  EXPECT_EQ(camera->spectatingId, 3);
  Step(20);
  EXPECT_EQ(camera->target.TryGet(), pivot);
  EXPECT_NEAR(pivot->transform().Position().x, 30, 1e-3f);

  // Revived, the view is the player's own again; a second death watches with the same pivot.
  status.Respawn(false);
  // Checked before any frame runs: Respawn itself hands the view back and takes the rig off the
  // pivot.
  EXPECT_EQ(camera->state, MoveCamera::CameraState::Player);
  EXPECT_EQ(camera->GetObject().Parent(), nullptr);
  Step();
  EXPECT_FALSE(bar.bar->ActiveSelf());
  // The revival's protection would swallow the second lethal blow, and the camera would never see
  // another death.
  status.StopInvincible();
  status.DealDamage(1000, PlayerStatus::DamageType::Mob, true, -1);
  Advance(MoveCamera::kSpectateDelay + 0.1f);
  Step();
  EXPECT_EQ(camera->state, MoveCamera::CameraState::Spectate);
  // Two deaths and one pivot: it is kept for the next time instead of leaving one behind in the
  // scene per death.
  EXPECT_EQ(OrbitPivots(runtime()), 1u);
}

TEST_F(MoveCameraTest, TheFollowCameraWaitsASecondFollowsItsTargetAndLetsGoOnAPress) {
  auto& three = AddPlayer(3, false, {30, 0, 0});
  // The avatar's first child gives its facing: this one looks along +x.
  three.AddChild("Orientation").transform().SetRotation(engine::Euler(0, 90, 0));
  auto& follow = engine::Object::Create("Follow").Add<SpectatorCamera>();
  follow.transform().SetPosition({0, 50, 0});
  Step();
  EXPECT_FALSE(follow.target) << "it picks no one by itself";
  follow.SetTarget(three, "player3");
  // Stops 0.2 seconds short of the delay. The 0.4 that follow end 0.2 past it, so the two checks
  // sit on either side of the moment.
  Advance(SpectatorCamera::kReadyDelay - 0.2f);
  EXPECT_EQ(follow.transform().Position(), glm::vec3(0, 50, 0)) << "not before it is ready";
  Advance(0.4f);
  glm::vec3 at = follow.transform().Position();
  // The target stands at x = 30 and faces +x, so behind it means a smaller x, at the target's z
  // and kAbove over its feet.
  EXPECT_NEAR(at.x, 30 - SpectatorCamera::kBehind, 1e-3f);
  EXPECT_NEAR(at.y, SpectatorCamera::kAbove, 1e-3f);
  EXPECT_NEAR(at.z, 0, 1e-3f);
  // A dot product over 0.9 keeps the view within about 26 degrees of +x, which leaves room for
  // looking down from above.
  EXPECT_GT(glm::dot(follow.transform().Forward(), glm::vec3(1, 0, 0)), 0.9f) << "it looks at the target";

  Click(engine::KeyCode::Mouse0);
  EXPECT_FALSE(follow.target);
  EXPECT_EQ(follow.targetId, 1);
  EXPECT_EQ(follow.targetName, "");
  // The old target moves away only after the release, so a camera that still followed it would be
  // caught moving.
  three.transform().SetPosition({80, 0, 0});
  Step(3);
  EXPECT_NEAR(follow.transform().Position().x, 30 - SpectatorCamera::kBehind, 1e-3f) << "without a target it stays";
}

TEST_F(MoveCameraTest, AWallBehindThePivotPullsTheCameraInAndThePivotIsNeverRemade) {
  GameManager::state = GameManager::GameState::Playing;
  AddPlayer(0, false, {0, 0, 0});
  // Its face lies 4 m behind the pivot, which looks along +z.
  auto& wall = engine::Object::Create("Wall");
  // The box is 1 deep and centred at -4.5, so its near face is at -4.5 + 0.5 = -4.
  wall.transform().SetPosition({0, 0, -4.5f});
  wall.Add<engine::BoxCollider>().SetSize({10, 10, 1});
  auto& status = engine::Object::Create("Vitals").Add<PlayerStatus>();
  status.dead = true;
  camera->state = MoveCamera::CameraState::Spectate;
  Step(5);
  ASSERT_TRUE(camera->target);
  // With the face 4 m away the camera stops at 3.2 m, 0.8 m in front of it, instead of at the full
  // orbit distance inside or behind the wall.
  EXPECT_NEAR(glm::distance(camera->transform().Position(), camera->target->transform().Position()), 3.2f, 0.05f);

  // To the free camera and back, then a revival and a second death: still the one pivot.
  auto& keys = engine::Input::Get();
  // The forward key is enough to leave the orbit, and the left click below brings it back.
  keys.InjectKey(InputManager::forward, true);
  Step();
  EXPECT_EQ(camera->state, MoveCamera::CameraState::Freecam);
  EXPECT_EQ(camera->GetObject().Parent(), nullptr) << "the free camera flies on its own";
  keys.InjectKey(InputManager::forward, false);
  keys.InjectKey(InputManager::leftClick, true);
  Step(2);
  keys.InjectKey(InputManager::leftClick, false);
  Step();
  camera->PlayerRespawn({0, 5, 0});
  // The wall merely serves as an object for the death view to look at.
  camera->PlayerDied(wall);
  Advance(MoveCamera::kSpectateDelay + 0.1f);
  EXPECT_EQ(camera->state, MoveCamera::CameraState::Spectate);
  EXPECT_EQ(OrbitPivots(runtime()), 1u);
}

// With nobody alive the click still changes the state, but there is no one to orbit, so the rig
// must stay unparented where it was flown.
TEST_F(MoveCameraTest, WithNobodyLeftAliveTheOrbitDoesNotTakeTheViewBack) {
  auto& three = AddPlayer(3, false, {30, 0, 0});
  camera->state = MoveCamera::CameraState::Spectate;
  Step(2);
  ASSERT_EQ(camera->spectatingId, 3);
  auto& keys = engine::Input::Get();
  keys.InjectKey(InputManager::forward, true);
  Step();
  // Released before the camera is placed below; a held key would carry it away from (1, 2, 3) and
  // spoil the last check.
  keys.InjectKey(InputManager::forward, false);
  ASSERT_EQ(camera->state, MoveCamera::CameraState::Freecam);

  // The player watched before the free camera dies while the camera flies.
  three.Get<PlayerManager>()->dead = true;
  camera->transform().SetPosition({1, 2, 3});
  keys.InjectKey(InputManager::leftClick, true);
  Step();
  keys.InjectKey(InputManager::leftClick, false);
  // Several frames, because an orbit that takes the view back would do so on a later update and
  // not with the click itself.
  Step(3);
  EXPECT_EQ(camera->state, MoveCamera::CameraState::Spectate);
  EXPECT_EQ(camera->GetObject().Parent(), nullptr) << "no pivot for a dead player";
  EXPECT_NEAR(glm::distance(camera->transform().Position(), glm::vec3(1, 2, 3)), 0, 1e-4f);
}

// Sprinting is four times the plain speed: 60 units in a second here, against 15 for a full push
// of the stick in the next test.
TEST_F(MoveCameraTest, TheFreeCameraFliesSixtyASecondSprinting) {
  camera->state = MoveCamera::CameraState::Freecam;
  camera->transform().SetPosition({0, 10, 0});
  auto& keys = engine::Input::Get();
  keys.InjectKey(InputManager::forward, true);
  keys.InjectKey(InputManager::sprint, true);
  Step();
  // Measured from after the first frame with the keys down, so the distance covers flying time
  // alone.
  glm::vec3 start = camera->transform().Position();
  Advance(1);
  EXPECT_NEAR(glm::distance(camera->transform().Position(), start), 60, 1.5f);
  keys.InjectKey(InputManager::forward, false);
  keys.InjectKey(InputManager::sprint, false);
  // The right button ends the free flight too, even with an empty player table.
  keys.InjectKey(InputManager::rightClick, true);
  Step();
  EXPECT_EQ(camera->state, MoveCamera::CameraState::Spectate);
}

TEST_F(MoveCameraTest, AFingerOnTheStickFliesTheFreeCamera) {
  AddPlayer(3, false, {30, 0, 0});
  camera->state = MoveCamera::CameraState::Spectate;
  Step(2);
  auto& stick = engine::Object::Create("Stick").Add<InputJoyStick>();
  // The control's fields are set directly, as a finger held at the top would leave them. That
  // alone must start the free flight, with no key pressed.
  stick.mIsDown = true;
  stick.mStickY = 1;
  Step();
  ASSERT_EQ(camera->state, MoveCamera::CameraState::Freecam);
  glm::vec3 start = camera->transform().Position();
  Advance(1);
  EXPECT_NEAR(glm::distance(camera->transform().Position(), start), 15, 0.5f) << "a full push flies as the key";
  stick.PointerUp();
  glm::vec3 still = camera->transform().Position();
  Step(5);
  // Compared exactly, with no tolerance: once the finger lifts the camera stops dead and does not
  // glide on.
  EXPECT_EQ(camera->transform().Position(), still);
}

}  // namespace
}  // namespace borl
