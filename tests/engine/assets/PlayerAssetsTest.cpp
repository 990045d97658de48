// The player's body and first-person arms: what the player's code drives of them exists, answers, and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::assets::AssetLibrary;

class PlayerAssets : public EngineTest {
 protected:
  /// A model built under a fresh root with its state machine on it, run for a frame.
  engine::Animator& Rig(const std::string& name) {
    engine::Object& root = engine::Object::Create(name);
    AssetLibrary::Get().GetModel(name)->Build(root);
    auto& animator = root.Add<engine::Animator>();
    animator.controller = AssetLibrary::Get().GetController(name);
    Step(1);
    return animator;
  }
  static bool HasBone(const engine::assets::Model& model, const std::string& name) {
    for (const auto& bone : model.Bones()) {
      if (bone.name == name) return true;
    }
    return false;
  }
};

TEST_F(PlayerAssets, BodyIsPlayerSizedAndCarriesTheBonesThatItemsAndArmourHangOn) {
  constexpr float kHeight = 3.8f;
  constexpr float kOriginAboveFeet = 2.0f;
  auto body = AssetLibrary::Get().GetModel("player");
  EXPECT_NEAR(body->MergedMesh()->boundsMin.y, -kOriginAboveFeet, 0.05f);
  EXPECT_NEAR(body->MergedMesh()->boundsMax.y - body->MergedMesh()->boundsMin.y, kHeight, 0.15f);
  for (const char* bone : {"Hand.R", "Hand.L", "Head", "Hat", "Chest", "Hips", "Foot.L", "Foot.R"}) {
    EXPECT_TRUE(HasBone(*body, bone)) << bone;
  }
  EXPECT_TRUE(HasBone(*AssetLibrary::Get().GetModel("arms"), "Hand.R"));
}

TEST_F(PlayerAssets, ArmsLieInFrontOfTheEyeBeyondTheCamerasNearPlane) {
  constexpr float kNearClip = 0.3f;
  auto arms = AssetLibrary::Get().GetModel("arms");
  EXPECT_GT(arms->MergedMesh()->boundsMax.z, 0.8f);
  // Only the sleeves reach back towards the eye, and below it, where the view does not see them.
  engine::Object& root = engine::Object::Create("Arms");
  arms->Build(root);
  for (const char* hand : {"Arm.R/Hand.R", "Arm.L/Hand.L"}) {
    engine::Object* bone = root.Find(hand);
    ASSERT_NE(bone, nullptr) << hand;
    engine::Vec3 at = bone->transform().Position();
    EXPECT_GT(at.z, kNearClip * 2) << hand;
    EXPECT_LT(at.y, 0) << hand;  // below the eye line
  }
}

TEST_F(PlayerAssets, BodyLocomotionFollowsSpeedGroundAndWater) {
  auto& animator = Rig("player");
  EXPECT_EQ(animator.CurrentStateName(0), "Idle");
  struct Case {
    const char* what;
    float speed;
    bool grounded;
    float fallSpeed;
    bool swimming;
    const char* state;
  };
  // In order: each case starts from where the one before it left the body.
  const Case cases[] = {
      {"walking", 0.5f, true, 0, false, "Walk"},       {"running", 1.0f, true, 0, false, "Run"},
      {"slowing", 0.5f, true, 0, false, "Walk"},       {"stopping", 0, true, 0, false, "Idle"},
      {"off a ledge", 0.5f, false, -6, false, "Fall"}, {"landing", 0.5f, true, 0, false, "Walk"},
      {"thrown up", 0, false, 6, false, "Jump"},       {"coming down", 0, false, -3, false, "Fall"},
      {"in water", 0.5f, false, 0, true, "Swim"},      {"out of it", 0, true, 0, false, "Idle"},
  };
  for (const auto& c : cases) {
    animator.SetFloat("Speed", c.speed);
    animator.SetBool("Grounded", c.grounded);
    animator.SetFloat("FallSpeed", c.fallSpeed);
    animator.SetBool("Swimming", c.swimming);
    Advance(1.2f);
    EXPECT_EQ(animator.CurrentStateName(0), c.state) << c.what;
  }

  // A jump rises, falls once the body comes down, and lands when it touches the ground.
  animator.SetTrigger("Jump");
  animator.SetBool("Grounded", false);
  animator.SetFloat("FallSpeed", 8);
  Step(2);
  EXPECT_EQ(animator.CurrentStateName(0), "Jump");
  animator.SetFloat("FallSpeed", -4);
  Advance(0.5f);
  EXPECT_EQ(animator.CurrentStateName(0), "Fall");
  animator.SetBool("Grounded", true);
  animator.SetFloat("FallSpeed", 0);
  Step(2);
  EXPECT_EQ(animator.CurrentStateName(0), "Land");
  Advance(0.6f);
  EXPECT_EQ(animator.CurrentStateName(0), "Idle");
}

TEST_F(PlayerAssets, BodyFeetStayPlantedWhileWalkingAndRunning) {
  // The machine plays Walk at Speed 0.5 and Run at Speed 1 at their own rate: then the body moves at these speeds,
  // and a foot on the ground must slide back under it just as fast.
  constexpr float kOriginAboveFeet = 2.0f;
  constexpr float kAnkleOverSole = 0.2f;
  constexpr float kOnGround = 0.01f;  // how far above its lowest a foot still counts as standing
  const std::pair<const char*, float> gaits[] = {{"player/Walk", 6.5f}, {"player/Run", 13.0f}};
  for (const auto& [name, speed] : gaits) {
    engine::Object& root = engine::Object::Create("Body");
    AssetLibrary::Get().GetModel("player")->Build(root);
    auto& animator = root.Add<engine::Animator>();
    auto clip = AssetLibrary::Get().GetClip(name);
    auto single = std::make_shared<engine::AnimatorController>();
    single->AddLayer("Pose");
    single->AddState(0, "Gait", clip);
    animator.controller = single;
    engine::Object* feet[] = {root.Find("Hips/Thigh.L/Shin.L/Foot.L"), root.Find("Hips/Thigh.R/Shin.R/Foot.R")};
    ASSERT_TRUE(feet[0] && feet[1]);

    constexpr int kSamples = 72;
    const float dt = clip->length / kSamples;
    std::vector<engine::Vec3> track[2];
    animator.Evaluate(0);
    for (int i = 0; i <= kSamples; ++i) {
      for (int f = 0; f < 2; ++f) track[f].push_back(feet[f]->transform().Position());
      animator.Evaluate(dt);
    }
    float ground = 1e9f;
    for (const auto& t : track) {
      for (const auto& at : t) ground = std::min(ground, at.y);
    }
    EXPECT_NEAR(ground - kAnkleOverSole, -kOriginAboveFeet, 0.06f) << name;
    int planted = 0;
    for (const auto& t : track) {
      for (int i = 0; i < kSamples; ++i) {
        if (t[i].y > ground + kOnGround || t[i + 1].y > ground + kOnGround) continue;
        ++planted;
        float slide = (t[i + 1].z - t[i].z) / dt;
        EXPECT_NEAR(slide, -speed, speed * 0.25f) << name << " at " << dt * static_cast<float>(i) << " s";
      }
    }
    EXPECT_GE(planted, kSamples / 4) << name << ": the feet hardly touch the ground";
  }
}

TEST_F(PlayerAssets, BodyActionsRunOnTheUpperBodyWhileTheLegsKeepWalking) {
  auto& animator = Rig("player");
  animator.SetFloat("Speed", 0.5f);
  Advance(0.5f);
  const int action = animator.LayerIndex("Action");
  ASSERT_GE(action, 0);
  for (const char* trigger : {"Attack", "Eat", "Shoot"}) {
    animator.SetTrigger(trigger);
    Step(2);
    EXPECT_EQ(animator.CurrentStateName(action), trigger);
    EXPECT_EQ(animator.CurrentStateName(0), "Walk") << trigger;
    Advance(animator.ClipLength(trigger) + 0.3f);
    EXPECT_EQ(animator.CurrentStateName(action), "Idle") << trigger << " does not end";
  }
  // A bow is drawn, held as long as the player holds it, and loosed.
  animator.SetTrigger("Charge");
  Advance(animator.ClipLength("Charge") + 1.5f);
  EXPECT_EQ(animator.CurrentStateName(action), "ChargeHold");
  animator.SetTrigger("Shoot");
  Step(2);
  EXPECT_EQ(animator.CurrentStateName(action), "Shoot");

  // A hit jolts the body on top of whatever it does; death lays it down for good.
  const int hit = animator.LayerIndex("Hit");
  animator.SetTrigger("Flinch");
  Step(2);
  EXPECT_EQ(animator.CurrentStateName(hit), "Flinch");
  EXPECT_EQ(animator.CurrentStateName(0), "Walk");
  animator.SetTrigger("Death");
  Advance(3);
  EXPECT_EQ(animator.CurrentStateName(0), "Death");
}

TEST_F(PlayerAssets, BodyAttackWindsUpOverTheHeadBeforeItStrikes) {
  // Long enough to read from the other side of a fight.
  constexpr float kWindUp = 0.35f;
  engine::Object& root = engine::Object::Create("Body");
  AssetLibrary::Get().GetModel("player")->Build(root);
  auto& animator = root.Add<engine::Animator>();
  auto clip = AssetLibrary::Get().GetClip("player/Attack");
  auto single = std::make_shared<engine::AnimatorController>();
  single->AddLayer("Pose");
  single->AddState(0, "Attack", clip);
  animator.controller = single;
  engine::Object* hand = root.Find("Hips/Spine/Chest/Arm.R/Forearm.R/Hand.R");
  engine::Object* hat = root.Find("Hips/Spine/Chest/Head/Hat");
  engine::Object* chest = root.Find("Hips/Spine/Chest");
  ASSERT_TRUE(hand && hat && chest);

  // Sampled across the clip: how long the hand stays raised over the head, and where it comes down to.
  constexpr int kSamples = 40;
  const float dt = clip->length / kSamples;
  float firstOver = -1, lastOver = -1, lowestAfter = 1e9f;
  animator.Evaluate(0);
  for (int i = 1; i <= kSamples; ++i) {
    animator.Evaluate(dt);
    float time = dt * static_cast<float>(i);
    float y = hand->transform().Position().y;
    if (y > hat->transform().Position().y) {
      if (firstOver < 0) firstOver = time;
      lastOver = time;
    } else if (lastOver >= 0) {
      lowestAfter = std::min(lowestAfter, y - chest->transform().Position().y);
    }
  }
  ASSERT_GE(firstOver, 0) << "the hand never rises over the head";
  EXPECT_GE(lastOver, kWindUp);
  EXPECT_LT(lowestAfter, 0) << "the blow does not come down in front";
  EXPECT_FALSE(clip->loop);
}

TEST_F(PlayerAssets, ArmsAnswerEveryTriggerAndComeBackToIdle) {
  auto& animator = Rig("arms");
  for (const char* clip : {"Attack_d2", "Eat_d1", "Charge_d1"}) {
    EXPECT_NO_THROW(animator.ClipLength(clip)) << clip;
  }
  const std::pair<const char*, const char*> once[] = {
      {"Equip", "Equip"},       {"Eat", "Eat_d1"},        {"Shoot", "Shoot"},
      {"Attack1", "Attack_d1"}, {"Attack2", "Attack_d2"}, {"Attack3", "Attack_d3"},
  };
  for (const auto& [trigger, clip] : once) {
    animator.SetTrigger(trigger);
    Step(2);
    EXPECT_EQ(animator.CurrentStateName(0), trigger);
    EXPECT_EQ(animator.CurrentClipName(0), clip);
    Advance(animator.ClipLength(clip) + 0.3f);
    EXPECT_EQ(animator.CurrentStateName(0), "Idle") << trigger << " does not end";
  }
  animator.SetFloat("AttackSpeed", 1.5f);
  animator.SetTrigger("Charge");
  Advance(animator.ClipLength("Charge_d1") / 1.5f + 1.5f);
  EXPECT_EQ(animator.CurrentStateName(0), "ChargeHold");
  animator.SetTrigger("Shoot");
  Step(2);
  EXPECT_EQ(animator.CurrentStateName(0), "Shoot");
}

}  // namespace
