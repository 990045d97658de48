/*
 * Keeps the tree of objects and runs the wake and sleep walks that follow from changes to it. A
 * parent owns its children and the runtime owns the roots, so moving an object means handing over
 * its unique_ptr. Whether an object is active is worked out from its own flags and those of its
 * ancestors; SetActive and SetParent compare the answer before and after a change and walk the
 * subtree only when it differs. Changes to the structure are refused while the object or an
 * ancestor is being destroyed.
 */
#include "engine/scene/Object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Runtime.h"

namespace engine {
namespace {
// Refs rather than plain pointers, so that the walks can test whether an entry still exists after
// earlier hooks have run.
template <class T>
std::vector<Ref<T>> RefsTo(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<Ref<T>> refs;
  refs.reserve(owned.size());
  for (const auto& p : owned) refs.emplace_back(p.get());
  return refs;
}
}  // namespace

Object::Object(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Object::~Object() {
  Kill();
}

Object& Object::Create(std::string name) {
  return Runtime::Current().NewRoot(std::move(name));
}

Object& Object::BeginInstantiate(Object* parent, Vec3 position, Quat rotation) {
  Object& object = parent ? parent->AddChild("Clone") : Runtime::Current().NewRoot("Clone");
  // While held, the object counts as inactive along with everything below it, so components can be
  // added and filled in before FinishInstantiate wakes them all.
  object.held_ = true;
  object.transform_.SetPosition(position);
  object.transform_.SetRotation(rotation);
  return object;
}

void Object::FinishInstantiate(Object& object) {
  if (!object.IsAlive()) return;
  object.held_ = false;
  // Under an inactive parent nothing wakes here; the walk started when that parent becomes active
  // reaches this object.
  if (object.ActiveInHierarchy()) object.Activate();
}

void Object::AbandonInstantiate(Object& object) {
  // Nothing in it has run a hook, so it goes without any.
  if (object.IsAlive()) object.runtime_.DestroyNow(object, DestroyReason::Killed);
}

// Ancestors count too, since destroying one takes this object with it.
bool Object::InDestruction() const {
  for (const Object* o = this; o != nullptr; o = o->parent_) {
    if (!o->IsAlive() || o->destroying_) return true;
  }
  return false;
}

void Object::RefuseIfInDestruction(const char* what) const {
  if (InDestruction())
    throw std::logic_error(std::string("cannot ") + what + " '" + name_ + "': it is being destroyed");
}

void Object::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("layer must be 0..31");
  layer_ = layer;
}

void Object::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& child : children_) child->SetLayerRecursively(layer);
}

// Leaves out the object's own flags; a root has no ancestors and so gives true.
bool Object::ParentChainActive() const {
  for (const Object* p = parent_; p != nullptr; p = p->parent_) {
    if (!p->activeSelf_ || p->held_ || p->destroying_) return false;
  }
  return true;
}

bool Object::ActiveInHierarchy() const {
  return activeSelf_ && !held_ && !destroying_ && IsAlive() && ParentChainActive();
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent both answers are false, so only the flag changes and no hooks run.
  // The flag takes effect once the parent becomes active.
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  bool now = ActiveInHierarchy();
  if (!was && now) Activate();
  if (was && !now) Deactivate();
}

// Both walks work on a snapshot of Refs, since hooks may add, move or destroy parts of the tree. A hook that
// flips the object back ends the walk: the nested walk that the flip started has already done the rest.
void Object::Activate() {
  if (!ActiveInHierarchy()) return;
  auto components = RefsTo(components_);
  for (auto& c : components) {
    if (!ActiveInHierarchy()) return;
    if (c) runtime_.Wake(*c);
  }
  auto children = RefsTo(children_);
  for (auto& child : children) {
    if (!ActiveInHierarchy()) return;
    if (child) child->Activate();
  }
}

void Object::Deactivate() {
  if (ActiveInHierarchy()) return;
  auto components = RefsTo(components_);
  for (auto& c : components) {
    if (ActiveInHierarchy()) return;
    if (!c) continue;
    // Stopped before Sleep runs. As the object is already inactive, StartRoutine throws if a hook
    // tries to start another.
    c->StopAllRoutines();
    runtime_.Sleep(*c);
  }
  auto children = RefsTo(children_);
  for (auto& child : children) {
    if (ActiveInHierarchy()) return;
    if (child) child->Deactivate();
  }
}

Object& Object::Root() {
  Object* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return *o;
}

// An object counts as its own child here, which is how SetParent also refuses to put an object
// under itself.
bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* p = this; p != nullptr; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  RefuseIfInDestruction("move");
  if (parent != nullptr) parent->RefuseIfInDestruction("move an object under");
  if (parent != nullptr && parent->IsChildOf(*this)) throw std::logic_error("an object cannot be its own ancestor");
  bool was = ActiveInHierarchy();
  // A new root stays with the scene it was in, the persistent one included.
  bool wasPersistent = IsPersistent();
  // The world pose has to be read before the parent changes, because afterwards the same local
  // values mean another place.
  Vec3 position = transform_.Position();
  Quat rotation = transform_.Rotation();
  Vec3 scale = transform_.LossyScale();

  // Watchers below this object move with it from the old parents to the new ones.
  int watchers = transform_.watchers_;
  transform_.ShiftParentWatchers(-watchers);
  std::unique_ptr<Object> self;
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Ownership is taken out before the empty slot is erased; erasing it with the pointer still
    // inside would delete this object in the middle of the call.
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = runtime_.ReleaseRoot(*this);
  }
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(self));
  } else {
    // Persistence is read from the root, so a child of a persistent root had it without its own
    // flag being set. As a root it needs the flag itself.
    persistent_ = wasPersistent;
    runtime_.AdoptRoot(std::move(self));
  }
  transform_.ShiftParentWatchers(watchers);
  transform_.Touch(true);
  if (keepWorldPose) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3(1.0f);
    // Dividing by the size and multiplying by the sign gives the local scale: world 6 under a
    // parent of -2 becomes -3. The lower bound avoids dividing by zero, and a parent scale of 0
    // gives a local scale of 0.
    transform_.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-9f)) * glm::sign(parentScale));
  }
  // Hooks run last, so they see the new parent and the final pose.
  bool now = ActiveInHierarchy();
  if (!was && now) Activate();
  if (was && !now) Deactivate();
}

Object& Object::AddChild(std::string name) {
  RefuseIfInDestruction("add a child to");
  auto child = std::make_unique<Object>(runtime_, std::move(name));
  child->parent_ = this;
  child->layer_ = layer_;
  Object& ref = *child;
  children_.push_back(std::move(child));
  // The reference stays valid when children_ grows, since the vector holds pointers and the object
  // itself does not move.
  return ref;
}

Object& Object::Child(size_t index) const {
  if (index >= children_.size()) throw std::out_of_range("child index out of range");
  return *children_[index];
}

Object* Object::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    // A dead child can still be in the list; it is skipped, so a living one with the same name is
    // found instead.
    if (child->name_ == name && child->IsAlive()) return child.get();
  }
  return nullptr;
}

Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  // Each round goes down one level, so "a/b" finds child a and then its child b. An empty path
  // gives this object, and a missing part ends the search with null.
  while (!path.empty() && at != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    at = at->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

size_t Object::SiblingIndex() const {
  if (parent_ == nullptr) {
    for (size_t i = 0; i < runtime_.RootCount(); ++i) {
      if (&runtime_.RootAt(i) == this) return i;
    }
    return 0;
  }
  for (size_t i = 0; i < parent_->children_.size(); ++i) {
    if (parent_->children_[i].get() == this) return i;
  }
  return 0;
}

void Object::SetSiblingIndex(size_t index) {
  auto& siblings = parent_ != nullptr ? parent_->children_ : runtime_.roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  auto self = std::move(*it);
  siblings.erase(it);
  // The index counts positions after the object has been taken out: in A, B, C, moving A to 2
  // gives B, C, A. Larger values put it last.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

Component& Object::AttachComponent(std::unique_ptr<Component> component) {
  RefuseIfInDestruction("add a component to");
  Component& c = *component;
  // The owner is set and the component stored before Wake, because its hooks may already use the
  // object.
  c.object_ = this;
  components_.push_back(std::move(component));
  found_.clear();
  runtime_.Wake(c);
  return c;
}

void Object::Destroy() {
  runtime_.QueueDestroy(*this);
}

void Object::DestroyImmediate() {
  runtime_.DestroyNow(*this, DestroyReason::Killed);
}

void Object::DontDestroyOnLoad() {
  // The flag goes on the root, so the whole tree is kept, not just this object.
  Root().persistent_ = true;
}

bool Object::IsPersistent() const {
  const Object* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return o->persistent_;
}

}  // namespace engine
