// The interface's own sounds, flat (not placed in the world), from one source that lives through the whole run.
// Each sound has its own volume and a pitch range drawn from at every play; one plays at a time, and a new one
// cuts the one before.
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
  /// The source on this object; found when the component is created.
  engine::Ref<engine::AudioSource> audio;
  engine::ClipPtr openInventory;
  engine::ClipPtr closeInventory;
  engine::ClipPtr pickupItem;
  engine::ClipPtr armor;
  /// Every button's click.
  engine::ClipPtr hover;
  /// The chime of a finished tutorial task.
  engine::ClipPtr tutorialTask;

  /// How one of the sounds is played.
  struct Look {
    engine::ClipPtr UiSfx::*clip;
    float volume;
    float minPitch;
    float maxPitch;
  };
  static const Look kOpenInventory;
  static const Look kCloseInventory;
  static const Look kPickup;
  static const Look kArmor;
  static const Look kClick;
  static const Look kTaskComplete;

  // Each does nothing while the run has no interface sounds.
  static void PlayInventory(bool open);
  static void PlayPickup();
  static void PlayArmor();
  static void PlayClick();
  static void PlayTaskComplete();
  /// Plays `clip` at the source's volume and pitch as they are.
  void Play(const engine::ClipPtr& clip);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  static void PlayLook(const Look& look);
};

}  // namespace borl
