// Small components that authored objects carry to make effects: smoke where a leg meets the ground, effects at
// named points or at the feet on the clip's events, an effect made only near the player, and a spawn after a
// delay. Each spawned effect comes from its template and looks after its own lifetime.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class Collider;
}

namespace borl {

/// Smoke when the leg it sits on touches the ground, at most once every `cooldown` seconds.
class SmokeLeg : public engine::Component {
 public:
  // --- authored ---
  ObjectTemplate smokeFx;
  float cooldown = 0;

  bool ready = true;

  void OnTriggerEnter(engine::Collider& other) override;
  void GetReady() { ready = true; }
};

/// An effect made where it stands, but only when the local camera is near enough to see and hear it; the
/// component then removes itself either way.
class SpawnEffect : public engine::Component {
 public:
  static constexpr float kDefaultDistance = 40;

  // --- authored ---
  ObjectTemplate spawnEffect;
  float maxPlayerDistance = kDefaultDistance;

 protected:
  void OnCreate() override;
};

/// The clip's "SpawnFx" event n makes effect n at point n.
class SpawnFxAtPosition : public engine::Component {
 public:
  // --- authored ---
  std::vector<ObjectTemplate> fx;
  std::vector<engine::Ref<engine::Object>> positions;

  /// An index outside the authored lists is an authoring fault: it throws std::out_of_range.
  void SpawnFx(int n);

 protected:
  void OnCreate() override;
};

/// Makes its object after `time` seconds where it stands, then removes itself.
class SpawnObjectTimed : public engine::Component {
 public:
  // --- authored ---
  float time = 0;
  ObjectTemplate objectToSpawn;

  void SpawnObject();

 protected:
  void OnCreate() override;
};

/// The walk clip's "LeftStep" and "RightStep" events puff dust at that foot.
class SpawnStepSmoke : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::Object> leftFoot;
  engine::Ref<engine::Object> rightFoot;
  ObjectTemplate stepFx;

  void LeftStep();
  void RightStep();

 protected:
  void OnCreate() override;
};

}  // namespace borl
