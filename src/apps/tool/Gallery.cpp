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
#include "content/gallery/BoatViews.h"
#include "content/gallery/BuildViews.h"
#include "content/gallery/CombatViews.h"
#include "content/gallery/DragonViews.h"
#include "content/gallery/PlayerViews.h"
#include "content/gallery/ShrineViews.h"
#include "content/gallery/VersusViews.h"
#include "content/gallery/WorldViews.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Model.h"
#include "engine/assets/ModelIcon.h"
#include "engine/assets/Primitive.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"

namespace borl::tool {

namespace fs = std::filesystem;
using engine::Vec3;
using engine::assets::AssetLibrary;

namespace {

constexpr int kCaption = 28;     // pixels under each tile
constexpr int kPoseMoments = 5;  // moments across each clip, each seen from every pose view
constexpr int kEyeMoments = 6;
constexpr glm::ivec2 kEyeTile{320, 180};  // the shape of a game window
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

/// The views of a pose sheet: each moment of a clip from the front and from three quarters.
const ModelView kPoseViews[] = {
    {"front", Vec3(0, -0.2f, -1)},
    {"3/4", Vec3(-0.7f, -0.2f, -1)},
};

/// Models seen from inside: first-person rigs whose origin is the eye, looking along +z.
struct EyeView {
  const char* model;
  float fieldOfView;  // vertical degrees, the game camera's
};
const EyeView kEyeViews[] = {
    {"arms", 60.0f},
};

/// The bone of a pose sheet's model that holds an item, shown with a tool in it so that the grip can be judged.
struct HeldItem {
  const char* model;
  const char* hand;  // bone path
};
const HeldItem kHeldItems[] = {
    {"player", "Hips/Spine/Chest/Arm.R/Forearm.R/Hand.R"},
    {"arms", "Arm.R/Hand.R"},
};

/// A plain tool, held as items are: its handle along +y through the fist, its head forward along +z.
engine::assets::Model GripTool() {
  const auto& palette = AssetLibrary::Get().GetPalette();
  engine::assets::Primitive handle;
  handle.shape = engine::assets::Shape::Cylinder;
  handle.size = Vec3(0.08f, 1.1f, 0.08f);
  handle.position = Vec3(0, 0.3f, 0);
  handle.color = palette.Color("wood");
  engine::assets::Primitive head;
  head.size = Vec3(0.12f, 0.22f, 0.36f);
  head.position = Vec3(0, 0.74f, 0.12f);
  head.color = palette.Color("stone");
  return engine::assets::Model::Compose("grip", {}, {{handle}, {head}}, {});
}

/// Puts the grip tool in the hand of a posed model, when the model has one listed.
void Hold(engine::Object& subject, const std::string& model) {
  for (const auto& held : kHeldItems) {
    if (model != held.model) continue;
    if (engine::Object* hand = subject.Find(held.hand)) GripTool().Build(hand->AddChild("Held"));
  }
}

/// A clip alone, on a machine of one state: a pose at a time, whatever the game's machine would do.
std::shared_ptr<engine::AnimatorController> SingleClip(const std::shared_ptr<const engine::AnimationClip>& clip) {
  auto single = std::make_shared<engine::AnimatorController>();
  single->AddLayer("Pose");
  single->AddState(0, clip->name, clip);
  return single;
}

/// The time of moment `index` of `count` across a clip: a loop's last moment stops short of its first again.
float MomentOf(const engine::AnimationClip& clip, int index, int count) {
  int spans = clip.loop ? count : count - 1;
  return clip.length * static_cast<float>(index) / static_cast<float>(spans);
}

/// Builds `model` under `subject` and holds it in the pose of `clip` at `time`.
void Pose(engine::Object& subject, const engine::assets::Model& model,
          const std::shared_ptr<engine::AnimatorController>& clip, float time) {
  model.Build(subject);
  auto& animator = subject.Add<engine::Animator>();
  animator.controller = clip;
  animator.Evaluate(time);
  animator.SetEnabled(false);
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
  constexpr int kColumns = kPoseMoments * static_cast<int>(std::size(kPoseViews));
  for (const auto& name : Names("animators")) {
    if (std::find(models.begin(), models.end(), name) == models.end()) continue;
    // The sheet's size depends on the number of clips, and the sheet brings the runtime that loads them.
    size_t clipCount = 0;
    {
      engine::Runtime counting;
      clipCount = AssetLibrary::Get().GetController(name)->Clips().size();
    }
    ContactSheet sheet(kColumns, static_cast<int>(clipCount), {200, 260}, kCaption);
    auto& library = AssetLibrary::Get();
    auto model = library.GetModel(name);
    auto clips = library.GetController(name)->Clips();
    for (size_t row = 0; row < clips.size(); ++row) {
      const auto& clip = clips[row];
      auto single = SingleClip(clip);
      for (int moment = 0; moment < kPoseMoments; ++moment) {
        float time = MomentOf(*clip, moment, kPoseMoments);
        for (size_t view = 0; view < std::size(kPoseViews); ++view) {
          engine::Object& subject = sheet.Stage(clip->name);
          Pose(subject, *model, single, time);
          Hold(subject, name);
          int column = moment * static_cast<int>(std::size(kPoseViews)) + static_cast<int>(view);
          sheet.View(column, static_cast<int>(row), subject, kPoseViews[view].direction,
                     fmt::format("{} {:.2f} s {}", clip->name, time, kPoseViews[view].name));
        }
      }
    }
    sheet.Save(folder / fmt::format("poses-{}.png", name));
  }
}

/// A first-person rig as the player sees it: the camera at the rig's origin, each clip at moments across it.
/// Each pose is drawn at once near the world's origin and then hidden, so that the view, a hand's breadth from
/// the eye, keeps the precision that the far stages of a sheet would cost it.
void DrawEyeViews(const fs::path& folder) {
  for (const auto& eye : kEyeViews) {
    size_t clipCount = 0;
    {
      engine::Runtime counting;
      clipCount = AssetLibrary::Get().GetController(eye.model)->Clips().size();
    }
    ContactSheet sheet(kEyeMoments, static_cast<int>(clipCount), kEyeTile, kCaption);
    auto& library = AssetLibrary::Get();
    auto model = library.GetModel(eye.model);
    auto clips = library.GetController(eye.model)->Clips();
    engine::Object& rig = engine::Object::Create("Eye");
    for (size_t row = 0; row < clips.size(); ++row) {
      auto single = SingleClip(clips[row]);
      for (int moment = 0; moment < kEyeMoments; ++moment) {
        float time = MomentOf(*clips[row], moment, kEyeMoments);
        engine::Object& subject = rig.AddChild(clips[row]->name);
        Pose(subject, *model, single, time);
        Hold(subject, eye.model);
        auto& camera = rig.AddChild("Camera").Add<engine::Camera>();
        camera.clear = engine::CameraClear::Color;
        camera.backgroundColor = ContactSheet::kDefaultBackground;
        camera.fieldOfView = eye.fieldOfView;
        sheet.Snapshot(moment, static_cast<int>(row), camera, fmt::format("{} {:.2f} s", clips[row]->name, time));
        subject.SetActive(false);
      }
    }
    sheet.Save(folder / fmt::format("poses-{}-eye.png", eye.model));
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
    {"models", DrawModels},
    {"poses", DrawPoses},
    {"eyes", DrawEyeViews},
    {"icons", DrawIcons},
    {"particles", DrawParticles},
    {"skies", DrawSkies},
    {"screens", DrawScreens},
    {"island", DrawIslandViews},
    {"items", DrawItems},
    {"hud", content::DrawPlayerViews},
    {"combat", content::DrawCombatViews},
    {"dragon", content::DrawDragonViews},
    {"builds", content::DrawBuildViews},
    {"shrines", content::DrawShrineViews},
    {"world", content::DrawWorldViews},
    {"versus", content::DrawVersusViews},
    {"boat", content::DrawBoatViews},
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
