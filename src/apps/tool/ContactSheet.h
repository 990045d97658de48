// One picture of the gallery: a grid of tiles, each a view of something staged in the scene, drawn in one
// frame of an offscreen window and saved as a PNG. A sheet runs its own runtime, whose window is made at the
// sheet's size, in a sun and without fog. Subjects are staged far apart, so that each tile's camera sees its
// own subject alone.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/scene/Ref.h"

namespace engine {
class Object;
class RenderTexture;
class Runtime;
}  // namespace engine

namespace borl::tool {

class ContactSheet {
 public:
  /// `tile` is the size of one tile in pixels; a strip of `captionHeight` pixels under each tile holds its
  /// caption.
  ContactSheet(int columns, int rows, glm::ivec2 tile, int captionHeight);
  ~ContactSheet();
  ContactSheet(const ContactSheet&) = delete;
  ContactSheet& operator=(const ContactSheet&) = delete;

  /// Where the next subject should be built: a fresh root object of its own, far from the others.
  engine::Object& Stage(const std::string& name);
  /// Shows what is under `subject` in tile (column, row), looking along `direction`.
  void View(int column, int row, engine::Object& subject, engine::Vec3 direction, std::string caption);
  /// Shows a picture (an icon) in tile (column, row), as large as it fits.
  void Picture(int column, int row, std::shared_ptr<engine::RenderTexture> picture, std::string caption);

  /// Draws the sheet and writes it to `file`.
  void Save(const std::filesystem::path& file);

 private:
  struct Caption {
    glm::vec2 at;  // pixels, origin bottom left: the middle of the tile's caption strip
    std::string text;
  };
  glm::vec4 TileRect(int column, int row) const;  // x, y, width, height in pixels, origin bottom left

  std::unique_ptr<engine::Runtime> runtime_;
  int columns_;
  int rows_;
  glm::ivec2 tile_;
  int captionHeight_;
  glm::ivec2 size_;
  std::vector<engine::Ref<engine::Object>> staged_;
  std::vector<Caption> captions_;
  struct Shown {
    glm::vec4 rect;
    std::shared_ptr<engine::RenderTexture> picture;
  };
  std::vector<Shown> pictures_;
};

}  // namespace borl::tool
