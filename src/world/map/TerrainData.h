// Settings of the terrain's heights: how far up the height map reaches and along which curve, and whether the
// island falloff pushes its border into the sea.
#pragma once

#include "engine/math/Curve.h"
#include "world/map/UpdatableData.h"

namespace borl {

class TerrainData : public UpdateableData {
 public:
  float uniformScale = 2.5f;
  bool useFalloff = false;
  float heightMultiplier = 0;
  /// From a height-map value in 0..1 to a share of `heightMultiplier`.
  engine::Curve heightCurve;

  /// World height of a map value of 0 and of 1, before the terrain object's own scale.
  float minHeight() const { return heightMultiplier * uniformScale * heightCurve.Evaluate(0); }
  float maxHeight() const { return heightMultiplier * uniformScale * heightCurve.Evaluate(1); }
};

}  // namespace borl
