// The hub of one match on every peer: the match's settings and state, and on the host the step from "every
// player has loaded" to "every player is placed on the island". It lives in the match scene, one per peer; the
// first one created wins.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/match/GameSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class GameManager : public engine::Component {
 public:
  enum class GameState : int32_t { Loading = 0, Playing = 1, GameOver = 2 };

  static inline engine::Ref<GameManager> instance;
  static inline GameSettings gameSettings;
  static inline GameState state = GameState::Loading;

  /// Where the players enter the island, from the spawn search to the spawn packets (host).
  std::vector<glm::vec3> spawnPositions;
  /// The players of this match have been sent into it; a match does that once.
  bool playersSentIntoGame = false;

  /// At least `nPlayers` positions around one dry point of the island (host).
  std::vector<glm::vec3> FindSurvivalSpawnPositions(int nPlayers);
  /// More than `nPlayers` positions spread over the island (host).
  std::vector<glm::vec3> FindVersusSpawnPositions(int nPlayers);
  /// Sends every player into the match at these positions (host).
  void SendPlayersIntoGame(std::vector<glm::vec3> positions);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
