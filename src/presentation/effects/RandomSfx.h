// A sound that never plays the same way twice: each play picks one of its clips and a pitch between two bounds
// (in either order). With playOnAwake it plays once as soon as it is made, which suits the templates of hits
// and bursts; sounds played on demand (a swing, a wing beat) switch that off.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

namespace borl {

class RandomSfx : public engine::Component {
 public:
  /// The source that plays; the one on this object when none is authored.
  engine::Ref<engine::AudioSource> source;
  std::vector<engine::ClipPtr> sounds;
  float minPitch = 1.2f;
  float maxPitch = 0.8f;
  bool playOnAwake = true;

  /// Picks a clip and a pitch, then plays after `delay` seconds.
  void Randomize(float delay = 0);

 protected:
  void OnCreate() override;
};

}  // namespace borl
