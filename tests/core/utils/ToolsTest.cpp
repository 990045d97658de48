#include "core/utils/Tools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/utils/Constants.h"
#include "core/utils/DateTime.h"
#include "core/utils/Easing.h"
#include "core/utils/VectorExtensions.h"
#include "engine/scene/Calendar.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

// Runs a test in a fixed zone with daylight saving (central Europe: UTC+1, UTC+2 from the last Sunday of
// March at 01:00 UTC to the last Sunday of October), given as a rule so that no zone database is needed.
class LocalZone : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(LocalZone, InstantsBecomeLocalDatesByTheRuleInForceThen) {
  struct Case {
    int64_t ms;
    engine::DateTime local;  // year, month, day, hour, minute, second, ms, day of week, day of year, offset
  };
  for (const Case& c : {
           Case{0, {1970, 1, 1, 1, 0, 0, 0, 4, 1, 60}},
           Case{1711845000000, {2024, 3, 31, 1, 30, 0, 0, 0, 91, 60}},   // 00:30 UTC, still winter time
           Case{1711848600000, {2024, 3, 31, 3, 30, 0, 0, 0, 91, 120}},  // 01:30 UTC, summer time began at 01:00
           Case{1719835200000 + 250, {2024, 7, 1, 14, 0, 0, 250, 1, 183, 120}},
           Case{1735689599000, {2025, 1, 1, 0, 59, 59, 0, 3, 1, 60}},
           Case{-1, {1970, 1, 1, 0, 59, 59, 999, 4, 1, 60}},
       }) {
    SCOPED_TRACE(c.ms);
    DateTime local = Tools::GetDateTime(c.ms);
    EXPECT_EQ(local, c.local);
    EXPECT_EQ(local.ToUnixMilliseconds(), c.ms);
  }
  // Out-of-range fields carry over.
  DateTime thirteenth{{2023, 13, 1, 1, 0, 0, 0}};
  DateTime january{{2024, 1, 1, 1, 0, 0, 0}};
  EXPECT_EQ(thirteenth.ToUnixMilliseconds(), january.ToUnixMilliseconds());
  // The calendar clock a test drives is the one read.
  engine::Calendar::SetUtcOffset(0);
  EXPECT_EQ(Tools::GetDateTime(0).hour, 0);
  engine::Calendar::UseSystem();
}

TEST(Tools, Md5OfAFileInLowerCaseHex) {
  test::TempDir dir;
  struct Case {
    std::string content;
    const char* digest;
  };
  for (const Case& c : {Case{"", "d41d8cd98f00b204e9800998ecf8427e"}, Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                        Case{std::string(200000, 'a'), "561b1994f6baacd6e5eaf4baaa12849f"}}) {
    auto path = (dir.path() / "file.bin").string();
    std::ofstream(path, std::ios::binary) << c.content;
    EXPECT_EQ(Tools::GetMD5HashFromFile(path), c.digest) << c.content.size() << " bytes";
  }
  try {
    Tools::GetMD5HashFromFile((dir.path() / "missing").string());
    ADD_FAILURE() << "a missing file gave a digest";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("GetMD5HashFromFile() fail,error:", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
  }
}

TEST(Tools, WideCharactersCountTwiceInDisplayWidths) {
  EXPECT_EQ(Tools::IsChineseChar("a"), 1);
  EXPECT_EQ(Tools::IsChineseChar("é"), 2);
  EXPECT_EQ(Tools::IsChineseChar("中"), 3);
  EXPECT_EQ(Tools::IsChineseChar("😀"), 4);

  struct Case {
    std::string text;
    int len;
    std::string expected;
  };
  for (const Case& c : {
           Case{"", 12, ""}, Case{"short", 12, "short"}, Case{"abcdefghijklmnop", 12, "abcdefghijkl"},
           Case{"中文名字很长的玩家", 12, "中文名字很长"},
           Case{"abcdefghijk中文", 12, "abcdefghijk中"},  // the wide character crossing the limit stays
           Case{"a中b", 2, "a中"}, Case{"abc", 0, ""},
           Case{"ab\xff\xfe"
                "cd",
                3, "ab\xff"},  // a stray byte is one narrow character
       }) {
    EXPECT_EQ(Tools::SubString(c.text, c.len), c.expected) << c.text << " / " << c.len;
  }
}

TEST(Tools, QuadraticBezierClampsItsParameter) {
  glm::vec3 p0(0, 0, 0);
  glm::vec3 p1(1, 2, 0);
  glm::vec3 p2(2, 0, 4);
  EXPECT_EQ(Tools::GetCurvePoint(p0, p1, p2, -1), p0);
  EXPECT_EQ(Tools::GetCurvePoint(p0, p1, p2, 2), p2);
  EXPECT_EQ(Tools::GetCurvePoint(p0, p1, p2, 0.5f), glm::vec3(1, 1, 1));  // 0.25 p0 + 0.5 p1 + 0.25 p2
  EXPECT_EQ(Tools::GetVector3(p1), p1);
  EXPECT_EQ(Tools::GetColor(Constants::PINK), Constants::PINK);
}

TEST(Tools, FlatVectorsSineEaseAndPalette) {
  EXPECT_EQ(VectorExtensions::XZVector(glm::vec3(3, -7, 5)), glm::vec3(3, 0, 5));

  EXPECT_EQ(Easing::SineInOut(0), 0.0f);
  EXPECT_EQ(Easing::SineInOut(0.5f), 0.5f);
  EXPECT_EQ(Easing::SineInOut(1), 1.0f);
  EXPECT_NEAR(Easing::SineInOut(0.25f), 0.1464466f, 1e-6f);
  EXPECT_NEAR(Easing::SineInOut(2), 0.0f, 1e-6f);  // not clamped: the cosine comes round again

  ASSERT_EQ(Constants::colors.size(), 10u);
  EXPECT_EQ(Constants::colors[0], Constants::RED);
  EXPECT_EQ(Constants::colors[1], glm::vec4(0.1314794f, 0.83f, 0.084f, 1));
  EXPECT_EQ(Constants::colors[9], Constants::BROWN);
  for (const glm::vec4& c : Constants::colors) EXPECT_EQ(c.a, 1.0f);
}

}  // namespace
}  // namespace borl
