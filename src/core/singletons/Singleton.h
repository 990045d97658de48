// A scene component of which the game uses one instance, found by searching the loaded scenes when first
// asked for. Nothing registers it: a T placed in a scene is found by the first access after it exists, and
// after it is destroyed the next access searches again.
//
//   class UIManager : public borl::Singleton<UIManager> { ... };
//   if (auto hub = UIManager::Instance()) hub->Open(...);
#pragma once

#include "engine/scene/Runtime.h"

namespace borl {

template <class T>
class Singleton : public engine::Component {
 public:
  /// The first T on an active object of the loaded scenes, remembered while it lives; empty when there is none.
  static engine::Ref<T> Instance() {
    if (!instance) instance = engine::Runtime::Current().FindFirst<T>();
    return instance;
  }

 protected:
  static inline engine::Ref<T> instance;  // one slot for each T
};

}  // namespace borl
