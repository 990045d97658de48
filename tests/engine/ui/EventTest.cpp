/*
 * Checks how an event keeps, calls and drops its listeners. A binding is made either from a
 * component and a method, and removed by naming the same pair, or from a lambda, and removed by
 * the id that adding it returned. The Listener component counts its calls, so a test can read back
 * what Invoke reached.
 */
#include <gtest/gtest.h>

#include "engine/ui/Event.h"
#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::ui::Event;

struct Listener : engine::Component {
  int hits = 0;
  int sum = 0;
  void Hit() { ++hits; }
  void Add(int n) { sum += n; }
  // Adds 100 where Hit adds 1, so one counter tells which of the two ran: 100 is Other alone, 101
  // would be both.
  void Other() { hits += 100; }
};

class EventTest : public EngineTest {};

TEST_F(EventTest, MethodListenersCompareByObjectAndMethod) {
  auto& a = engine::Object::Create("a").Add<Listener>();
  auto& b = engine::Object::Create("b").Add<Listener>();
  Event<> e;
  e.AddListener(a, &Listener::Hit);
  e.AddListener(a, &Listener::Other);
  e.AddListener(b, &Listener::Hit);
  e.RemoveListener(a, &Listener::Hit);  // only a's Hit goes
  e.Invoke();
  EXPECT_EQ(a.hits, 100);
  EXPECT_EQ(b.hits, 1);
  // Remove-then-add keeps one binding however often it runs, as reused rows do.
  for (int i = 0; i < 3; ++i) {
    e.RemoveListener(b, &Listener::Hit);
    e.AddListener(b, &Listener::Hit);
  }
  e.Invoke();
  EXPECT_EQ(b.hits, 2);
  e.RemoveListener(b, &Listener::Other);  // never added: nothing happens
  EXPECT_EQ(e.ListenerCount(), 2u);
}

TEST_F(EventTest, ArgumentsFunctionsAndDestroyedListeners) {
  auto& a = engine::Object::Create("a").Add<Listener>();
  Event<int> e;
  e.AddListener(a, &Listener::Add);
  e.AddListener(a, &Listener::Hit);  // a method that ignores the argument
  int seen = 0;
  int id = e.AddListener([&](int n) { seen = n; });
  e.Invoke(5);
  EXPECT_EQ(a.sum, 5);
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(seen, 5);
  // Removed by id before the second Invoke, so 7 never reaches seen.
  e.RemoveListener(id);
  a.GetObject().DestroyImmediate();
  e.Invoke(7);  // the destroyed component is skipped
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST_F(EventTest, AThrowingListenerDoesNotStopTheOthers) {
  Event<> e;
  int after = 0;
  e.AddListener([] { throw std::runtime_error("bad listener"); });
  e.AddListener([&] { ++after; });
  ExpectCaught("bad listener");
  e.Invoke();
  EXPECT_EQ(after, 1);
}

TEST_F(EventTest, ListenersMayRemoveThemselvesWhileRunning) {
  Event<> e;
  int runs = 0;
  int id = 0;
  // The lambda holds id by reference, because AddListener returns the number only after the lambda
  // has been built.
  id = e.AddListener([&] {
    ++runs;
    e.RemoveListener(id);
  });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(runs, 1);
}

}  // namespace
