// Small components that start authored sounds: when their object is shown, from an animation's event, from a
// button, and footsteps that sound like wood on built floors.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "world/WorldTemplate.h"

namespace engine {
class AudioSource;
namespace ui {
class Button;
}
}  // namespace engine

namespace borl {

class RandomSfx;

/// Plays its source each time its object is shown.
class SfxOnEnable : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> sfx;

 protected:
  void OnEnable() override;
};

/// Plays its source when an animation of its object fires "Play".
class PlayAnimationSfx : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> sfx;

  void Play();

 protected:
  void OnCreate() override;
};

/// Spawns a sound's template at a place when an animation of its object fires "SpawnSound".
class SpawnSfx : public engine::Component {
 public:
  ObjectTemplate startCharge;
  engine::Ref<engine::Object> pos;

  void SpawnSound();

 protected:
  void OnCreate() override;
};

/// The interface's click, on a press of its object.
class ButtonSfx : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  void OnPointerClick(engine::ui::PointerEventData& e) override;
};

/// The interface's click on every press of the button on its object.
class PlayButtonSound : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> button;

 protected:
  void OnCreate() override;
};

/// A footstep's sound, when it starts: wood on a built floor, else its own.
class FootStep : public engine::Component {
 public:
  /// How far below the step the floor is looked for.
  static constexpr float kFloorRay = 5;

  engine::LayerMask whatIsGround = engine::kAllLayers;
  engine::Ref<RandomSfx> randomSfx;
  std::vector<engine::ClipPtr> woodSfx;

 protected:
  void OnStart() override;
};

}  // namespace borl
