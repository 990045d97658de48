// The screens: each registered screen drawn through the renderer at every supported window size, one PNG at
// the size itself, and one sheet of them all, labelled, to compare the sizes side by side. Layout faults are
// told on the console, so a clipped label is named as well as seen.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "apps/tool/ContactSheet.h"
#include "apps/tool/GallerySections.h"
#include "content/gallery/GalleryScreens.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutAudit.h"

namespace borl::tool {

namespace {

constexpr int kCaption = 28;  // pixels
constexpr glm::ivec2 kThumbnail{568, 320};
constexpr int kGutter = 10;  // pixels between neighbouring thumbnails
constexpr float kFrame = 1.0f / 60.0f;
// Frames before the picture: layouts settle in the first, and anything that eases in has begun.
constexpr int kSettleFrames = 3;

struct Shot {
  std::string caption;
  std::shared_ptr<engine::render::Texture> picture;
};

/// Draws one screen at one size in a runtime of its own and writes it to `file`; returns its pixels.
Shot DrawScreen(const content::GalleryScreen& screen, glm::ivec2 size, const std::filesystem::path& file) {
  engine::Runtime runtime;
  engine::WindowOptions options;
  options.mode = engine::WindowMode::Offscreen;
  options.width = size.x;
  options.height = size.y;
  options.vsync = 0;
  auto& window = engine::Window::Create(options);
  // Behind a screen that leaves the world showing: the sky, as over the island.
  engine::Object::Create("Camera").Add<engine::Camera>().clear = engine::CameraClear::Sky;
  auto& canvas = engine::Object::Create("Canvas").Add<engine::ui::Canvas>();
  screen.build(canvas.GetObject());
  for (int i = 0; i < kSettleFrames; ++i) {
    window.PollEvents();
    runtime.Frame(kFrame);
    if (i + 1 < kSettleFrames) window.SwapBuffers();
  }
  for (const auto& fault : engine::ui::FindLayoutFaults(canvas)) {
    engine::log::Console("borl-tool: {} at {}x{}: {}", screen.name, size.x, size.y, fault);
  }
  window.SaveScreenshot(file.string());
  std::vector<uint8_t> pixels = engine::Renderer::Get().ReadScreen();
  auto picture = engine::render::Texture::FromPixels(size.x, size.y, pixels.data());
  // Scaled down a long way on the sheet: mipmaps keep the text from breaking up.
  picture->filter = engine::render::TextureFilter::Mipmapped;
  return {fmt::format("{}, {} x {}", screen.name, size.x, size.y), picture};
}

}  // namespace

void DrawScreens(const std::filesystem::path& folder) {
  auto screens = content::GalleryScreens();
  if (screens.empty()) return;
  std::filesystem::create_directories(folder);
  std::vector<Shot> shots;
  for (const auto& screen : screens) {
    for (glm::ivec2 size : content::kScreenSizes) {
      shots.push_back(
          DrawScreen(screen, size, folder / fmt::format("screen-{}-{}x{}.png", screen.name, size.x, size.y)));
    }
  }
  const int columns = static_cast<int>(std::size(content::kScreenSizes));
  ContactSheet sheet(columns, static_cast<int>(screens.size()), kThumbnail + 2 * kGutter, kCaption);
  for (size_t i = 0; i < shots.size(); ++i) {
    sheet.Picture(static_cast<int>(i) % columns, static_cast<int>(i) / columns, shots[i].picture, shots[i].caption,
                  kGutter);
  }
  sheet.Save(folder / "screens.png");
}

}  // namespace borl::tool
