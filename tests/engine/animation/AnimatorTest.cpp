/*
 * Runs small hand-built state machines through an animator on a chain of three objects and checks
 * what reaches the scene: local positions, active flags and event messages. The fixture's tests
 * fill a shared controller with parameters, layers, states and transitions, hand it to the
 * animator through Start, then step frames and read the result. Most clips hold one bone at a
 * distinct x, so its position tells which states are shown and with what weight. A transition is
 * tried at the time reached by the frame before, so a state change shows one step after its
 * threshold. The last test builds controllers without any scene.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Object;
using engine::Quat;
using engine::Vec3;
using Cond = AnimatorController::Test;

constexpr float kTick = 0.25f;  // exact in binary, so times add up without rounding

/// A clip that holds or moves one bone along x.
std::shared_ptr<AnimationClip> MoveX(std::string name, float length, bool loop, std::string path,
                                     std::vector<std::pair<float, float>> keys) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  // Linear, so that expected values are plain proportions of the way between two keys.
  clip->interpolation = AnimationClip::Interpolation::Linear;
  AnimationClip::BoneTrack track;
  track.path = std::move(path);
  // A key sets the whole local position, with y and z at 0, so a track on "Bone/Tip" also takes
  // away the tip's resting y of 1.
  for (auto [t, x] : keys) track.position.push_back({t, Vec3(x, 0, 0)});
  clip->bones.push_back(std::move(track));
  return clip;
}

// A single key at time 0 gives the same x at any time. With the default length of 1, one kTick is
// a quarter of the clip.
std::shared_ptr<AnimationClip> Hold(std::string name, float x, float length = 1, bool loop = true) {
  return MoveX(std::move(name), length, loop, "Bone", {{0, x}});
}

/// Records the animation events that reach its object.
struct Listener : engine::Component {
  // Name and number in order of arrival, so a skipped, doubled or reordered event shows up in one
  // comparison.
  std::vector<std::pair<std::string, int>> heard;
  void OnCreate() override {
    // The message name has to match the event name in the clip, for it is the only link between
    // the two.
    OnMessage("Step", &Listener::Step);
    OnMessage("Swing", &Listener::Swing);
  }
  void Step(int n) { heard.emplace_back("Step", n); }
  void Swing(int n) { heard.emplace_back("Swing", n); }
};

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    body = &Object::Create("Body");
    bone = &body->AddChild("Bone");
    tip = &bone->AddChild("Tip");
    // A rest position other than zero lets the layer tests tell "back at rest" from "set to zero".
    tip->transform().SetLocalPosition(Vec3(0, 1, 0));
    controller = std::make_shared<AnimatorController>();
  }
  // Call this once the controller is filled. Tests use the returned animator at once, so Play and
  // the parameter setters work before any frame has run.
  Animator& Start() {
    Animator& a = body->Add<Animator>();
    a.controller = controller;
    return a;
  }
  float BoneX() const { return bone->transform().LocalPosition().x; }

  Object* body = nullptr;
  Object* bone = nullptr;
  Object* tip = nullptr;
  std::shared_ptr<AnimatorController> controller;
};

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheEndOfTheClip) {
  controller->AddLayer("Base");
  // The first state added to a layer is the one it starts in, so Swing plays without being asked
  // for.
  controller->AddState(0, "Swing", Hold("Swing", 1, 1, false));
  controller->AddState(0, "Rest", Hold("Rest", 2));
  // No condition, no blend time, and an exit time of 1.0, given as a share of the clip: the end of
  // the clip alone sets it off.
  controller->AddTransition(0, "Swing", "Rest", {}, 0, 1.0f);
  Animator& a = Start();
  // The fourth frame tries the transition at 0.75 and only then moves on to 1.0, so Swing is still
  // current; the fifth tries it at 1.0 and switches.
  Step(4, kTick);
  EXPECT_EQ(a.CurrentStateName(0), "Swing");
  EXPECT_FLOAT_EQ(a.NormalizedTime(0), 1.0f);  // a clip that stops holds its end
  Step(1, kTick);
  EXPECT_EQ(a.CurrentStateName(0), "Rest");
  EXPECT_FLOAT_EQ(BoneX(), 2);
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopComesRoundEachPass) {
  controller->AddParameter("Stop", AnimatorController::ParameterType::Bool);
  controller->AddLayer("Base");
  controller->AddState(0, "Walk", Hold("Walk", 1));
  controller->AddState(0, "Idle", Hold("Idle", 0));
  // The condition and the exit point must both be met: Stop alone does not end the walk at 0.25.
  controller->AddTransition(0, "Walk", "Idle", {{"Stop", Cond::IsTrue}}, 0, 0.5f);
  Animator& a = Start();
  Step(1, kTick);
  a.SetBool("Stop", true);
  Step(1, kTick);  // tried at 0.25, before the exit point; now at 0.5
  EXPECT_EQ(a.CurrentStateName(0), "Walk");
  Step(1, kTick);
  EXPECT_EQ(a.CurrentStateName(0), "Idle");

  // A long step that wraps into the next pass still went past the exit point.
  a.SetBool("Stop", false);
  a.Play("Walk", 0, 0.25f);
  a.SetBool("Stop", true);
  Step(1, 0.875f);  // tried at 0.25; now at 1.125
  EXPECT_EQ(a.CurrentStateName(0), "Walk");
  Step(1, kTick);
  // The fraction of the new pass is only 0.125, below the exit point. What counts is that the
  // stretch from 0.25 to 1.125 contains 0.5.
  EXPECT_EQ(a.CurrentStateName(0), "Idle");
}

TEST_F(AnimatorTest, TriggersAreConsumedOnlyByATransitionThatTestsThem) {
  using P = AnimatorController::ParameterType;
  controller->AddParameter("Go", P::Trigger);
  controller->AddParameter("Back", P::Trigger);
  controller->AddLayer("Base");
  controller->AddState(0, "A", Hold("A", 0));
  controller->AddState(0, "B", Hold("B", 1));
  // A condition that gives only a name tests a trigger for being set.
  controller->AddTransition(0, "A", "B", {{"Go"}}, 0);
  controller->AddTransition(0, "B", "A", {{"Back"}}, 0);
  Animator& a = Start();

  a.SetTrigger("Go");
  a.SetTrigger("Go");  // twice before it is used: still one transition
  Step(5, kTick);
  EXPECT_EQ(a.CurrentStateName(0), "B");

  a.SetTrigger("Back");
  Step(1, kTick);
  EXPECT_EQ(a.CurrentStateName(0), "A");

  // "Back" is not tested from A, so it waits there until B can use it.
  a.SetTrigger("Back");
  // These frames in A also show that the double "Go" above left nothing behind: a second one still
  // pending would lead to B again.
  Step(3, kTick);
  EXPECT_EQ(a.CurrentStateName(0), "A");
  a.SetTrigger("Go");
  Step(1, kTick);
  EXPECT_EQ(a.CurrentStateName(0), "B");
  // "Back" was already waiting when B was entered, yet the frame that entered B ended there. The
  // way back takes a frame of its own.
  Step(1, kTick);
  EXPECT_EQ(a.CurrentStateName(0), "A");

  a.SetTrigger("Go");
  // Both calls come before the next frame, so no transition sees the trigger.
  a.ResetTrigger("Go");
  Step(2, kTick);
  EXPECT_EQ(a.CurrentStateName(0), "A");
}

TEST_F(AnimatorTest, CrossFadeBlendsByWeightAndAnInterruptionDoesNotJump) {
  controller->AddParameter("Run", AnimatorController::ParameterType::Bool);
  controller->AddLayer("Base");
  controller->AddState(0, "A", Hold("A", 0));
  controller->AddState(0, "B", Hold("B", 10));
  controller->AddState(0, "C", Hold("C", -10));
  controller->AddTransition(0, "A", "B", {{"Run", Cond::IsTrue}}, 1.0f);
  Animator& a = Start();
  Step(1, kTick);
  a.SetBool("Run", true);
  Step(1, kTick);
  EXPECT_TRUE(a.IsInTransition(0));
  EXPECT_EQ(a.CurrentStateName(0), "B");  // the state it is heading to
  // The frame that starts the fade already counts towards it: 0.25 s of 1 s gives 0.75 x 0 + 0.25
  // x 10 = 2.5.
  EXPECT_FLOAT_EQ(BoneX(), 2.5f);
  Step(1, kTick);
  EXPECT_FLOAT_EQ(BoneX(), 5.0f);

  // Half way, fade to C: A and B keep their shares of what is shown and give way together.
  a.CrossFade("C", 1.0f);
  Step(1, kTick);
  // This is 1.25. A fade that dropped A and started from B alone would give 0.75 x 10 - 2.5 = 5, a
  // jump away from the blend on show.
  EXPECT_FLOAT_EQ(BoneX(), 0.75f * 5.0f + 0.25f * -10.0f);
  Step(3, kTick);
  EXPECT_FLOAT_EQ(BoneX(), -10.0f);
  EXPECT_FALSE(a.IsInTransition(0));
}

TEST_F(AnimatorTest, StatesLeaveBonesTheyDoNotKeyAtTheirRestPose) {
  controller->AddParameter("Go", AnimatorController::ParameterType::Trigger);
  controller->AddLayer("Base");
  controller->AddState(0, "Moved", Hold("Moved", 8));
  // A state may have no clip. On the base layer it then shows the rest pose.
  controller->AddState(0, "Still", nullptr);
  controller->AddTransition(0, "Moved", "Still", {{"Go"}}, 1.0f);
  bone->transform().SetLocalPosition(Vec3(2, 0, 0));  // the rest pose, read when the animator is first used
  Animator& a = Start();
  Step(1, kTick);
  EXPECT_FLOAT_EQ(BoneX(), 8);
  a.SetTrigger("Go");
  Step(2, kTick);
  // The fade leads to the rest position: 4 + 1 = 5. Fading towards zero would give 4.
  EXPECT_FLOAT_EQ(BoneX(), 0.5f * 8 + 0.5f * 2);
  Step(2, kTick);
  EXPECT_FLOAT_EQ(BoneX(), 2);
}

TEST_F(AnimatorTest, UpperLayerOverridesInsideItsMaskWithItsWeight) {
  controller->AddLayer("Base");
  auto walk = Hold("Walk", 3);
  AnimationClip::BoneTrack tipTrack{"Bone/Tip", {{0, Vec3(0, 1, 0)}}, {}, {}};
  walk->bones.push_back(tipTrack);
  controller->AddState(0, "Walk", walk);
  // Masks name bones by the same paths as clip tracks, relative to the animator's object.
  controller->AddLayer("Upper", AnimatorController::Blend::Override, 0.5f, {"Bone/Tip"});
  controller->AddState(1, "Empty", nullptr);
  auto wave = Hold("Wave", 100);  // keys Bone too, but Bone lies outside the mask
  wave->bones.push_back({"Bone/Tip", {{0, Vec3(0, 5, 0)}}, {}, {}});
  controller->AddState(1, "Wave", wave);
  Animator& a = Start();
  Step(1, kTick);
  EXPECT_FLOAT_EQ(tip->transform().LocalPosition().y, 1);  // a state without a clip shows the base
  EXPECT_EQ(a.CurrentClipName(1), "");

  a.Play("Wave", 1);
  Step(1, kTick);
  // Without the mask, half the weight of Wave would pull Bone to 0.5 x 3 + 0.5 x 100 = 51.5.
  EXPECT_FLOAT_EQ(BoneX(), 3);
  EXPECT_FLOAT_EQ(tip->transform().LocalPosition().y, 3);  // half way from 1 to 5
  EXPECT_EQ(a.CurrentClipName(1), "Wave");
  EXPECT_EQ(a.CurrentClipName(0), "Walk");

  // The weight can change while a state plays. At 1 the override hides the base inside the mask.
  a.SetLayerWeight(1, 1);
  Step(1, kTick);
  EXPECT_FLOAT_EQ(tip->transform().LocalPosition().y, 5);
}

TEST_F(AnimatorTest, AdditiveLayerAddsItsDifferenceFromRest) {
  controller->AddLayer("Base");
  // This keys x = 2 with y = 0, so the base pose differs from rest in both, and the sum below
  // shows which one the difference is taken from.
  controller->AddState(0, "Lean", MoveX("Lean", 1, true, "Bone/Tip", {{0, 2}}));
  controller->AddLayer("Breath", AnimatorController::Blend::Additive, 0.5f);
  auto breath = std::make_shared<AnimationClip>();
  breath->name = "Breath";
  breath->loop = true;
  // Rest is (0, 1, 0) facing forward; the clip lifts by 2 and turns 90 degrees about y.
  breath->bones.push_back({"Bone/Tip", {{0, Vec3(0, 3, 0)}}, {{0, engine::AngleAxis(90, engine::kUp)}}, {}});
  controller->AddState(1, "Breath", breath);
  Start();
  Step(1, kTick);
  Vec3 p = tip->transform().LocalPosition();
  EXPECT_FLOAT_EQ(p.x, 2);  // the base layer's pose...
  // 0 + 0.5 x (3 - 1) = 1. Measured from the base pose instead of from rest, the lift would be 0.5
  // x 3 = 1.5.
  EXPECT_FLOAT_EQ(p.y, 1);  // ...sets y to 0; plus half of the +2 lift
  // No base clip keys the rotation, so half of the 90 degree turn is added to the rest rotation.
  EXPECT_NEAR(engine::Angle(tip->transform().LocalRotation(), engine::AngleAxis(45, engine::kUp)), 0, 0.01f);
}

TEST_F(AnimatorTest, SpeedIsTheStateSpeedTimesItsParameter) {
  controller->AddParameter("Rate", AnimatorController::ParameterType::Float, 1);
  controller->AddLayer("Base");
  controller->AddState(0, "Walk", Hold("Walk", 0, 4), 2, "Rate");
  Animator& a = Start();
  // Advance takes seconds where Step takes frames. One second at speed 2 x 1 covers 2 s of a 4 s
  // clip, hence 0.5.
  Advance(1, kTick);
  EXPECT_FLOAT_EQ(a.NormalizedTime(0), 0.5f);
  a.SetFloat("Rate", 0);
  Advance(1, kTick);
  EXPECT_FLOAT_EQ(a.NormalizedTime(0), 0.5f);
  a.SetFloat("Rate", 0.25f);
  Advance(1, kTick);
  // A rate of 0 froze the clip without resetting it, so this second adds 2 x 0.25 / 4 = 0.125 to
  // the 0.5 already reached.
  EXPECT_FLOAT_EQ(a.NormalizedTime(0), 0.625f);
}

// One way of stepping through a clip, with the full list of messages it must produce in order.
struct EventCase {
  const char* label;
  float clipLength;
  bool loop;
  float dt;
  int frames;
  std::vector<std::pair<std::string, int>> heard;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label instead of the
// raw bytes of the struct, so it has to stay in the same namespace as EventCase.
void PrintTo(const EventCase& c, std::ostream* os) {
  *os << c.label;
}

class AnimatorEvents : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEvents, FireOncePerPassWithTheirNumber) {
  const EventCase& c = GetParam();
  auto clip = Hold("Steps", 0, c.clipLength, c.loop);
  // The first and last events sit on the very ends of the clip. On a loop these are the same
  // moment, the wrap, where both must fire: "Swing" of the old pass before "Step" 1 of the new
  // one.
  clip->events = {{0, "Step", 1}, {c.clipLength / 2, "Step", 2}, {c.clipLength, "Swing", 3}};
  controller->AddLayer("Base");
  controller->AddState(0, "Steps", clip);
  auto& listener = body->Add<Listener>();
  Start();
  Step(c.frames, c.dt);
  EXPECT_EQ(listener.heard, c.heard) << c.label;
}

using Heard = std::vector<std::pair<std::string, int>>;
// The first case runs 160 / 64 = 2.5 passes and the second 2 x 0.3125 / 0.125 = 5. Both end
// exactly on an event, which fires in the frame that reaches it: five passes give 5 x 3 messages
// plus the "Step" 1 that opens the sixth. The name generator uses the index because GoogleTest
// allows no spaces or commas in test names, which rules out the labels.
INSTANTIATE_TEST_SUITE_P(
    Passes, AnimatorEvents,
    ::testing::Values(
        // Small steps over two and a half passes of a loop.
        EventCase{"loop, small steps", 1, true, 1.0f / 64, 160,
                  Heard{{"Step", 1},
                        {"Step", 2},
                        {"Swing", 3},
                        {"Step", 1},
                        {"Step", 2},
                        {"Swing", 3},
                        {"Step", 1},
                        {"Step", 2}}},
        // Each step passes more than one whole pass: no event is skipped or doubled.
        EventCase{"loop, steps longer than the clip", 0.125f, true, 0.3125f, 2,
                  Heard{{"Step", 1},
                        {"Step", 2},
                        {"Swing", 3},
                        {"Step", 1},
                        {"Step", 2},
                        {"Swing", 3},
                        {"Step", 1},
                        {"Step", 2},
                        {"Swing", 3},
                        {"Step", 1},
                        {"Step", 2},
                        {"Swing", 3},
                        {"Step", 1},
                        {"Step", 2},
                        {"Swing", 3},
                        {"Step", 1}}},
        // A clip that stops fires each event once, its last one too, however far the steps run past its end.
        EventCase{"once, steps past the end", 0.5f, false, 0.3f, 6, Heard{{"Step", 1}, {"Step", 2}, {"Swing", 3}}}),
    [](const auto& info) { return std::string(info.param.loop ? "Loop" : "Once") + std::to_string(info.index); });

TEST_F(AnimatorTest, PlayingAgainRestartsAndFiresAgain) {
  auto clip = Hold("Attack", 0, 1, false);
  clip->events = {{0.5f, "Swing", 7}};
  controller->AddLayer("Base");
  controller->AddState(0, "Idle", Hold("Idle", 0));
  controller->AddState(0, "Attack", clip);
  auto& listener = body->Add<Listener>();
  Animator& a = Start();
  a.Play("Attack");
  // Two seconds of a one-second clip: holding the end does not fire the event again, so each Play
  // accounts for one "Swing".
  Advance(2, kTick);
  a.Play("Attack");
  // No frame has run since Play, so the restart takes effect at once, even for the state that is
  // already current.
  EXPECT_FLOAT_EQ(a.NormalizedTime(0), 0);
  Advance(2, kTick);
  EXPECT_EQ(listener.heard, (Heard{{"Swing", 7}, {"Swing", 7}}));
}

TEST_F(AnimatorTest, AnEventThatNobodyReceivesIsIgnored) {
  auto clip = Hold("Idle", 0);
  // The event without a receiver comes first, so the test also shows that the later one still
  // arrives.
  clip->events = {{0.5f, "NobodyListens", 1}, {0.75f, "Step", 4}};
  controller->AddLayer("Base");
  controller->AddState(0, "Idle", clip);
  auto& listener = body->Add<Listener>();
  Start();
  Advance(1, kTick);
  EXPECT_EQ(listener.heard, (Heard{{"Step", 4}}));  // and the harness saw no caught exception
}

TEST_F(AnimatorTest, ClipsSwitchChildrenAndLeaveThemAtRestWhenNotPlaying) {
  Object& eyes = tip->AddChild("Eyes");
  auto blink = Hold("Blink", 0);
  // Switch keys turn a child on or off from their time on: hidden from 0.5 up to 0.75 in each
  // pass.
  blink->switches.push_back({"Bone/Tip/Eyes", {{0, true}, {0.5f, false}, {0.75f, true}}});
  controller->AddParameter("Stop", AnimatorController::ParameterType::Trigger);
  controller->AddLayer("Base");
  controller->AddState(0, "Blink", blink);
  controller->AddState(0, "Still", Hold("Still", 0));
  controller->AddTransition(0, "Blink", "Still", {{"Stop"}}, 0);
  Animator& a = Start();
  Step(2, kTick);
  EXPECT_FALSE(eyes.ActiveSelf());
  Step(1, kTick);
  EXPECT_TRUE(eyes.ActiveSelf());
  Step(3, kTick);  // 1.5 on the loop
  EXPECT_FALSE(eyes.ActiveSelf());
  // Stopped while the eyes are switched off, so their return must come from the rest state and not
  // from a key of the clip.
  a.SetTrigger("Stop");
  Step(1, kTick);
  EXPECT_TRUE(eyes.ActiveSelf());  // "Still" has no switch for the eyes: they return to how they were
}

/// Reads the bone in the update and the after-frame hook, then turns it by hand after the animator.
struct LookAt : engine::Component {
  engine::Ref<Object> bone;
  float seenInUpdate = 0;
  float seenAfterFrame = 0;
  void OnUpdate() override {
    seenInUpdate = bone->transform().LocalPosition().x;
    bone->transform().SetLocalScale(Vec3(2));  // no clip keys scale: the animator leaves it alone
  }
  void OnLateUpdate() override {
    seenAfterFrame = bone->transform().LocalPosition().x;
    // This runs after the animator has written its pose, so it is the value that lasts to the end
    // of the frame.
    bone->transform().SetLocalPosition(Vec3(-1, 0, 0));
  }
};

TEST_F(AnimatorTest, PoseIsWrittenBeforeAfterFrameHooksWhichMayOverrideIt) {
  controller->AddLayer("Base");
  controller->AddState(0, "Move", MoveX("Move", 1, false, "Bone", {{0, 0}, {1, 4}}));
  Start();
  auto& look = body->Add<LookAt>();
  look.bone = bone;
  Step(1, kTick);
  EXPECT_FLOAT_EQ(look.seenInUpdate, 0);
  // The pose is written between the two hooks: a quarter of the way from 0 to 4 is 1, while the
  // update still saw 0.
  EXPECT_FLOAT_EQ(look.seenAfterFrame, 1);
  EXPECT_FLOAT_EQ(BoneX(), -1);  // what is drawn: the override
  Step(1, kTick);
  // Nothing restores the bone between frames, so the update sees the override of the frame before.
  EXPECT_FLOAT_EQ(look.seenInUpdate, -1);
  EXPECT_FLOAT_EQ(look.seenAfterFrame, 2);  // the animator wrote its pose again
  EXPECT_FLOAT_EQ(bone->transform().LocalScale().x, 2);
}

TEST_F(AnimatorTest, CullingPosesOnlyBonesThatCarryCollidersWhileNothingDrawsIt) {
  // Nothing is drawn without a window. "Arm" carries a collider on a child, "Bone" only a renderer.
  Object& arm = body->AddChild("Arm");
  // The collider sits on the child while the clip keys its parent: posing only the objects that
  // carry colliders themselves would leave the hand behind.
  arm.AddChild("Hand").Add<engine::SphereCollider>();
  tip->Add<engine::MeshRenderer>();
  auto clip = MoveX("Move", 1, false, "Bone", {{0, 0}, {1, 4}});
  AnimationClip::BoneTrack armTrack;
  armTrack.path = "Arm";
  armTrack.position = {{0, Vec3(0)}, {1, Vec3(0, 0, 4)}};
  clip->bones.push_back(armTrack);
  clip->events = {{0.5f, "Swing", 2}};
  controller->AddLayer("Base");
  controller->AddState(0, "Move", clip);
  auto& listener = body->Add<Listener>();
  Animator& a = Start();

  a.culling = Animator::Culling::UpdateTransforms;
  Step(2, kTick);
  // Posed, the bone would be at 2 by now, like the arm's z.
  EXPECT_FLOAT_EQ(BoneX(), 0) << "a limb that nobody sees holds its pose";
  EXPECT_FLOAT_EQ(arm.transform().LocalPosition().z, 2) << "a limb that a collider rides on is posed";
  EXPECT_FLOAT_EQ(a.NormalizedTime(0), 0.5f);
  EXPECT_EQ(listener.heard, (Heard{{"Swing", 2}})) << "events fire all the same";

  a.culling = Animator::Culling::Always;
  Step(1, kTick);
  // Time went on while the bone was held, so it goes straight to the clip's place at 0.75: 0.75 x
  // 4 = 3.
  EXPECT_FLOAT_EQ(BoneX(), 3);
}

TEST_F(AnimatorTest, PlayByNameInEveryLayerThatHasTheState) {
  controller->AddLayer("Base");
  controller->AddState(0, "Idle", Hold("Idle", 0));
  controller->AddState(0, "Walk", Hold("Walk", 1));
  controller->AddLayer("Upper");
  controller->AddState(1, "Idle", nullptr);
  controller->AddState(1, "Attack", MoveX("Attack", 0.5f, false, "Bone/Tip", {{0, 1}}));
  Animator& a = Start();
  // Without a layer, Play acts wherever the name exists. Upper has no "Walk" and is left as it is.
  a.Play("Walk");
  // The layer -1 also means every layer that has the state. The last argument is a share of the
  // clip and not seconds: 0.5 s would already be the end of this one.
  a.Play("Attack", -1, 0.5f);
  EXPECT_EQ(a.CurrentStateName(0), "Walk");
  EXPECT_EQ(a.CurrentClipName(1), "Attack");
  EXPECT_FLOAT_EQ(a.NormalizedTime(1), 0.5f);
  a.Play("Idle");
  EXPECT_EQ(a.CurrentStateName(0), "Idle");
  EXPECT_EQ(a.CurrentStateName(1), "Idle");
  a.Play("Walk", 0);
  a.Play("Attack", 1);
  // With a layer given, Base keeps "Walk" although it has an "Idle" too.
  a.Play("Idle", 1);
  EXPECT_EQ(a.CurrentStateName(0), "Walk");
  EXPECT_EQ(a.LayerIndex("Upper"), 1);
  EXPECT_FLOAT_EQ(a.ClipLength("Attack"), 0.5f);
  EXPECT_FLOAT_EQ(a.ClipLength("Walk"), 1);
}

TEST_F(AnimatorTest, UnknownNamesAreErrors) {
  controller->AddParameter("Speed", AnimatorController::ParameterType::Float);
  controller->AddLayer("Base");
  controller->AddState(0, "Idle", Hold("Idle", 0));
  Animator& a = Start();
  EXPECT_THROW(a.Play("Jump"), std::invalid_argument);
  EXPECT_THROW(a.Play("Idle", 3), std::invalid_argument);
  EXPECT_THROW(a.SetFloat("Sped", 1), std::invalid_argument);
  // A parameter that exists but has another type is refused like an unknown one.
  EXPECT_THROW(a.SetBool("Speed", true), std::invalid_argument);
  // An unknown clip gives out_of_range, whereas unknown states, layers and parameters give
  // invalid_argument.
  EXPECT_THROW(a.ClipLength("Jump"), std::out_of_range);
  EXPECT_FALSE(a.HasParameter("Sped"));
  EXPECT_TRUE(a.HasState("Idle"));
}

TEST(AnimatorControllerTest, BuildingRefusesMachinesThatCannotWork) {
  using P = AnimatorController::ParameterType;
  auto once = std::make_shared<AnimationClip>();
  once->name = "Once";
  // Builds a small valid machine with one parameter of each kind needed below, so that a refusal
  // can only come from the one step added to it.
  auto make = [&] {
    AnimatorController c;
    c.AddParameter("Speed", P::Float);
    c.AddParameter("Hit", P::Trigger);
    c.AddLayer("Base");
    c.AddState(0, "A", once);
    c.AddState(0, "B", nullptr);
    return c;
  };
  auto fails = [&](auto step) {
    // Built outside EXPECT_THROW: an exception from make itself fails the test instead of passing
    // for the expected refusal.
    AnimatorController c = make();
    EXPECT_THROW(step(c), std::invalid_argument);
  };
  fails([](AnimatorController& c) { c.AddTransition(0, "A", "B", {}, 0.1f); });  // never fires
  fails([](AnimatorController& c) { c.AddTransition(0, "A", "Nowhere", {{"Hit"}}, 0.1f); });
  // Conditions must suit the parameter's type: a trigger has no value to compare, and in the next
  // line a float is neither true nor false.
  fails([](AnimatorController& c) { c.AddTransition(0, "A", "B", {{"Hit", Cond::Greater, 1}}, 0.1f); });
  fails([](AnimatorController& c) { c.AddTransition(0, "A", "B", {{"Speed", Cond::IsTrue}}, 0.1f); });
  fails([](AnimatorController& c) { c.AddTransition(0, "A", "B", {}, 0.1f, 1.5f); });  // the clip stops at 1
  // State names are unique within a layer.
  fails([](AnimatorController& c) { c.AddState(0, "A", nullptr); });
  // The parameter that scales a state's speed must be a float, and "Hit" is a trigger.
  fails([](AnimatorController& c) { c.AddState(0, "C", nullptr, 1, "Hit"); });
  // The name is already taken, and a different type does not make it a new parameter.
  fails([](AnimatorController& c) { c.AddParameter("Speed", P::Bool); });
  AnimatorController fresh;
  // The first layer has no pose below it to add to, so it cannot be additive.
  EXPECT_THROW(fresh.AddLayer("Base", AnimatorController::Blend::Additive), std::invalid_argument);
}

}  // namespace
