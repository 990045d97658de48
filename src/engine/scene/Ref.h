// A weak handle to something the scene owns: an object or a component.
//
// The scene owns every object. Everything else holds a Ref, which reads as empty once its target is destroyed
// (also when the Ref is a static field) and throws EmptyRef when it is used empty. A Ref never keeps its target
// alive; it shares only a small liveness token with it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// Thrown when an empty Ref is dereferenced.
class EmptyRef : public std::logic_error {
 public:
  explicit EmptyRef(const std::string& what) : std::logic_error(what) {}
};

/// The liveness token shared between an owned thing and the Refs to it.
struct LifeToken {
  bool alive = true;
};

/// Base of everything a Ref can point at. The token dies with the object.
class Lifetime {
 public:
  Lifetime() : life_(std::make_shared<LifeToken>()) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  virtual ~Lifetime() { life_->alive = false; }

  const std::shared_ptr<LifeToken>& Life() const { return life_; }
  bool IsAlive() const { return life_->alive; }

 protected:
  /// Marks the thing as gone for every Ref before its memory is released.
  void Kill() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                       // NOLINT(google-explicit-constructor)
  Ref(T* target) : target_(target), life_(TokenOf(target)) {}  // NOLINT
  Ref(T& target) : Ref(&target) {}                             // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.TryGet()), life_(target_ ? other.Token() : nullptr) {}  // NOLINT

  /// True while the target exists.
  explicit operator bool() const { return target_ != nullptr && life_ && life_->alive; }
  bool IsEmpty() const { return !static_cast<bool>(*this); }

  T& Get() const {
    if (!*this) throw EmptyRef(std::string("empty reference to ") + typeid(T).name());
    return *target_;
  }
  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }

  /// The target, or nullptr when it is gone.
  T* TryGet() const { return *this ? target_ : nullptr; }
  const std::shared_ptr<LifeToken>& Token() const { return life_; }

  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

  /// Two Refs are equal when they name the same living target, or are both empty.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return TryGet() == other.TryGet();
  }
  bool operator==(std::nullptr_t) const { return IsEmpty(); }
  bool operator==(const T* other) const { return TryGet() == other; }

 private:
  // Interfaces that components implement need not derive from Lifetime; their token is found through the
  // component that implements them.
  static std::shared_ptr<LifeToken> TokenOf(T* target) {
    if (target == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Lifetime, T>) {
      return target->Life();
    } else {
      auto* owner = dynamic_cast<const Lifetime*>(target);
      if (owner == nullptr) throw std::logic_error("Ref to something the scene does not own");
      return owner->Life();
    }
  }

  T* target_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

/// A Ref of a derived type, or empty when the target is not one.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.TryGet()));
}

}  // namespace engine
