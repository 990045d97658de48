// The local player's state sender: packets 3, 4 and 26 byte for byte, the rates of its three checks, and the
// thresholds below which a change is not worth a packet.
#include "net/client/ServerCommunication.h"

#include "engine/math/Rotation.h"
#include "net/NetTest.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

constexpr uint64_t kHost = 100;
constexpr uint64_t kMe = 7;

class ServerCommunicationTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    SeatLobby({kMe, kHost});
    LocalClient::serverHost = kHost;
  }

  /// A local player's body with its camera, and the sender on it.
  ServerCommunication& Sender() {
    ServerCommunication* made = nullptr;
    engine::Object::Instantiate([&](engine::Object& o) {
      o.SetName("LocalPlayer");
      auto& sender = o.Add<ServerCommunication>();
      sender.root = o;
      sender.cam = o.AddChild("Camera");
      made = &sender;
    });
    return *made;
  }

  /// The packets of `id` sent to the host, as their fields.
  std::vector<Packet> Sent(ClientPackets id) {
    std::vector<Packet> out;
    for (const auto& r : RelayedTo(kHost)) {
      Packet p(r.info);
      p.ReadInt();  // length
      if (p.ReadInt() == static_cast<int32_t>(id)) out.push_back(std::move(p));
    }
    return out;
  }
};

TEST_F(ServerCommunicationTest, PacketsAsTheHostReceivesThem) {
  struct Case {
    const char* what;
    void (*write)();
    Bytes frame;
  };
  const Case cases[] = {
      {"3 playerPosition",
       [] {
         ClientSend::PlayerPosition({1, 2, -3});
       },
       {0x10, 0, 0, 0, 0x03, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0x40, 0, 0, 0x40, 0xc0}},
      {"4 playerRotation",
       [] { ClientSend::PlayerRotation(90, -60); },
       {0x0c, 0, 0, 0, 0x04, 0, 0, 0, 0, 0, 0xb4, 0x42, 0, 0, 0x70, 0xc2}},
      {"26 playerHp",
       [] { ClientSend::PlayerHp(75, 100); },
       {0x0c, 0, 0, 0, 0x1a, 0, 0, 0, 0x4b, 0, 0, 0, 0x64, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    relayed.clear();
    c.write();
    ASSERT_EQ(relayed.size(), 1u) << c.what;
    EXPECT_EQ(relayed[0].account, kHost) << c.what;
    EXPECT_EQ(relayed[0].info, c.frame) << c.what;
  }
}

TEST_F(ServerCommunicationTest, ChecksTwelveEightAndTwoTimesASecond) {
  auto& sender = Sender();
  // Moving and turning far at every frame: each check finds a change.
  float turned = 0;
  for (float t = 0; t < 1.02f; t += kFrame) {
    sender.root->transform().SetPosition({t * 60, 0, 0});
    turned += 10;
    sender.cam->transform().SetRotation(engine::Euler(0, std::fmod(turned, 360.0f), 0));
    Step();
  }
  EXPECT_EQ(Sent(ClientPackets::playerPosition).size(), 12u);
  EXPECT_EQ(Sent(ClientPackets::playerRotation).size(), 8u);
  // A player who then stands still and looks one way sends nothing more, once the last change is out.
  Advance(0.5f);
  relayed.clear();
  Advance(1);
  EXPECT_TRUE(relayed.empty());
}

TEST_F(ServerCommunicationTest, ThePositionIsSentOnceItHasMovedMoreThanTheThresholdFromTheLastSent) {
  auto& sender = Sender();
  sender.root->transform().SetPosition({0.05f, 0, 0});
  sender.QuickUpdate();  // within 0.075 of the origin, the start value
  EXPECT_TRUE(Sent(ClientPackets::playerPosition).empty());
  sender.root->transform().SetPosition({0.1f, 0, 0});
  sender.QuickUpdate();
  auto sent = Sent(ClientPackets::playerPosition);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FLOAT_EQ(sent[0].ReadVector3().x, 0.1f);
  sender.root->transform().SetPosition({0.15f, 0, 0});
  sender.QuickUpdate();
  EXPECT_EQ(Sent(ClientPackets::playerPosition).size(), 1u);
}

TEST_F(ServerCommunicationTest, AnglesAreSentPastTheThresholdWithPitchUpNegative) {
  auto& sender = Sender();
  struct Case {
    float yaw, pitch;
    bool sent;
    float sentYaw, sentPitch;
  };
  const Case cases[] = {
      {4, 0, false, 0, 0},    {359, 0, true, 359, 0}, {1, 0, true, 1, 0},  // 359 to 1 counts as 358
      {1, 300, true, 1, -60}, {1, 295, false, 0, 0},  {1, 10, true, 1, 10}, {1, 15, false, 0, 0},
  };
  for (const Case& c : cases) {
    relayed.clear();
    sender.cam->transform().SetRotation(engine::Euler(c.pitch, c.yaw, 0));
    sender.SlowUpdate();
    auto sent = Sent(ClientPackets::playerRotation);
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.yaw << " " << c.pitch;
    if (!c.sent) continue;
    EXPECT_NEAR(sent[0].ReadFloat(), c.sentYaw, 1e-3) << c.yaw << " " << c.pitch;
    EXPECT_NEAR(sent[0].ReadFloat(), c.sentPitch, 1e-3) << c.yaw << " " << c.pitch;
  }
}

TEST_F(ServerCommunicationTest, HitPointsAreSentPastOnePointOrWhenThePlayerIsWholeAgain) {
  auto& sender = Sender();
  struct Case {
    int32_t hp;
    bool fullyHealed;
    bool sent;
    bool logged;
  };
  const Case cases[] = {
      {100, true, true, true},    // the first report: 100 from the start value 0
      {100, true, false, false},  // unchanged: nothing, not even the log line
      {99, false, false, true},   // a loss of exactly one point
      {97, false, true, true},    // more than one point from the last sent 100
      {98, false, false, true},   // regeneration by one point
      {99, false, true, true},    // two points from the last sent 97
      {100, true, true, true},    // one point that makes the player whole
  };
  for (const Case& c : cases) {
    relayed.clear();
    size_t noped = CountLogged("nope");
    sender.ReportHp(c.hp, 100, c.fullyHealed);
    auto sent = Sent(ClientPackets::playerHp);
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.hp;
    EXPECT_EQ(CountLogged("nope") - noped, c.logged ? 1u : 0u) << c.hp;
    if (!c.sent) continue;
    EXPECT_EQ(sent[0].ReadInt(), c.hp);
    EXPECT_EQ(sent[0].ReadInt(), 100);
    EXPECT_EQ(sender.lastSentHp, c.hp);
  }
}

}  // namespace
}  // namespace borl
