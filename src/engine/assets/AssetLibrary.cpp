/*
 * Loads assets at the first request and hands out the shared copy afterwards. The getters for
 * models, clips and state machines look in their map and, on a miss, have File turn the name into
 * a path, load it and store the result. A load that throws stores nothing, so the next request
 * tries again. Loading a model also loads the palette, and a state machine fetches its clips
 * through GetClip, which fills that cache too.
 */
#include "engine/assets/AssetLibrary.h"

#include <stdexcept>

#include "engine/assets/AnimationFiles.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/render/Material.h"
#include "engine/scene/Runtime.h"

namespace engine::assets {

AssetLibrary& AssetLibrary::Get() {
  return Runtime::Current().Service<AssetLibrary>();
}

const std::filesystem::path& AssetLibrary::Root() {
  if (!root_) root_ = AssetPaths::Root();
  return *root_;
}

// Drops what was read from the old folder; the model material stays, since it comes from no asset
// file. Models and clips already handed out live on in their holders, but a reference from
// GetPalette dies here.
void AssetLibrary::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  palette_.reset();
  models_.clear();
  clips_.clear();
  controllers_.clear();
}

// ("models", "trees/pine") becomes models/trees/pine.json below the root. A ".." anywhere is
// refused, even where the path would end up inside again. A missing file gives an AssetError with
// an empty key, by which ReadController tells it from a fault inside a clip.
std::filesystem::path AssetLibrary::File(std::string_view folder, std::string_view name) {
  std::filesystem::path relative(name);
  bool climbs = false;
  for (const auto& part : relative) climbs = climbs || part == "..";
  if (name.empty() || relative.is_absolute() || climbs) {
    throw std::invalid_argument("asset name \"" + std::string(name) + "\" is not a path inside its folder");
  }
  auto file = Root() / folder / (std::string(name) + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw AssetError(file.string(), "", "file not found");
  return file;
}

const Palette& AssetLibrary::GetPalette() {
  if (!palette_) {
    auto file = Root() / "palette.json";
    palette_ = Palette::Load(file);
  }
  return *palette_;
}

const std::shared_ptr<Material>& AssetLibrary::ModelMaterial() {
  if (!modelMaterial_) {
    modelMaterial_ = Material::Create("Lit");
    // Models carry their own variation between faces, authored per part.
    modelMaterial_->SetFloat("_FaceVariation", 0);
  }
  return modelMaterial_;
}

std::shared_ptr<const Model> AssetLibrary::GetModel(std::string_view name) {
  if (auto it = models_.find(name); it != models_.end()) return it->second;
  auto model = std::make_shared<const Model>(Model::Load(File("models", name), GetPalette()));
  models_.emplace(std::string(name), model);
  return model;
}

std::shared_ptr<const AnimationClip> AssetLibrary::GetClip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto clip = std::make_shared<const AnimationClip>(ReadClip(File("clips", name)));
  clips_.emplace(std::string(name), clip);
  return clip;
}

std::shared_ptr<const AnimatorController> AssetLibrary::GetController(std::string_view name) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  auto controller = std::make_shared<const AnimatorController>(
      ReadController(File("animators", name), [this](const std::string& clip) { return GetClip(clip); }));
  controllers_.emplace(std::string(name), controller);
  return controller;
}

}  // namespace engine::assets
