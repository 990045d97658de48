// A scene component of which at most one instance exists at a time: the first T created registers itself, and
// a T created while one is registered takes its whole object with it at once. The registration ends with the
// component, so after its scene is unloaded the instance is empty until another T is created. It does not keep
// its object through scene loads; a class that needs that marks its object itself.
//
//   class ADMgr : public borl::SingletonComponent<ADMgr> { ... };
//   if (auto ads = ADMgr::Instance()) ads->ShowVideo(...);
#pragma once

#include "engine/scene/Runtime.h"

namespace borl {

template <class T>
class SingletonComponent : public engine::Component {
 public:
  /// The registered T, or empty; never searches and never creates.
  static engine::Ref<T> Instance() { return instance; }

 protected:
  void OnCreate() override {
    if (instance) {
      GetObject().DestroyImmediate();
      return;
    }
    instance = static_cast<T*>(this);
  }
  /// Only the registered component clears the registration: the destruction of a rejected second one leaves
  /// the first registered.
  void OnDestroy(engine::DestroyReason /*reason*/) override {
    if (instance.TryGet() == static_cast<T*>(this)) instance.Reset();
  }

  static inline engine::Ref<T> instance;  // one slot for each T
};

}  // namespace borl
