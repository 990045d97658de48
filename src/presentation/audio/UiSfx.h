// The interface's own sounds, flat (not placed in the world), from one source that lives through the whole run.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace borl {

class UiSfx : public engine::Component {
 public:
  static inline engine::Ref<UiSfx> Instance;

  // --- authored ---
  engine::Ref<engine::AudioSource> source;
  /// The chime of a finished task.
  engine::ClipPtr taskComplete;

  void PlayTaskComplete();

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
