// Drives the local player's camera rig after each frame, once movement and look are done. It follows the
// body with the look angles (with a landing bob and a crouch tilt), drifts up to look at the ragdoll after a
// death, orbits a living teammate while spectating, or flies freely. A third-person view comes from the rig's
// authored offset and the camera's place under the rig, not from a branch here.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace borl {

class PlayerInput;

class MoveCamera : public engine::Component {
 public:
  enum class CameraState : int32_t { Player = 0, PlayerDeath = 1, Spectate = 2, Freecam = 3 };

  static inline engine::Ref<MoveCamera> Instance;
  /// Seconds from a death to spectating.
  static constexpr float kSpectateDelay = 4;
  /// Distance of the spectator camera behind its pivot.
  static constexpr float kOrbitDistance = 10;

  // --- authored ---
  engine::Ref<engine::Object> player;
  engine::Ref<PlayerInput> playerInput;
  uint32_t whatIsGround = ~0u;
  engine::Ref<engine::Camera> mainCam;
  engine::Ref<engine::Camera> gunCamera;
  glm::vec3 offset{0};
  glm::vec3 desyncOffset{0};
  glm::vec3 vaultOffset{0};
  bool cinematic = false;

  // --- state ---
  CameraState state = CameraState::Player;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Rigidbody> rb;
  float desiredTilt = 0;
  float tilt = 0;
  glm::vec3 desiredDeathPos{0};
  engine::Ref<engine::Object> target;
  engine::Ref<engine::Object> playerTarget;
  int spectatingId = 0;
  glm::vec3 desiredSpectateRotation{0};
  float yRotation = 0;
  float desiredX = 0;
  glm::vec3 cameraRot{0};
  glm::vec3 desiredBob{0};
  glm::vec3 bobOffset{0};
  float bobSpeed = 15;
  float bobMultiplier = 1;

  void UpdateFov(float f);
  /// A landing bob along `bobDirection` (a fall speed as a vector).
  void BobOnce(glm::vec3 bobDirection);
  /// The death view, looking at `ragdoll`; without one the view stays where the body fell.
  void PlayerDied(engine::Object& ragdoll);
  void PlayerDied();
  void StartSpectating();
  void PlayerRespawn(glm::vec3 pos);
  /// The next (+1) or previous (-1) living player.
  void SpectateToggle(int dir);
  bool TryStartFreecam();
  bool TryStartLockedCam();
  static glm::vec3 ClampVector(glm::vec3 vec, float min, float max);

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void PlayerCamera();
  void PlayerDeathCamera();
  void SpectateCamera();
  void FreeCam();
  void FreeCamRotation();
  void LeaveOrbit();
  void EnterDeathView(engine::Object* ragdoll);
  glm::vec2 OrbitTurn() const;

  // The spectator's orbit pivot, made once and reused.
  engine::Ref<engine::Object> orbit_;
};

}  // namespace borl
