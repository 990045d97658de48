// The static id ranges of the world. World-object ids do not follow them (they are handed out from 0 upwards
// in drawing order, whatever the kind); only the least chest id is read, to start the chest registry.
#pragma once

#include <glm/glm.hpp>

namespace borl {

struct IdOffsets {
  /// Each range is (least, greatest).
  static inline glm::vec2 treeIdOffset{0, 1999};
  static inline glm::vec2 rockIdOffset{2000, 2999};
  static inline glm::vec2 p_rockIdOffset{5000, 5499};
  static inline glm::vec2 p_branchIdOffset{5500, 6000};
  static inline glm::vec2 buildIdRange{20000, 30000};
  static inline glm::vec2 chestIdRange{10000, 12000};
};

}  // namespace borl
