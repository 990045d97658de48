// The sensitive-word filter: how the scan picks and drops matches, joined words, and the game's packaged list.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "platform/safety/SensitiveWords.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using ContentSafe::SensitiveWord::ContentCheck;
using ContentSafe::SensitiveWord::WordsLibrary;

struct MaskCase {
  std::vector<std::u16string> words;
  std::u16string text;
  std::u16string masked;
};

TEST(SensitiveWords, TheScanMasksWhatItMatchesAndDropsWhatFailsLater) {
  const MaskCase cases[] = {
      // The look-ahead heads for the longer word; its failure drops the shorter one already passed.
      {{u"ab", u"abcd"}, u"abcx", u"abcx"},
      {{u"ab", u"abc"}, u"abc", u"***"},
      // A failed partial match starts again one character later.
      {{u"ab"}, u"aab", u"a**"},
      {{u"ab"}, u"xabyabz", u"x**y**z"},
      {{u"a"}, u"banana", u"b*n*n*"},
      // Exact units: no case folding, and a space belongs to the word.
      {{u"ab"}, u"AB", u"AB"},
      {{u"ab "}, u"ab ab", u"***ab"},
      {{u"傻逼"}, u"你是傻逼吗", u"你是**吗"},
      // No words at all: empty entries are skipped.
      {{u"", u""}, u"abc", u"abc"},
      {{u"ab"}, u"", u""},
  };
  for (size_t at = 0; at < std::size(cases); ++at) {
    WordsLibrary library(cases[at].words);
    EXPECT_EQ(ContentCheck::SensitiveWordsReplace(library, cases[at].text, u'*'), cases[at].masked) << "case " << at;
  }
}

TEST(SensitiveWords, FoundWordsAreDistinctAndTouchingMatchesJoin) {
  WordsLibrary library({u"ab", u"cd"});
  EXPECT_EQ(ContentCheck::FindSensitiveWords(library, u"abcd"), (std::vector<std::u16string>{u"abcd"}));
  EXPECT_EQ(ContentCheck::FindSensitiveWords(library, u"xabyabzcd"), (std::vector<std::u16string>{u"ab", u"cd"}));
  EXPECT_FALSE(ContentCheck::FindSensitiveWords(library, u"xyz").has_value()) << "no match is no list";

  ContentCheck noText(library);
  EXPECT_THROW(noText.SensitiveWordsReplace(u'*'), std::logic_error);
  ContentCheck noTree;
  EXPECT_THROW(noTree.WordsCheck(u"ab"), std::logic_error) << "a check needs a tree";
  EXPECT_EQ(ContentCheck(library, u"cdx").SensitiveWordsReplace(u'#'), u"##x");
}

class SensitiveCfgTest : public test::EngineTest {};

TEST_F(SensitiveCfgTest, TheGamesListLoadsWholeWordsAndMasksUtf8Text) {
  SensitiveCfg::Init();
  ASSERT_FALSE(SensitiveCfg::SensitiveCfgArray.empty());
  for (const std::string& word : SensitiveCfg::SensitiveCfgArray) {
    // Words are taken as they stand, so a stray space or line break would make a word that never matches.
    EXPECT_FALSE(word.empty());
    EXPECT_EQ(word.find_first_of(" \t\r\n"), std::string::npos) << "\"" << word << "\"";
  }
  EXPECT_EQ(SensitiveCfg::SensitiveCheck("你这个傻逼！"), "你这个**！");
  EXPECT_EQ(SensitiveCfg::SensitiveCheck("well shit 😀"), "well **** 😀") << "text around a match stays whole";
  EXPECT_EQ(SensitiveCfg::SensitiveCheck("岛上见"), "岛上见");
}

TEST_F(SensitiveCfgTest, ASecondLoadReplacesTheListAndAnEmptyOneMasksNothing) {
  test::TempDir dir;
  auto file = dir.path() / "words.txt";
  std::ofstream(file, std::ios::binary) << "岛,😀";
  SensitiveCfg::Init(file);
  EXPECT_EQ(SensitiveCfg::SensitiveCheck("荒岛 😀!"), "荒* **!") << "a character outside the basic plane is two units";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << ",,";
  SensitiveCfg::Init(file);
  EXPECT_EQ(SensitiveCfg::SensitiveCfgArray.size(), 3u);
  EXPECT_EQ(SensitiveCfg::SensitiveCheck("荒岛"), "荒岛");
  EXPECT_THROW(SensitiveCfg::Init(dir.path() / "missing.txt"), engine::assets::AssetError);
  SensitiveCfg::Init();
}

}  // namespace
}  // namespace borl
