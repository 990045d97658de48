// The cuts of chat text: the ticker's byte walk with its emoji codes and tags, and the input's cut to UTF-16
// units, neither of which may leave half of a character outside the basic plane.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Utf8.h"
#include "ui/chat/ChatText.h"

namespace borl {
namespace {

struct TickerCase {
  const char* message;
  const char* shown;
};

TEST(ChatTicker, CutsAfterTwentyFourBytesAndNeverThroughAOneDigitCode) {
  const TickerCase cases[] = {
      // Nine Chinese characters reach 27 bytes; 25 ASCII characters reach 25.
      {"一二三四五六七八九十", "一二三四五六七八九..."},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxy..."},
      {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwxy"},
      {"岛上见", "岛上见"},
      // A one-digit code counts 2 and passes whole; a longer one counts one more per digit and can be cut
      // before its closing bracket.
      {"abcdefghijklmnopqrstuvw[1]xyz", "abcdefghijklmnopqrstuvw[1]..."},
      {"abcdefghijklmnopqrstuvw[12]xyz", "abcdefghijklmnopqrstuvw[12..."},
      {"[1][2]", "[1][2]"},
      // Tags do not count and are not shown.
      {"<color=#FF0000>联网挑战</color>发车了啦，速加速加！", "联网挑战发车了啦，..."},
      {"a<b>c", "ac"},
      {"a<>b", "a<>b"},
      // A cut between the halves of a pair drops the first half too.
      {"一二三四五六七八😀", "一二三四五六七八..."},
      {"abcdefghijklmnopqrstuvw😀z", "abcdefghijklmnopqrstuvw..."},
      {"", ""},
  };
  for (const TickerCase& c : cases) {
    std::string line = ChatText::TickerLine("阿木", c.message);
    EXPECT_EQ(line, std::string("<color=#FFFF00>阿木：</color>") + c.shown) << c.message;
    EXPECT_EQ(engine::ui::SanitizeUtf8(line), line) << c.message;
  }
}

TEST(ChatTicker, TheInputIsCutToUtf16UnitsWithoutAHalfPair) {
  std::string a49(49, 'a');
  std::string a50(50, 'a');
  EXPECT_EQ(ChatText::CutUnits(a49 + "😀b", 50), a49) << "the pair would need units 50 and 51";
  EXPECT_EQ(ChatText::CutUnits(a49 + "😀", 51), a49 + "😀");
  EXPECT_EQ(ChatText::CutUnits(a50 + "b", 50), a50);
  EXPECT_EQ(ChatText::CutUnits("荒岛求生", 2), "荒岛");
  EXPECT_EQ(ChatText::CutUnits("短", 50), "短");
  EXPECT_EQ(ChatText::CutUnits("a\xFF", 50), "a\xEF\xBF\xBD") << "a broken byte is the replacement character";
}

}  // namespace
}  // namespace borl
