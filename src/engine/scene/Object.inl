// Template members of Object; included at the end of Component.h, where both classes are complete.
#pragma once

namespace engine {

template <class T>
T* Object::Get() const {
  // An object is asked for the same few kinds of component over and over, each frame; remembering the answer
  // costs far less than a cast for each component it holds.
  const std::type_info* type = &typeid(T);
  for (Found& f : found_) {
    if (f.type != type) continue;
    if (f.component == nullptr || f.component->IsAlive()) return static_cast<T*>(f.cast);
    f = found_.back();
    found_.pop_back();
    break;
  }
  for (const auto& c : components_) {
    if (auto* found = dynamic_cast<T*>(c.get()); found && c->IsAlive()) {
      found_.push_back({type, c.get(), const_cast<void*>(static_cast<const void*>(found))});
      return found;
    }
  }
  found_.push_back({type, nullptr, nullptr});
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetAll() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* found = dynamic_cast<T*>(c.get()); found && c->IsAlive()) out.push_back(found);
  }
  return out;
}

template <class T>
T* Object::GetInParent(bool includeInactive) const {
  for (const Object* o = this; o != nullptr; o = o->parent_) {
    if (!includeInactive && !o->ActiveInHierarchy()) continue;
    if (T* found = o->Get<T>()) return found;
  }
  return nullptr;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  for (const auto& c : components_) {
    if (auto* found = dynamic_cast<T*>(c.get()); found && c->IsAlive()) {
      out.push_back(found);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Object::GetInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::GetAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

}  // namespace engine

namespace engine {

template <class Fill>
Object& Object::Instantiate(Fill&& fill, Vec3 position, Quat rotation, Object* parent) {
  Object& object = BeginInstantiate(parent, position, rotation);
  try {
    fill(object);
  } catch (...) {
    AbandonInstantiate(object);
    throw;
  }
  FinishInstantiate(object);
  return object;
}

}  // namespace engine
