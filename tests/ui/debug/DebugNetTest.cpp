// The network debug overlay: its traffic figures are the last second's, its ping is coloured by thresholds, the
// chat command flips it, and a paused frame does not break its frame time.
#include "ui/debug/DebugNet.h"

#include <cmath>

#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/client/NetStatus.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

class DebugOverlay : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NetStatus::pings.clear();
    overlay = &engine::Object::Create("DebugNet").Add<DebugNet>();
    Step(1);
  }
  void TearDown() override {
    NetStatus::pings.clear();
    ClientSend::bytesSent = 0;
    ClientSend::packetsSent = 0;
    LocalClient::byteDown = 0;
    LocalClient::packetsReceived = 0;
    EngineTest::TearDown();
  }
  DebugNet* overlay = nullptr;
};

TEST_F(DebugOverlay, PingColoursFollowTheirThresholds) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "green"}, {59, "green"}, {60, "yellow"}, {99, "yellow"}, {100, "red"}};
  for (const auto& [ms, colour] : cases) EXPECT_STREQ(DebugNet::PingColour(ms), colour) << ms;
  EXPECT_NE(overlay->Text().find("<color=\"green\">ping: 0ms"), std::string::npos);
}

TEST_F(DebugOverlay, TheSampleTakesTheLastSecondsTrafficAndZeroesIt) {
  ClientSend::bytesSent = 120;
  ClientSend::packetsSent = 3;
  LocalClient::byteDown = 400;
  LocalClient::packetsReceived = 5;
  overlay->BandWidth();
  EXPECT_EQ(overlay->byteUp, 120);
  EXPECT_EQ(overlay->pSent, 3);
  EXPECT_EQ(overlay->byteDown, 400);
  EXPECT_EQ(overlay->pReceived, 5);
  EXPECT_EQ(ClientSend::bytesSent, 0);
  EXPECT_EQ(LocalClient::byteDown.load(), 0);
  EXPECT_EQ(LocalClient::packetsReceived.load(), 0);
  EXPECT_NE(overlay->Text().find("byte down/s : 400"), std::string::npos);
  // The repeating sample runs by itself once a second.
  ClientSend::bytesSent = 7;
  Step(90);
  EXPECT_EQ(overlay->byteUp, 7);
}

TEST_F(DebugOverlay, TheCommandFlipsItAndAPausedFrameIsLeftOut) {
  EXPECT_FALSE(overlay->shown);
  DebugNet::ToggleConsole();
  EXPECT_TRUE(overlay->shown);
  Step(1, 0);  // a paused frame
  EXPECT_TRUE(std::isfinite(overlay->deltaTime));
  EXPECT_EQ(overlay->Text().find("inf"), std::string::npos);
  Step(3);
  EXPECT_GT(overlay->deltaTime, 0);
  EXPECT_NE(overlay->Text().find(" fps)"), std::string::npos);
  DebugNet::ToggleConsole();
  EXPECT_FALSE(overlay->shown);
}

}  // namespace
}  // namespace borl
