/*
 * Moves and fades a note by the caller's alpha, which is kept outside because the note itself is
 * const here.
 */
#include "ui/pets/FloatingNote.h"

#include "engine/scene/Object.h"

namespace borl {

bool FloatingNote::Reached() const {
  auto* r = rect.TryGet();
  return r == nullptr || r->anchoredPosition.y >= top;
}

bool FloatingNote::Rise(float dt, float& alpha, float rise) const {
  auto* r = rect.TryGet();
  if (r == nullptr) return false;
  if (!Reached()) {
    r->anchoredPosition.y += rise * dt;
    alpha -= kFade * dt;
    Apply(alpha);
  }
  // Checked again after the step, so the finishing frame also resets. From 0 to 100 at 50 a second
  // takes about two seconds, with alpha near 0.4.
  if (!Reached()) return false;
  Reset(alpha);
  return true;
}

void FloatingNote::Reset(float& alpha) const {
  alpha = 1;
  if (auto* r = rect.TryGet()) {
    r->anchoredPosition = rest;
    Apply(alpha);
    // Hiding comes last because Apply switches the object on.
    r->GetObject().SetActive(false);
  }
}

void FloatingNote::Apply(float alpha) const {
  if (auto* r = rect.TryGet()) r->GetObject().SetActive(true);
  for (const auto& [graphic, colour] : tints) {
    if (auto* g = graphic.TryGet()) g->color = engine::ui::Color(colour.r, colour.g, colour.b, alpha);
  }
}

}  // namespace borl
