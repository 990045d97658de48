// A leaping boss that comes down on the player who stands still throws it out from under itself, as a blow would
// knock it back: the player lands clear of the body, where the boss's blows reach it, and is never left parked
// inside the boss. One that comes down beside the player leaves it standing.
#include <gtest/gtest.h>

#include "combat/bosses/JumpAttack.h"
#include "core/match/GameManager.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerFixture.h"

namespace borl {
namespace {

// The chief's body: a capsule of this radius and height standing on its origin.
constexpr float kBodyRadius = 1.2f;
constexpr float kBodyHeight = 5.2f;
// The footprint's reach: the body's radius and the player's.
constexpr float kReach = kBodyRadius + 0.6f;

class JumpLanding : public test::PlayerFixture {
 protected:
  void TearDown() override {
    GameManager::players.clear();
    PlayerFixture::TearDown();
  }

  /// A leaping body standing at `at` on the ground, facing `facing`.
  JumpAttack& Boss(glm::vec3 at, glm::vec3 facing) {
    auto& root = engine::Object::Instantiate(
        [](engine::Object& o) {
          o.SetName("Chief");
          auto& capsule = o.Add<engine::CapsuleCollider>();
          capsule.SetRadius(kBodyRadius);
          capsule.SetHeight(kBodyHeight);
          capsule.SetCenter({0, kBodyHeight / 2, 0});
          o.Add<JumpAttack>();
        },
        at, engine::LookRotation(facing));
    return *root.Get<JumpAttack>();
  }

  glm::vec2 FlatFrom(glm::vec3 at) const {
    glm::vec3 me = movement->transform().Position();
    return {me.x - at.x, me.z - at.z};
  }
};

TEST_F(JumpLanding, APlayerUnderTheBodyIsThrownOutAwayFromItsMiddle) {
  struct Case {
    glm::vec3 boss;    // where the body comes down; the player stands at the origin
    glm::vec3 facing;  // the way the body faces
    glm::vec2 thrown;  // the way the player goes out, (x, z); zero: it stays where it stood
  };
  const Case cases[] = {
      {{-0.5f, 0, 0}, {1, 0, 0}, {1, 0}},  // just short of the player: out the far side
      {{0.3f, 0, 0.4f}, {0, 0, -1}, {-0.6f, -0.8f}},
      {{0, 0, 0}, {0, 0, 1}, {0, 1}},               // right on it: out the way the boss faces
      {{kReach + 0.4f, 0, 0}, {-1, 0, 0}, {0, 0}},  // beside it: nothing
  };
  for (const Case& c : cases) {
    Spawn();
    GameManager::players[0] = movement->GetObject();
    Hold({0, 0}, 0.5f);
    ASSERT_TRUE(movement->GetRb()->IsKinematic()) << "the player stands parked";
    glm::vec3 stood = movement->transform().Position();
    JumpAttack& jump = Boss(c.boss, c.facing);
    Step(1, 0.02f);
    jump.Land();
    Hold({0, 0}, 1.5f);
    glm::vec2 out = FlatFrom(c.boss);
    if (c.thrown == glm::vec2(0)) {
      EXPECT_LT(glm::distance(movement->transform().Position(), stood), 0.05f) << "a landing beside it";
    } else {
      EXPECT_GT(glm::length(out), kReach)
          << "the player is clear of the body landing at " << c.boss.x << ", " << c.boss.z;
      EXPECT_GT(glm::dot(glm::normalize(out), c.thrown), 0.9f)
          << "thrown the wrong way from " << c.boss.x << ", " << c.boss.z;
      EXPECT_NEAR(movement->transform().Position().y, stood.y, 0.2f) << "back on the ground";
    }
    movement->GetObject().Destroy();
    jump.GetObject().Destroy();
    rig->Destroy();
    GameManager::players.clear();
    Step(1, 0.02f);
  }
}

}  // namespace
}  // namespace borl
