// One picture of the gallery: a grid of tiles, each with a caption under it, drawn in one frame of an
// offscreen window and saved as a PNG. A sheet runs its own runtime, whose window is made at the sheet's
// size, under a sun and without fog.
//
// A tile shows one of three things. A view: a camera of the sheet framing a subject staged in the scene;
// subjects are staged far apart, so that each tile sees its own alone. A snapshot: a camera drawn at once into
// a picture of the tile's size, so that each snapshot can have its own light and sky. A picture: any texture,
// scaled to fit.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Light;
class Object;
class RenderTexture;
class Runtime;
}  // namespace engine

namespace engine::render {
class Texture;
}

namespace borl::tool {

class ContactSheet {
 public:
  static constexpr engine::Vec4 kDefaultBackground{0.74f, 0.80f, 0.86f, 1.0f};  // linear

  /// `tile` is the size of one tile in pixels; a strip of `captionHeight` pixels under each tile holds its
  /// caption.
  ContactSheet(int columns, int rows, glm::ivec2 tile, int captionHeight, engine::Vec4 background = kDefaultBackground);
  ~ContactSheet();
  ContactSheet(const ContactSheet&) = delete;
  ContactSheet& operator=(const ContactSheet&) = delete;

  /// Where the next subject should be built: a fresh root object of its own, far from the others.
  engine::Object& Stage(const std::string& name);
  /// The sheet's sun, which lights every view.
  engine::Light& Sun();

  /// A camera that draws into tile (column, row) when the sheet is saved, for the caller to place. It clears
  /// only depth, over the sheet's background, until told otherwise; its far plane stays short of the
  /// neighbouring stages.
  engine::Camera& Tile(int column, int row, std::string caption);
  /// Shows what is under `subject` in tile (column, row), framed orthographically along `direction`.
  void View(int column, int row, engine::Object& subject, engine::Vec3 direction, std::string caption);
  /// Draws `camera` now into a picture of the tile's size and shows it in tile (column, row); the camera is
  /// then switched off, so it draws nothing more.
  void Snapshot(int column, int row, engine::Camera& camera, std::string caption);
  /// Shows a picture (an icon, a screenshot) in tile (column, row), as large as it fits with `margin` pixels
  /// to spare on every side.
  void Picture(int column, int row, std::shared_ptr<engine::render::Texture> picture, std::string caption,
               float margin = 0);
  void Picture(int column, int row, std::shared_ptr<engine::RenderTexture> picture, std::string caption);

  /// Draws the sheet and writes it to `file`.
  void Save(const std::filesystem::path& file);

 private:
  struct Caption {
    glm::vec2 at;  // pixels, origin bottom left: the middle of the tile's caption strip
    std::string text;
  };
  struct Shown {
    glm::vec4 rect;  // where it fits, margin taken off
    std::shared_ptr<engine::render::Texture> picture;
  };
  glm::vec4 TileRect(int column, int row) const;  // x, y, width, height in pixels, origin bottom left
  void AddCaption(const glm::vec4& rect, std::string text);

  std::unique_ptr<engine::Runtime> runtime_;
  int columns_;
  int rows_;
  glm::ivec2 tile_;
  int captionHeight_;
  glm::ivec2 size_;
  engine::Ref<engine::Light> sun_;
  std::vector<engine::Ref<engine::Object>> staged_;
  std::vector<Caption> captions_;
  std::vector<Shown> pictures_;
  std::vector<std::shared_ptr<engine::RenderTexture>> drawn_;  // kept while their pictures are shown
};

}  // namespace borl::tool
