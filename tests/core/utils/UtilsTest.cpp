#include "core/utils/Utils.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldOverlay.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using test::EngineTest;

// The calendar clock stands still at a known instant, in a zone one hour ahead of UTC.
class UtilsTime : public ::testing::Test {
 protected:
  static constexpr int64_t kNowMs = 1700000000250;  // 2023-11-14 22:13:20.250 UTC, a Tuesday
  static constexpr int32_t kNow = 1700000000;
  static constexpr int kZoneMinutes = 60;

  void SetUp() override {
    Reset();
    engine::Calendar::Set(kNowMs);
    engine::Calendar::SetUtcOffset(kZoneMinutes);
  }
  void TearDown() override {
    Reset();
    engine::Calendar::UseSystem();
  }
  static void Reset() {
    Utils::ServerTime = 0;
    Utils::ServerTimeDelta = 0;
  }
};

TEST_F(UtilsTime, TimeStampsAreTruncatedCountsFromTheEpoch) {
  EXPECT_EQ(Utils::GetTimestampSeconds(), kNow);
  EXPECT_EQ(Utils::GetTimestampSecondsInt(), kNow);
  EXPECT_EQ(Utils::GetTimestampMiliseconds(), kNowMs);
  EXPECT_EQ(Utils::GetTimestampMilisecondsD(), static_cast<double>(kNowMs));
  engine::Calendar::Set(-1500);  // before 1970 the truncation goes towards zero
  EXPECT_EQ(Utils::GetTimestampSeconds(), -1);

  engine::Calendar::UseSystem();  // the device's clock counts from 1970 too, not from start-up
  EXPECT_GT(Utils::GetTimestampSeconds(), kNow);
  EXPECT_GE(Utils::GetTimestampMilisecondsD(), static_cast<double>(kNowMs));
}

TEST_F(UtilsTime, ServerTimeFollowsTheOffset) {
  // Before any server time arrives, the server's clock is the local one.
  EXPECT_EQ(Utils::GetServerTimestampSeconds(), kNow);
  EXPECT_FALSE(Utils::IsServerTimeValid());

  // A server an hour behind stays an hour behind at any later moment, and its time stays valid.
  constexpr int32_t kHour = 3600;
  Utils::SetCurrentServerTime(kNow - kHour);
  EXPECT_EQ(Utils::ServerTime, kNow - kHour);
  EXPECT_EQ(Utils::ServerTimeDelta, kHour);
  EXPECT_TRUE(Utils::IsServerTimeValid());
  constexpr int kLater = 90;
  engine::Calendar::Advance(kLater * 1000);
  EXPECT_EQ(Utils::GetServerTimestampSeconds(), kNow - kHour + kLater);
  EXPECT_TRUE(Utils::IsServerTimeValid()) << "valid beyond the second in which it came";

  // 22:13:20 UTC less the hour, plus the zone's hour: 22:14:50 local after the 90 seconds.
  DateTime server = Utils::GetServerTimeLocalDateTime();
  EXPECT_EQ(server.ToText(), "2023-11-14 22:14:50.250");
  EXPECT_EQ(Utils::GetServerTimeLocalYear(), 2023);
  EXPECT_EQ(Utils::GetServerTimeLocalMonth(), 11);
  EXPECT_EQ(Utils::GetServerTimeLocalDay(), 14);
  EXPECT_EQ(Utils::GetServerTimeLocalHour(), 22);
  EXPECT_EQ(Utils::GetServerTimeLocalSecond(), 50);
  EXPECT_EQ(Utils::GetServerTimeLocalDayOfYear(), 318);
  EXPECT_EQ(Utils::GetServerTimeLocalDayOfWeek(), 2);

  // A server two hours ahead of the local clock (23:14:50 local) is past midnight: 01:14:50 the next day.
  Utils::SetCurrentServerTime(kNow + kLater + 2 * kHour);
  EXPECT_EQ(Utils::ServerTimeDelta, -2 * kHour);
  EXPECT_EQ(Utils::GetServerTimeLocalDay(), 15);
  EXPECT_EQ(Utils::GetServerTimeLocalHour(), 1);
  EXPECT_EQ(Utils::GetServerTimeLocalDayOfWeek(), 3);
  EXPECT_EQ(Utils::GetServerTimeLocalDayOfYear(), 319);
}

TEST_F(UtilsTime, LeftTimeCountsDownToALocalDate) {
  struct Case {
    int64_t offsetMs;
    int64_t seconds;
  };
  for (const Case& c : {Case{120500, 120}, Case{999, 0}, Case{-999, 0}, Case{-86400500, -86400}}) {
    DateTime when = DateTime::FromUnixMilliseconds(kNowMs + c.offsetMs);
    EXPECT_EQ(Utils::GetLocalLeftTimeSeconds(when), c.seconds) << c.offsetMs;
  }
  // The date is read on the local calendar: 23:13:20.250 local is now.
  DateTime local;
  static_cast<engine::DateTime&>(local) = {2023, 11, 14, 23, 13, 20, 250};
  EXPECT_EQ(Utils::GetLocalLeftTimeSeconds(local), 0);
  local.day = 15;
  EXPECT_EQ(Utils::GetLocalLeftTimeSeconds(local), 86400);
}

TEST(Utils, MinutesAndSecondsTexts) {
  struct Case {
    int32_t seconds;
    const char* text;
  };
  for (const Case& c : {Case{0, "00:00"}, Case{5, "00:05"}, Case{65, "01:05"}, Case{599, "09:59"}, Case{600, "10:00"},
                        Case{605, "10:05"}, Case{6000, "100:00"}, Case{-5, "00:00"}}) {
    EXPECT_EQ(Utils::GetTimeFormat00_00(c.seconds, ":"), c.text) << c.seconds;
  }
  EXPECT_EQ(Utils::GetTimeFormat00_00(65, "'"), "01'05");

  struct FloatCase {
    float time;
    const char* text;
  };
  for (const FloatCase& c : {FloatCase{75.5f, "01:15:50"}, FloatCase{0, "00:00:00"}, FloatCase{9.05f, "00:09:05"},
                             FloatCase{600.25f, "10:00:25"}, FloatCase{-3, "00:00:00"}}) {
    EXPECT_EQ(Utils::GetTimeFormat00_00_00(c.time, ":"), c.text) << c.time;
  }
  EXPECT_EQ(Utils::GetTimeFormat00_00_00(std::nanf(""), ":"), "00:00:00");
}

class UtilsScene : public EngineTest {};

// Text is measured with the interface's own font: the expected cuts are worked out from its advances.
TEST_F(UtilsScene, TextIsCutToAWidthWithAnEllipsis) {
  engine::ui::Fonts& fonts = engine::ui::Fonts::Get();
  constexpr float kSize = 20;
  constexpr auto kNormal = Utils::FontStyle::Normal;
  const float a = fonts.Advance(U'a', false, kSize);
  const float wide = fonts.Advance(U'W', false, kSize);
  const float han = fonts.Advance(U'中', false, kSize);
  ASSERT_GT(a, 1.0f);
  ASSERT_GT(wide, a);
  // Just enough for `units`, and just too little.
  auto fits = [](float units) { return static_cast<int>(std::ceil(units)); };
  auto tooShort = [&](float units) { return fits(units) - 1; };

  struct Case {
    const char* text;
    int width;
    const char* expected;
  };
  for (const Case& c : {
           Case{"aaW", fits(2 * a + wide), "aaW"},
           Case{"aaW", tooShort(2 * a + wide), "aa..."},  // the W crosses the width
           Case{"W", tooShort(wide), "..."},              // the first glyph is already too wide
           Case{"a中a", fits(a + han), "a中..."},         // cut after a whole character, never inside one
           Case{"", 0, ""},
       }) {
    EXPECT_EQ(Utils::GetTextWithMaxWidth(&fonts, kSize, kNormal, c.text, c.width), c.expected)
        << c.text << " in " << c.width;
  }
  // Size and style reach the font.
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&fonts, kSize, kNormal, "aa", fits(2 * a)), "aa");
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&fonts, 2 * kSize, kNormal, "aa", fits(2 * a)), "a...");
  const float boldA = fonts.Advance(U'a', true, kSize);
  ASSERT_GT(boldA, a) << "bold is wider";
  int threeRegular = static_cast<int>(std::floor(3 * boldA - 0.01f));
  ASSERT_GE(static_cast<float>(threeRegular), 3 * a);
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&fonts, kSize, kNormal, "aaa", threeRegular), "aaa");
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&fonts, kSize, Utils::FontStyle::Italic, "aaa", threeRegular), "aaa");
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&fonts, kSize, Utils::FontStyle::Bold, "aaa", threeRegular), "aa...");
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&fonts, kSize, Utils::FontStyle::BoldAndItalic, "aaa", threeRegular), "aa...");

  // A character without advance (a combining accent) counts as the font size.
  const char* accented = "ae\xcc\x81";  // a, e, combining acute
  ASSERT_EQ(fonts.Advance(U'\u0301', false, kSize), 0.0f);
  float ae = a + fonts.Advance(U'e', false, kSize);
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&fonts, kSize, kNormal, accented, fits(ae + kSize)), accented);
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&fonts, kSize, kNormal, accented, tooShort(ae + kSize)), "ae...");

  // No font, or text that cannot be measured, is left alone.
  EXPECT_EQ(Utils::GetTextWithMaxWidth(nullptr, kSize, kNormal, "aaW", 1), "aaW");
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&fonts, kSize, kNormal,
                                       "aa\xff"
                                       "aa",
                                       fits(2 * a)),
            "aa\xff"
            "aa");
  EXPECT_TRUE(Logged("text not measured"));
}

TEST_F(UtilsScene, TextElementsPassTheirFontSettings) {
  engine::ui::Fonts& fonts = engine::ui::Fonts::Get();
  auto& text = engine::Object::Create("Label").Add<engine::ui::Text>();
  text.fontSize = 30;
  // Room for two regular characters at 30, not for two bold ones.
  const int twoAtThirty = static_cast<int>(std::floor(2 * fonts.Advance(U'a', true, 30) - 0.01f));
  ASSERT_GE(static_cast<float>(twoAtThirty), 2 * fonts.Advance(U'a', false, 30));
  EXPECT_EQ(Utils::ProcessTextStrByMaxWidth(&text, "aaa", twoAtThirty), "aa...");
  text.italic = true;
  EXPECT_EQ(Utils::ProcessTextStrByMaxWidth(&text, "aaa", twoAtThirty), "aa...");
  text.bold = true;
  EXPECT_EQ(Utils::ProcessTextStrByMaxWidth(&text, "aaa", twoAtThirty), "a...");
  EXPECT_EQ(Utils::ProcessTextStrByMaxWidth(&text, "", twoAtThirty), "");
  EXPECT_EQ(Utils::ProcessTextStrByMaxWidth(nullptr, "aaa", 1), "aaa");

  auto& label = engine::Object::Create("Name").Add<engine::ui::WorldLabel>();
  label.fontSize = 30;
  EXPECT_EQ(Utils::ProcessTextMeshStrByMaxWidth(&label, "aaa", twoAtThirty), "aa...");
  label.fontSize = 10;
  EXPECT_EQ(Utils::ProcessTextMeshStrByMaxWidth(&label, "aaa", twoAtThirty), "aaa");
  EXPECT_EQ(Utils::ProcessTextMeshStrByMaxWidth(&label, "", 1), "");
  EXPECT_EQ(Utils::ProcessTextMeshStrByMaxWidth(nullptr, "aaa", 1), "aaa");
}

TEST_F(UtilsScene, TheInterfaceCameraIsTheRootCanvasCamera) {
  engine::Object& root = engine::Object::Create("Canvas");
  engine::Object& button = root.AddChild("Panel").AddChild("Button");
  EXPECT_TRUE(Utils::GetUICamera(&button).IsEmpty());  // no canvas yet

  auto& canvas = root.Add<engine::ui::Canvas>();
  EXPECT_TRUE(Utils::GetUICamera(&button).IsEmpty());  // a canvas without a camera
  auto& camera = engine::Object::Create("Camera").Add<engine::Camera>();
  canvas.worldCamera = camera;
  EXPECT_EQ(Utils::GetUICamera(&button).TryGet(), &camera);
  EXPECT_EQ(Utils::GetUICamera(&root).TryGet(), &camera);

  // Only the root's canvas counts, not one on the way up.
  engine::Object& other = engine::Object::Create("World");
  engine::Object& label = other.AddChild("Nested").AddChild("Label");
  other.Find("Nested")->Add<engine::ui::Canvas>().worldCamera = camera;
  EXPECT_TRUE(Utils::GetUICamera(&label).IsEmpty());
  EXPECT_TRUE(Utils::GetUICamera(nullptr).IsEmpty());

  camera.GetObject().DestroyImmediate();
  EXPECT_TRUE(Utils::GetUICamera(&button).IsEmpty()) << "a destroyed camera reads as none";
}

struct Crate : Creatable {
  int planks = 4;
};

TEST_F(UtilsScene, ObjectsAreMadeByRegisteredClassName) {
  Utils::RegisterClass<Crate>("Crate");
  std::unique_ptr<Creatable> made = Utils::Create("Crate");
  ASSERT_NE(dynamic_cast<Crate*>(made.get()), nullptr);
  EXPECT_EQ(dynamic_cast<Crate*>(made.get())->planks, 4);
  EXPECT_NE(Utils::Create("Crate"), made);  // a new instance each time
  EXPECT_THROW(Utils::RegisterClass<Crate>("Crate"), std::logic_error);

  EXPECT_EQ(Utils::Create("Barrel"), nullptr);
  EXPECT_TRUE(Logged("UnKnown type:Barrel"));
}

TEST(Utils, DirectorySizeCountsOnlyTheFilesDirectlyInside) {
  test::TempDir dir;
  std::ofstream(dir.path() / "a.bin") << std::string(100, 'x');
  std::ofstream(dir.path() / "b.txt") << "12345";
  std::filesystem::create_directory(dir.path() / "sub");
  std::ofstream(dir.path() / "sub" / "c.bin") << std::string(1000, 'y');
  EXPECT_EQ(Utils::GetDirectorySize(dir.path().string()), 105);
  EXPECT_EQ(Utils::GetDirectorySize((dir.path() / "sub").string()), 1000);
  EXPECT_EQ(Utils::GetDirectorySize((dir.path() / "missing").string()), 0);
  EXPECT_EQ(Utils::GetDirectorySize((dir.path() / "a.bin").string()), 0);  // a file is no folder
}

constexpr int kDumpLine = __LINE__ + 3;
// Not inlined, so that it shows as a frame of its own.
[[gnu::noinline]] void DumpFromHere() {
  Utils::LogDownTest();
}

TEST_F(UtilsScene, StackDumpOnlyInDebugBuilds) {
  DumpFromHere();
  std::vector<std::string> dumps;
  for (const auto& line : LogLines()) {
    if (line.rfind("DownTest ", 0) == 0) dumps.push_back(line);
  }
#ifdef NDEBUG
  EXPECT_TRUE(dumps.empty());
#else
  ASSERT_EQ(dumps.size(), 1u);
  const std::string& dump = dumps[0];
  EXPECT_EQ(dump.substr(dump.size() - 2), "  ");
  // The innermost frame is the caller, with its line and its path inside the project; the dump's own frame
  // is left out.
  std::string caller = fmt::format("DumpFromHere:{} AT :tests/core/utils/UtilsTest.cpp====", kDumpLine);
  EXPECT_EQ(dump.rfind("DownTest " + caller + "TestBody:", 0), 0u) << dump;
  EXPECT_EQ(dump.find("LogDownTest"), std::string::npos) << dump;
  // The test runner's frames come from outside the project: their names, without a path.
  EXPECT_NE(dump.find("testing::"), std::string::npos) << dump;
  EXPECT_NE(dump.find(" AT :===="), std::string::npos) << dump;
#endif
}

}  // namespace
}  // namespace borl
