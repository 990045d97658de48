// Everything that can be hit in a match carries one component of this family: trees, rocks and ores, player
// builds and chests (HitableResource and its kinds), and later mobs and avatars.
//
// A hit is split into two halves that run on different peers. `Hit` runs on the attacker's peer right after its
// hit test has worked out the damage: it never changes hit points, it turns the hit into a request to the host.
// `Damage` runs on every peer when the host's answer arrives (the host calls it on its own copy): it takes the
// hit points that the host computed, shows the hit (particles, a floating number) and runs the kill at 0. So
// the attacker computes, the host applies, and every peer shows the same result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "combat/hit/HitEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/SharedObject.h"
#include "items/registry/InventoryItem.h"
#include "player/vitals/PlayerStatus.h"
#include "world/WorldTemplate.h"

namespace engine {
class Collider;
}

namespace borl {

class LootDrop;

class FallOver;

using WeaponHitType = PlayerStatus::WeaponHitType;

class Hitable : public engine::Component, public SharedObject {
 public:
  /// Hit particles and floating numbers are left out for objects farther than this from the local camera.
  static constexpr float kFeedbackDistance = 100;

  // --- authored ---
  /// The shared id: the world-object registry's for resources, builds and chests.
  int32_t id = -1;
  /// The kind's internal name, which other code compares ("Tree").
  std::string entityName;
  /// The name the health bar shows.
  std::string showName;
  /// One melee sweep may hit this object once for each of its colliders it touches.
  bool canHitMoreThanOnce = false;
  int32_t maxHp = 100;
  /// Spawned at the object, with the template's own rotation, when it dies.
  ObjectTemplate destroyFx;
  /// Spawned at the hit point, facing the hit direction.
  ObjectTemplate hitFx;
  /// The floating damage number; carries a HitNumber.
  ObjectTemplate numberFx;

  // --- state ---
  int32_t hp = 100;
  /// The last collider of the object that is not a trigger, taken when the component is created.
  engine::Ref<engine::Collider> hitCollider;

  void SetId(int32_t value) override { id = value; }
  int32_t GetId() override { return id; }

  /// The attacker's half: asks the host to apply `damage`.
  virtual void Hit(int32_t damage, float sharpness, HitEffect hitEffect, glm::vec3 pos, WeaponHitType type) = 0;
  /// A blow that no player dealt (a mob's attack volume), on the host only: applied at once and credited to
  /// nobody, so no player earns a kill, damage done or loot powerups by it. Players' bodies are judged by their
  /// own peers, so by default it does nothing.
  virtual void HitByMob(int32_t /*damage*/, HitEffect /*hitEffect*/, glm::vec3 /*pos*/) {}
  /// Every peer's half: takes the host's `newHp`, shows the hit and kills the object at 0. Returns the hp kept.
  virtual int32_t Damage(int32_t newHp, int32_t fromClient, int32_t hitEffect, glm::vec3 pos);
  virtual void SpawnParticles(glm::vec3 pos, glm::vec3 dir, HitEffect hitEffect);
  virtual void SpawnDeathParticles();
  virtual void OnKill(glm::vec3 dir) = 0;
  /// The object's own reaction to any hit (the squash of a resource).
  virtual void ExecuteHit() = 0;
  /// The death effect, then the kill.
  void KillObject(glm::vec3 dir);

  /// This peer dealt a hit to the object this match.
  bool LocalHit() const { return localHit_; }

 protected:
  void OnCreate() override;

  /// Spawns `numberFx` at `pos` showing `text`, drifting along `dir`.
  void ShowNumber(glm::vec3 pos, glm::vec3 dir, int32_t number, HitEffect hitEffect);
  /// The local camera's distance to this object; none without a local player.
  bool NearLocalCamera() const;

 private:
  bool localHit_ = false;
};

/// A tree, rock, ore, build or chest: only the right kind and tier of tool hurts it, and a hit squashes it.
class HitableResource : public Hitable {
 public:
  /// The least squash of a hit, as a share of the object's scale; it springs back from there.
  static constexpr float kSquash = 0.7f;

  // --- authored ---
  /// The tool kind that works on it; Item means any item does.
  InventoryItem::ItemType compatibleItem = InventoryItem::ItemType::Item;
  /// The least tier of that tool.
  int32_t minTier = 0;
  /// What the host's loot roll drops: the main item, extras with their chances, and the main item's amount.
  const InventoryItem* dropItem = nullptr;
  std::vector<const InventoryItem*> dropExtra;
  std::vector<float> dropChance;
  int32_t amount = 1;
  /// The loot table the host rolls when it is destroyed; none drops nothing.
  const LootDrop* dropTable = nullptr;
  /// The colour its chips take (the engine draws flat colours, so a tint stands in for a texture).
  glm::vec4 materialColor{1};

  // --- squash state ---
  glm::vec3 defaultScale{0};
  glm::vec3 desiredScale{1};
  glm::vec3 currentScale{1};

  /// Whether `item` may damage it: the rule of tool kind and tier.
  bool AcceptsItem(const InventoryItem& item) const;

  void Hit(int32_t damage, float sharpness, HitEffect hitEffect, glm::vec3 pos, WeaponHitType type) override;
  void HitByMob(int32_t damage, HitEffect hitEffect, glm::vec3 pos) override;
  void SpawnParticles(glm::vec3 pos, glm::vec3 dir, HitEffect hitEffect) override;
  void SpawnDeathParticles() override;
  void OnKill(glm::vec3 dir) override;
  void ExecuteHit() override;
  /// Building and world generation give the scale the squash springs back to.
  void SetDefaultScale(glm::vec3 scale);
  /// Starts the object small, so that it grows to its default scale: a new build pops into place.
  void PopIn();

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  bool hasDefaultScale_ = false;
  engine::Ref<FallOver> lastFall_;  // the trunk of the death effect, told which way to fall
};

/// A tree of the island; the tutorial and building look for this kind.
class HitableTree final : public HitableResource {};
/// A rock or an ore.
class HitableRock final : public HitableResource {};

/// A placed chest: its kill also removes it from the chest table.
class HitableChest final : public HitableResource {
 public:
  void OnKill(glm::vec3 dir) override;
};

}  // namespace borl
