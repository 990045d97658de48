#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "PhysicsTest.h"

namespace borl::test {
namespace {

using engine::Object;
using engine::Rigidbody;
using engine::Vec3;

/// While it lives, every block that Bullet frees is filled with a pattern and held back from reuse, so a pointer that
/// outlives its block reads garbage at once instead of the old contents by luck.
class ScribbledBulletHeap {
 public:
  ScribbledBulletHeap() { btAlignedAllocSetCustom(&Allocate, &Free); }
  ~ScribbledBulletHeap() {
    btAlignedAllocSetCustom(nullptr, nullptr);
    for (void* block : Held()) std::free(block);
    Held().clear();
  }
  ScribbledBulletHeap(const ScribbledBulletHeap&) = delete;
  ScribbledBulletHeap& operator=(const ScribbledBulletHeap&) = delete;

 private:
  static constexpr unsigned char kScribble = 0xA5;
  static std::vector<void*>& Held() {
    static std::vector<void*> held;
    return held;
  }
  static void* Allocate(size_t size) { return std::malloc(size); }
  static void Free(void* block) {
    if (block == nullptr) return;
    std::memset(block, kScribble, malloc_usable_size(block));
    Held().push_back(block);
  }
};

class TriggerTest : public PhysicsTest {
 protected:
  /// A static trigger box of 2 m around `position`, with a log.
  EventLog& Zone(Vec3 position, std::string name = "Zone") {
    auto& box = Box(position, {2, 2, 2}, true, std::move(name));
    return box.GetObject().Add<EventLog>();
  }
};

TEST_F(TriggerTest, ABodyPassingThroughIsReportedToBothSides) {
  EventLog& zone = Zone({0, 5, 0});
  Rigidbody& ball = Ball({0, 8, 0}, 0.25f);
  EventLog& ballLog = ball.GetObject().Add<EventLog>();
  Advance(2.0f, kStep);

  EXPECT_LT(ball.transform().Position().y, 2.0f);  // a trigger stops nothing
  for (EventLog* log : {&zone, &ballLog}) {
    const std::string other = log == &zone ? "Ball" : "Zone";
    EXPECT_EQ(log->Count("TriggerEnter:" + other), 1);
    EXPECT_EQ(log->Count("TriggerExit:" + other), 1);
    EXPECT_GT(log->Count("TriggerStay:" + other), 3);
    ASSERT_FALSE(log->events.empty());
    EXPECT_EQ(log->events.front(), "TriggerEnter:" + other);
    EXPECT_EQ(log->events.back(), "TriggerExit:" + other);
  }
}

TEST_F(TriggerTest, AVolumeMadeOrEnabledAroundRestingThingsReportsThemInTheNextStep) {
  Floor(0, {40, 2, 40});
  Rigidbody& ball = Ball({0, 0.5f, 0});
  Advance(4.0f, kStep);
  ASSERT_TRUE(ball.IsSleeping());
  auto& wall = Box({1.1f, 1, 0}, {0.5f, 2, 0.5f}, false, "Wall");  // a collider without a body

  EventLog& zone = Zone({0, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(zone.Count("TriggerEnter:Ball"), 1);
  EXPECT_EQ(zone.Count("TriggerEnter:Wall"), 1);
  EXPECT_EQ(zone.Count("TriggerEnter:Floor"), 1);
  Steps(10);
  // The ball sleeps on: its pair is not worked out again, yet it stays reported.
  EXPECT_TRUE(ball.IsSleeping());
  EXPECT_EQ(zone.Count("TriggerStay:Ball"), 10);
  EXPECT_EQ(zone.Count("TriggerStay:Wall"), 10);

  // Disabled and enabled again: it leaves and, already overlapping, enters again.
  auto* trigger = zone.GetObject().Get<engine::BoxCollider>();
  trigger->SetEnabled(false);
  EXPECT_EQ(zone.Count("TriggerExit:Ball"), 1);  // at once, not at the next step
  trigger->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(zone.Count("TriggerEnter:Ball"), 2);
  (void)wall;
}

TEST_F(TriggerTest, DeactivationOrDestructionOfEitherSideEndsThePairAtOnce) {
  EventLog& zone = Zone({0, 0, 0});
  Object& visitor = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, "Visitor").GetObject();
  EventLog& visitorLog = visitor.Add<EventLog>();
  Steps(1);
  ASSERT_EQ(zone.Count("TriggerEnter:Visitor"), 1);

  visitor.SetActive(false);
  EXPECT_EQ(zone.Count("TriggerExit:Visitor"), 1);
  EXPECT_EQ(visitorLog.Count("TriggerExit:Zone"), 0);  // a hidden object hears nothing
  Steps(3);
  EXPECT_EQ(zone.Count("TriggerStay:Visitor"), 0);

  visitor.SetActive(true);
  Steps(1);
  EXPECT_EQ(zone.Count("TriggerEnter:Visitor"), 2);
  zone.GetObject().Destroy();
  Steps(1);
  EXPECT_EQ(visitorLog.Count("TriggerExit:Zone"), 1);
}

TEST_F(TriggerTest, CollidersMovedByTheirTransformEnterAndLeave) {
  EventLog& zone = Zone({0, 0, 0});
  // A mob walked by its agent: no body, only a transform that moves every frame.
  auto& mob = engine::Object::Create("Mob");
  mob.Add<engine::CapsuleCollider>();
  mob.transform().SetPosition({-5, 0, 0});
  for (int i = 0; i < 100; ++i) {
    mob.transform().SetPosition({-5 + 0.1f * i, 0, 0});
    Step(1, kFrame);
  }
  EXPECT_EQ(zone.Count("TriggerEnter:Mob"), 1);
  EXPECT_EQ(zone.Count("TriggerExit:Mob"), 1);
}

TEST_F(TriggerTest, ATriggerOnAKinematicBodyMeetsTheStaticGround) {
  Floor(0);
  Object& build = engine::Object::Create("Build");
  build.transform().SetPosition({0, 0.4f, 0});
  build.Add<Rigidbody>().SetKinematic(true);
  auto& trigger = build.Add<engine::BoxCollider>();
  trigger.SetTrigger(true);
  EventLog& log = build.Add<EventLog>();
  Steps(3);
  EXPECT_EQ(log.Count("TriggerEnter:Floor"), 1);
  EXPECT_EQ(log.Count("TriggerStay:Floor"), 2);
  EXPECT_EQ(trigger.AttachedRigidbody(), build.Get<Rigidbody>());
}

// A trigger that rides on a body is moved after the step, when its new overlaps join Bullet's pair list at once. Enough
// of them make the list grow into a new block while the contacts of that step are still to be read from it.
TEST_F(TriggerTest, OverlapsFoundAsATriggerFollowsItsBodyLeaveTheStepsContactsIntact) {
  ScribbledBulletHeap heap;
  Floor(0);
  std::vector<EventLog*> resting;
  for (int i = 0; i < 6; ++i) {
    Rigidbody& ball = Ball({-6.0f + 2.0f * static_cast<float>(i), 0.5f, 0}, 0.5f, "Ball");
    resting.push_back(&ball.GetObject().Add<EventLog>());
  }
  constexpr int kCrowdSide = 8;  // small static boxes inside the trigger where it arrives
  for (int i = 0; i < kCrowdSide; ++i) {
    for (int j = 0; j < kCrowdSide; ++j) {
      Box({-1.75f + 0.5f * static_cast<float>(i), 10, -1.75f + 0.5f * static_cast<float>(j)}, {0.2f, 0.2f, 0.2f}, false,
          "Crowd");
    }
  }
  Object& runner = Object::Create("Runner");
  runner.transform().SetPosition({-60, 10, 0});
  Rigidbody& body = runner.Add<Rigidbody>();
  body.SetUseGravity(false);
  runner.Add<engine::SphereCollider>().SetRadius(0.25f);
  Object& reach = runner.AddChild("Reach");
  reach.Add<engine::SphereCollider>().SetRadius(3.0f);
  reach.Get<engine::SphereCollider>()->SetTrigger(true);
  EventLog& reachLog = reach.Add<EventLog>();
  Steps(2);
  std::vector<int> staysBefore;
  for (EventLog* log : resting) {
    ASSERT_EQ(log->Count("CollisionEnter:Floor"), 1);
    staysBefore.push_back(log->Count("CollisionStay:Floor"));
  }

  body.SetVelocity({60.0f / kStep, 0, 0});  // one step carries it into the crowd
  Steps(1);
  body.SetVelocity({0, 0, 0});
  Steps(1);
  for (size_t i = 0; i < resting.size(); ++i) {
    EXPECT_EQ(resting[i]->Count("CollisionStay:Floor"), staysBefore[i] + 2);
    EXPECT_EQ(resting[i]->Count("CollisionExit:Floor"), 0);
  }
  EXPECT_EQ(reachLog.Count("TriggerEnter:Crowd"), kCrowdSide * kCrowdSide);
}

TEST_F(TriggerTest, EventsWaitForTheReceiversStart) {
  struct Late : engine::Component {
    bool started = false;
    bool enteredBeforeStart = false;
    int enters = 0;
    void OnStart() override { started = true; }
    void OnTriggerEnter(engine::Collider&) override {
      enteredBeforeStart = enteredBeforeStart || !started;
      ++enters;
    }
  };
  EventLog& zone = Zone({0, 0, 0});
  Steps(1);
  (void)zone;
  Object& visitor = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, "Visitor").GetObject();
  Late& late = visitor.Add<Late>();
  Steps(1);
  EXPECT_EQ(late.enters, 1);
  EXPECT_FALSE(late.enteredBeforeStart);
}

TEST_F(TriggerTest, StaysReachTheListenersOfTheColliderAndOfItsBodyAlone) {
  struct Stays : engine::Component {
    int stays = 0;
    void OnTriggerStay(engine::Collider&) override { ++stays; }
  };
  struct KeepsCount final : Stays {};  // hears through the hook it inherits
  struct Enters final : engine::Component {
    int enters = 0;
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
  };
  Floor(0);
  Object& body = Object::Create("Body");
  body.transform().SetPosition({0, 0.4f, 0});
  body.Add<Rigidbody>().SetKinematic(true);
  Object& volume = body.AddChild("Volume");
  volume.Add<engine::BoxCollider>().SetTrigger(true);
  auto& onBody = body.Add<KeepsCount>();
  auto& onVolume = volume.Add<Enters>();
  Steps(4);

  EXPECT_EQ(onBody.stays, 3);  // the first step is the enter
  EXPECT_EQ(onVolume.enters, 1);
  EXPECT_TRUE(onBody.Hears(engine::Component::ContactHook::TriggerStay));
  EXPECT_FALSE(onBody.Hears(engine::Component::ContactHook::TriggerEnter));
  EXPECT_FALSE(onVolume.Hears(engine::Component::ContactHook::TriggerStay));
  EXPECT_FALSE(body.Get<Rigidbody>()->Hears(engine::Component::ContactHook::CollisionStay));
}

}  // namespace
}  // namespace borl::test
