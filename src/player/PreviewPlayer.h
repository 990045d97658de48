// The figure of the local player in the bag window. It wears what the armour cells hold and holds what the
// hotbar holds, so the player sees the outfit while changing it. The figure stands on a stage far below the
// island, where no game camera looks; its own camera draws it into a picture that the window shows, once
// after each change while the window is open rather than every frame.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

namespace borl {

class PreviewPlayer : public engine::Component {
 public:
  static inline engine::Ref<PreviewPlayer> Instance;
  static constexpr int kArmorSlots = 4;

  // --- authored ---
  /// Where each armour slot's piece goes: helmet, torso, legs, feet.
  std::array<engine::Ref<engine::Object>, kArmorSlots> armor;
  /// What each slot's piece covers, hidden while it is worn (a hat under the helmet); may be empty.
  std::array<engine::Ref<engine::Object>, kArmorSlots> coveredBy;
  /// Where the held item goes: the figure's right hand.
  engine::Ref<engine::Object> weapon;
  /// Draws the figure into the window's picture.
  engine::Ref<engine::Camera> view;

  /// Shows item `itemId` in the figure's hand; -1 empties it.
  void WeaponInHand(int32_t itemId);
  /// Puts item `itemId` on slot `armorSlot`; -1 takes the piece off.
  void SetArmor(int armorSlot, int32_t itemId);
  /// Draws the figure again at the end of the frame.
  void Redraw() { dirty_ = true; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  bool dirty_ = true;
};

}  // namespace borl
