// The online client's named events: handlers run in the order added, under their name only, and a removal
// takes out that one handler.
#include "online/client/OnlineEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace borl {
namespace {

TEST(OnlineEventsTest, AnEventRunsItsOwnHandlersInOrderAndARemovedOneNoMore) {
  std::string heard;
  auto first = OnlineEvents::Add(OnlineEvents::kNetDisconnect, [&] { heard += "a"; });
  auto second = OnlineEvents::Add(OnlineEvents::kNetDisconnect, [&] { heard += "b"; });
  auto other = OnlineEvents::Add("SomethingElse", [&] { heard += "x"; });
  OnlineEvents::Run(OnlineEvents::kNetDisconnect);
  EXPECT_EQ(heard, "ab");

  OnlineEvents::Remove(first);
  OnlineEvents::Remove(first);  // a second time: nothing more goes
  OnlineEvents::Run(OnlineEvents::kNetDisconnect);
  EXPECT_EQ(heard, "abb");

  OnlineEvents::Remove(second);
  OnlineEvents::Remove(other);
  EXPECT_EQ(OnlineEvents::HandlerCount(OnlineEvents::kNetDisconnect), 0u);
  OnlineEvents::Run(OnlineEvents::kNetDisconnect);  // nobody listens: nothing happens
  EXPECT_EQ(heard, "abb");
}

}  // namespace
}  // namespace borl
