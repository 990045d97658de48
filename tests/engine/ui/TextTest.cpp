/*
 * Follows text from its bytes to its drawn quads. The plain tests cover rich text tags and UTF-8
 * handling; the fixture tests mostly lay out a Text on a canvas and look at line breaks, advances
 * and the draw list. Invalid bytes turn into U+FFFD in decoding, parsing and layout alike. Glyph
 * positions are given as byte offsets into the source string, tags included.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace {

using borl::test::UiTest;
using engine::Object;
using engine::Vec2;
using namespace engine::ui;

std::string Codes(const std::vector<StyledChar>& chars) {
  std::u32string s;
  for (auto& c : chars) s.push_back(c.code);
  return EncodeUtf8(s);
}

TEST(RichText, TagsSetColourSizeBoldAndItalic) {
  // Each source is parsed with a base size of 20. A percentage applies to the size around the tag:
  // 60% gives 12 at the base, and 50% inside size 50 gives 25. probe counts characters, not bytes.
  struct Case {
    const char* source;
    const char* shown;
    size_t probe;  // index of a character to inspect
    bool hasColor;
    uint32_t rgb;
    float size;
    bool bold;
    bool italic;
  };
  const Case cases[] = {
      {"<color=red>火</color>", "火", 0, true, 0xFF0000, 20, false, false},
      {"<color=\"green\">ping</color>", "ping", 0, true, 0x008000, 20, false, false},
      {"<color=#FF8800>a</color>", "a", 0, true, 0xFF8800, 20, false, false},
      {"<color=#11223344>a</color>", "a", 0, true, 0x112233, 20, false, false},
      {"<size=40>大</size>小", "大小", 0, false, 0, 40, false, false},
      {"<size=40>大</size>小", "大小", 1, false, 0, 20, false, false},
      {"<size=60%>x</size>", "x", 0, false, 0, 12, false, false},
      {"<size=50><size=50%>x</size></size>", "x", 0, false, 0, 25, false, false},
      {"<b>粗</b>", "粗", 0, false, 0, 20, true, false},
      {"<i><b>x</b></i>", "x", 0, false, 0, 20, true, true},
      {"<color=red><color=blue>a</color>b</color>", "ab", 1, true, 0xFF0000, 20, false, false},
      {"<color=red>一\n二", "一\n二", 2, true, 0xFF0000, 20, false, false},  // unclosed: holds across lines
      {"<i>a\n\nb", "a\n\nb", 3, false, 0, 20, false, true},
  };
  for (const auto& c : cases) {
    auto chars = ParseRichText(c.source, TextStyle{20});
    // Ends the test on a mismatch, before probe could index into a result of the wrong length.
    ASSERT_EQ(Codes(chars), c.shown) << c.source;
    const StyledChar& ch = chars.at(c.probe);
    EXPECT_EQ(ch.hasColor, c.hasColor) << c.source;
    if (c.hasColor) {
      // Alpha is the top byte and the mask removes it, so #11223344 is compared as 112233 and its
      // 44 is left unchecked.
      EXPECT_EQ(PackColor(ch.color) & 0xFFFFFF, PackColor(Rgb(c.rgb)) & 0xFFFFFF) << c.source;
    }
    EXPECT_FLOAT_EQ(ch.size, c.size) << c.source;
    EXPECT_EQ(ch.bold, c.bold) << c.source;
    EXPECT_EQ(ch.italic, c.italic) << c.source;
  }
}

TEST(RichText, MalformedTagsPrintAsText) {
  // A tag that cannot be read whole is kept letter by letter rather than dropped, and so is a
  // closing tag with nothing open.
  const char* cases[] = {
      "<color=nope>x", "<color=#12345>x", "<size=abc>x", "<size=-3>x",   "</b>x",        "</color>x",
      "<u>x</u>",      "a < b > c",       "<b",          "<color=red x", "<size=10%%>x",
  };
  for (const char* source : cases) {
    EXPECT_EQ(StripRichText(source), source) << source;
  }
  EXPECT_EQ(StripRichText("<b>x</b></b>"), "x</b>");
  EXPECT_EQ(Codes(ParseRichText("<b>x</b>", TextStyle{}, false)), "<b>x</b>");  // plain text keeps tags
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
  // The literal is split because b is a hex digit: written in one piece, \xFFb would be read as a
  // single escape.
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b"),
            (std::u32string{U'a', kReplacementChar, U'b'}));
  EXPECT_EQ(DecodeUtf8("\xE4\xBD"), (std::u32string{kReplacementChar}));  // a cut-off Chinese character
  EXPECT_EQ(SanitizeUtf8("ok\xC0\xAF!"), "ok\xEF\xBF\xBD!");              // an overlong slash is one bad sequence
  auto chars = ParseRichText("x\xFE<b>y</b>", TextStyle{});
  EXPECT_EQ(Codes(chars), "x\xEF\xBF\xBDy");
}

TEST(Utf8, CutsFallBetweenCharacters) {
  std::string s = "背包ab";  // 3 + 3 + 1 + 1 bytes
  EXPECT_EQ(CutToCodePoints(s, 1), "背");
  EXPECT_EQ(CutToCodePoints(s, 3), "背包a");
  EXPECT_EQ(CutToCodePoints(s, 10), s);
  // Tries every byte offset, the end included. Offsets 4 and 5 lie inside 包, for example, and must
  // fall back to 3, where it starts.
  for (size_t i = 0; i <= s.size(); ++i) {
    size_t b = BoundaryAtOrBefore(s, i);
    EXPECT_TRUE(b == 0 || b == 3 || b == 6 || b == 7 || b == 8) << i;
    EXPECT_LE(b, i);
  }
  EXPECT_EQ(CodePointCount(s), 4u);
}

class TextTest : public UiTest {
 protected:
  Text& MakeText(const std::string& s, float width, float size = 24) {
    Object& o = MakeCanvas().GetObject().AddChild("Text");
    RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(width, 400));
    Text& t = o.Add<Text>();
    t.text = s;
    t.fontSize = size;
    return t;
  }
};

TEST_F(TextTest, FontCoversChinese) {
  Fonts& fonts = Fonts::Get();
  EXPECT_EQ(fonts.Family().rfind("Noto Sans CJK", 0), 0u);
  EXPECT_TRUE(fonts.HasGlyph(U'岛'));
  EXPECT_TRUE(fonts.HasGlyph(U'A'));
  EXPECT_NEAR(fonts.Advance(U'岛', false, 24), 24, 0.01f);  // ideographs are one em wide
  EXPECT_LT(fonts.Advance(U'i', false, 24), 12);
  const GlyphImage& g = fonts.Glyph(U'岛', false, false, 32);
  EXPECT_GE(g.page, 0);
  EXPECT_GT(g.size.x, 20);
}

TEST_F(TextTest, ChineseWrapsBetweenCharactersAndKeepsClosingMarksOnTheLine) {
  // 169 units hold seven characters of 24. The first seven would fit, but the comma would then
  // open the second line, so 船 moves down with it and the lines hold 6, 7 and 2 characters.
  Text& t = MakeText("我们一起修好船，然后打败巨龙！", 24 * 7 + 1);
  const TextLayout& layout = t.Layout();
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_EQ(layout.lines[0].count, 6u);
  // "，" may not begin a line: it goes with the character before it, which moves down too.
  EXPECT_EQ(layout.glyphs[layout.lines[1].first].style.code, U'船');
  for (const auto& line : layout.lines) EXPECT_LE(line.width, 24 * 7 + 1);
  // The preferred width is that of the whole text on one line, 15 characters, while the height
  // counts the three wrapped lines.
  EXPECT_NEAR(t.PreferredWidth(), 24 * 15, 0.5f);
  EXPECT_NEAR(t.PreferredHeight(), 3 * LineHeight(24), 0.01f);
}

TEST_F(TextTest, LatinWrapsAtSpacesAndSplitsWordsLongerThanTheLine) {
  Text& t = MakeText("craft a stone axe", 100);
  for (const auto& line : t.Layout().lines) EXPECT_LE(line.width, 100);
  std::string first;
  const auto& l0 = t.Layout().lines[0];
  for (size_t i = l0.first; i < l0.first + l0.count; ++i) first += static_cast<char>(t.Layout().glyphs[i].style.code);
  EXPECT_TRUE(first == "craft a " || first == "craft ") << first;
  // With no space to break at, the word is cut between letters.
  Text& long_ = MakeText("Supercalifragilistic", 60);
  EXPECT_GT(long_.Layout().lines.size(), 2u);
  for (const auto& line : long_.Layout().lines) EXPECT_LE(line.width, 60.01f);
}

TEST_F(TextTest, AdvancesAddUpToThePreferredWidthAndStartOnCharacterBoundaries) {
  Text& t = MakeText("<b>金币</b> x99 \xFF!", 1000);
  auto advances = t.GlyphAdvances();
  ASSERT_EQ(advances.size(), 9u);  // 金 币 ' ' x 9 9 ' ' U+FFFD !
  float sum = 0;
  for (auto& a : advances) {
    // The function returns its argument only when that is already a character boundary.
    EXPECT_EQ(BoundaryAtOrBefore(t.text, a.byteOffset), a.byteOffset);
    sum += a.advance;
  }
  EXPECT_NEAR(sum, t.PreferredWidth(), 0.01f);
  EXPECT_EQ(advances[0].byteOffset, 3u);  // after "<b>"
  EXPECT_EQ(advances[0].byteLength, 3u);
  EXPECT_EQ(advances[7].byteLength, 1u);  // the invalid byte stands alone and is drawn as U+FFFD
  EXPECT_GT(advances[7].advance, 0);
}

TEST_F(TextTest, AGlyphHookDrawsAPictureInPlaceOfACharacter) {
  Text& t = MakeText("hi \U000F0001 there", 1000, 20);
  float plain = t.PreferredWidth();
  auto picture = engine::render::Texture::FromPixels(1, 1, std::array<uint8_t, 4>{255, 0, 0, 255}.data());
  t.glyphHook = [&](char32_t c) -> std::optional<InlineImage> {
    if (c != 0xF0001) return std::nullopt;
    return InlineImage{Sprite::Whole(picture), 1.5f};
  };
  auto advances = t.GlyphAdvances();
  // Character 3 comes after h, i and the space. The hook's 1.5 is a multiple of the font size: 1.5
  // * 20 = 30.
  EXPECT_FLOAT_EQ(advances[3].advance, 30);
  EXPECT_NE(t.PreferredWidth(), plain);
  engine::render::DrawList2D list;
  Canvas::BuildDrawList(list);
  EXPECT_TRUE(std::any_of(list.commands.begin(), list.commands.end(), [&](auto& c) { return c.texture == picture; }));
}

TEST_F(TextTest, TextDrawsGlyphsFromTheAtlas) {
  Text& t = MakeText("<color=#FF0000>红</color>字", 400);
  t.color = Color(0, 0, 1, 1);
  engine::render::DrawList2D list;
  Canvas::BuildDrawList(list);
  // Two characters at four vertices each: 0 to 3 belong to 红 and 4 to 7 to 字.
  ASSERT_EQ(list.vertices.size(), 8u);
  // Colours are packed with alpha in the top byte, then blue, green, and red in the lowest.
  EXPECT_EQ(list.vertices[0].rgba, 0xFF0000FFu);  // red from the tag
  EXPECT_EQ(list.vertices[4].rgba, 0xFFFF0000u);  // the text's own blue
  // Both glyphs lie on the same atlas page, so they share one command.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, Fonts::Get().Page(0));
}

}  // namespace
