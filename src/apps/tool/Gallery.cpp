#include "apps/tool/Gallery.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "apps/tool/ContactSheet.h"
#include "apps/tool/GallerySections.h"
#include "apps/tool/IslandViews.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/ModelIcon.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"

namespace borl::tool {

namespace fs = std::filesystem;
using engine::Vec3;
using engine::assets::AssetLibrary;

namespace {

constexpr int kCaption = 28;  // pixels under each tile
constexpr int kPosesPerClip = 8;
constexpr int kIconPixels = 128;
constexpr int kIconColumns = 6;

/// The views of a model sheet, left to right.
struct ModelView {
  const char* name;
  Vec3 direction;
};
const ModelView kModelViews[] = {
    {"front", Vec3(0, -0.25f, -1)},
    {"three quarters", engine::assets::ModelIcon::kViewDirection},
    {"back", Vec3(0.6f, -0.3f, 1)},
    {"top", Vec3(0.001f, -1, -0.25f)},
};

/// Models of items and powerups have pages of their own (DrawItems).
bool IsItemModel(const std::string& name) {
  return name.starts_with("item_") || name.starts_with("powerup_");
}

/// Every asset of one folder by the name the library knows it by, sorted.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  fs::path root = engine::assets::AssetPaths::Root() / folder;
  if (!fs::is_directory(root)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() == ".json") {
      names.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
    }
  }
  std::sort(names.begin(), names.end());
  if (folder == "models") std::erase_if(names, IsItemModel);
  return names;
}

void DrawModels(const fs::path& folder) {
  auto names = Names("models");
  if (names.empty()) return;
  ContactSheet sheet(static_cast<int>(std::size(kModelViews)), static_cast<int>(names.size()), {300, 300}, kCaption);
  for (size_t row = 0; row < names.size(); ++row) {
    auto model = AssetLibrary::Get().GetModel(names[row]);
    for (size_t column = 0; column < std::size(kModelViews); ++column) {
      engine::Object& subject = sheet.Stage(names[row]);
      model->Build(subject);
      std::string caption = fmt::format("{}, {}", names[row], kModelViews[column].name);
      if (column == 0) caption += fmt::format(", {} triangles", model->MergedMesh()->TriangleCount());
      sheet.View(static_cast<int>(column), static_cast<int>(row), subject, kModelViews[column].direction, caption);
    }
  }
  sheet.Save(folder / "models.png");
}

/// One sheet for each state machine that has a model of its name: a row for each clip, its poses across it.
void DrawPoses(const fs::path& folder) {
  auto models = Names("models");
  for (const auto& name : Names("animators")) {
    if (std::find(models.begin(), models.end(), name) == models.end()) continue;
    // The sheet's size depends on the number of clips, and the sheet brings the runtime that loads them.
    size_t clipCount = 0;
    {
      engine::Runtime counting;
      clipCount = AssetLibrary::Get().GetController(name)->Clips().size();
    }
    ContactSheet sheet(kPosesPerClip, static_cast<int>(clipCount), {200, 260}, kCaption);
    auto& library = AssetLibrary::Get();
    auto model = library.GetModel(name);
    auto clips = library.GetController(name)->Clips();
    for (size_t row = 0; row < clips.size(); ++row) {
      const auto& clip = clips[row];
      // The clip alone, on a machine of one state: a pose at a time, whatever the game's machine would do.
      auto single = std::make_shared<engine::AnimatorController>();
      single->AddLayer("Pose");
      single->AddState(0, clip->name, clip);
      int spans = clip->loop ? kPosesPerClip : kPosesPerClip - 1;
      for (int column = 0; column < kPosesPerClip; ++column) {
        float time = clip->length * static_cast<float>(column) / static_cast<float>(spans);
        engine::Object& subject = sheet.Stage(clip->name);
        model->Build(subject);
        auto& animator = subject.Add<engine::Animator>();
        animator.controller = single;
        animator.Evaluate(time);
        animator.SetEnabled(false);
        sheet.View(column, static_cast<int>(row), subject, Vec3(-0.7f, -0.2f, -1),
                   fmt::format("{} {:.2f} s", clip->name, time));
      }
    }
    sheet.Save(folder / fmt::format("poses-{}.png", name));
  }
}

void DrawIcons(const fs::path& folder) {
  auto names = Names("models");
  if (names.empty()) return;
  int rows = (static_cast<int>(names.size()) + kIconColumns - 1) / kIconColumns;
  ContactSheet sheet(kIconColumns, rows, {kIconPixels + 24, kIconPixels + 8}, kCaption);
  for (size_t i = 0; i < names.size(); ++i) {
    auto icon = engine::assets::ModelIcon::Draw(*AssetLibrary::Get().GetModel(names[i]), kIconPixels);
    sheet.Picture(static_cast<int>(i) % kIconColumns, static_cast<int>(i) / kIconColumns, icon, names[i]);
  }
  sheet.Save(folder / "icons.png");
}

struct Section {
  const char* name;
  std::function<void(const fs::path&)> draw;
};
const Section kSections[] = {
    {"models", DrawModels}, {"poses", DrawPoses},     {"icons", DrawIcons},        {"particles", DrawParticles},
    {"skies", DrawSkies},   {"screens", DrawScreens}, {"island", DrawIslandViews}, {"items", DrawItems},
};

}  // namespace

void DrawGallery(const fs::path& folder, const std::vector<std::string>& only) {
  for (const auto& section : kSections) {
    if (!only.empty() && std::find(only.begin(), only.end(), section.name) == only.end()) continue;
    section.draw(folder);
    engine::log::Console("borl-tool: gallery {} drawn into {}", section.name, folder.string());
  }
}

}  // namespace borl::tool
