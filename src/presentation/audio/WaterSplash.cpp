/*
 * Compares the object's position with the previous sample on a repeating timer, and spawns the
 * effect facing along the step that crossed the water.
 */
#include "presentation/audio/WaterSplash.h"

#include "engine/math/Rotation.h"
#include "world/terrain/World.h"

namespace borl {

bool WaterSplash::Crossed(float water, glm::vec3 from, glm::vec3 to) {
  // A step ending exactly at the surface counts as neither, so sinking through 6, 5, 4 with water
  // at 5 splashes once, on the second step.
  bool rose = water > from.y && water < to.y;
  bool sank = water <= from.y && water > to.y;
  return rose || sank;
}

void WaterSplash::OnStart() {
  lastPos = transform().Position();
  InvokeRepeating(&WaterSplash::SlowUpdate, kSlowUpdateEvery, kSlowUpdateEvery);
}

void WaterSplash::SlowUpdate() {
  glm::vec3 position = transform().Position();
  auto* world = World::Instance.TryGet();
  if (splashFx && world != nullptr && world->water &&
      Crossed(world->water->transform().Position().y, lastPos, position)) {
    engine::Object::Instantiate(splashFx, position, engine::LookRotation(position - lastPos));
  }
  // Stored whether or not a splash was made, so each check covers one interval.
  lastPos = position;
}

}  // namespace borl
