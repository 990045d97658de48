// Shared by the interface tests: a fixture with a window size and a canvas, pointer helpers that go through
// the input service like a player's, and a small software rasteriser for looking at a draw list's pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace borl::test {

class UiTest : public EngineTest {
 protected:
  void SetUp() override;

  void SetScreen(float width, float height);
  /// A canvas on a new root object.
  engine::ui::Canvas& MakeCanvas(const std::string& name = "Canvas");
  /// A child element of `parent` placed at `anchor` with a size.
  engine::Object& Box(engine::Object& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                      engine::Vec2 size, bool hittable = true);

  void MouseMove(engine::Vec2 pixels);
  void MouseDown(engine::Vec2 pixels, int button = 0);
  void MouseUp(engine::Vec2 pixels, int button = 0);
  /// Down and up at one spot, then a frame.
  void Click(engine::Vec2 pixels);
  void Finger(int id, engine::TouchPhase phase, engine::Vec2 pixels);
  engine::Input& input() { return engine::Input::Get(); }
};

/// RGBA pixels, bottom row first, of a draw list drawn over a background.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint32_t At(int x, int y) const;  // 0xAABBGGRR
  void WritePng(const std::string& path) const;
};
Raster Rasterize(const engine::render::DrawList2D& list, int width, int height, uint32_t background = 0xFF000000);

}  // namespace borl::test
