// The burst of a hit: chips flying off the hit point and the hit's sound. A strong hit (critical, sniped,
// lightning, falling) recolours the chips, doubles them, and plays a sharper sound instead.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "combat/hit/HitEffect.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace borl {

class HitParticles : public engine::Component {
 public:
  // --- authored ---
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
  engine::Ref<engine::AudioSource> audio;
  std::vector<engine::ClipPtr> normalHit;
  std::vector<engine::ClipPtr> critHit;

  /// A sound has been played for this burst.
  bool audioDone = false;

  /// Colours the chips for the kind of hit, doubles their first burst and plays one of the strong sounds.
  void SetEffect(HitEffect effect);
  /// Multiplies the chips' colours by the material's, keeping their own spread.
  void Tint(glm::vec4 color);

 protected:
  void OnStart() override;

 private:
  void PlayOne(const std::vector<engine::ClipPtr>& clips);
};

}  // namespace borl
