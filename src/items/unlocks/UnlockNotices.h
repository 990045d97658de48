// The notices that UiEvents puts on the HUD: the row of a pick-up that slides in from the left and fades after a
// few seconds, the pop-up of a discovered recipe that rises from below and fades sooner, and the pulsing "new"
// marker on a crafting cell whose recipe the player has not looked at yet.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Image;
class Text;
class LinearLayout;
}  // namespace engine::ui

namespace borl {

class InventoryCell;
class InventoryItem;
struct Powerup;

/// One pick-up row: slides in from kStartPad to the layout's own left padding.
class ItemPickedupUI : public engine::Component {
 public:
  static constexpr float kStartPad = -300;
  static constexpr float kSlideRate = 7;
  static constexpr const char* kBagFullText = "背包已满";

  // --- authored ---
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> item;
  engine::Ref<engine::ui::Image> background;  // optional: fades with the row
  float fadeStart = 6;
  float fadeTime = 1;

  // --- state ---
  engine::Ref<engine::ui::LinearLayout> layout;
  float desiredPad = 0;
  float padLeft = kStartPad;

  /// "{amount}x {name}" with the item's icon, or "背包已满" for an amount of 0 or less.
  void SetItem(const InventoryItem& stack);
  /// The powerup's icon, its name and a smaller line of what it does.
  void SetPowerup(const Powerup& powerup);
  void StartFade();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void DestroySelf();
};

/// One unlock pop-up: "解锁 " and the item's name, rising from kStartPad below its place.
class ItemUnlcokedUI : public engine::Component {
 public:
  static constexpr float kStartPad = 400;
  static constexpr float kSlideRate = 10;
  static constexpr const char* kUnlockText = "解锁 ";

  // --- authored ---
  engine::Ref<engine::ui::Image> overlay;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> item;
  float fadeStart = 1.5f;
  float fadeTime = 0.5f;

  // --- state ---
  engine::Ref<engine::ui::LinearLayout> layout;
  float desiredPad = 0;
  float padUp = kStartPad;

  void SetItem(const InventoryItem& item);
  void StartFade();
  void DestroySelf();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

/// The "new" marker of a crafting cell: pulses between kMinScale and kMinScale + kPulse until the pointer
/// passes over it, and stays away for that item from then on.
class UnlockedAlert : public engine::Component, public engine::ui::PointerEnterHandler {
 public:
  static constexpr float kMinScale = 0.5f;
  static constexpr float kPulse = 0.25f;
  static constexpr float kEase = 10;

  // --- authored ---
  engine::Ref<InventoryCell> cell;
  engine::Ref<engine::Object> alert;  // what scales; the marker's own object when unset

  void OnPointerEnter(engine::ui::PointerEventData& e) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  static float PulseScale();
  engine::Object& Marker();
};

}  // namespace borl
