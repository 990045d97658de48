/*
 * Creates the pool of blades once and then moves the same objects on every pass instead of making
 * new ones. MakeGrass casts one ray down for each pool slot and puts the blade where it lands.
 */
#include "world/culling/Grass.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"

namespace borl {
namespace {
constexpr float kRayStart = 50;
constexpr float kRayLength = 60;
constexpr float kSmallest = 0.85f;
constexpr float kLargest = 1.4f;
}  // namespace

void Grass::OnCreate() {
  grassPool.clear();
  for (int32_t n = 0; n < thicc * thicc; ++n) {
    // Without a template the pool stays empty and MakeGrass finds no slot to fill.
    if (grass) grassPool.emplace_back(engine::Object::Instantiate(grass));
  }
  InvokeRepeating(&Grass::MakeGrass, 0.0f, updateRate);
}

void Grass::MakeGrass() {
  if (thicc <= 0) return;
  float step = length / static_cast<float>(thicc);
  glm::vec3 p = transform().Position();
  int32_t middle = thicc / 2;  // the row and column of the holder's own cell
  auto half = static_cast<float>(middle);
  auto& physics = engine::PhysicsWorld::Get();
  for (int32_t i = 0; i < thicc; ++i) {
    for (int32_t j = 0; j < thicc; ++j) {
      size_t index = static_cast<size_t>(i) * static_cast<size_t>(thicc) + static_cast<size_t>(j);
      // Guards against a thicc raised after the pool was made and against blades that are gone.
      if (index >= grassPool.size() || !grassPool[index]) continue;
      engine::Object& blade = grassPool[index].Get();
      // Snapping to the spacing keeps the blades from sliding along with the holder: with a
      // spacing of 1, x = 3.2 and x = 3.7 both give 3.
      glm::vec3 from(p.x - std::fmod(p.x, step) + length * (static_cast<float>(i) - half) / static_cast<float>(thicc),
                     p.y + kRayStart,
                     p.z - std::fmod(p.z, step) + length * (static_cast<float>(j) - half) / static_cast<float>(thicc));
      auto hit = physics.Raycast(from, glm::vec3(0, -1, 0), kRayLength, whatIsGround);
      // The ray ends 10 below the holder; a blade with no ground in that reach is hidden until a
      // later pass finds some.
      if (!hit) {
        blade.SetActive(false);
        continue;
      }
      blade.SetActive(true);
      blade.transform().SetPosition(glm::vec3(from.x, hit->point.y, from.z));
      blade.transform().SetRotation(engine::LookRotation(glm::cross(engine::kUp, hit->normal)));
      blade.transform().SetLocalScale(glm::vec3(engine::Random::Global().Range(kSmallest, kLargest)));
    }
  }
}

}  // namespace borl
