// Decides which mobs in view carry a hit-point bar: a wide sphere cast along the local camera's view finds the
// mobs in front, each gets a free bar of the fixed pool, and a bar whose mob left the cast is freed. With every
// bar in use a further mob gets none until one is freed; a mob tagged "NoHpBar" never gets one, nor does one that
// the ground or a building hides from the camera. One in the match scene.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
struct RaycastHit;
}

namespace borl {

class MobHpBar;

class EnemyHpBarsManager : public engine::Component {
 public:
  static constexpr float kCastRadius = 4;
  static constexpr float kCastLength = 100;
  static constexpr const char* kNoHpBarTag = "NoHpBar";
  static inline engine::Ref<EnemyHpBarsManager> Instance;

  // --- authored ---
  /// One bar; it carries a MobHpBar.
  ObjectTemplate hpBarPrefab;
  int nHpBars = 5;
  /// Where the cast starts; the local player's camera when not set.
  engine::Ref<engine::Object> camera;
  engine::LayerMask whatIsEnemy = engine::kAllLayers;
  /// What hides a mob from the camera; 0: nothing does.
  engine::LayerMask whatIsGround = 0;

  std::vector<engine::Ref<MobHpBar>> hpBars;

  /// The first bar of the pool that is not in use; none when all are.
  MobHpBar* FindAvailableHpBar() const;
  /// The bar of the pool that hangs over the mob whose root is `mob`'s root; none when it has none.
  MobHpBar* BarOver(engine::Object& mob) const;
  /// Whether something of `whatIsGround` stands between `eye` and the middle of the collider that `hit` found.
  bool Hidden(glm::vec3 eye, const engine::RaycastHit& hit) const;

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
  void OnUpdate() override;
};

}  // namespace borl
