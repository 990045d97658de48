/*
 * Starts a two-step routine on creation; empty references in either wave are skipped, and `done_`
 * turns true even when both lists are empty.
 */
#include "world/resources/GenerateAllResources.h"

#include "engine/scene/Object.h"

namespace borl {
namespace {
void Activate(const std::vector<engine::Ref<engine::Object>>& wave) {
  for (const auto& object : wave) {
    if (object) object->SetActive(true);
  }
}
}  // namespace

void GenerateAllResources::OnCreate() {
  StartRoutine(ActivateWaves());
}

engine::Routine GenerateAllResources::ActivateWaves() {
  Activate(spawnersFirst);
  co_await engine::NextFrame();
  Activate(spawners);
  done_ = true;
}

}  // namespace borl
