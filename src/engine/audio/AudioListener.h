// Marks the object the game is heard from, usually the camera. The sound device follows the most recently
// enabled listener each frame; when it is disabled, the one enabled before it takes over.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
