// Fixed numbers of the game's networking and the ten-colour palette that players and markers are told apart by.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace borl {

class Constants {
 public:
  static constexpr int TICKS_PER_SEC = 64;
  static constexpr int MAX_PLAYERS = 40;
  static constexpr int MAX_SHOOTING_DISTANCE = 1000;
  static constexpr int MS_PER_TICK = 15;

  // RGBA, opaque.
  static constexpr glm::vec4 RED{1.0f, 0.0f, 0.016f, 1.0f};
  static constexpr glm::vec4 GREEN{0.1314794f, 0.83f, 0.084f, 1.0f};
  static constexpr glm::vec4 BLUE{0.13f, 0.34f, 1.0f, 1.0f};
  static constexpr glm::vec4 YELLOW{0.87f, 1.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 CYAN{0.14f, 0.88f, 0.68f, 1.0f};
  static constexpr glm::vec4 BLACK{0.1f, 0.1f, 0.1f, 1.0f};
  static constexpr glm::vec4 WHITE{0.9f, 0.9f, 0.9f, 1.0f};
  static constexpr glm::vec4 PINK{1.0f, 0.2f, 0.7f, 1.0f};
  static constexpr glm::vec4 ORANGE{1.0f, 0.48f, 0.04f, 1.0f};
  static constexpr glm::vec4 BROWN{0.415f, 0.2f, 0.15f, 1.0f};

  /// The palette in index order, RED 0 to BROWN 9.
  static constexpr std::array<glm::vec4, 10> colors{RED, GREEN, BLUE, YELLOW, CYAN, BLACK, WHITE, PINK, ORANGE, BROWN};
};

}  // namespace borl
