#include "apps/tool/ContactSheet.h"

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

namespace borl::tool {

namespace {
// Far enough apart that no tile's view, a few units across and deep, reaches a neighbour's subject.
constexpr float kStageSpacing = 500.0f;
constexpr engine::Vec4 kBackground{0.74f, 0.80f, 0.86f, 1.0f};  // linear
constexpr uint32_t kCaptionStrip = 0xFF3A3430;                  // 0xAABBGGRR
constexpr float kSheetFrame = 1.0f / 60.0f;

void Quad(engine::render::DrawList2D& list, glm::vec4 rect, uint32_t rgba, std::shared_ptr<engine::render::Texture> t) {
  auto base = static_cast<uint32_t>(list.vertices.size());
  list.vertices.push_back({{rect.x, rect.y}, {0, 0}, rgba});
  list.vertices.push_back({{rect.x + rect.z, rect.y}, {1, 0}, rgba});
  list.vertices.push_back({{rect.x + rect.z, rect.y + rect.w}, {1, 1}, rgba});
  list.vertices.push_back({{rect.x, rect.y + rect.w}, {0, 1}, rgba});
  engine::render::DrawCommand2D command;
  command.texture = std::move(t);
  command.firstIndex = static_cast<uint32_t>(list.indices.size());
  command.indexCount = 6;
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
  list.commands.push_back(std::move(command));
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
  float side = std::min(rect.z, rect.w);
  glm::vec4 square{rect.x + (rect.z - side) / 2, rect.y + (rect.w - side) / 2, side, side};
  Quad(overlay_, square, 0xFFFFFFFF, picture->Color());
  pictures_.push_back(std::move(picture));
  captions_.push_back({{rect.x + rect.z / 2, rect.y - static_cast<float>(captionHeight_) / 2}, std::move(caption)});
}

void ContactSheet::Save(const std::filesystem::path& file) {
  for (int r = 0; r < rows_; ++r) {
    Quad(overlay_,
         {0.0f, TileRect(0, r).y - static_cast<float>(captionHeight_), static_cast<float>(size_.x),
          static_cast<float>(captionHeight_)},
         kCaptionStrip, nullptr);
  }
  auto& renderer = engine::Renderer::Get();
  renderer.SubmitOverlay(overlay_, glm::vec2(size_));
  runtime_->Frame(kSheetFrame);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  runtime_->Service<engine::Window>().SaveScreenshot(file.string());
}

}  // namespace borl::tool
