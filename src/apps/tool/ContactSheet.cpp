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
#include "engine/ui/Color.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Utf8.h"

namespace borl::tool {

namespace {
// Far enough apart that no tile's view, a few units across and deep, reaches a neighbour's subject.
constexpr float kStageSpacing = 500.0f;
constexpr engine::Vec4 kBackground{0.74f, 0.80f, 0.86f, 1.0f};  // linear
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
  float baseline = middle.y - (fonts.Ascent(kCaptionSize) - fonts.Descent(kCaptionSize)) / 2;
  glm::vec2 pen(std::round(middle.x - width / 2), std::round(baseline));
  for (char32_t c : line) {
    const auto& glyph = fonts.Glyph(c, false, false, static_cast<int>(kCaptionSize));
    if (glyph.page >= 0) {
      painter.Quad(engine::ui::Rect{pen + glyph.offset, glyph.size}, kCaptionText, fonts.Page(glyph.page), glyph.uv);
    }
    pen.x += fonts.Advance(c, false, kCaptionSize);
  }
}
}  // namespace

ContactSheet::ContactSheet(int columns, int rows, glm::ivec2 tile, int captionHeight)
    : runtime_(std::make_unique<engine::Runtime>()),
      columns_(columns),
      rows_(rows),
      tile_(tile),
      captionHeight_(captionHeight) {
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
  sun.Add<engine::Light>().type = engine::LightType::Sun;
  engine::Renderer::Get().environment.fogMode = engine::FogMode::Off;
  auto& backdrop = Stage("Backdrop").Add<engine::Camera>();
  backdrop.clear = engine::CameraClear::Color;
  backdrop.backgroundColor = kBackground;
  backdrop.depth = -1;
  backdrop.cullingMask = 0;
}

ContactSheet::~ContactSheet() = default;

glm::vec4 ContactSheet::TileRect(int column, int row) const {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) throw std::out_of_range("no such tile");
  // Row 0 is the top row of the picture.
  float y = static_cast<float>(size_.y - (row + 1) * (tile_.y + captionHeight_) + captionHeight_);
  return {static_cast<float>(column * tile_.x), y, static_cast<float>(tile_.x), static_cast<float>(tile_.y)};
}

engine::Object& ContactSheet::Stage(const std::string& name) {
  engine::Object& root = engine::Object::Create(name);
  root.transform().SetPosition(engine::Vec3(kStageSpacing * static_cast<float>(staged_.size()), 0, 0));
  staged_.emplace_back(&root);
  return root;
}

void ContactSheet::View(int column, int row, engine::Object& subject, engine::Vec3 direction, std::string caption) {
  glm::vec4 rect = TileRect(column, row);
  auto& camera = Stage("Camera").Add<engine::Camera>();
  camera.clear = engine::CameraClear::Depth;
  camera.viewport = rect / glm::vec4(size_.x, size_.y, size_.x, size_.y);
  engine::assets::ModelIcon::Frame(camera, engine::assets::ModelIcon::PointsOf(subject), direction);
  captions_.push_back({{rect.x + rect.z / 2, rect.y - static_cast<float>(captionHeight_) / 2}, std::move(caption)});
}

void ContactSheet::Picture(int column, int row, std::shared_ptr<engine::RenderTexture> picture, std::string caption) {
  glm::vec4 rect = TileRect(column, row);
  pictures_.push_back({rect, std::move(picture)});
  captions_.push_back({{rect.x + rect.z / 2, rect.y - static_cast<float>(captionHeight_) / 2}, std::move(caption)});
}

void ContactSheet::Save(const std::filesystem::path& file) {
  engine::render::DrawList2D overlay;
  engine::ui::Painter painter(overlay, 1.0f);
  for (const auto& [rect, picture] : pictures_) {
    float side = std::min(rect.z, rect.w);
    glm::vec2 corner(rect.x + (rect.z - side) / 2, rect.y + (rect.w - side) / 2);
    painter.Quad(engine::ui::Rect{corner, glm::vec2(side)}, engine::ui::Color(1, 1, 1, 1), picture->Color());
  }
  for (int r = 0; r < rows_; ++r) {
    float strip = TileRect(0, r).y - static_cast<float>(captionHeight_);
    painter.Quad(engine::ui::Rect{glm::vec2(0, strip), glm::vec2(size_.x, captionHeight_)}, kCaptionStrip);
  }
  for (const auto& caption : captions_) DrawCaption(painter, caption.at, caption.text);
  engine::Renderer::Get().SubmitOverlay(overlay, glm::vec2(size_));
  runtime_->Frame(kSheetFrame);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  runtime_->Service<engine::Window>().SaveScreenshot(file.string());
}

}  // namespace borl::tool
