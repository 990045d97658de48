#include "ui/debug/DebugOnlinePlayers.h"

#include <glm/glm.hpp>

#include "core/match/GameManager.h"

namespace borl {

void DebugOnlinePlayers::OnStart() {
  // Outside a match there is no hub to spawn through.
  auto* match = GameManager::instance.TryGet();
  if (match == nullptr) return;
  const glm::vec4 black(0, 0, 0, 1);
  match->SpawnPlayer(2, "a", black, glm::vec3(0, 30, 0), 50);
  match->SpawnPlayer(3, "b", black, glm::vec3(5, 30, 2), 150);
}

}  // namespace borl
