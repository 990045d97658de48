// Rich text as a chat line or a peer's name brings it: parsed with and without tags, stripped, and laid out in
// a width taken from the input. Every character must point into the text, in order, with a usable size.
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "FuzzTargets.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace borl::fuzz {
namespace {

constexpr const char* kName = "RichText";

void CheckChars(std::string_view text, const std::vector<engine::ui::StyledChar>& chars) {
  uint32_t next = 0;
  for (const auto& c : chars) {
    if (c.byteOffset < next || c.byteLength == 0 || c.byteOffset + c.byteLength > text.size()) {
      Fault(kName, "a character points outside the text or before the one ahead of it");
    }
    next = c.byteOffset + c.byteLength;
    if (!std::isfinite(c.size) || c.size <= 0) Fault(kName, "a character has no usable size");
  }
}

}  // namespace

int RichText(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the wrapping width, 0 for none.
  float width = static_cast<float>(data[0]) * 4.0f;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  engine::ui::TextStyle base;
  auto rich = engine::ui::ParseRichText(text, base, true);
  CheckChars(text, rich);
  CheckChars(text, engine::ui::ParseRichText(text, base, false));
  engine::ui::StripRichText(text);

  static auto* fonts = new engine::ui::Fonts();
  engine::ui::LayoutOptions options;
  if (width > 0) options.maxWidth = width;
  auto layout = engine::ui::LayOutText(rich, options, *fonts, base.size);
  for (const auto& glyph : layout.glyphs) {
    if (!std::isfinite(glyph.pen.x) || !std::isfinite(glyph.pen.y)) Fault(kName, "a glyph was placed nowhere");
  }
  size_t laid = 0;
  for (const auto& line : layout.lines) {
    if (line.first + line.count > layout.glyphs.size()) Fault(kName, "a line names glyphs that are not there");
    laid += line.count;
  }
  if (laid > layout.glyphs.size()) Fault(kName, "the lines hold more glyphs than the layout");
  return 0;
}

}  // namespace borl::fuzz
