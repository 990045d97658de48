// A subscriber of the event buses: a member function bound to its target object, taking one argument of type T.
//
// Two callbacks are equal when they name the same target and the same function, so a subscriber makes one
// callback to subscribe and a fresh one to unsubscribe, and the second finds the first. A callback whose target
// is a scene object that has since been destroyed is passed over when the bus calls it.
#pragma once

#include <any>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Ref.h"

namespace borl {

/// The argument of an untyped callback: what the sender passed, or nothing. The push bus passes a pushed message
/// as a pointer to it (`const M*`).
using BusArg = std::any;

template <class T>
class EventCallBack {
 public:
  using Function = std::function<void(const T&)>;

  template <class C>
  EventCallBack(C& target, void (C::*method)(const T&)) : target_(&target), key_(typeid(method)) {
    bytes_.resize(sizeof(method));
    std::memcpy(bytes_.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<engine::Lifetime, C>) life_ = target.Life();
    C* raw = &target;
    call_ = [raw, method](const T& arg) { (raw->*method)(arg); };
  }

  /// A function that stands for itself: it equals only its copies.
  static EventCallBack Wrap(Function call) {
    auto holder = std::make_shared<Function>(std::move(call));
    EventCallBack cb;
    cb.target_ = holder.get();
    cb.call_ = [holder](const T& arg) { (*holder)(arg); };
    return cb;
  }

  void operator()(const T& arg) const { call_(arg); }
  /// False once the target scene object is gone.
  bool Alive() const { return !life_ || life_->alive; }

  bool operator==(const EventCallBack& other) const {
    return target_ == other.target_ && key_ == other.key_ && bytes_ == other.bytes_;
  }

 private:
  EventCallBack() = default;

  const void* target_ = nullptr;
  std::type_index key_ = typeid(void);
  std::vector<unsigned char> bytes_;
  std::shared_ptr<engine::LifeToken> life_;
  std::function<void(const T&)> call_;
};

}  // namespace borl
