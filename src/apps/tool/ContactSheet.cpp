/*
 * Lays tiles, pictures and captions out in sheet pixels, with y counted up from the bottom edge,
 * and turns them into one PNG in Save. The constructor makes the runtime and the offscreen window
 * first, since the scene and the renderer are used from there on. Views stay in the scene as
 * cameras and are drawn by the single frame that Save runs, while snapshots and pictures wait in a
 * list and become quads of an overlay. Tiles are therefore filled in before Save.
 */
#include "apps/tool/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/assets/ModelIcon.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/ui/Color.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Utf8.h"

namespace borl::tool {

namespace {
// Far enough apart that no tile's view, a few units across and deep, reaches a neighbour's subject.
constexpr float kStageSpacing = 500.0f;
// A tile camera's far plane: well short of the next stage.
constexpr float kTileFarClip = kStageSpacing * 0.6f;
const engine::ui::Color kCaptionStrip{0.19f, 0.2f, 0.23f, 1.0f};
const engine::ui::Color kCaptionText{0.93f, 0.94f, 0.95f, 1.0f};
constexpr float kCaptionSize = 16.0f;  // pixels
constexpr float kSheetFrame = 1.0f / 60.0f;

/// One line of text centred on `middle`, in pixels of the sheet.
void DrawCaption(engine::ui::Painter& painter, glm::vec2 middle, const std::string& text) {
  auto& fonts = engine::ui::Fonts::Get();
  std::u32string line = engine::ui::DecodeUtf8(text);
  float width = 0;
  for (char32_t c : line) width += fonts.Advance(c, false, kCaptionSize);
  // Puts the middle of the ascent-to-descent span on `middle`, taking Descent as a depth below the
  // baseline. With ascent 12 and descent 4 the baseline lies 4 pixels below the middle, and the
  // line reaches 8 pixels to either side of it.
  float baseline = middle.y - (fonts.Ascent(kCaptionSize) - fonts.Descent(kCaptionSize)) / 2;
  glm::vec2 pen(std::round(middle.x - width / 2), std::round(baseline));
  for (char32_t c : line) {
    const auto& glyph = fonts.Glyph(c, false, false, static_cast<int>(kCaptionSize));
    // A glyph without a page draws nothing, but the pen still advances, so the line keeps the
    // width measured above.
    if (glyph.page >= 0) {
      painter.Quad(engine::ui::Rect{pen + glyph.offset, glyph.size}, kCaptionText, fonts.Page(glyph.page), glyph.uv);
    }
    pen.x += fonts.Advance(c, false, kCaptionSize);
  }
}
}  // namespace

ContactSheet::ContactSheet(int columns, int rows, glm::ivec2 tile, int captionHeight, engine::Vec4 background)
    : runtime_(std::make_unique<engine::Runtime>()),
      columns_(columns),
      rows_(rows),
      tile_(tile),
      captionHeight_(captionHeight) {
  // Caption strips add to the height: 4 columns and 2 rows of 300 x 300 tiles with 28 pixel
  // captions make 1200 x 656.
  size_ = glm::ivec2(columns * tile.x, rows * (tile.y + captionHeight));
  engine::WindowOptions options;
  options.mode = engine::WindowMode::Offscreen;
  options.width = size_.x;
  options.height = size_.y;
  options.vsync = 0;
  engine::Window::Create(options);
  // A sun high over the viewer's left shoulder.
  auto& sun = engine::Object::Create("Sun");
  sun.transform().SetRotation(engine::Euler(50, -35, 0));
  auto& light = sun.Add<engine::Light>();
  light.type = engine::LightType::Sun;
  sun_ = light;
  engine::Renderer::Get().environment.fogMode = engine::FogMode::Off;
  // The tile cameras clear only depth, so this camera, drawn before them, supplies the colour they
  // draw over. Its empty culling mask keeps objects out of it. It also takes stage 0, at the
  // origin, so the caller's first stage is at x = 500.
  auto& backdrop = Stage("Backdrop").Add<engine::Camera>();
  backdrop.clear = engine::CameraClear::Color;
  backdrop.backgroundColor = background;
  backdrop.depth = -1;
  backdrop.cullingMask = 0;
}

// Defined here because the header only forward-declares Runtime, and unique_ptr needs the whole
// type to delete it. `runtime_` is the first member, so it outlives the references and textures
// declared after it.
ContactSheet::~ContactSheet() = default;

// With 2 rows of 300 pixel tiles and 28 pixel captions, row 0 starts at y = 656 - 328 + 28 = 356
// and row 1 at 28, each just above its own strip.
glm::vec4 ContactSheet::TileRect(int column, int row) const {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) throw std::out_of_range("no such tile");
  // Row 0 is the top row of the picture.
  float y = static_cast<float>(size_.y - (row + 1) * (tile_.y + captionHeight_) + captionHeight_);
  return {static_cast<float>(column * tile_.x), y, static_cast<float>(tile_.x), static_cast<float>(tile_.y)};
}

engine::Object& ContactSheet::Stage(const std::string& name) {
  engine::Object& root = engine::Object::Create(name);
  // The count is read before the new root is added, so stage n stands at x = 500 * n. Tile cameras
  // use up stages too.
  root.transform().SetPosition(engine::Vec3(kStageSpacing * static_cast<float>(staged_.size()), 0, 0));
  staged_.emplace_back(&root);
  return root;
}

engine::Light& ContactSheet::Sun() {
  return sun_.Get();
}

void ContactSheet::AddCaption(const glm::vec4& rect, std::string text) {
  captions_.push_back({{rect.x + rect.z / 2, rect.y - static_cast<float>(captionHeight_) / 2}, std::move(text)});
}

engine::Camera& ContactSheet::Tile(int column, int row, std::string caption) {
  // Checked first, so a tile outside the grid throws before a camera is staged.
  glm::vec4 rect = TileRect(column, row);
  auto& camera = Stage("Camera").Add<engine::Camera>();
  camera.clear = engine::CameraClear::Depth;
  // The viewport is a fraction of the window: a tile 300 pixels wide on a 1200 pixel sheet gets
  // 0.25.
  camera.viewport = rect / glm::vec4(size_.x, size_.y, size_.x, size_.y);
  camera.farClip = kTileFarClip;
  AddCaption(rect, std::move(caption));
  return camera;
}

// The framing is worked out from the subject's points during this call, so the model has to be
// built and posed beforehand.
void ContactSheet::View(int column, int row, engine::Object& subject, engine::Vec3 direction, std::string caption) {
  auto& camera = Tile(column, row, std::move(caption));
  engine::assets::ModelIcon::Frame(camera, engine::assets::ModelIcon::PointsOf(subject), direction);
}

void ContactSheet::Snapshot(int column, int row, engine::Camera& camera, std::string caption) {
  auto target = engine::RenderTexture::Create(tile_.x, tile_.y);
  camera.targetTexture = target;
  // The target is already the size of the tile, so the camera fills all of it.
  camera.viewport = engine::Vec4(0, 0, 1, 1);
  engine::Renderer::Get().RenderCamera(camera);
  camera.SetEnabled(false);
  Picture(column, row, target, std::move(caption));
}

void ContactSheet::Picture(int column, int row, std::shared_ptr<engine::RenderTexture> picture, std::string caption) {
  // The colour texture is taken before `picture` is moved into `drawn_`.
  Picture(column, row, picture->Color(), std::move(caption));
  drawn_.push_back(std::move(picture));
}

void ContactSheet::Picture(int column, int row, std::shared_ptr<engine::render::Texture> picture, std::string caption,
                           float margin) {
  glm::vec4 rect = TileRect(column, row);
  AddCaption(rect, std::move(caption));
  pictures_.push_back({rect + glm::vec4(margin, margin, -2 * margin, -2 * margin), std::move(picture)});
}

void ContactSheet::Save(const std::filesystem::path& file) {
  engine::render::DrawList2D overlay;
  engine::ui::Painter painter(overlay, 1.0f);
  for (const auto& [rect, picture] : pictures_) {
    glm::vec2 size(picture->Width(), picture->Height());
    // The smaller ratio keeps the proportions and may enlarge: a 200 x 100 picture in a 300 x 300
    // tile becomes 300 x 150, with 75 pixels free above and below.
    glm::vec2 fitted = size * std::min(rect.z / size.x, rect.w / size.y);
    glm::vec2 corner = glm::round(glm::vec2(rect.x, rect.y) + (glm::vec2(rect.z, rect.w) - fitted) / 2.0f);
    painter.Quad(engine::ui::Rect{corner, glm::round(fitted)}, engine::ui::Color(1, 1, 1, 1), picture);
  }
  for (int r = 0; r < rows_; ++r) {
    float strip = TileRect(0, r).y - static_cast<float>(captionHeight_);
    painter.Quad(engine::ui::Rect{glm::vec2(0, strip), glm::vec2(size_.x, captionHeight_)}, kCaptionStrip);
  }
  // Text comes after the strips, which would otherwise cover it.
  for (const auto& caption : captions_) DrawCaption(painter, caption.at, caption.text);
  engine::Renderer::Get().SubmitOverlay(overlay, glm::vec2(size_));
  // A sheet is a still: what was simulated into it (particles, poses) stays as it was set up.
  engine::Time::SetScale(0);
  // The overlay has to be submitted before this frame, and the screenshot taken after it.
  runtime_->Frame(kSheetFrame);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  runtime_->Service<engine::Window>().SaveScreenshot(file.string());
}

}  // namespace borl::tool
