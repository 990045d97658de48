// The local player's input reader. Once per frame it reads the on-screen controls through PlayerOperation,
// hands the movement input to the body, triggers jumps and item use, and turns the look drag into the look
// angles that the camera takes after the frame; once per physics step it runs the body's movement step with
// the stick values of the last frame.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Input;
}

namespace borl {

class PlayerMovement;

class PlayerInput : public engine::Component {
 public:
  static inline engine::Ref<PlayerInput> Instance;
  /// The look-speed setting's factor.
  static inline float sensMultiplier = 1;
  /// Third-person pitch band that the view eases back into while walking, in degrees.
  static constexpr float kTpsMinPitch = -10;
  static constexpr float kTpsMaxPitch = 30;

  bool active = true;
  engine::Ref<PlayerMovement> playerMovement;
  engine::Ref<engine::Object> playerCam;
  engine::Ref<engine::Object> orientation;

  float x = 0;
  float y = 0;
  bool jumping = false;
  bool sprinting = false;
  bool crouching = false;
  float mouseScroll = 0;
  float sensitivity = 50;
  /// Look pitch in degrees, positive looks down, within [-90, 90].
  float xRotation = 0;
  /// Look yaw in degrees.
  float desiredX = 0;
  float clampRot = 0;
  float wallRunRotation = 0;
  float actualWallRotation = 0;
  float wallRotationVel = 0;
  /// (pitch, yaw, roll) for the camera.
  glm::vec3 cameraRot{0};

  /// This frame's look deltas in degrees.
  float GetMouseX();
  float GetMouseY();
  /// Neutral input: no stick, jump or sprint.
  void StopInput();
  glm::vec2 GetAxisInput() const { return {x, y}; }
  void SetMouseOffset(float o) { xRotation = o; }
  float GetMouseOffset() const { return xRotation; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void MyInput();
  /// Places, rotates and shows the controls of the build preview.
  void Building(engine::Input& input);
  void Look();
};

}  // namespace borl
