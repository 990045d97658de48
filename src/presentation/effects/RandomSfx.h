// A sound that never plays the same way twice: each play picks one of its clips and a pitch in a range.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

namespace borl {

class RandomSfx : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> source;  // authored
  std::vector<engine::ClipPtr> sounds;
  glm::vec2 pitchRange{0.85f, 1.15f};

  /// Picks a clip and a pitch, then plays after `delay` seconds.
  void Randomize(float delay = 0);
};

}  // namespace borl
