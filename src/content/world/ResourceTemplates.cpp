#include "content/world/ResourceTemplates.h"

#include <stdexcept>
#include <string>

#include "content/world/WorldLayers.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "world/registry/SharedId.h"

namespace borl {
namespace {

enum class Shape { None, Trunk, Ball, Box };

struct Kind {
  const char* name;
  const char* model;
  Shape shape;
  engine::Vec3 centre;
  engine::Vec3 size;  // trunk: radius, height; ball: radius; box: edges
  int layer;
};

// Order is free here: the scatter names its kinds, and an id goes to whatever it places.
constexpr Kind kKinds[] = {
    {"Pine", "pine", Shape::Trunk, {0, 3.5f, 0}, {0.55f, 7, 0}, WorldLayers::kObject},
    {"Oak", "oak", Shape::Trunk, {0, 2.8f, 0}, {0.7f, 5.6f, 0}, WorldLayers::kObject},
    {"Birch", "birch", Shape::Trunk, {0, 3.5f, 0}, {0.4f, 7, 0}, WorldLayers::kObject},
    {"Palm", "palm", Shape::Trunk, {0.6f, 3.5f, 0}, {0.45f, 7, 0}, WorldLayers::kObject},
    {"Bush", "bush", Shape::Ball, {0, 0.8f, 0}, {1.2f, 0, 0}, WorldLayers::kObject},
    {"Rock", "rock", Shape::Ball, {0, 0.9f, 0}, {1.7f, 0, 0}, WorldLayers::kObject},
    {"Iron Rock", "ore_iron", Shape::Ball, {0, 0.9f, 0}, {1.5f, 0, 0}, WorldLayers::kObject},
    {"Silver Rock", "ore_silver", Shape::Ball, {0, 0.9f, 0}, {1.5f, 0, 0}, WorldLayers::kObject},
    {"Adamantite Rock", "ore_adamantite", Shape::Ball, {0, 1.0f, 0}, {1.6f, 0, 0}, WorldLayers::kObject},
    {"Zelkium Rock", "ore_zelkium", Shape::Ball, {0, 1.1f, 0}, {1.6f, 0, 0}, WorldLayers::kObject},
    {"Rock Pickup", "pickup_rock", Shape::Box, {0, 0.2f, 0}, {0.7f, 0.4f, 0.6f}, WorldLayers::kPickup},
    {"Flint Pickup", "pickup_flint", Shape::Box, {0, 0.15f, 0}, {0.6f, 0.3f, 0.5f}, WorldLayers::kPickup},
};

void AddCollider(engine::Object& root, const Kind& kind) {
  switch (kind.shape) {
    case Shape::None:
      return;
    case Shape::Trunk: {
      auto& c = root.Add<engine::CapsuleCollider>();
      c.SetRadius(kind.size.x);
      c.SetHeight(kind.size.y);
      c.SetCenter(kind.centre);
      return;
    }
    case Shape::Ball: {
      auto& c = root.Add<engine::SphereCollider>();
      c.SetRadius(kind.size.x);
      c.SetCenter(kind.centre);
      return;
    }
    case Shape::Box: {
      auto& c = root.Add<engine::BoxCollider>();
      c.SetSize(kind.size);
      c.SetCenter(kind.centre);
      c.SetTrigger(true);
      return;
    }
  }
}

}  // namespace

ObjectTemplate ResourceTemplate(std::string_view name) {
  for (const Kind& kind : kKinds) {
    if (name != kind.name) continue;
    return [&kind](engine::Object& root) {
      root.SetName(kind.name);
      engine::assets::AssetLibrary::Get().GetModel(kind.model)->Build(root);
      root.SetLayerRecursively(kind.layer);
      AddCollider(root, kind);
      // TODO(HitableTree): trees, rocks and ores carry their hit components (HitableTree, HitableRock), which hold
      // the id; pickups their PickupInteract.
      root.Add<SharedId>();
    };
  }
  throw std::out_of_range("no resource kind named \"" + std::string(name) + "\"");
}

}  // namespace borl
