// A scene component of which the game uses one instance that lives until the process ends: the first T created
// registers itself, and asking for the instance when there is none makes an object named after the class with a
// T on it. Every T, the first or a later one, keeps its object through scene loads; none is ever destroyed for
// being a second one, but only the first is the instance.
//
//   class VideoAdNetwork : public borl::SingletonBehavior<VideoAdNetwork> {
//    protected:
//     void OnCreate() override {
//       SingletonBehavior::OnCreate();  // the base first
//       GetObject().SetName("VideoAdNetwork");
//     }
//   };
#pragma once

#include "core/singletons/TypeName.h"
#include "engine/scene/Runtime.h"

namespace borl {

template <class T>
class SingletonBehavior : public engine::Component {
 public:
  /// Never empty: see GetInstance.
  static T& Instance() { return GetInstance(); }
  /// The registered T; when there is none, a new root object named after T (without namespaces) with a new T.
  static T& GetInstance() {
    if (!_instance) {
      engine::Object& object = engine::Object::Create(UnqualifiedTypeName(typeid(T)));
      // Its creation hook runs inside Add and registers it; during a scene build that hook waits for the build's
      // end, so the new component is stored here as well.
      _instance = &object.Add<T>();
    }
    return *_instance;
  }

 protected:
  void OnCreate() override {
    if (!_instance) _instance = static_cast<T*>(this);
    GetObject().DontDestroyOnLoad();
  }

 private:
  static inline engine::Ref<T> _instance;  // one slot for each T
};

}  // namespace borl
