// The real game on the island, played as a player would: by keys and mouse, then by fingers, in first and in
// third person, walk, look, sprint until the stamina ends, jump, swim, dive and start to drown, pause and
// resume. The player is moved to a clear stretch of ground and over the sea between the steps; everything it
// does there comes from the injected keys, mouse motion and fingers.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "content/screens/hud/Hud.h"
#include "content/screens/hud/TouchLayer.h"
#include "content/world/WorldLayers.h"
#include "core/match/DayCycle.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundDevice.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/scene/Time.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "ui/hud/DamageVignette.h"
#include "ui/hud/ExtraUI.h"
#include "world/terrain/World.h"
#include "world/zones/MobZone.h"
#include "world/zones/MobZoneManager.h"

namespace borl {
namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kIntoTheMatch = 15;

bool Playing() {
  return GameManager::state == GameManager::GameState::Playing && PlayerMovement::Instance;
}
// Look: one pixel of mouse or finger motion turns the view 0.1 degree at the default sensitivity.
constexpr float kDegreesPerPixel = 0.1f;
// The speed caps of the body, with room for the step in which the cap trims the velocity.
constexpr float kWalk = 6.5f;
constexpr float kRun = 13;
constexpr float kCapSlack = 1.5f;
// Sprinting downhill, the step's push and the slope's pull both come after the cap has trimmed the velocity.
constexpr float kDownhillSlack = 2.5f;
// A stretch of ground at least this long ahead, free of trees, rocks and rising ground.
constexpr float kClearStretch = 60;
// Ground within this height of the start all along the stretch counts as level.
constexpr float kLevelWithin = 6;
// Sea deep enough to swim and dive in, and how far under its surface the swimmer starts.
constexpr float kSwimmingDepth = 5;
constexpr float kUnderTheSurface = 0.5f;
constexpr float kDive = 1.5f;
// Times of the day cycle: late afternoon, and well into the night.
constexpr float kLateAfternoon = 0.47f;
constexpr float kNight = 0.55f;

enum class Controls { KeysAndMouse, Fingers };

struct Way {
  const char* name;
  Controls controls;
  bool thirdPerson;
};

PlayerMovement& Body() {
  return *PlayerMovement::Instance;
}

PlayerStatus& Vitals() {
  return *PlayerStatus::Instance;
}

float HorizontalSpeed() {
  glm::vec3 v = Body().GetVelocity();
  return glm::length(glm::vec2(v.x, v.z));
}

float WaterLevel() {
  return World::Instance->water->transform().Position().y;
}

float CameraYaw() {
  return Body().playerCam->transform().EulerAngles().y;
}

float CameraPitch() {
  float pitch = Body().playerCam->transform().EulerAngles().x;
  return pitch > 180 ? pitch - 360 : pitch;
}

uint32_t SolidMask() {
  return engine::Layers::Bit(WorldLayers::kGround) | engine::Layers::Bit(WorldLayers::kObject);
}

std::optional<float> GroundHeight(glm::vec2 at) {
  auto hit = engine::PhysicsWorld::Get().Raycast(glm::vec3(at.x, 400, at.y), glm::vec3(0, -1, 0), 800,
                                                 engine::Layers::Bit(WorldLayers::kGround));
  if (!hit) return std::nullopt;
  return hit->point.y;
}

// A yaw along which the body can run kClearStretch metres on dry, nearly level ground without meeting anything.
std::optional<float> ClearYaw(glm::vec3 from) {
  std::optional<float> best;
  float flattest = kLevelWithin;
  for (int k = 0; k < 24; ++k) {
    float yaw = static_cast<float>(k) * 15.0f;
    glm::vec3 dir = engine::Euler(0, yaw, 0) * glm::vec3(0, 0, 1);
    if (engine::PhysicsWorld::Get().SphereCast(from, 0.8f, dir, kClearStretch, SolidMask())) continue;
    // The flattest clear way: a slope would carry a sprinter faster than the legs do.
    float rise = 0;
    for (float d = 0; d <= kClearStretch && rise < flattest; d += 5) {
      glm::vec3 p = from + dir * d;
      auto h = GroundHeight(glm::vec2(p.x, p.z));
      rise = h && *h > WaterLevel() + 1 ? std::max(rise, std::abs(*h - (from.y - 2))) : kLevelWithin;
    }
    if (rise < flattest) {
      flattest = rise;
      best = yaw;
    }
  }
  return best;
}

// Dry open ground: the spawn's neighbourhood first, then further out.
std::optional<std::pair<glm::vec3, float>> OpenGround() {
  glm::vec3 spawn = Body().transform().Position();
  for (float r = 0; r < 600; r += 40) {
    for (int a = 0; a < 8; ++a) {
      glm::vec3 dir = engine::Euler(0, static_cast<float>(a) * 45.0f, 0) * glm::vec3(0, 0, 1);
      glm::vec3 at = spawn + dir * r;
      auto h = GroundHeight(glm::vec2(at.x, at.z));
      if (!h || *h < WaterLevel() + 2) continue;
      glm::vec3 body(at.x, *h + 2.2f, at.z);
      if (auto yaw = ClearYaw(body)) return std::make_pair(body, *yaw);
      if (r == 0) break;
    }
  }
  return std::nullopt;
}

// The deepest sea on a line out from the island's middle, and a place just under its surface.
std::optional<glm::vec3> DeepSea() {
  std::optional<glm::vec2> deepest;
  float floor = WaterLevel() - kSwimmingDepth;
  for (float x = 0; x < 2000; x += 20) {
    auto h = GroundHeight(glm::vec2(x, 0));
    if (h && *h < floor) {
      floor = *h;
      deepest = glm::vec2(x, 0);
    }
  }
  if (!deepest) return std::nullopt;
  return glm::vec3(deepest->x, WaterLevel() - kUnderTheSurface, deepest->y);
}

void Teleport(glm::vec3 at) {
  auto& rb = *Body().GetRb();
  rb.SetKinematic(false);
  rb.SetPosition(at);
  rb.SetVelocity(glm::vec3(0));
  Body().transform().SetPosition(at);
}

Vec2 ScreenCentre(const char* name) {
  engine::Object* control = engine::ui::Driver::FindByName(name);
  if (control == nullptr) throw std::runtime_error(std::string("no control named ") + name);
  return engine::ui::RectTransform::Of(*control).ScreenCenter();
}

// One way of playing: what "hold forward", "look by" and "press" mean for keys or for fingers.
class Player {
 public:
  Player(Playthrough& play, Controls controls) : play_(play), controls_(controls) {}

  void Forward(bool held) {
    if (controls_ == Controls::KeysAndMouse) {
      Input().InjectKey(KeyCode::W, held);
    } else if (held) {
      stickAt_ = ScreenCentre("JoyStick");
      Input().InjectFinger(kStickFinger, TouchPhase::Began, stickAt_);
      Input().InjectFinger(kStickFinger, TouchPhase::Moved, stickAt_ + Vec2(0, 140));
    } else {
      Input().InjectFinger(kStickFinger, TouchPhase::Ended, stickAt_ + Vec2(0, 140));
    }
  }

  void Sprint(bool held) {
    if (controls_ == Controls::KeysAndMouse) {
      Input().InjectKey(KeyCode::LeftShift, held);
    } else {
      Input().InjectFinger(kSprintFinger, held ? TouchPhase::Began : TouchPhase::Ended,
                           ScreenCentre(content::kSprintButton));
    }
  }

  void Jump() {
    if (controls_ == Controls::KeysAndMouse) {
      Input().InjectKeyTap(KeyCode::Space);
    } else {
      // A tap that begins and ends between two frames.
      Vec2 at = ScreenCentre(content::kJumpButton);
      Input().InjectFinger(kTapFinger, TouchPhase::Began, at);
      Input().InjectFinger(kTapFinger, TouchPhase::Ended, at);
    }
    play_.Play(Playthrough::kFrame);
  }

  /// Turns the view by `pixels` of motion, a few pixels a frame.
  void Look(Vec2 pixels) {
    constexpr int kSteps = 30;
    Vec2 step = pixels / static_cast<float>(kSteps);
    Vec2 finger = ScreenCentre("LookArea") + Vec2(150, 0);
    if (controls_ == Controls::Fingers) Input().InjectFinger(kLookFinger, TouchPhase::Began, finger);
    play_.Play(Playthrough::kFrame);
    for (int i = 0; i < kSteps; ++i) {
      if (controls_ == Controls::KeysAndMouse) {
        Input().InjectRelativeMotion(step);
      } else {
        finger += step;
        Input().InjectFinger(kLookFinger, TouchPhase::Moved, finger);
      }
      play_.Play(Playthrough::kFrame);
    }
    if (controls_ == Controls::Fingers) Input().InjectFinger(kLookFinger, TouchPhase::Ended, finger);
    play_.Play(Playthrough::kFrame);
  }

  void Pause() {
    if (controls_ == Controls::KeysAndMouse) {
      play_.Tap(KeyCode::Escape);
    } else {
      engine::ui::Driver::Tap(engine::ui::Driver::Find(content::kPauseButton), kTapFinger);
      play_.Play(0.1f);
    }
  }

  void Resume() {
    if (controls_ == Controls::KeysAndMouse) {
      play_.Tap(KeyCode::Escape);
    } else {
      engine::ui::Driver::Tap(engine::ui::Driver::Find(content::kResumeText), kTapFinger);
      play_.Play(0.1f);
    }
  }

 private:
  static constexpr int kStickFinger = 0;
  static constexpr int kSprintFinger = 1;
  static constexpr int kLookFinger = 2;
  static constexpr int kTapFinger = 3;
  static engine::Input& Input() { return engine::Input::Get(); }

  Playthrough& play_;
  Controls controls_;
  Vec2 stickAt_{0};
};

void TurnTowards(Player& player, float yaw) {
  float turn = engine::DeltaAngle(CameraYaw(), yaw);
  player.Look(Vec2(turn / kDegreesPerPixel, 0));
  EXPECT_NEAR(engine::DeltaAngle(CameraYaw(), yaw), 0, 2) << "the view turns by the motion";
}

void WalkSprintAndJump(Playthrough& play, Player& player, bool thirdPerson) {
  auto ground = OpenGround();
  ASSERT_TRUE(ground) << "no open ground on the island";
  Teleport(ground->first);
  play.Play(1);
  TurnTowards(player, ground->second);

  // Walk.
  glm::vec3 start = Body().transform().Position();
  player.Forward(true);
  play.Play(2);
  glm::vec3 walkedTo = Body().transform().Position();
  EXPECT_GT(glm::distance(glm::vec2(start.x, start.z), glm::vec2(walkedTo.x, walkedTo.z)), 8) << "the player walks";
  EXPECT_GT(HorizontalSpeed(), kWalk - 1);
  EXPECT_LT(HorizontalSpeed(), kWalk + kCapSlack);
  if (thirdPerson) {
    EXPECT_GT(Body().animator->GetFloat("Speed"), 0.3f) << "the body's walk plays";
  }

  // Sprint until the stamina ends, then walk on.
  player.Sprint(true);
  float fastest = 0;
  ASSERT_TRUE(play.PlayUntil(
      [&] {
        fastest = std::max(fastest, HorizontalSpeed());
        return Vitals().stamina <= 0;
      },
      12));
  EXPECT_GT(fastest, kRun - 1.5f);
  EXPECT_LT(fastest, kRun + kDownhillSlack);
  play.Play(1);
  EXPECT_LT(HorizontalSpeed(), kWalk + kCapSlack) << "out of stamina the player only walks";
  player.Sprint(false);
  player.Forward(false);
  play.Play(1.5f);
  EXPECT_LT(HorizontalSpeed(), 1) << "released, the body brakes to a stop";
  ASSERT_TRUE(play.PlayUntil([] { return Vitals().stamina >= 30; }, 5)) << "stamina comes back standing";

  // Jump.
  float ground0 = Body().transform().Position().y;
  float stamina = Vitals().stamina;
  player.Jump();
  float highest = ground0;
  play.PlayUntil(
      [&] {
        highest = std::max(highest, Body().transform().Position().y);
        return false;
      },
      0.6f);
  EXPECT_GT(highest - ground0, 1) << "a jump lifts the body";
  if (thirdPerson) {
    EXPECT_LT(Vitals().stamina, stamina - 5) << "a third-person jump costs stamina";
  } else {
    EXPECT_GE(Vitals().stamina, stamina) << "a first-person jump is free";
  }
  play.Play(1.5f);
  EXPECT_TRUE(Body().grounded) << "and it lands again";
  EXPECT_LT(std::abs(Body().GetVelocity().y), 0.5f);
  EXPECT_LT(Body().transform().Position().y, highest - 1);
}

void PauseAndResume(Playthrough& play, Player& player) {
  player.Pause();
  EXPECT_TRUE(play.Shows(content::kResumeText));
  EXPECT_TRUE(play.Shows(content::kLeaveText));
  EXPECT_EQ(engine::Time::Scale(), 0) << "a match of one player stops while paused";
  glm::vec3 at = Body().transform().Position();
  player.Forward(true);
  play.Play(1);
  EXPECT_LT(glm::distance(at, Body().transform().Position()), 0.01f) << "nothing moves while paused";
  player.Forward(false);
  player.Resume();
  EXPECT_FALSE(play.Shows(content::kResumeText));
  EXPECT_EQ(engine::Time::Scale(), 1);
}

void SwimDiveAndDrown(Playthrough& play, Player& player) {
  auto sea = DeepSea();
  ASSERT_TRUE(sea) << "no deep sea around the island";
  Teleport(*sea);
  play.Play(0.5f);
  ASSERT_TRUE(Body().IsUnderWater());
  float hpBefore = Vitals().hp;

  // Swim ahead, level.
  player.Look(Vec2(0, CameraPitch() / kDegreesPerPixel));
  glm::vec3 start = Body().transform().Position();
  player.Forward(true);
  play.Play(2);
  glm::vec3 now = Body().transform().Position();
  EXPECT_GT(glm::distance(glm::vec2(start.x, start.z), glm::vec2(now.x, now.z)), 4) << "the player swims";
  EXPECT_LT(now.y, WaterLevel()) << "level, the swimmer stays under the surface";
  EXPECT_LT(engine::SoundDevice::Get().lowPassHz, 1200) << "under water the world is heard muffled";

  // Dive: look down and swim on.
  player.Look(Vec2(0, -600));
  EXPECT_GT(CameraPitch(), 45) << "the view looks down";
  float depth = Body().transform().Position().y;
  play.Play(2);
  EXPECT_LT(Body().transform().Position().y, depth - kDive) << "looking down, the swimmer dives";

  // Out of breath, the player starts to drown.
  ASSERT_TRUE(play.PlayUntil([] { return Vitals().stamina <= 0; }, 12)) << "stamina runs out under water";
  float breathless = Vitals().hp;
  ASSERT_TRUE(play.PlayUntil([&] { return Vitals().hp < breathless; }, 1.5f)) << "drowning hurts every second";
  EXPECT_FLOAT_EQ(Vitals().hp, breathless - PlayerStatus::kDrownDamage);
  EXPECT_LT(Vitals().hp, hpBefore);
  play.Play(Playthrough::kFrame);
  EXPECT_GT(DamageVignette::Instance->vignette->color.a, 0.4f) << "each drowning second flashes the edge red";
  player.Forward(false);
}

// Late in the afternoon (skipping the day), the sun sets, the moon rises and the clock reads the evening.
void SeeNightFall(Playthrough& play) {
  ASSERT_TRUE(DayCycle::Instance);
  // The night's wave may find the player watching the sky; a death would stop the clock for the revive offer.
  PlayerStatus::Instance->invincible = true;
  DayCycle::SetTime(kLateAfternoon);
  play.Play(1);
  EXPECT_GT(DayCycle::Instance->sunLight->intensity, DayCycle::kLightOut) << "still day";
  ASSERT_TRUE(play.PlayUntil([] { return DayCycle::GetTime() > kNight; }, 60)) << "the clock runs into the night";
  ASSERT_TRUE(play.PlayUntil([] { return DayCycle::Instance->moonLight->intensity > DayCycle::kLightOut; }, 20))
      << "the moon rises";
  EXPECT_LT(DayCycle::Instance->sunLight->intensity, DayCycle::kLightOut) << "the sun has set";
  play.Play(1.1f);  // the clock's text is refreshed once a second
  std::string clock = ExtraUI::Instance->clockText->text;
  EXPECT_TRUE(play.Shows(clock));
  int hour = std::stoi(clock.substr(0, 2));
  EXPECT_TRUE(hour >= 18 || hour < 6) << "the HUD's clock reads the night: " << clock;
}

void Explore(const Way& way) {
  SCOPED_TRACE(way.name);
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  // The match's choice of view, which the configuration makes per mode when the match scene starts; the test
  // match of a scene opened on its own is a survival match, first person in the packaged configuration.
  GameManager::IsTPSMode = way.thirdPerson;
  ASSERT_TRUE(play.PlayUntil(Playing, kIntoTheMatch)) << [&] {
    std::string tail = "state " + std::to_string(static_cast<int>(GameManager::state)) + ", players " +
                       std::to_string(GameManager::players.size()) + ", body " +
                       std::to_string(static_cast<bool>(PlayerMovement::Instance)) + "\n";
    const auto& lines = play.LogLines();
    for (size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
    return tail;
  }();
  play.Play(GameManager::kCoverFadeOut + 0.5f);
  ASSERT_EQ(GameManager::IsTPSMode, way.thirdPerson);
  ASSERT_EQ(static_cast<bool>(Body().animator), way.thirdPerson) << "only the third-person body is seen";

  // A walk about the island, in peace and on a free way: fighting has play-throughs of its own, and a cow that
  // wanders into the sprint would stop it.
  test::MatchHands(play).SendHostileMobsAway();
  for (auto& [id, mob] : MobManager::Instance->mobs) {
    if (mob) mob->GetObject().Destroy();
  }
  for (auto& [id, zone] : MobZoneManager::Instance->zones) {
    if (auto* mobs = dynamic_cast<MobZone*>(zone.TryGet())) mobs->mobType = nullptr;
  }
  Player player(play, way.controls);
  if (way.controls == Controls::Fingers) {
    player.Jump();  // the first touch shows the touch controls
  }
  WalkSprintAndJump(play, player, way.thirdPerson);
  PauseAndResume(play, player);
  SwimDiveAndDrown(play, player);
  SeeNightFall(play);
}

TEST(Playthrough, Explore) {
  const Way ways[] = {
      {"keys and mouse, first person", Controls::KeysAndMouse, false},
      {"fingers, first person", Controls::Fingers, false},
      {"keys and mouse, third person", Controls::KeysAndMouse, true},
      {"fingers, third person", Controls::Fingers, true},
  };
  for (const Way& way : ways) Explore(way);
}

}  // namespace
}  // namespace borl
