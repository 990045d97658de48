/*
 * Shows a chat message with its emoji codes drawn as pictures. SetMessage makes sure the shared
 * table is loaded, notes where each known code will stand, and hands the base Text a string with
 * "XX" in place of every code. Populate then lays that string out and turns the noted placeholders
 * into atlas pictures, matching glyphs to codes by byte offset. The offsets fit because the search
 * and the replacement walk the message through the same ForEachCode. The table is static and
 * shared by all bubbles, while a bubble keeps copies of the entries it uses.
 */
#include "ui/chat/EmojiText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/render/Texture.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Painter.h"

namespace borl {
namespace {

constexpr const char* kTableName = "tables/emoji.txt";
constexpr const char* kPlaceholder = "XX";
constexpr size_t kPlaceholderLength = 2;
constexpr char32_t kPlaceholderChar = U'X';
// Fields of a table line.
constexpr size_t kKeyField = 1;
constexpr size_t kPictureField = 2;
constexpr size_t kXField = 3;
constexpr size_t kYField = 4;
constexpr size_t kSizeField = 5;
constexpr size_t kFieldCount = 6;
// The picture is taken this far inside its cell, as a share of the cell, so that its neighbours never bleed in.
constexpr float kInsetShare = 1.0f / 64;
// The square stands this share of its side right of where the placeholder begins.
constexpr float kLeadShare = 0.3f;

/// A code at `at`: its length, or 0 when none starts there.
size_t CodeAt(std::string_view text, size_t at) {
  if (text[at] != '[') return 0;
  size_t end = at + 1;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // At least one digit and a closing bracket are needed: "[]" and an unfinished "[12" give 0,
  // while "[12]" ends at index 3 and gives 4.
  if (end == at + 1 || end >= text.size() || text[end] != ']') return 0;
  return end + 1 - at;
}

/// Calls `found(start, length)` for every code of `text`, in order.
template <class F>
void ForEachCode(std::string_view text, F found) {
  for (size_t at = 0; at < text.size();) {
    size_t length = CodeAt(text, at);
    if (length == 0) {
      // A failed try moves on by one byte only, so "[[3]" still yields the code at index 1.
      // Stepping through bytes is fine in UTF-8, where no part of a longer character equals '['.
      ++at;
      continue;
    }
    found(at, length);
    at += length;
  }
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    // Empty parts are kept, so field numbers stay right when a field is blank. The parts are views
    // into `text`, which has to outlive them.
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

float ParseFloat(std::string_view field, const std::string& file, const std::string& key) {
  float value = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The number has to fill the field: "0.5x" and " 0.5" are both refused. The finite test is
  // needed because from_chars also reads "inf" and "nan".
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
    throw engine::assets::AssetError(file, key, "\"" + std::string(field) + "\" is not a number");
  return value;
}

}  // namespace

// --- the table ---

void EmojiText::LoadTable() {
  // A filled table is the mark of being loaded, so after a load that threw, the next message tries
  // again.
  if (!m_EmojiIndexDict.empty()) return;
  auto file = engine::assets::AssetPaths::Root() / "tables" / "emoji.txt";
  std::ifstream in(file, std::ios::binary);
  if (!in) throw engine::assets::AssetError(kTableName, "", "cannot be read");
  std::ostringstream content;
  content << in.rdbuf();
  LoadTable(content.str(), kTableName);
}

void EmojiText::LoadTable(std::string_view content, const std::string& shownName) {
  // Built aside and moved in at the end, so a bad line throws with the earlier table still in
  // place.
  std::map<std::string, EmojiInfo> table;
  std::vector<std::string_view> lines = Split(content, '\n');
  for (size_t row = 1; row < lines.size(); ++row) {
    std::string_view line = lines[row];
    // The file is read in binary, which keeps the '\r' of Windows line ends; left on a six-field
    // line, it would make the size unreadable as a number.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::string where = "line " + std::to_string(row + 1);
    std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() < kFieldCount)
      throw engine::assets::AssetError(shownName, where, "has " + std::to_string(fields.size()) + " fields, not 6");
    std::string key(fields[kKeyField]);
    if (CodeAt(key, 0) != key.size()) throw engine::assets::AssetError(shownName, where, key + " is no emoji code");
    EmojiInfo info{ParseFloat(fields[kXField], shownName, where + " x"),
                   ParseFloat(fields[kYField], shownName, where + " y"),
                   ParseFloat(fields[kSizeField], shownName, where + " size"), std::string(fields[kPictureField])};
    if (info.size <= 0 || info.x < 0 || info.y < 0 || info.x + info.size > 1 || info.y + info.size > 1)
      throw engine::assets::AssetError(shownName, where, "the picture lies outside the atlas");
    // emplace refuses a key that is already there. The message takes the code from `fields`, as
    // `key` may have been moved from by then.
    if (!table.emplace(std::move(key), info).second)
      throw engine::assets::AssetError(shownName, where, "repeats the code " + std::string(fields[kKeyField]));
  }
  m_EmojiIndexDict = std::move(table);
}

// --- the text ---

std::string EmojiText::EmojiTextOf(std::string_view message) {
  std::string out;
  size_t copied = 0;
  // Copies the stretch before each code, then the placeholder: "a[12]b" becomes "aXXb", the "b"
  // coming from the append after the walk.
  ForEachCode(message, [&](size_t start, size_t length) {
    out.append(message.substr(copied, start - copied));
    out.append(kPlaceholder);
    copied = start + length;
  });
  out.append(message.substr(copied));
  return out;
}

std::vector<EmojiText::Placed> EmojiText::FindEmoji(std::string_view message) {
  std::vector<Placed> placed;
  // Every earlier code has shrunk to two characters.
  size_t shrunk = 0;
  ForEachCode(message, [&](size_t start, size_t length) {
    auto found = m_EmojiIndexDict.find(std::string(message.substr(start, length)));
    // In "[3][12]" the second code starts at 3, but the first has shrunk by 1, so it is placed at
    // 2. Unknown codes are not placed but still count towards `shrunk`, since they become "XX"
    // too.
    if (found != m_EmojiIndexDict.end()) placed.push_back({start - shrunk, found->second});
    shrunk += length - kPlaceholderLength;
  });
  return placed;
}

void EmojiText::SetMessage(std::string message) {
  LoadTable();
  // Both readings of the message come before it is moved into message_.
  placed_ = FindEmoji(message);
  text = EmojiTextOf(message);
  message_ = std::move(message);
}

// --- drawing ---

void EmojiText::Populate(engine::ui::Painter& painter) {
  using namespace engine::ui;
  if (!atlas || placed_.empty()) {
    Text::Populate(painter);
    return;
  }
  Color base = DrawColor();
  if (base.a <= 0 || text.empty()) return;
  // The laid-out copy in which each known code's first placeholder becomes the picture and the second a gap.
  TextLayout layout = Layout();
  {
    // Keyed by the byte offset of a code's first X. The pointers lead into placed_, which stays
    // untouched while drawing.
    std::unordered_map<size_t, const EmojiInfo*> at;
    for (const Placed& p : placed_) at.emplace(p.byteOffset, &p.info);
    Fonts& fonts = Fonts::Get();
    const float w = static_cast<float>(atlas->Width());
    const float h = static_cast<float>(atlas->Height());
    // Stops one glyph short of the end because a picture takes up a pair, glyph i and glyph i + 1.
    for (size_t i = 0; i + 1 < layout.glyphs.size(); ++i) {
      LaidGlyph& first = layout.glyphs[i];
      auto found = at.find(first.style.byteOffset);
      // An "XX" that the sender typed, or that stands for an unknown code, has no entry here and
      // stays as letters.
      if (found == at.end() || first.style.code != kPlaceholderChar) continue;
      const EmojiInfo& info = *found->second;
      int pixelSize = std::max(1, static_cast<int>(std::lround(first.style.size * painter.PixelsPerUnit())));
      const GlyphImage& x = fonts.Glyph(kPlaceholderChar, first.style.bold, first.style.italic, pixelSize);
      // Brings the glyph's pixel measures back to layout units: size 20 at 1.5 pixels per unit is
      // fetched at 30 pixels and scaled by 2/3.
      float scale = first.style.size / static_cast<float>(pixelSize);
      engine::Vec2 quad = x.size * scale;
      // For an X 10 wide and 12 high, the side is 14, the lead 4.2 and the rise 1.
      float side = 2 * quad.x * ICON_SCALE_OF_DOUBLE_SYMBOLE;
      float lead = kLeadShare * side;
      float rise = (side - quad.y) / 2;
      // Drawn images stand on the baseline less a share of the descent; the square is centred on the X instead.
      float drop = fonts.Descent(first.style.size) * 0.6f;
      // Only this glyph's pen and advance change; the glyphs after it keep the places that Layout
      // gave them.
      first.pen.x += x.offset.x * scale + lead;
      first.pen.y -= x.offset.y * scale - rise + drop;
      first.advance = side;
      float inset = info.size * kInsetShare;
      Sprite picture;
      picture.texture = atlas;
      // The rectangle is in atlas pixels. A cell of 0.125 in an atlas 1024 wide is 128 pixels; the
      // inset takes 2 from each edge and leaves 124.
      picture.rect = engine::Vec4((info.x + inset) * w, (info.y + inset) * h, (info.size - 2 * inset) * w,
                                  (info.size - 2 * inset) * h);
      first.image = InlineImage{picture, 1};
      // The second X becomes a space, and the extra step of `i` passes over it.
      layout.glyphs[i + 1].style.code = U' ';
      ++i;
    }
  }
  Rect r = GetRect().LocalRect();
  PaintPlacement placement;
  placement.topLeft = BlockOrigin();
  placement.boxWidth = r.size.x;
  placement.alignX = AlignFactor(alignment).x;
  if (clipLines) placement.maxHeight = r.size.y;
  placement.color = base;
  placement.tagTint = Tint();
  placement.tagTint.a = 1;
  PaintLayout(painter, layout, placement, Fonts::Get());
}

}  // namespace borl
