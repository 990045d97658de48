// The emoji text of the chat: a code takes the room of two characters, a known one is drawn as one picture
// from the atlas and an unknown one as "XX"; the emoji table and the atlas drawn from the game's own files;
// and the size of a bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "content/screens/chat/EmojiAtlas.h"
#include "engine/assets/AssetError.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "ui/chat/EmojiText.h"
#include "ui/chat/UIChatListItem.h"

namespace borl {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
using Dict = std::map<std::string, EmojiText::EmojiInfo>;

constexpr const char* kHeader = "index\tcode\tpicture\tx\ty\tsize\n";

class EmojiTextTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    saved_ = EmojiText::m_EmojiIndexDict;
    EmojiText::LoadTable(std::string(kHeader) + "1\t[1]\tsmile\t0\t0.5\t0.5\n\n2\t[2]\tsad\t0.5\t0.5\t0.5\n", "test");
  }
  void TearDown() override {
    EmojiText::m_EmojiIndexDict = saved_;
    UiTest::TearDown();
  }
  template <class T>
  T& MakeText(const std::string& name) {
    engine::Object& o = MakeCanvas().GetObject().AddChild(name);
    RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(600, 100));
    T& text = o.Add<T>();
    text.fontSize = 24;
    return text;
  }
  /// The draw commands of the frame that use `texture`.
  static size_t CommandsWith(const std::shared_ptr<engine::render::Texture>& texture) {
    engine::render::DrawList2D list;
    engine::ui::Canvas::BuildDrawList(list);
    return static_cast<size_t>(
        std::count_if(list.commands.begin(), list.commands.end(), [&](const auto& c) { return c.texture == texture; }));
  }

 private:
  Dict saved_;
};

TEST_F(EmojiTextTest, CodesBecomeTwoCharactersAndOnlyKnownOnesArePlaced) {
  EXPECT_EQ(EmojiText::EmojiTextOf("hi[1]there[22][x][]["), "hiXXthereXX[x][][");
  EXPECT_EQ(EmojiText::EmojiTextOf("[[3]]"), "[XX]");
  auto placed = EmojiText::FindEmoji("a[1]b[22]c[2]");
  ASSERT_EQ(placed.size(), 2u) << "[22] is not in the table";
  EXPECT_EQ(placed[0].byteOffset, 1u);
  EXPECT_EQ(placed[0].info.picture, "smile");
  EXPECT_EQ(placed[1].byteOffset, 7u) << "in aXXbXXcXX";
  EXPECT_EQ(placed[1].info.picture, "sad");
}

TEST_F(EmojiTextTest, ACodeIsMeasuredAsTwoCharactersAndDrawnAsOnePicture) {
  auto atlas = engine::render::Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 255).data());
  auto& emoji = MakeText<EmojiText>("Emoji");
  emoji.atlas = atlas;
  emoji.SetMessage("好[1]走");
  auto& plain = MakeText<engine::ui::Text>("Plain");
  plain.text = "好XX走";
  EXPECT_FLOAT_EQ(emoji.PreferredWidth(), plain.PreferredWidth());
  Step();
  EXPECT_EQ(CommandsWith(atlas), 1u);
  engine::render::DrawList2D list;
  engine::ui::Canvas::BuildDrawList(list);
  // A picture is one quad, drawn over the room of the first placeholder; the second is left blank.
  auto command = std::find_if(list.commands.begin(), list.commands.end(), [&](auto& c) { return c.texture == atlas; });
  ASSERT_NE(command, list.commands.end());
  EXPECT_EQ(command->indexCount, 6u);

  emoji.SetMessage("好[99]走");
  Step();
  EXPECT_EQ(CommandsWith(atlas), 0u) << "an unknown code shows the letters XX";
  EXPECT_EQ(emoji.text, "好XX走");
}

TEST_F(EmojiTextTest, ABadTableLineIsRefusedWithItsLine) {
  const std::string row = "1\t[1]\tsmile\t0\t0\t0.5\n";
  const std::pair<std::string, const char*> bad[] = {
      {"1\t[1]\tsmile\t0\t0\n", "line 2"},             // five fields
      {"1\t[1]\tsmile\t0\tx\t0.5\n", "line 2 y"},      // not a number
      {"1\t1\tsmile\t0\t0\t0.5\n", "line 2"},          // no code
      {"1\t[1]\tsmile\t0.75\t0\t0.5\n", "line 2"},     // past the atlas
      {row + "2\t[1]\tsad\t0.5\t0\t0.5\n", "line 3"},  // twice
  };
  for (const auto& [table, key] : bad) {
    try {
      EmojiText::LoadTable(kHeader + table, "emoji.txt");
      ADD_FAILURE() << table;
    } catch (const engine::assets::AssetError& e) {
      EXPECT_EQ(e.File(), "emoji.txt");
      EXPECT_EQ(e.Key(), key) << e.what();
    }
  }
}

TEST_F(EmojiTextTest, TheGamesTableAndAtlasDrawEveryEmojiInItsCell) {
  EmojiText::m_EmojiIndexDict.clear();
  EmojiText::LoadTable();
  ASSERT_GE(EmojiText::m_EmojiIndexDict.size(), 16u);
  auto& atlas = *content::EmojiAtlas::Get().Texture();
  const float side = static_cast<float>(atlas.Width());
  for (const auto& [code, info] : EmojiText::m_EmojiIndexDict) {
    auto sprite = content::EmojiAtlas::Get().Picture(info);
    EXPECT_FLOAT_EQ(sprite.rect.x, info.x * side) << code;
    EXPECT_FLOAT_EQ(sprite.rect.z, info.size * side) << code;
  }
  // Each cell has its own picture: opaque at the middle, clear at the corner.
  content::EmojiAtlas::Pixels pixels = content::EmojiAtlas::Paint(
      R"({"pixels": 8, "pictures": [{"name": "dot", "layers": [{"circle": [0.5, 0.5, 0.3], "color": "#FF000080"}]}]})",
      "pictures", Dict{{"[1]", {0, 0, 0.5f, "dot"}}});
  auto alpha = [&](int x, int y) { return pixels.rgba[static_cast<size_t>(y * pixels.side + x) * 4 + 3]; };
  EXPECT_NEAR(alpha(1, 1), 128, 2);
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(5, 5), 0) << "outside the cell";
  EXPECT_THROW(
      content::EmojiAtlas::Paint(R"({"pixels": 8, "pictures": []})", "pictures", Dict{{"[1]", {0, 0, 0.5f, "dot"}}}),
      engine::assets::AssetError)
      << "a row whose drawing is missing";
  EXPECT_THROW(
      content::EmojiAtlas::Paint(
          R"({"pixels": 8, "pictures": [{"name": "dot", "layers": [{"circle": [0.5, 0.5], "color": "#FFF"}]}]})",
          "pictures", Dict{}),
      engine::assets::AssetError);
}

struct SizeCase {
  float text;
  bool join;
  float list;
  Vec2 size;
};

TEST(ChatBubble, SizesFollowTheTextWithinTheList) {
  const SizeCase cases[] = {
      {100, false, 800, {150, 70}},     // text + 50
      {0, false, 800, {50, 70}},        // at least 50
      {100, true, 800, {250, 70}},      // the join button adds 100
      {700, false, 800, {600, 100}},    // wider than the list allows: list - 200, two lines
      {1000, false, 2000, {936, 100}},  // a list wider than the screen counts as the screen
      {100, false, 100, {0, 100}},      // a list under 200 counts as 200
  };
  for (const SizeCase& c : cases) {
    Vec2 size = UIChatListItem::BubbleSize(c.text, c.join, c.list, 1136);
    EXPECT_EQ(size, c.size) << c.text << " in " << c.list;
  }
}

}  // namespace
}  // namespace borl
