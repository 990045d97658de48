// The root of an interface tree: maps canvas units to window pixels and draws its tree in order.
//
// A canvas is 1136 units wide whatever the window, with the origin at the bottom left; its height follows the
// window's shape. On a window wider than 16:9 the height decides instead, so a layout made for 16:9 never
// loses its bottom. Elements draw in tree order (a later sibling on top), and the pointer hits the topmost,
// so drawing and hitting always agree. Canvases draw in ascending sort order, ties in the order they appeared.
#pragma once

#include "engine/render/DrawList2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Graphic;
class Painter;

class Canvas final : public Component {
 public:
  static constexpr float kReferenceWidth = 1136;
  static constexpr float kMinimumHeight = 639;  // the reference width at 16:9

  int sortOrder = 0;
  /// The camera through which this interface is seen in the world, for effects that move that view (a shake);
  /// empty for none. Drawing does not depend on it.
  Ref<Camera> worldCamera;

  /// Window pixels for each canvas unit.
  float ScaleFactor() const;
  /// The canvas's size in units.
  Vec2 Size() const;
  Vec2 ScreenToCanvas(Vec2 pixels) const { return pixels / ScaleFactor(); }
  Vec2 CanvasToScreen(Vec2 units) const { return units * ScaleFactor(); }

  /// The topmost graphic that catches the pointer at this canvas point, or nullptr.
  Graphic* Raycast(Vec2 canvasPoint) const;
  /// Sizes and places every laid-out element of the tree.
  void UpdateLayout();
  void Draw(Painter& painter) const;

  /// The whole interface of the frame: world labels and bars, then every canvas, then the debug overlay.
  static void BuildDrawList(render::DrawList2D& out);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
