// Movers of scripted and menu views, and the mark that tells the shaders where the moving object is. Each eases
// by linear interpolation with the factor frame time x its rate, kept to 0..1.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

/// Turns towards its target.
class CameraLookAt : public engine::Component {
 public:
  static constexpr float kTurnRate = 6.4f;
  engine::Ref<engine::Object> target;

 protected:
  void OnUpdate() override;
};

/// Circles its target, looking at it, by `speed` degrees each frame.
class CinematicCamera : public engine::Component {
 public:
  engine::Ref<engine::Object> target;
  float speed = 0.1f;

 protected:
  void OnUpdate() override;
};

/// From a second after it is made, glides towards its target.
class MoveCameraTowards : public engine::Component {
 public:
  static constexpr float kReadyAfter = 1;
  engine::Ref<engine::Object> target;
  float speed = 1;
  bool ready = false;

  void SetReady() { ready = true; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

/// Stands where its target is, after each frame's updates.
class MoveToPosition : public engine::Component {
 public:
  engine::Ref<engine::Object> target;

 protected:
  void OnLateUpdate() override;
};

/// Tells the shaders (the grass that bends away) where this object is, as "_PositionMoving".
class ShaderInteractor : public engine::Component {
 public:
  static constexpr const char* kShaderValue = "_PositionMoving";

 protected:
  void OnUpdate() override;
};

}  // namespace borl
