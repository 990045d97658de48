/*
 * Animates the HUD notices and the marker on crafting cells. Both notice kinds take one path:
 * OnCreate moves the padding off its place and schedules StartFade, OnUpdate eases the padding
 * back, and StartFade fades the graphics and schedules DestroySelf. The marker has no timer; it
 * pulses until the pointer enters it, and UiEvents remembers the dismissal by item id.
 */
#include "items/unlocks/UnlockNotices.h"

#include <fmt/format.h>

#include "engine/math/Scalar.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "items/inventory/InventoryCell.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemIcons.h"
#include "items/unlocks/UiEvents.h"

namespace borl {
namespace {

// Covers a share of the remaining distance each frame: at rate 7 and 0.02 seconds it is 14%, so
// -300 moves to -258 on the way to 0. The cap at 1 makes a long frame land on the target instead
// of passing it.
float Ease(float from, float to, float rate) {
  float t = std::min(1.0f, rate * engine::Time::DeltaTime());
  return from + (to - from) * t;
}

void FadeOut(const engine::Ref<engine::ui::Image>& image, float time) {
  if (image) image->CrossFadeAlpha(0, time, true);
}

void FadeOut(const engine::Ref<engine::ui::Text>& text, float time) {
  if (text) text->CrossFadeAlpha(0, time, true);
}

}  // namespace

// --- ItemPickedupUI ---

void ItemPickedupUI::OnCreate() {
  if (auto* group = GetObject().Get<engine::ui::RowLayout>()) {
    layout = *group;
    // The authored padding is the target, so it must be read before the start value overwrites it.
    desiredPad = group->padding.left;
    group->padding.left = kStartPad;
  }
  padLeft = kStartPad;
  // Scheduled outside the layout check, so a row without a layout still fades and goes.
  Invoke(&ItemPickedupUI::StartFade, fadeStart);
}

void ItemPickedupUI::OnUpdate() {
  if (!layout) return;
  padLeft = Ease(padLeft, desiredPad, kSlideRate);
  // The fraction stays in padLeft and the layout gets whole units; easing from the truncated value
  // would lose small steps.
  layout->padding.left = static_cast<float>(static_cast<int>(padLeft));
}

void ItemPickedupUI::SetItem(const InventoryItem& stack) {
  if (stack.amount <= 0) {
    if (icon) icon->GetObject().SetActive(false);
    if (item) item->text = kBagFullText;
    return;
  }
  if (icon) icon->sprite = ItemIcons::Current().Of(stack);
  if (item) item->text = fmt::format("{}x {}", stack.amount, stack.showName);
}

void ItemPickedupUI::SetPowerup(const Powerup& powerup) {
  if (icon) icon->sprite = ItemIcons::Current().Of(powerup);
  if (item) item->text = powerup.showName + "\n<size=22>" + powerup.description + "</size>";
}

void ItemPickedupUI::StartFade() {
  FadeOut(icon, fadeTime);
  FadeOut(item, fadeTime);
  FadeOut(background, fadeTime);
  // Waits exactly as long as the fade; with the default times the row is gone about 7 seconds
  // after it was created.
  Invoke(&ItemPickedupUI::DestroySelf, fadeTime);
}

void ItemPickedupUI::DestroySelf() {
  GetObject().Destroy();
}

// --- ItemUnlcokedUI ---

void ItemUnlcokedUI::OnCreate() {
  if (auto* group = GetObject().Get<engine::ui::RowLayout>()) {
    layout = *group;
    desiredPad = group->padding.top;
    group->padding.top = kStartPad;
  }
  padUp = kStartPad;
  Invoke(&ItemUnlcokedUI::StartFade, fadeStart);
}

void ItemUnlcokedUI::OnUpdate() {
  if (!layout) return;
  padUp = Ease(padUp, desiredPad, kSlideRate);
  layout->padding.top = static_cast<float>(static_cast<int>(padUp));
}

void ItemUnlcokedUI::SetItem(const InventoryItem& i) {
  if (icon) icon->sprite = ItemIcons::Current().Of(i);
  if (item) item->text = kUnlockText + i.showName;
}

void ItemUnlcokedUI::StartFade() {
  FadeOut(icon, fadeTime);
  FadeOut(item, fadeTime);
  FadeOut(overlay, fadeTime);
  // The default times add up to 2 seconds, the same as kUnlockSpacing, so one pop-up leaves about
  // when the next arrives.
  Invoke(&ItemUnlcokedUI::DestroySelf, fadeTime);
}

void ItemUnlcokedUI::DestroySelf() {
  GetObject().Destroy();
}

// --- UnlockedAlert ---

float UnlockedAlert::PulseScale() {
  // Taken from the shared clock, so markers pulse in step. At 0.4 seconds PingPong gives 0.1 and
  // the scale is 0.6.
  return engine::PingPong(static_cast<float>(engine::Time::Now()), kPulse) + kMinScale;
}

engine::Object& UnlockedAlert::Marker() {
  return alert ? alert.Get() : GetObject();
}

void UnlockedAlert::OnStart() {
  // The cell must have its item before OnStart runs; without one the marker stays and a cleared
  // alert goes unnoticed.
  const InventoryItem* shown = cell ? cell->currentItem.get() : nullptr;
  if (shown == nullptr) {
    engine::log::Error("Item is null");
    return;
  }
  if (UiEvents::Instance && UiEvents::Instance->IsAlertCleared(shown->id)) {
    GetObject().Destroy();
    return;
  }
  // Starts at the current pulse, so the first updates do not ease in from the authored scale.
  Marker().transform().SetLocalScale(engine::Vec3(PulseScale()));
}

void UnlockedAlert::OnUpdate() {
  engine::Transform& t = Marker().transform();
  float s = Ease(t.LocalScale().x, PulseScale(), kEase);
  t.SetLocalScale(engine::Vec3(s));
}

void UnlockedAlert::OnPointerEnter(engine::ui::PointerEventData&) {
  const InventoryItem* shown = cell ? cell->currentItem.get() : nullptr;
  // Recorded before the marker goes, so that a marker made later for the same item removes itself
  // in OnStart.
  if (shown != nullptr && UiEvents::Instance) UiEvents::Instance->ClearAlert(shown->id);
  GetObject().Destroy();
}

}  // namespace borl
