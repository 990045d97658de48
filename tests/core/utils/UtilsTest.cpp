#include "core/utils/Utils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using test::EngineTest;

class UtilsTime : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Utils::ServerTime = 0;
    Utils::ServerTimeDelta = 0;
  }
};

TEST_F(UtilsTime, TimeStampsAgreeWithEachOther) {
  int64_t ms = Utils::GetTimestampMiliseconds();
  int64_t s = Utils::GetTimestampSeconds();
  double msD = Utils::GetTimestampMilisecondsD();
  EXPECT_GT(s, 1600000000);  // after 2020: the clock counts from 1970, not from start-up
  EXPECT_LE(ms / 1000, s);
  EXPECT_GE(msD, static_cast<double>(ms));
  EXPECT_EQ(Utils::GetTimestampSecondsInt(), static_cast<int32_t>(Utils::GetTimestampSeconds()));
}

TEST_F(UtilsTime, ServerTimeFollowsTheOffset) {
  // Before any server time arrives, the server's clock is the local one.
  int32_t before = Utils::GetTimestampSecondsInt();
  int32_t server = Utils::GetServerTimestampSeconds();
  int32_t after = Utils::GetTimestampSecondsInt();
  EXPECT_GE(server, before);
  EXPECT_LE(server, after);
  EXPECT_FALSE(Utils::IsServerTimeValid());

  // A server an hour behind: its present time stays an hour behind, read at any later moment.
  constexpr int32_t kHour = 3600;
  Utils::SetCurrentServerTime(Utils::GetTimestampSecondsInt() - kHour);
  EXPECT_TRUE(Utils::IsServerTimeValid());
  EXPECT_NEAR(Utils::ServerTimeDelta, kHour, 1);
  int32_t lag = Utils::GetTimestampSecondsInt() - Utils::GetServerTimestampSeconds();
  EXPECT_NEAR(lag, kHour, 1);

  DateTime local = DateTime::FromUnixMilliseconds(Utils::GetTimestampMiliseconds() - kHour * 1000LL);
  DateTime serverLocal = Utils::GetServerTimeLocalDateTime();
  EXPECT_NEAR(static_cast<double>(serverLocal.ToUnixMilliseconds()), static_cast<double>(local.ToUnixMilliseconds()),
              2000.0);
  EXPECT_EQ(Utils::GetServerTimeLocalYear(), serverLocal.year);
  int month = Utils::GetServerTimeLocalMonth();
  EXPECT_GE(month, 1);
  EXPECT_LE(month, 12);
  int dayOfWeek = Utils::GetServerTimeLocalDayOfWeek();
  EXPECT_GE(dayOfWeek, 0);
  EXPECT_LE(dayOfWeek, 6);
  int dayOfYear = Utils::GetServerTimeLocalDayOfYear();
  EXPECT_GE(dayOfYear, 1);
  EXPECT_LE(dayOfYear, 366);
}

TEST_F(UtilsTime, LeftTimeCountsDownToALocalDate) {
  int64_t now = Utils::GetTimestampMiliseconds();
  DateTime inTwoMinutes = DateTime::FromUnixMilliseconds(now + 120500);
  EXPECT_NEAR(static_cast<double>(Utils::GetLocalLeftTimeSeconds(inTwoMinutes)), 120.0, 1.0);
  DateTime aDayAgo = DateTime::FromUnixMilliseconds(now - 86400 * 1000LL);
  EXPECT_NEAR(static_cast<double>(Utils::GetLocalLeftTimeSeconds(aDayAgo)), -86400.0, 1.0);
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

// A font whose advances come from a table; characters not in it have no glyph (advance 0).
class FakeFont : public Utils::GlyphMetrics {
 public:
  std::map<char32_t, float> advances;
  std::string prepared;
  bool failOnPrepare = false;

  void Prepare(std::string_view text, int, Utils::FontStyle) override {
    if (failOnPrepare) throw std::runtime_error("no glyphs");
    prepared = std::string(text);
  }
  float Advance(char32_t c, int size, Utils::FontStyle style) const override {
    auto it = advances.find(c);
    if (it == advances.end()) return 0;
    return it->second * static_cast<float>(size) / 10.0f * (style == Utils::FontStyle::Bold ? 1.5f : 1.0f);
  }
};

TEST(Utils, TextIsCutToAWidthWithAnEllipsis) {
  FakeFont font;
  font.advances = {{U'a', 10}, {U'b', 20}, {U'中', 30}};
  constexpr auto kNormal = Utils::FontStyle::Normal;
  struct Case {
    const char* text;
    int width;
    const char* expected;
  };
  for (const Case& c : {
           Case{"aab", 40, "aab"},      // exactly fits
           Case{"aabb", 40, "aab..."},  // the second b crosses the width
           Case{"b", 15, "..."},        // the first glyph is already too wide
           Case{"a中a", 45, "a中..."},  // cut after a whole character, never inside one
           Case{"a?a", 15, "a..."},     // no glyph for '?': counts as the font size (10)
           Case{"", 5, ""},
       }) {
    EXPECT_EQ(Utils::GetTextWithMaxWidth(&font, 10, kNormal, c.text, c.width), c.expected) << c.text;
  }
  EXPECT_EQ(font.prepared, "a?a");
  // Size and style reach the font.
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&font, 20, kNormal, "aab", 40), "aa...");
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&font, 10, Utils::FontStyle::Bold, "aab", 40), "aa...");

  // No font, or a font that fails, leaves the text alone; so does text that is not UTF-8.
  EXPECT_EQ(Utils::GetTextWithMaxWidth(nullptr, 10, kNormal, "aabb", 1), "aabb");
  font.failOnPrepare = true;
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&font, 10, kNormal, "aabb", 1), "aabb");
  font.failOnPrepare = false;
  EXPECT_EQ(Utils::GetTextWithMaxWidth(&font, 10, kNormal,
                                       "aa\xff"
                                       "aa",
                                       25),
            "aa\xff"
            "aa");
}

TEST(Utils, TextElementsPassTheirFontSettings) {
  FakeFont font;
  font.advances = {{U'a', 10}};
  Utils::TextSettings element{&font, 20, Utils::FontStyle::Normal};
  EXPECT_EQ(Utils::ProcessTextStrByMaxWidth(&element, "aaa", 50), "aa...");
  EXPECT_EQ(Utils::ProcessTextMeshStrByMaxWidth(&element, "aaa", 50), "aa...");
  EXPECT_EQ(Utils::ProcessTextStrByMaxWidth(&element, "", 50), "");
  EXPECT_EQ(Utils::ProcessTextStrByMaxWidth(nullptr, "aaa", 1), "aaa");
  EXPECT_EQ(Utils::ProcessTextMeshStrByMaxWidth(nullptr, "", 1), "");
}

struct FakeCanvas : engine::Component, Utils::CanvasCamera {
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Camera> WorldCamera() const override { return camera; }
};

class UtilsScene : public EngineTest {};

TEST_F(UtilsScene, TheInterfaceCameraIsTheRootCanvasCamera) {
  engine::Object& root = engine::Object::Create("Canvas");
  engine::Object& button = root.AddChild("Panel").AddChild("Button");
  EXPECT_TRUE(Utils::GetUICamera(&button).IsEmpty());  // no canvas yet

  auto& canvas = root.Add<FakeCanvas>();
  EXPECT_TRUE(Utils::GetUICamera(&button).IsEmpty());  // a canvas without a camera
  auto& camera = engine::Object::Create("Camera").Add<engine::Camera>();
  canvas.camera = camera;
  EXPECT_EQ(Utils::GetUICamera(&button).TryGet(), &camera);
  EXPECT_EQ(Utils::GetUICamera(&root).TryGet(), &camera);

  // Only the root's canvas counts, not one on the way up.
  engine::Object& other = engine::Object::Create("World");
  engine::Object& label = other.AddChild("Nested").AddChild("Label");
  other.Find("Nested")->Add<FakeCanvas>().camera = camera;
  EXPECT_TRUE(Utils::GetUICamera(&label).IsEmpty());
  EXPECT_TRUE(Utils::GetUICamera(nullptr).IsEmpty());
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

TEST_F(UtilsScene, StackDumpOnlyInDebugBuilds) {
  Utils::LogDownTest();
  std::vector<std::string> dumps;
  for (const auto& line : LogLines()) {
    if (line.rfind("DownTest ", 0) == 0) dumps.push_back(line);
  }
#ifdef NDEBUG
  EXPECT_TRUE(dumps.empty());
#else
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0].substr(dumps[0].size() - 2), "  ");
  EXPECT_NE(dumps[0].find(" AT :"), std::string::npos);
  EXPECT_NE(dumps[0].find("===="), std::string::npos);
#endif
}

}  // namespace
}  // namespace borl
