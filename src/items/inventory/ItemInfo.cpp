/*
 * Shows a text on a background sized to it, near a given pixel, and fades it out when its time
 * runs out. SetText sets text, timer, fade and position; FitToText then lays out the panel, and
 * OnUpdate repeats that each frame. The text's position at creation serves as the offset from the
 * pointer.
 */
#include "items/inventory/ItemInfo.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace borl {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;

// Units: the widest a tooltip line gets before it wraps.
constexpr float kMaxTextWidth = 240;

}  // namespace

void ItemInfo::OnCreate() {
  Instance = *this;
  if (text) defaultTextPos = RectTransform::Of(text->GetObject()).anchoredPosition;
}

void ItemInfo::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance == this) Instance = {};
}

void ItemInfo::OnEnable() {
  SetText("", RectTransform::Of(GetObject()).ScreenCenter(), false);
}

void ItemInfo::SetText(const std::string& value, engine::Vec2 pixels, bool corner) {
  if (!text) return;
  text->text = value;
  isOpen = !value.empty();
  if (isOpen) curTime = kShowSeconds;
  Fade(isOpen ? 1 : 0, kFadeSeconds);
  // A closing panel fades out where it stands.
  auto& rect = RectTransform::Of(GetObject());
  auto* parent = rect.ParentRect();
  if (isOpen && parent != nullptr) rect.anchoredPosition = parent->ScreenToLocal(pixels);
  leftCorner = corner;
  FitToText();
}

void ItemInfo::Fade(float opacity, float time) {
  if (text) text->CrossFadeAlpha(opacity, time, true);
  if (image) image->CrossFadeAlpha(opacity, time, true);
}

void ItemInfo::FitToText() {
  if (!text) return;
  auto& textRect = RectTransform::Of(text->GetObject());
  float width = std::min(text->PreferredWidth(), kMaxTextWidth);
  Vec2 content(width, text->PreferredHeight(width));
  Vec2 size = content + Vec2(padding);
  // With the pivot at the top left, position names that corner and the box grows right and down;
  // the edge tests below count on this.
  textRect.pivot = Vec2(0, 1);
  textRect.sizeDelta = content;
  Vec2 position = leftCorner ? -defaultTextPos - Vec2(size.x, -size.y) : defaultTextPos;
  // Keep the panel on the screen: it opens to the other side of the pointer where it would run off an edge.
  auto& rect = RectTransform::Of(GetObject());
  if (auto* parent = rect.ParentRect()) {
    float scale = GetObject().transform().LocalScale().x;
    Vec2 half = parent->Size() * 0.5f;
    Vec2 at = rect.anchoredPosition;
    // At half width 960, scale 1, pointer 900, offset 10 and width 200, the right edge would be
    // 1110, so x becomes -210 and the box ends 10 left of the pointer.
    if (at.x + (position.x + size.x) * scale > half.x) position.x = -defaultTextPos.x - size.x;
    if (at.y + (position.y - size.y) * scale < -half.y) position.y = -defaultTextPos.y + size.y;
  }
  textRect.anchoredPosition = position;
  if (image) {
    auto& back = RectTransform::Of(image->GetObject());
    back.pivot = Vec2(0, 1);
    back.sizeDelta = size;
    // A padding of 16 shifts the background 8 left and up, which leaves 8 on each side of the
    // text.
    back.anchoredPosition = position + Vec2(-padding * 0.5f, padding * 0.5f);
  }
}

void ItemInfo::OnUpdate() {
  FitToText();
  if (!isOpen) return;
  // Unscaled, so the countdown runs on while game time is slowed or stopped.
  curTime -= engine::Time::UnscaledDeltaTime();
  if (curTime <= 0) {
    isOpen = false;
    Fade(0, kFadeSeconds);
  }
}

}  // namespace borl
