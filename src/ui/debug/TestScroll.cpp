/*
 * Raises a terrain value frame by frame after a delay.
 */
#include "ui/debug/TestScroll.h"

#include "engine/scene/Time.h"
#include "world/map/TerrainData.h"

namespace borl {

void TestScroll::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  elapsed_ += dt;
  // The height is tested before the step, so the last step may pass 300: 299 with a 0.1 s frame
  // ends at 301.
  if (elapsed_ < kStartAfter || !terrainData || terrainData->heightMultiplier > kHighest) return;
  terrainData->heightMultiplier += kRisePerSecond * dt;
}

void TestScroll::OnDestroy(engine::DestroyReason) {
  // Another instance that has since taken the slot stays registered.
  if (Instance.TryGet() == this) Instance.Reset();
}

}  // namespace borl
