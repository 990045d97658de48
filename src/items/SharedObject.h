// The interface of everything whose identity must agree on all peers: world objects, builds, doors, mobs,
// spawn zones and most interactables. It carries the shared object id under which the world-object registry
// files the object; the id is given by whoever creates the object (the seeded generators with the registry's
// next id, the host during play, every other peer with the id that the creating packet carries).
#pragma once

#include <cstdint>

namespace borl {

class SharedObject {
 public:
  virtual ~SharedObject() = default;
  /// Stores the shared object id.
  virtual void SetId(int32_t id) = 0;
  /// The stored id.
  virtual int32_t GetId() = 0;
};

}  // namespace borl
