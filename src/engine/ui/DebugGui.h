// Immediate-mode labels and buttons for debug overlays: called during a frame's updates, drawn on top of the
// whole interface at the end of that frame, forgotten at the start of the next. Positions are window pixels
// from the bottom left.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Painter;

class DebugGui final : public Module {
 public:
  explicit DebugGui(Runtime& runtime);
  static DebugGui& Get();

  static constexpr float kTextSize = 16;  // pixels

  /// Text with its bottom left at `position`, rich-text tags allowed; returns its size in pixels.
  Vec2 Label(Vec2 position, std::string_view text, Color color = Color(1.0f), float size = kTextSize);
  /// A button; true in the frame in which it is clicked (pressed and released over it).
  bool Button(const Rect& pixels, std::string_view text);
  void Box(const Rect& pixels, Color color);

  void Draw(Painter& pixels);
  void OnFrameBegin() override;
  void OnInput() override;

 private:
  struct Item {
    Rect rect;
    std::string text;
    Color color;
    float size;
    bool box;
  };
  std::vector<Item> items_;
  Vec2 pressAt_{-1};
};

}  // namespace engine::ui
