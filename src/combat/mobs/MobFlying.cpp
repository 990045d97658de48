#include "combat/mobs/MobFlying.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace borl {
namespace {

/// How far the ground lies below a point, looked for once a frame for each point: the flyers of a swarm that
/// hunt one player all ask after the ground under that player, in the same frame. One for each runtime.
class GroundBelow {
 public:
  std::optional<float> Distance(glm::vec3 from, engine::LayerMask mask) {
    uint64_t frame = engine::Time::FrameCount();
    if (frame != frame_) {
      asked_.clear();
      frame_ = frame;
    }
    for (const Asked& a : asked_) {
      if (a.from == from && a.mask == mask) return a.distance;
    }
    auto hit = engine::PhysicsWorld::Get().Raycast(from, glm::vec3(0, -1, 0), MobFlying::kGroundRay, mask);
    asked_.push_back({from, mask, hit ? std::optional<float>(hit->distance) : std::nullopt});
    return asked_.back().distance;
  }

 private:
  struct Asked {
    glm::vec3 from;
    engine::LayerMask mask;
    std::optional<float> distance;
  };
  uint64_t frame_ = 0;
  std::vector<Asked> asked_;
};

}  // namespace

void MobFlying::ExtraUpdate() {
  if (!target || !agent) return;
  std::optional<float> ground =
      engine::Runtime::Current().Service<GroundBelow>().Distance(target->transform().Position(), whatIsGround);
  if (!ground) return;
  float goal = *ground + defaultHeight;
  float t = std::clamp(kClimbRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
  agent->baseOffset += (goal - agent->baseOffset) * t;
}

}  // namespace borl
