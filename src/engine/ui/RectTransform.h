// Where an interface element lies: a rectangle anchored to its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (0,0 its bottom left, 1,1 its top right). With both anchors at
// one point the element keeps its size and sits `anchoredPosition` away from that point; with anchors apart it
// stretches with the parent, `sizeDelta` being how much larger than the anchored span it is. The pivot (a
// fraction of the element's own rectangle) is the point that anchoredPosition places and about which the
// object's transform scale and z rotation apply. The transform's position is not used by interface elements.
//
// Units are canvas units: the canvas maps them to pixels, so a layout looks the same at every window size.
#pragma once

#include <array>

#include <glm/mat3x3.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100};

  /// The object's rectangle, added when it has none.
  static RectTransform& Of(Object& object);

  /// Anchors and pivot at one point of the parent, `position` away from it, with a fixed size.
  RectTransform& Place(Vec2 anchor, Vec2 position, Vec2 size);
  /// Stretches over the parent, `inset` inside each edge.
  RectTransform& Fill(float inset = 0);
  /// Stretches between two anchors with edge offsets (bottom left offset, top right offset).
  RectTransform& Stretch(Vec2 anchorLo, Vec2 anchorHi, Vec2 offsetLo = Vec2(0), Vec2 offsetHi = Vec2(0));

  /// The offsets of the bottom left and top right corners from their anchors.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  /// Sets sizeDelta so that the rectangle has this size under its present parent.
  void SetSize(Vec2 size);
  void SetWidth(float width) { SetSize(Vec2(width, Size().y)); }
  void SetHeight(float height) { SetSize(Vec2(Size().x, height)); }

  /// The rectangle in its own units, with the pivot at the origin.
  Rect LocalRect() const;
  Vec2 Size() const { return LocalRect().size; }
  /// Own units to canvas units, scale and z rotation of the object's transform included.
  glm::mat3 LocalToCanvas() const;
  Vec2 CanvasToLocal(Vec2 canvasPoint) const;
  /// Corners in canvas units: bottom left, top left, top right, bottom right.
  std::array<Vec2, 4> CanvasCorners() const;
  /// The axis-aligned bounds of the corners in canvas units.
  Rect CanvasBounds() const;
  bool ContainsCanvasPoint(Vec2 canvasPoint) const;
  /// A window pixel in own units, through this element's canvas.
  Vec2 ScreenToLocal(Vec2 pixels) const;
  /// The window pixel at the centre of the rectangle.
  Vec2 ScreenCenter() const;
  /// The rectangle's bounds in window pixels.
  Rect ScreenBounds() const;

  /// The nearest rectangle above, or nullptr at a canvas root.
  RectTransform* ParentRect() const;
  /// The canvas this element is drawn on, or nullptr when it is under none.
  Canvas* GetCanvas() const;
  /// Whether this element is the rectangle of a canvas, which the canvas sizes to the screen.
  bool IsCanvasRoot() const;

 private:
  glm::mat3 LocalToParent() const;
};

}  // namespace engine::ui
