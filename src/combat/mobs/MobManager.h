// The live mobs of a match under their mob ids. Only the host draws ids: it creates a mob, registers it and
// announces it, and every other peer creates the same mob under the same id. Everything that talks about a mob
// (its packets, hits on it, projectiles, shrines) names it by this id. One per match scene; the registry holds
// references, the scene owns the mobs.
#pragma once

#include <cstdint>
#include <map>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class Mob;

class MobManager : public engine::Component {
 public:
  static inline engine::Ref<MobManager> Instance;
  /// The next mob id; back to 0 when a match scene's registry is created.
  static inline int32_t mobId = 0;

  // --- authored ---
  /// What the enemy AI's line of sight is stopped by; mobs themselves stay out of it.
  engine::LayerMask whatIsRaycastable = engine::kAllLayers;
  bool attatchDebug = false;
  /// A label made a child of every registered mob while `attatchDebug` is set; it carries a WorldLabel.
  ObjectTemplate debug;

  std::map<int32_t, engine::Ref<Mob>> mobs;

  /// Host: the current id, then the counter moves on. An id is never drawn twice in a match.
  static int32_t GetNextId();
  /// Registers `mob` under `id`, and gives the mob and its hit target that id. Throws std::invalid_argument for an
  /// id already registered, which leaves the registry as it was.
  void AddMob(Mob& mob, int32_t id);
  void RemoveMob(int32_t id);
  /// The registered mob of `id` whose object still exists; none otherwise.
  Mob* Find(int32_t id) const;
  bool Contains(int32_t id) const { return mobs.count(id) != 0; }
  /// Hostile mobs for the mob cap: neither neutral nor woodmen, and not kept by a zone ("DontCount").
  int GetActiveEnemies() const;

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
