// The first-person user of the held item: shows it in the player's hand, and on the attack button swings a
// weapon or tool, eats food, or draws and releases a bow. One on the local player's first-person arms.
//
// A swing only starts an animation; the hit itself is tested when the swing clip reaches its impact frame and
// its event calls the hit box. The state of use is the animator's: an action runs while its clip plays, and a
// press meanwhile is ignored.
#pragma once

#include <string_view>

#include "combat/weapons/HeldItemUse.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class Object;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace borl {

class HitBox;
class InventoryItem;
class RandomSfx;

class UseInventory : public engine::Component {
 public:
  static inline engine::Ref<UseInventory> Instance;
  /// The arms' swing states; one is drawn at random for each swing.
  static constexpr int kAttackStates = 3;

  // --- authored ---
  engine::Ref<engine::Animator> animator;
  /// The streak behind the blade, shown only for items that swing with one.
  engine::Ref<engine::TrailRenderer> swingTrail;
  engine::Ref<RandomSfx> swingSfx;
  engine::Ref<engine::AudioSource> chargeSfx;
  engine::Ref<engine::AudioSource> eatSfx;
  engine::Ref<engine::ParticleSystem> eatingParticles;
  /// The object under the hand bone that carries the held item's model.
  engine::Ref<engine::Object> renderTransform;
  engine::Ref<HitBox> hitBox;

  /// Lengths in seconds of the swing, eating and drawing clips, read when the component is created.
  float attackTime = 0.6f;
  float eatTime = 1.2f;
  float chargeTime = 1;

  /// The held item's definition, or none.
  const InventoryItem* currentItem = nullptr;

  /// Attack button down.
  void Use();
  /// Attack button up: cancels eating, or releases a drawn bow.
  void UseButtonUp();
  /// Holds `item`; none clears the hand.
  void SetWeapon(const InventoryItem* item);
  /// Aborts whatever is in progress, without its effect.
  void StopUse();
  /// The clip playing on the arms' layer contains `animationName`.
  bool IsAnimationPlaying(std::string_view animationName) const;

  void FinishEating();
  void StartParticles();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void ReleaseWeapon();
  void StopEatingFx();
  void PlayState(std::string_view state);
  void ShowModel(const InventoryItem* item);
  void ShowNockedArrow();

  /// The arrow on the string while a bow is drawn, and the item whose model it shows (-1: none).
  engine::Ref<engine::Object> nockedArrow;
  int nockedArrowId = -1;
};

}  // namespace borl
