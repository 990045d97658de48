// The interface's typeface, found through the system's font configuration (Noto Sans CJK, regular and bold,
// which covers Latin and Chinese), with its glyphs rasterised on demand into atlas textures.
//
// Measurements are in canvas units for a given font size and do not depend on the window: advances come from
// the outlines unhinted, so text measured for cutting and wrapping is the same at every screen size. Glyph
// pictures are made at the pixel size they are drawn at, so text stays sharp when the canvas scales.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/system/StartupError.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

/// No usable typeface on this system. The game cannot show its texts, so it does not start.
class FontNotFound : public StartupError {
 public:
  explicit FontNotFound(const std::string& what) : StartupError(what) {}
};

/// A rasterised glyph in an atlas page. Offsets and sizes are pixels at the size it was made for.
struct GlyphImage {
  int page = -1;   // -1: nothing to draw (a space)
  Vec4 uv{0};      // u0, v0, u1, v1
  Vec2 offset{0};  // bottom left of the picture from the pen on the baseline
  Vec2 size{0};
};

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  /// The current runtime's fonts; throws FontNotFound when the system has none.
  static Fonts& Get();

  /// Horizontal advance of a character in units at `size`.
  float Advance(char32_t c, bool bold, float size);
  /// Distance from the baseline up to the top of capitals and ideographs, and down to the lowest descender.
  float Ascent(float size) const;
  float Descent(float size) const;
  bool HasGlyph(char32_t c) const;

  const GlyphImage& Glyph(char32_t c, bool bold, bool italic, int pixelSize);
  const std::shared_ptr<render::Texture>& Page(int page) const;
  int PageCount() const;
  const std::string& Family() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ui
