// The interface drawn by the real renderer in an offscreen window: the picture must match the one the
// software rasteriser makes from the same draw list, so what the other tests check is what players see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "content/gallery/WidgetPage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/LeakCheck.h"

namespace {

using engine::Vec2;

class OnScreenTest : public borl::test::EngineTest {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  // The graphics driver's own allocations are not the game's to free (see LeakCheck.h).
  void SetUp() override {
    borl::test::PauseLeakCheck();
    EngineTest::SetUp();
    engine::WindowOptions options;
    options.mode = engine::WindowMode::Offscreen;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = 0;
    try {
      engine::Window::Create(options);
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no drawing device here: " << e.what();
    }
  }
  void TearDown() override {
    EngineTest::TearDown();
    borl::test::ResumeLeakCheck();
  }
};

TEST_F(OnScreenTest, TheRendererDrawsTheInterfaceAsTheRasteriserDoes) {
  EXPECT_EQ(engine::Input::Get().ScreenSize(), Vec2(kWidth, kHeight));  // input follows the window
  auto& canvas = engine::Object::Create("Canvas").Add<engine::ui::Canvas>();
  borl::content::BuildWidgetPage(canvas.GetObject());
  Step();
  Step();
  std::vector<uint8_t> screen = engine::Renderer::Get().ReadScreen();
  ASSERT_EQ(screen.size(), static_cast<size_t>(kWidth * kHeight * 4));

  engine::render::DrawList2D list;
  engine::ui::Canvas::BuildDrawList(list);
  auto expected = borl::test::Rasterize(list, kWidth, kHeight);
  long total = 0;
  long far = 0;
  for (size_t i = 0; i < screen.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d += std::abs(int(screen[i + k]) - int(expected.rgba[i + k]));
    total += d;
    if (d > 60) ++far;
  }
  double mean = static_cast<double>(total) / (kWidth * kHeight * 3.0);
  EXPECT_LT(mean, 2.0);                    // edges may differ by a shade
  EXPECT_LT(far, kWidth * kHeight / 200);  // and only a few pixels by much
  if (const char* dir = std::getenv("BORL_GALLERY_DIR")) {
    borl::test::Raster shot{kWidth, kHeight, screen};
    shot.WritePng((std::filesystem::path(dir) / "widgets-renderer-1280x720.png").string());
  }
}

}  // namespace
