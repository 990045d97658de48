// Moves the first-person view of the held item: it bobs while the player runs on the ground, leans with the
// player's speed, trails behind the camera's drag, kicks down when a building piece is placed, and turns with
// the drag and the recoil. One on the held-item view of the local player's camera rig.
//
// The drag and the position ease on unscaled time, so they settle during slow motion or a pause; the rotation,
// the bob's clock, the reload and the lean use scaled time.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

namespace borl {

class Gun : public engine::Component {
 public:
  static inline engine::Ref<Gun> Instance;
  /// Below this speed, in metres per second, the view does not bob.
  static constexpr float kBobSpeed = 4;
  /// The speed lean's longest offset.
  static constexpr float kMaxLean = 0.6f;

  engine::Ref<engine::Rigidbody> rb;
  glm::vec3 startPos{0};
  glm::vec3 desiredBob{0};
  float xBob = 0.12f;
  float yBob = 0.08f;
  float zBob = 0.1f;
  float bobSpeed = 0.45f;
  glm::vec3 recoilOffset{0};
  glm::vec3 recoilOffsetVel{0};
  glm::vec3 recoilRotation{0};  // degrees
  glm::vec3 recoilRotVel{0};
  float reloadRotation = 0;  // degrees
  float desiredReloadRotation = 0;
  float reloadTime = 1;
  float reloadProgress = 0;  // seconds
  float reloadPosOffset = 0;
  float rPVel = 0;
  int spins = 0;
  float gunDrag = 0.2f;
  float currentGunDragMultiplier = 1;
  float desX = 0;
  float desY = 0;
  glm::vec3 speedBob{0};

  /// A kick of one unit down that smooths back: a building piece was placed.
  void Build();
  /// Turns the view for a 2D drag offset.
  void Rotation(glm::vec2 offset);
  /// The bob offset at game time `t` while running.
  glm::vec3 BobAt(float t) const;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
