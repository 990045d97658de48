// A plain object of which the process has exactly one, made with its parameterless constructor on first use and
// kept until the process ends. A class with a protected constructor makes Singleton2<T> its friend.
//
//   class SDKAndroid : public borl::Singleton2<SDKAndroid> { ... };
//   SDKAndroid::Instance().Call(...);
#pragma once

#include <memory>
#include <stdexcept>

namespace borl {

template <class T>
class Singleton2 {
 public:
  Singleton2(const Singleton2&) = delete;
  Singleton2& operator=(const Singleton2&) = delete;

  /// Never empty. Throws std::logic_error when T's constructor itself asks for the instance.
  static T& Instance() {
    if (!_instance) {
      if (constructing_) throw std::logic_error("a singleton asked for itself while it was being made");
      constructing_ = true;
      try {
        _instance = std::unique_ptr<T>(new T());
      } catch (...) {
        constructing_ = false;
        throw;
      }
      constructing_ = false;
    }
    return *_instance;
  }

 protected:
  Singleton2() = default;
  ~Singleton2() = default;

 private:
  static inline std::unique_ptr<T> _instance;  // one slot for each T
  static inline bool constructing_ = false;
};

}  // namespace borl
