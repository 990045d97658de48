// What a placed build carries besides its model: who built it and as which item under which shared id
// (BuildInfo, read when the game is saved), the points that other grid pieces snap to (BuildSnappingInfo, on
// the template and its instances), and the door leaves of a doorway (BuildDoor), which take their own shared
// ids right after the build's.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class Hitable;
class DoorInteractable;

class BuildInfo : public engine::Component {
 public:
  int32_t ownerId = -1;   // lobby slot of the builder
  int32_t itemID = -1;    // item id of the build
  int32_t objectId = -1;  // shared id

  void Init(int32_t owner, int32_t item, int32_t object) {
    ownerId = owner;
    itemID = item;
    objectId = object;
  }
};

class BuildSnappingInfo : public engine::Component {
 public:
  /// Snap points relative to the build's origin, in units of the build manager's grid size, before the build's
  /// yaw. A set that holds each point's opposite too lets a piece line up on every side.
  std::vector<glm::vec3> position;
};

class BuildDoor : public engine::Component {
 public:
  /// The most leaves a build carries (a doorway one, a gate two): a saved game reserves this many ids behind
  /// every build it restores, since leaf i takes the build's id + 1 + i.
  static constexpr int32_t kMostLeaves = 2;

  struct Door {
    engine::Ref<Hitable> hitable;
    engine::Ref<DoorInteractable> doorInteractable;

    /// Gives the leaf's hitable and interactable `id` and files the leaf under it in the world-object registry.
    void SetId(int32_t id) const;
  };

  std::vector<Door> doors;
};

}  // namespace borl
