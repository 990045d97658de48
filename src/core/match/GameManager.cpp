#include "core/match/GameManager.h"

#include "engine/system/Log.h"

namespace borl {
namespace {

// Where a player waits above the island when the search found no dry ground for it.
constexpr glm::vec3 kFallbackSpawn(0, 50, 0);

}  // namespace

void GameManager::OnCreate() {
  if (instance && instance.TryGet() != this) {
    Destroy();
    return;
  }
  instance = this;
  state = GameState::Loading;
}

void GameManager::OnDestroy(engine::DestroyReason) {
  if (instance.TryGet() == this) instance.Reset();
}

std::vector<glm::vec3> GameManager::FindSurvivalSpawnPositions(int nPlayers) {
  std::vector<glm::vec3> positions;
  // TODO(GameManager): the search for a dry centre and for ground around it, by rays on the ground layer.
  while (static_cast<int>(positions.size()) < nPlayers) positions.push_back(kFallbackSpawn);
  return positions;
}

std::vector<glm::vec3> GameManager::FindVersusSpawnPositions(int nPlayers) {
  std::vector<glm::vec3> positions;
  // TODO(GameManager): the search for dry ground spread over the island, by rays on the ground layer.
  while (static_cast<int>(positions.size()) <= nPlayers) {
    engine::log::Error("Couldnt find spawn positions");
    positions.push_back(kFallbackSpawn);
  }
  return positions;
}

void GameManager::SendPlayersIntoGame(std::vector<glm::vec3> positions) {
  spawnPositions = std::move(positions);
  playersSentIntoGame = true;
  // TODO(GameManager): 2 s later send every player's spawn packet to every slot.
}

}  // namespace borl
