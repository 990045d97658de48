// Group settings for an element and everything under it: an alpha that multiplies theirs, whether their
// controls react, and whether they catch the pointer at all.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

/// Clips everything under its element to the element's rectangle, for drawing and for the pointer alike.
class Mask final : public Component {};

}  // namespace engine::ui
