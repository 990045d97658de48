/*
 * Scales the turn by frame time: a 0.05 s frame turns 1 degree.
 */
#include "ui/debug/TestRotate.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace borl {

void TestRotate::OnUpdate() {
  transform().Rotate(engine::Vec3(kDegreesPerSecond * engine::Time::DeltaTime(), 0, 0));
}

}  // namespace borl
