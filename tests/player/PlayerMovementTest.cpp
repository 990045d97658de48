// The local player's body: speed caps, parking, jumping and swimming, on the real physics.
#include <gtest/gtest.h>

#include "core/match/GameManager.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerFixture.h"

namespace borl {
namespace {

class PlayerMovementTest : public test::PlayerFixture {};

TEST_F(PlayerMovementTest, WalkingAndSprintingKeepToTheirCaps) {
  Spawn();
  Hold({0, 1}, 2);
  EXPECT_NEAR(FlatSpeed(), movement->maxWalkSpeed, 0.8f);
  Hold({0, 1}, 2, true);
  EXPECT_NEAR(FlatSpeed(), movement->maxRunSpeed, 0.8f);
  // Out of stamina, sprinting walks.
  status->stamina = 0;
  Hold({0, 1}, 1.5f, true);
  EXPECT_NEAR(FlatSpeed(), movement->maxWalkSpeed, 0.8f);
  // Released, the body brakes to a stop, without friction of its own.
  Hold({0, 0}, 1.5f);
  EXPECT_LT(FlatSpeed(), 0.3f);
}

TEST_F(PlayerMovementTest, StandingStillParksOnlyWithTheStaminaForAJump) {
  Spawn();
  Hold({0, 0}, 0.5f);
  EXPECT_TRUE(movement->GetRb()->IsKinematic());
  Hold({1, 0}, 0.1f);
  EXPECT_FALSE(movement->GetRb()->IsKinematic()) << "input releases the body";
  Hold({0, 0}, 1);
  for (int i = 0; i < 20; ++i) {
    status->stamina = status->jumpDrain - 0.1f;  // held below, against the regeneration of standing
    Hold({0, 0}, 0.02f);
    EXPECT_FALSE(movement->GetRb()->IsKinematic());
  }
}

TEST_F(PlayerMovementTest, AKnockBackReleasesAParkedBody) {
  Spawn();
  Hold({0, 0}, 0.5f);
  ASSERT_TRUE(movement->GetRb()->IsKinematic());
  movement->PushPlayer();
  EXPECT_FALSE(movement->GetRb()->IsKinematic());
  movement->GetRb()->AddForce({20, 0, 0}, engine::ForceMode::Impulse);
  Hold({0, 0}, 0.1f);
  EXPECT_GT(movement->transform().Position().x, 0.3f) << "the push moves it";
}

TEST_F(PlayerMovementTest, StandingOnGroundThatMovesNeverParks) {
  // A deck of its own, carried up by its body, under a player who stands still on it.
  auto& deck = engine::Object::Create("Deck");
  deck.SetLayer(kGroundLayer);
  deck.transform().SetPosition({0, 0.5f, 0});
  deck.Add<engine::BoxCollider>().SetSize({10, 1, 10});
  auto& lift = deck.Add<engine::Rigidbody>();
  lift.SetKinematic(true);
  Spawn({0, 3.05f, 0});
  for (int i = 0; i < 50; ++i) {
    lift.MovePosition(deck.transform().Position() + glm::vec3(0, 0.02f, 0));
    Hold({0, 0}, 0.02f);
    EXPECT_FALSE(movement->GetRb()->IsKinematic());
  }
  EXPECT_GT(movement->transform().Position().y, 3.05f + 0.7f) << "the deck carries the player up";
}

TEST_F(PlayerMovementTest, ReleasedOnAWalkableSlopeTheBodyStandsStill) {
  // Hills rising along +z, in first and in third person: after walking up one and letting go, the body must
  // neither slide down nor creep, though its capsule has no friction of its own. On the steeper hill gravity
  // outpulls the brake of the counter-movement, so only the ramp hold stops it.
  struct Case {
    float slope;
    bool thirdPerson;
  };
  const Case cases[] = {{30, false}, {30, true}, {45, false}, {45, true}};
  float x = -90;
  for (const Case& c : cases) {
    x += 45;
    GameManager::IsTPSMode = c.thirdPerson;
    auto& hill = engine::Object::Create("Hill");
    hill.SetLayer(kGroundLayer);
    hill.transform().SetPosition({x, 8, 20});
    hill.transform().SetRotation(engine::Euler(-c.slope, 0, 0));
    hill.Add<engine::BoxCollider>().SetSize({20, 1, 30});
    glm::vec3 top = hill.transform().Position() + hill.transform().Up() * 0.5f;
    Spawn(top + glm::vec3(0, 2.5f, 0));
    Hold({0, 1}, 1);
    ASSERT_GT(movement->transform().Position().z, top.z + 1) << "it walks up the hill";
    Hold({0, 0}, 1);
    glm::vec3 rest = movement->transform().Position();
    Hold({0, 0}, 2);
    EXPECT_LT(glm::distance(movement->transform().Position(), rest), 0.05f)
        << c.slope << " degrees, third person: " << c.thirdPerson;
    EXPECT_TRUE(movement->GetRb()->IsKinematic()) << c.slope << " degrees, third person: " << c.thirdPerson;
    GameManager::IsTPSMode = false;
  }
}

TEST_F(PlayerMovementTest, TooTiredToParkOnASlopeTheRampHoldKeepsTheBodyStill) {
  // Below the stamina of a jump the body is never parked; on a hill only the ramp hold stops it sliding, and it
  // must hold from the first step of the match, before any jump.
  auto& hill = engine::Object::Create("Hill");
  hill.SetLayer(kGroundLayer);
  hill.transform().SetRotation(engine::Euler(-30, 0, 0));
  hill.transform().SetPosition({0, 8, 20});
  hill.Add<engine::BoxCollider>().SetSize({20, 1, 30});
  Spawn(hill.transform().Position() + hill.transform().Up() * 0.5f + glm::vec3(0, 2.5f, 0));
  glm::vec3 rest{0};
  for (int i = 0; i < 150; ++i) {
    status->stamina = status->jumpDrain - 0.1f;  // held below, against the regeneration of standing
    Hold({0, 0}, 0.02f);
    if (i == 50) rest = movement->transform().Position();
  }
  EXPECT_FALSE(movement->GetRb()->IsKinematic());
  EXPECT_LT(glm::distance(movement->transform().Position(), rest), 0.05f);
}

TEST_F(PlayerMovementTest, JumpsNeedTheGroundOrAnAirJumpAndTheStamina) {
  Spawn();
  float standing = movement->transform().Position().y;
  status->stamina = status->jumpDrain - 0.1f;
  movement->Jump();
  Hold({0, 0}, 0.3f);
  EXPECT_NEAR(movement->transform().Position().y, standing, 0.05f) << "too tired to jump";

  status->stamina = 100;
  movement->Jump();
  Hold({0, 0}, 0.3f);
  EXPECT_GT(movement->transform().Position().y, standing + 1) << "a jump from a press of one frame";
  EXPECT_EQ(status->stamina, 100) << "a first-person jump is free";
  // In the air with no air jumps (none without powerups), once the ground ray and contacts have lapsed.
  movement->grounded = false;
  movement->readyToJump = true;
  float vy = movement->GetVelocity().y;
  movement->Jump();
  Step(1, 0.02f);
  EXPECT_LT(movement->GetVelocity().y, vy + 1) << "no air jump";
}

TEST_F(PlayerMovementTest, AJumpWhileFallingStartsFromNoVerticalSpeed) {
  Spawn();
  movement->GetRb()->SetVelocity({0, -20, 0});
  movement->grounded = true;
  movement->readyToJump = true;
  movement->Jump();
  EXPECT_EQ(movement->GetVelocity().y, 0);
}

TEST_F(PlayerMovementTest, VelocityRelativeToTheLook) {
  Spawn();
  struct Case {
    float yaw;
    glm::vec3 velocity;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {0, {3, 0, 4}, {3, 4}},
      {90, {0, 0, 5}, {-5, 0}},
      {180, {0, 0, 5}, {0, -5}},
      {-90, {2, 7, 0}, {0, -2}},
  };
  for (const Case& c : cases) {
    orientation->transform().SetRotation(engine::Euler(0, c.yaw, 0));
    movement->GetRb()->SetKinematic(false);
    movement->GetRb()->SetVelocity(c.velocity);
    glm::vec2 mag = movement->FindVelRelativeToLook();
    EXPECT_NEAR(mag.x, c.expected.x, 1e-3f) << c.yaw;
    EXPECT_NEAR(mag.y, c.expected.y, 1e-3f) << c.yaw;
  }
}

TEST_F(PlayerMovementTest, ASwimmerIsFreeAndFallsWhateverItWasDoing) {
  Spawn();
  Hold({0, 0}, 0.5f);
  ASSERT_TRUE(movement->GetRb()->IsKinematic());
  // The sea rises over a parked body on a ramp hold: it must float, not stay frozen and drown.
  movement->GetRb()->SetUseGravity(false);
  sea->transform().SetPosition({0, 10, 0});
  Hold({0, 0}, 0.04f);
  EXPECT_TRUE(movement->IsUnderWater());
  EXPECT_FALSE(movement->GetRb()->IsKinematic());
  EXPECT_TRUE(movement->GetRb()->UseGravity());
  EXPECT_GT(movement->GetRb()->Drag(), 0);
}

TEST_F(PlayerMovementTest, OutOfBreathTheSwimmerIsSlowerAndJumpRises) {
  sea->transform().SetPosition({0, 100, 0});
  Spawn({0, 40, 0});
  auto swim = [&](float stamina) {
    movement->GetRb()->SetPosition({0, 40, 0});
    movement->GetRb()->SetVelocity({0, 0, 0});
    Step(1, 0.02f);
    float start = movement->transform().Position().z;
    for (int i = 0; i < 50; ++i) {
      status->stamina = stamina;
      movement->SetInput({0, 1}, false, false, false);
      movement->Movement(0, 1);
      Step(1, 0.02f);
    }
    return movement->transform().Position().z - start;
  };
  float rested = swim(100);
  float tired = swim(0);
  EXPECT_GT(rested, 1);
  EXPECT_NEAR(tired, rested / 2, rested * 0.1f);
  movement->GetRb()->SetVelocity({0, 0, 0});
  float depth = movement->transform().Position().y;
  Hold({0, 0}, 1, false, true);
  EXPECT_GT(movement->transform().Position().y, depth + 1) << "holding jump rises";
}

}  // namespace
}  // namespace borl
