#include <gtest/gtest.h>

#include "PhysicsTest.h"

namespace borl::test {
namespace {

using engine::Object;
using engine::Rigidbody;
using engine::Vec3;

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
