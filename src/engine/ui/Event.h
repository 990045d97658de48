// A list of callbacks that a control fires (a click, a changed value, the end of an edit).
//
// A listener is a method of a component, or any function. Method listeners compare by object and method, so
// the same pair can be removed again, or removed before it is added a second time. A listener whose component
// has been destroyed is skipped. Each listener runs inside the engine's safety net: one that throws is
// logged and the others still run.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

namespace engine::ui {

template <class... Args>
class Event {
 public:
  template <class C>
  void AddListener(C& target, void (C::*method)(Args...)) {
    Listener l = Key(target, method);
    C* raw = &target;
    l.call = [raw, method](Args... args) { (raw->*method)(args...); };
    listeners_.push_back(std::move(l));
  }
  /// A method that takes none of the event's arguments.
  template <class C>
  void AddListener(C& target, void (C::*method)()) requires(sizeof...(Args) > 0) {
    Listener l = Key(target, method);
    C* raw = &target;
    l.call = [raw, method](Args...) { (raw->*method)(); };
    listeners_.push_back(std::move(l));
  }
  /// Adds a function; the returned number removes it.
  int AddListener(std::function<void(Args...)> call) {
    Listener l;
    l.id = ++lastId_;
    l.call = std::move(call);
    listeners_.push_back(std::move(l));
    return lastId_;
  }

  template <class C>
  void RemoveListener(C& target, void (C::*method)(Args...)) {
    Remove(Key(target, method));
  }
  template <class C>
  void RemoveListener(C& target, void (C::*method)()) requires(sizeof...(Args) > 0) {
    Remove(Key(target, method));
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  /// Listeners whose component still exists.
  size_t ListenerCount() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](const Listener& l) { return !l.life || l.life->alive; }));
  }

  void Invoke(Args... args) {
    auto snapshot = listeners_;  // listeners may add or remove listeners
    for (auto& l : snapshot) {
      if (l.life && !l.life->alive) continue;
      if (Runtime::Exists()) {
        Runtime::Current().Guarded("interface event", [&] { l.call(args...); });
      } else {
        l.call(args...);
      }
    }
    std::erase_if(listeners_, [](const Listener& l) { return l.life && !l.life->alive; });
  }

 private:
  struct Listener {
    int id = 0;
    const void* object = nullptr;
    std::type_index methodType = std::type_index(typeid(void));
    std::vector<unsigned char> methodBytes;
    std::shared_ptr<LifeToken> life;
    std::function<void(Args...)> call;
    bool SameAs(const Listener& o) const {
      return object != nullptr && object == o.object && methodType == o.methodType && methodBytes == o.methodBytes;
    }
  };

  template <class C, class M>
  static Listener Key(C& target, M method) {
    Listener l;
    l.object = &target;
    l.methodType = std::type_index(typeid(M));
    l.methodBytes.resize(sizeof(M));
    std::memcpy(l.methodBytes.data(), &method, sizeof(M));
    if constexpr (std::is_base_of_v<Lifetime, C>) l.life = target.Life();
    return l;
  }

  void Remove(const Listener& key) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.SameAs(key); });
    if (it != listeners_.end()) listeners_.erase(it);
  }

  std::vector<Listener> listeners_;
  int lastId_ = 0;
};

}  // namespace engine::ui
