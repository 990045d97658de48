// The gallery's pages of the items and powerups: every model of the item and powerup tables from four sides,
// a page at a time in id order, and sheets of their icons as the interface shows them, captioned with the id
// and the name that players read.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/tool/ContactSheet.h"
#include "apps/tool/GallerySections.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ModelIcon.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/ItemTable.h"

namespace borl::tool {

namespace fs = std::filesystem;
using engine::Vec3;
using engine::assets::AssetLibrary;

namespace {

constexpr int kCaption = 28;
constexpr int kRowsPerPage = 14;
constexpr int kIconPixels = 128;
constexpr int kIconColumns = 10;
/// Items are drawn at this size: the sheet's sun casts shadows with a bias made for the island's scale, which
/// streaks a model of hand size.
constexpr float kShownSize = 8;

struct Shown {
  std::string model;
  std::string caption;  // id, key name and the name players read
};

std::vector<Shown> ItemsAndPowerups() {
  std::vector<Shown> shown;
  for (const auto& item : ItemTable::Get().Items()) {
    shown.push_back({item->model, fmt::format("{} {} {}", item->id, item->name, item->showName)});
  }
  for (const auto& powerup : PowerupTable::Get().All()) {
    shown.push_back({powerup->model, fmt::format("P{} {} {}", powerup->id, powerup->name, powerup->showName)});
  }
  return shown;
}

void FitToShownSize(engine::Object& subject) {
  auto points = engine::assets::ModelIcon::PointsOf(subject);
  if (points.empty()) return;
  Vec3 low = points[0], high = points[0];
  for (const Vec3& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  Vec3 extent = high - low;
  float largest = std::max({extent.x, extent.y, extent.z});
  if (largest > 0) subject.transform().SetLocalScale(Vec3(kShownSize / largest));
}

const Vec3 kViews[] = {Vec3(0, -0.25f, -1), engine::assets::ModelIcon::kViewDirection, Vec3(0.6f, -0.3f, 1),
                       Vec3(0.001f, -1, -0.25f)};

void DrawModelPages(const fs::path& folder, const std::vector<Shown>& shown) {
  int pages = (static_cast<int>(shown.size()) + kRowsPerPage - 1) / kRowsPerPage;
  for (int page = 0; page < pages; ++page) {
    size_t first = static_cast<size_t>(page) * static_cast<size_t>(kRowsPerPage);
    size_t last = std::min(shown.size(), first + static_cast<size_t>(kRowsPerPage));
    ContactSheet sheet(static_cast<int>(std::size(kViews)), static_cast<int>(last - first), {300, 300}, kCaption);
    for (size_t i = first; i < last; ++i) {
      auto model = AssetLibrary::Get().GetModel(shown[i].model);
      for (size_t column = 0; column < std::size(kViews); ++column) {
        engine::Object& subject = sheet.Stage(shown[i].model);
        model->Build(subject);
        FitToShownSize(subject);
        std::string caption = column == 0
                                  ? fmt::format("{}, {} tris", shown[i].caption, model->MergedMesh()->TriangleCount())
                                  : shown[i].model;
        sheet.View(static_cast<int>(column), static_cast<int>(i - first), subject, kViews[column], caption);
      }
    }
    sheet.Save(folder / fmt::format("items-models-{}.png", page + 1));
  }
}

void DrawIconSheet(const fs::path& file, const std::vector<Shown>& shown) {
  int rows = (static_cast<int>(shown.size()) + kIconColumns - 1) / kIconColumns;
  ContactSheet sheet(kIconColumns, rows, {kIconPixels + 60, kIconPixels + 8}, kCaption);
  for (size_t i = 0; i < shown.size(); ++i) {
    auto icon = engine::assets::ModelIcon::Draw(*AssetLibrary::Get().GetModel(shown[i].model), kIconPixels);
    // The id and the name players read: the key name of long items would not fit under a tile.
    std::string caption = shown[i].caption.substr(0, shown[i].caption.find(' '));
    caption += " " + shown[i].caption.substr(shown[i].caption.rfind(' ') + 1);
    sheet.Picture(static_cast<int>(i) % kIconColumns, static_cast<int>(i) / kIconColumns, icon, caption);
  }
  sheet.Save(file);
}

}  // namespace

void DrawItems(const fs::path& folder) {
  auto shown = ItemsAndPowerups();
  DrawModelPages(folder, shown);
  size_t itemCount = ItemTable::Get().Count();
  DrawIconSheet(folder / "items-icons.png", {shown.begin(), shown.begin() + static_cast<long>(itemCount)});
  DrawIconSheet(folder / "powerups-icons.png", {shown.begin() + static_cast<long>(itemCount), shown.end()});
}

}  // namespace borl::tool
