// Tints the island from the match seed, so that one seed also gives one look: the grass-coloured ground layer,
// the grass blades and the day's fog each take a colour blended from an authored range.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Material;
}

namespace borl {

class TextureData;

class ColorAtmosphere : public engine::Component {
 public:
  /// The terrain's layers; layer 2 is the grass-coloured ground.
  std::shared_ptr<TextureData> textureData;
  std::vector<glm::vec4> colorRange;       ///< ground colours, linear
  std::vector<glm::vec4> grassColorRange;  ///< grass colours, linear
  std::shared_ptr<engine::Material> grass;
  std::vector<glm::vec4> fogColors;

  /// The colour (count - 1) x rand of the way along the list: the lower colour weighted by the fraction past
  /// it, the upper by the rest. Throws std::invalid_argument for an empty list.
  static glm::vec4 FindRandomBlendColor(const std::vector<glm::vec4>& colors, float rand);

 protected:
  void OnCreate() override;
};

}  // namespace borl
