// The online client's start-up component: it steps the online components on its object with real time, stays
// alone, and when it goes it ends every session, after which none can be opened.
#include <gtest/gtest.h>

#include <asio.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "online/client/OnlineStartup.h"
#include "online/client/Session.h"
#include "online/protocol/Outer.pb.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

class Stepper : public OnlineComponent {
 public:
  std::vector<float> steps;
  int removeAfter = -1;

  void OnlineUpdate(float unscaledSeconds) override {
    steps.push_back(unscaledSeconds);
    if (static_cast<int>(steps.size()) == removeAfter) DestroyImmediate();
  }
};

class OnlineStartupTest : public test::EngineTest {};

TEST_F(OnlineStartupTest, StepsItsOnlineComponentsWithRealTime) {
  engine::Object& online = engine::Object::Create("Online");
  online.Add<OnlineStartup>();
  Stepper& first = online.Add<Stepper>();
  Stepper& second = online.Add<Stepper>();
  first.removeAfter = 2;  // goes during its own step; the other still steps in that frame
  Step();
  engine::Time::SetScale(0);
  Step(2, 0.25f);
  ASSERT_EQ(second.steps.size(), 3u);
  EXPECT_FLOAT_EQ(second.steps[1], 0.25f) << "paused time does not stop the online client";
  EXPECT_EQ(online.GetAll<Stepper>().size(), 1u);
}

TEST_F(OnlineStartupTest, ASecondOneRemovesItselfAndTheFirstOneGoingEndsEverySession) {
  engine::Object& online = engine::Object::Create("Online");
  OnlineStartup& startup = online.Add<OnlineStartup>();
  engine::Object::Create("Another").Add<OnlineStartup>();
  Step();
  EXPECT_EQ(OnlineStartup::Instance.TryGet(), &startup);
  EXPECT_EQ(runtime().FindAll<OnlineStartup>().size(), 1u);

  asio::io_context io;
  asio::ip::tcp::acceptor listener(io, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
  auto session = Session::Open("127.0.0.1:" + std::to_string(listener.local_endpoint().port()));
  proto::C2R_HeartBeat beat;
  auto call = session->Call<proto::R2C_HeartBeat>(beat);
  online.DestroyImmediate();
  EXPECT_TRUE(session->IsClosed());
  EXPECT_EQ(session->ErrorCode(), Session::kClosedByClient);
  EXPECT_TRUE(call.Failed());
  EXPECT_FALSE(OnlineStartup::Running());
  EXPECT_THROW(Session::Open("127.0.0.1:7100"), SessionError);
}

}  // namespace
}  // namespace borl
