// The two buses: subscription order, duplicates, removal of the last equal subscription, the copy taken when a
// send begins, the refused subscriptions with their texts, one-shot subscriptions, and the push router.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "online/bus/ClientMsgListener.h"
#include "online/bus/MsgListener.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

// Named as the server messages are, so the router finds their keys.
struct D2C_SyncFriendAdd {
  int friendId = 0;
};
struct G2C_Test {};
struct R2C_HeartBeat {};
// A protocol message names itself with its package, as generated messages do.
struct GeneratedPush {
  std::string GetTypeName() const { return "online.D2C_SyncFriendAdd"; }
};

class Recorder {
 public:
  explicit Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Hear(const BusArg&) { log_.push_back(name_); }
  void Number(const int& n) { log_.push_back(name_ + std::to_string(n)); }
  void Message(const BusArg& arg) {
    if (auto* m = std::any_cast<const D2C_SyncFriendAdd*>(&arg)) log_.push_back(name_ + std::to_string((*m)->friendId));
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

using K = ListenerType;
EventCallBack<BusArg> Hear(Recorder& r) {
  return EventCallBack<BusArg>(r, &Recorder::Hear);
}

class EventBusTest : public test::EngineTest {
 protected:
  void TearDown() override {
    EXPECT_FALSE(MsgListener::HasKey(K::D2C_SyncFriendAdd)) << "a test left a subscription behind";
    EXPECT_FALSE(MsgListener::HasKey(K::NetDisconnect)) << "a test left a subscription behind";
    test::EngineTest::TearDown();
  }
  std::vector<std::string> heard;
};

TEST_F(EventBusTest, SubscribersRunInOrderAndRemovalTakesTheLastEqualOne) {
  Recorder a(heard, "a"), b(heard, "b");
  MsgListener::AddListener(K::NetDisconnect, Hear(a));
  MsgListener::AddListener(K::NetDisconnect, Hear(b));
  MsgListener::AddListener(K::NetDisconnect, Hear(a));  // a second time: called twice
  MsgListener::SendMessage(K::NetDisconnect);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a"}));

  heard.clear();
  MsgListener::RemoveListener(K::NetDisconnect, Hear(a));  // a fresh callback finds the last equal one
  MsgListener::SendMessage(K::NetDisconnect);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));

  Recorder stranger(heard, "x");
  MsgListener::RemoveListener(K::NetDisconnect, Hear(stranger));  // not subscribed: nothing changes
  EXPECT_EQ(MsgListener::ListenerCount(K::NetDisconnect), 2u);
  MsgListener::RemoveListener(K::NetDisconnect, Hear(a));
  MsgListener::RemoveListener(K::NetDisconnect, Hear(b));
  EXPECT_FALSE(MsgListener::HasKey(K::NetDisconnect));
}

TEST_F(EventBusTest, ASendCallsTheSubscribersItBeganWith) {
  Recorder a(heard, "a"), late(heard, "late");
  struct Changer {
    Recorder* other;
    Recorder* late;
    void Hear(const BusArg&) {
      MsgListener::RemoveListener(K::NetDisconnect, EventCallBack<BusArg>(*other, &Recorder::Hear));
      MsgListener::AddListener(K::NetDisconnect, EventCallBack<BusArg>(*late, &Recorder::Hear));
    }
  } changer{&a, &late};
  MsgListener::AddListener(K::NetDisconnect, EventCallBack<BusArg>(changer, &Changer::Hear));
  MsgListener::AddListener(K::NetDisconnect, Hear(a));
  MsgListener::SendMessage(K::NetDisconnect);
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));  // removed during the send, still called; late not yet

  heard.clear();
  MsgListener::RemoveListener(K::NetDisconnect, EventCallBack<BusArg>(changer, &Changer::Hear));
  MsgListener::SendMessage(K::NetDisconnect);
  EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
  MsgListener::RemoveListener(K::NetDisconnect, Hear(late));
}

TEST_F(EventBusTest, RefusedSubscriptionsNameTheKeyAndLeaveTheBusAsItWas) {
  Recorder a(heard, "a");
  EXPECT_THROW(
      {
        try {
          MsgListener::RemoveListener(K::NetDisconnect, Hear(a));
        } catch (const BusError& e) {
          EXPECT_STREQ(e.what(), "移除监听错误：NetDisconnect没有时间码");
          throw;
        }
      },
      BusError);

  // Removing the only callback twice: the key went with it.
  MsgListener::AddListener(K::NetDisconnect, Hear(a));
  MsgListener::RemoveListener(K::NetDisconnect, Hear(a));
  EXPECT_THROW(MsgListener::RemoveListener(K::NetDisconnect, Hear(a)), BusError);

  // A typed subscriber on a key of untyped ones, and the other way round.
  MsgListener::AddListener(K::NetDisconnect, Hear(a));
  try {
    MsgListener::On<int>(K::NetDisconnect, EventCallBack<int>(a, &Recorder::Number));
    ADD_FAILURE() << "a callback of another type was added";
  } catch (const BusError& e) {
    EXPECT_STREQ(e.what(), "尝试为事件NetDisconnect添加不同类型的委托EventCallBack<int>");
  }
  try {
    MsgListener::Off<int>(K::NetDisconnect, EventCallBack<int>(a, &Recorder::Number));
    ADD_FAILURE() << "a callback of another type was removed";
  } catch (const BusError& e) {
    EXPECT_STREQ(e.what(), "移除监听错误：尝试为事件NetDisconnect移除不同的类型的委托，移除的对象为EventCallBack<int>");
  }
  EXPECT_EQ(MsgListener::ListenerCount(K::NetDisconnect), 1u);
  MsgListener::Send<int>(K::NetDisconnect, 5);  // an untyped key ignores a typed send
  EXPECT_TRUE(heard.empty());
  MsgListener::RemoveListener(K::NetDisconnect, Hear(a));
}

TEST_F(EventBusTest, TypedSubscribersHearTypedSendsOnly) {
  Recorder a(heard, "n");
  ClientMsgListener::On<int>(ClientListenerType::ChangeHead, EventCallBack<int>(a, &Recorder::Number));
  ClientMsgListener::SendMessage(ClientListenerType::ChangeHead, BusArg(3));
  ClientMsgListener::Send<int>(ClientListenerType::ChangeHead, 3);
  EXPECT_EQ(heard, (std::vector<std::string>{"n3"}));
  ClientMsgListener::Off<int>(ClientListenerType::ChangeHead, EventCallBack<int>(a, &Recorder::Number));
  EXPECT_FALSE(ClientMsgListener::HasKey(ClientListenerType::ChangeHead));
}

TEST_F(EventBusTest, AOneShotSubscriberHearsOneSendAndItsWrapperStays) {
  Recorder a(heard, "once");
  MsgListener::AddListenerOnce(K::MP2C_Actor_Kill, Hear(a));
  MsgListener::SendMessage(K::MP2C_Actor_Kill);
  MsgListener::SendMessage(K::MP2C_Actor_Kill);
  EXPECT_EQ(heard, (std::vector<std::string>{"once"}));
  EXPECT_EQ(MsgListener::ListenerCount(K::MP2C_Actor_Kill), 1u);  // the wrapper

  // Only a copy of a wrapper equals it; take the key away with a subscriber of our own.
  Recorder b(heard, "b");
  MsgListener::AddListener(K::MP2C_Actor_Kill, Hear(b));
  MsgListener::RemoveListener(K::MP2C_Actor_Kill, Hear(b));
  EXPECT_EQ(MsgListener::ListenerCount(K::MP2C_Actor_Kill), 1u);
}

TEST_F(EventBusTest, AThrowingSubscriberEndsTheSendAndReachesTheSender) {
  struct Thrower {
    void Hear(const BusArg&) { throw std::runtime_error("handler failed"); }
  } thrower;
  Recorder after(heard, "after");
  MsgListener::AddListener(K::NetDisconnect, EventCallBack<BusArg>(thrower, &Thrower::Hear));
  MsgListener::AddListener(K::NetDisconnect, Hear(after));
  EXPECT_THROW(MsgListener::SendMessage(K::NetDisconnect), std::runtime_error);
  EXPECT_TRUE(heard.empty());
  MsgListener::RemoveListener(K::NetDisconnect, EventCallBack<BusArg>(thrower, &Thrower::Hear));
  MsgListener::RemoveListener(K::NetDisconnect, Hear(after));
}

struct Listening : engine::Component {
  int heard = 0;
  void Hear(const BusArg&) { ++heard; }
};

TEST_F(EventBusTest, ASubscriberWhoseObjectIsGoneIsPassedOver) {
  auto& o = engine::Object::Create("Listener");
  auto& listener = o.Add<Listening>();
  EventCallBack<BusArg> callback(listener, &Listening::Hear);
  MsgListener::AddListener(K::NetDisconnect, callback);
  o.DestroyImmediate();
  MsgListener::SendMessage(K::NetDisconnect);  // would touch freed memory if it were called
  MsgListener::RemoveListener(K::NetDisconnect, callback);
}

TEST_F(EventBusTest, TheRouterDeliversPushesByClassNameInSubscriptionOrder) {
  // The social state subscribes first, at its creation; the friend screen when it is shown.
  Recorder social(heard, "social"), screen(heard, "screen");
  MsgListener::AddListener(K::D2C_SyncFriendAdd, EventCallBack<BusArg>(social, &Recorder::Message));
  MsgListener::AddListener(K::D2C_SyncFriendAdd, EventCallBack<BusArg>(screen, &Recorder::Message));
  D2C_SyncFriendAdd push;
  push.friendId = 7;
  MsgListener::Send(push);
  EXPECT_EQ(heard, (std::vector<std::string>{"social7", "screen7"}));
  EXPECT_TRUE(Logged("D2C_SyncFriendAdd"));

  heard.clear();
  Recorder generated(heard, "generated");
  MsgListener::AddListener(K::D2C_SyncFriendAdd, Hear(generated));
  MsgListener::Send(GeneratedPush{});  // its package is dropped from the name
  EXPECT_EQ(heard.back(), "generated");
  MsgListener::RemoveListener(K::D2C_SyncFriendAdd, Hear(generated));
  MsgListener::RemoveListener(K::D2C_SyncFriendAdd, EventCallBack<BusArg>(social, &Recorder::Message));
  MsgListener::RemoveListener(K::D2C_SyncFriendAdd, EventCallBack<BusArg>(screen, &Recorder::Message));
}

TEST_F(EventBusTest, TheHeartbeatIsNotLoggedAndAnUnknownPushOnlyIs) {
  MsgListener::Send(R2C_HeartBeat{});
  EXPECT_FALSE(Logged("R2C_HeartBeat"));
  MsgListener::Send(G2C_Test{});
  EXPECT_TRUE(Logged("G2C_Test"));
  EXPECT_EQ(MsgListener::WithoutNamespace("borl::online::G2C_Test"), "G2C_Test");
}

}  // namespace
}  // namespace borl
