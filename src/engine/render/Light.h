// A light. The sun and the moon shine along their object's forward direction and are also what the sky
// draws; point lights fade to nothing at their range. Only the sun casts shadows, when shadows are on.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Sun, Moon, Point };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Vec3 color{1.0f, 0.96f, 0.88f};  ///< linear
  float intensity = 1.0f;
  float range = 10.0f;  ///< point lights, world units
  bool castShadows = true;
  /// 0: shadows do not darken at all; 1: shadowed ground gets the ambient light alone.
  float shadowStrength = 0.75f;

  /// Linear colour times intensity.
  Vec3 Radiance() const { return color * intensity; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
