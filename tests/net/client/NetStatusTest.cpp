#include "net/client/NetStatus.h"

#include "net/NetTest.h"

namespace borl {
namespace {

using test::NetTest;

constexpr uint64_t kHost = 100;
constexpr uint64_t kMe = 7;

class NetStatusTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    NetStatus::pings.clear();
  }
  void TearDown() override {
    NetStatus::pings.clear();
    NetTest::TearDown();
  }
  /// The ping requests that left for the host so far.
  size_t PingsSent() const {
    size_t n = 0;
    for (const Relayed& r : relayed) {
      // A frame is its 4-byte length, then the packet id as a 4-byte little-endian int.
      bool ping = r.info.size() >= 8 && r.info[4] == static_cast<uint8_t>(ClientPackets::sendPing) && r.info[5] == 0;
      n += r.account == kHost && ping ? 1 : 0;
    }
    return n;
  }
};

TEST_F(NetStatusTest, AClientAsksTheHostForAPingEverySecondOnlyWhileAMatchRuns) {
  SeatLobby({kMe, kHost});
  LocalClient::serverHost = kHost;
  engine::Object::Create("NetStatus").Add<NetStatus>();

  Advance(2.5f);
  EXPECT_EQ(PingsSent(), 0u);  // in the menu nobody is there to answer

  Hub();
  Step();  // a bare match hub starts a test match hosted here: this peer is a client again
  LocalClient::serverOwner = false;
  LocalClient::serverHost = kHost;
  relayed.clear();
  Advance(2.0f);  // the calls at 3 s and 4 s after the meter began
  EXPECT_EQ(PingsSent(), 2u);
}

TEST_F(NetStatusTest, ASecondMeterRemovesItself) {
  engine::Object::Create("NetStatus").Add<NetStatus>();
  NetStatus* first = NetStatus::Instance.TryGet();
  engine::Object::Create("NetStatus").Add<NetStatus>();
  Step();
  EXPECT_EQ(NetStatus::Instance.TryGet(), first);
}

TEST_F(NetStatusTest, ThePingIsTheTruncatedMeanOfTheNewestRoundTrips) {
  struct Case {
    std::vector<int32_t> added;  // oldest first
    int32_t ping;
  };
  const Case cases[] = {
      {{}, 0},       {{10}, 10}, {{10, 21}, 15}, {{10, 21, 40}, 30},  // the oldest is dropped: (21 + 40) / 2
      {{-3, 0}, -1},                                                  // toward zero, not down
  };
  for (const Case& c : cases) {
    NetStatus::pings.clear();
    for (int32_t ms : c.added) NetStatus::AddPing(ms);
    EXPECT_EQ(NetStatus::GetPing(), c.ping) << c.added.size() << " round trips";
    EXPECT_LE(NetStatus::pings.size(), static_cast<size_t>(NetStatus::pingBuffer));
  }
  EXPECT_EQ(NetStatus::pings.front(), 0);  // newest first
}

}  // namespace
}  // namespace borl
