// An object of the scene tree: a name, a tag, a layer, a transform, an active flag, components and children.
//
// The scene owns every object; everything else holds a Ref<Object>. Creating a component or activating an
// object runs the creation hook and then the enable hook of each component at once; start hooks wait in the
// runtime's queue. Destroy() takes effect at the end of the frame; until then the object is still found.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Runtime;

class Object final : public Lifetime {
 public:
  /// Use Object::Create, AddChild or Instantiate; objects never live outside the scene tree.
  Object(Runtime& runtime, std::string name);
  ~Object() override;

  /// A new root object in the current scene, active unless the scene is still being built.
  static Object& Create(std::string name);
  /// Fills a new inactive object with `fill`, places it, then activates it: creation and enable hooks run
  /// before this returns. A template is such a function. When `fill` throws, the half-made object is removed
  /// and the exception goes on to the caller.
  template <class Fill>
  static Object& Instantiate(Fill&& fill, Vec3 position = Vec3(0), Quat rotation = Quat(1, 0, 0, 0),
                             Object* parent = nullptr);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // --- the tree ---
  Object* Parent() const { return parent_; }
  Object& Root();
  /// Moves this object under `parent` (nullptr: to the root of its scene), keeping its world pose by default.
  /// Throws std::logic_error for a move under itself or a descendant, and while either side is being destroyed.
  void SetParent(Object* parent, bool keepWorldPose = true);
  /// Throws std::logic_error on an object that is being or has been destroyed; so does Add.
  Object& AddChild(std::string name);
  size_t ChildCount() const { return children_.size(); }
  Object& Child(size_t index) const;
  /// The descendant at a path of child names separated by '/', or nullptr.
  Object* Find(std::string_view path) const;
  /// The first direct child with that name, or nullptr.
  Object* FindChild(std::string_view name) const;
  /// The place among its siblings, or among the roots for a root; an index past the end means the last place.
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  bool IsChildOf(const Object& ancestor) const;

  // --- components ---
  template <class T, class... Args>
  T& Add(Args&&... args);
  /// The first component of this object that is a T (a class or an interface), or nullptr.
  template <class T>
  T* Get() const;
  template <class T>
  std::vector<T*> GetAll() const;
  /// Self first, then each parent. Inactive objects are passed over unless asked for.
  template <class T>
  T* GetInParent(bool includeInactive = false) const;
  /// Self first, then depth first in child order.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
  size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(size_t index) const { return *components_[index]; }

  // --- life ---
  /// Destroys this object and its children at the end of the frame.
  void Destroy();
  /// Destroys at once. Refs read empty before this returns.
  void DestroyImmediate();
  bool IsDestroying() const { return destroyPending_; }
  /// Keeps this object's tree alive across scene loads (it marks the root). An object detached from a kept
  /// tree stays kept.
  void DontDestroyOnLoad();
  bool IsPersistent() const;

  Runtime& GetRuntime() const { return runtime_; }

 private:
  friend class Runtime;
  friend class Component;
  friend class Transform;

  Component& AttachComponent(std::unique_ptr<Component> component);
  static Object& BeginInstantiate(Object* parent, Vec3 position, Quat rotation);
  static void FinishInstantiate(Object& object);
  static void AbandonInstantiate(Object& object);
  /// True when this object or one above it is being or has been destroyed.
  bool InDestruction() const;
  void RefuseIfInDestruction(const char* what) const;
  void Activate();    // hooks for a subtree that became active in the hierarchy
  void Deactivate();  // hooks for a subtree that stopped being active
  bool ParentChainActive() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Runtime& runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Transform transform_{*this};
  bool activeSelf_ = true;
  bool held_ = false;  // being filled by a template or a scene build: no hooks yet
  bool destroyPending_ = false;
  bool destroying_ = false;  // inside its immediate destruction: reads as inactive
  bool persistent_ = false;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // What Get<T> found for each type asked, none included. It holds while the list of components stays as it
  // is: emptied when one joins or leaves, and an answer whose component has died is looked up afresh.
  struct Found {
    const std::type_info* type;
    Component* component;
    void* cast;
  };
  mutable std::vector<Found> found_;
};

}  // namespace engine

// Component completes the picture; the template members of Object need it.
#include "engine/scene/Component.h"
