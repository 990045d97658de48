/*
 * Draws labels and bars at the window positions of world objects. Elements join the overlay's list
 * when enabled and leave it when disabled. Draw asks each for its screen point, drops the hidden
 * ones, sorts the rest by depth and lets them paint themselves. Positions are in pixels, while
 * sizes are in canvas units and are multiplied by the interface scale.
 */
#include "engine/ui/WorldOverlay.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Painter.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

constexpr float kPlatePadding = 4;  // canvas units around a label's text
constexpr Color kPlateColor{0.05f, 0.06f, 0.08f, 0.55f};
constexpr float kBarInset = 1.5f;  // canvas units between a bar's back and its fill

float InterfaceScale() {
  // The tighter axis decides: at 1.5 times the reference width and 1.2 times the minimum height,
  // the scale is 1.2.
  Vec2 screen = Input::Get().ScreenSize();
  return std::min(screen.x / Canvas::kReferenceWidth, screen.y / Canvas::kMinimumHeight);
}

}  // namespace

WorldOverlay& WorldOverlay::Get() {
  return Runtime::Current().Service<WorldOverlay>();
}

void WorldOverlay::Register(WorldElement& element) {
  elements_.emplace_back(&element);
}

void WorldOverlay::Unregister(WorldElement& element) {
  std::erase_if(elements_, [&](const Ref<WorldElement>& e) { return !e || e.TryGet() == &element; });
}

void WorldOverlay::Draw(Painter& pixels) {
  struct Placed {
    WorldElement* element;
    Vec3 at;
  };
  std::vector<Placed> placed;
  for (auto& e : elements_) {
    if (!e) continue;
    if (auto at = e->ScreenPoint()) placed.push_back({e.TryGet(), *at});
  }
  // Descending depth, so nearer elements cover farther ones; equal depths keep their registration
  // order, which avoids flicker.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.at.z > b.at.z; });
  float scale = InterfaceScale();
  for (auto& p : placed) {
    // Reset for each element, so that no transform or alpha left by the one before carries over.
    pixels.SetTransform(glm::mat3(1.0f));
    pixels.SetAlpha(1);
    p.element->PaintAt(pixels, Vec2(p.at), scale);
  }
}

std::optional<Vec3> WorldElement::ScreenPoint() const {
  const WorldProjection& projection = WorldOverlay::Get().Projection();
  Vec3 world = transform().Position() + offset;
  Vec3 at;
  if (projection) {
    at = projection(world);
  } else if (Camera* camera = Camera::Main()) {
    at = camera->WorldToScreenPoint(world);
  } else {
    return std::nullopt;
  }
  if (at.z <= 0) return std::nullopt;
  if (maxDistance > 0 && at.z > maxDistance) return std::nullopt;
  return at;
}

void WorldElement::OnEnable() {
  WorldOverlay::Get().Register(*this);
}

void WorldElement::OnDisable() {
  // The lookup may give null; then there is no list to leave.
  if (auto* overlay = Runtime::Current().FindService<WorldOverlay>()) overlay->Unregister(*this);
}

void WorldLabel::PaintAt(Painter& pixels, Vec2 screen, float scale) {
  if (text.empty()) return;
  float size = fontSize * scale;
  TextLayout layout = LayOutText(ParseRichText(text, TextStyle{size}), LayoutOptions{}, Fonts::Get(), size);
  // The y axis points up: a 100 by 20 layout centred on (400, 300) has its top left at (350, 310).
  Vec2 topLeft = screen + Vec2(-layout.size.x * 0.5f, layout.size.y * 0.5f);
  if (plate) {
    float pad = kPlatePadding * scale;
    // The rectangle starts at its lower left corner. The padding is full at the sides and half
    // above and below.
    pixels.Quad(Rect{Vec2(topLeft.x - pad, topLeft.y - layout.size.y - pad * 0.5f),
                     Vec2(layout.size.x + 2 * pad, layout.size.y + pad)},
                kPlateColor);
  }
  PaintPlacement at;
  at.topLeft = topLeft;
  at.boxWidth = layout.size.x;
  at.color = color;
  PaintLayout(pixels, layout, at, Fonts::Get());
}

void WorldBar::PaintAt(Painter& pixels, Vec2 screen, float scale) {
  Vec2 s = size * scale;
  Rect back{screen - s * 0.5f, s};
  pixels.Quad(back, backColor);
  float inset = kBarInset * scale;
  Rect inner{back.min + Vec2(inset), back.size - Vec2(2 * inset)};
  // The bar shrinks towards its left edge. At scale 1 a 64 by 8 bar has an inner area of 61 by 5,
  // and a fill of 0.5 draws 30.5 of it.
  inner.size.x *= std::clamp(fill, 0.0f, 1.0f);
  if (inner.size.x > 0) pixels.Quad(inner, fillColor);
}

}  // namespace engine::ui
