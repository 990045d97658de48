// The engine service that loads assets by name and keeps them: the palette, models, clips and state machines.
// Each is read once and then shared, so a forest of pines holds one pine.
//
//   auto pine = engine::assets::AssetLibrary::Get().GetModel("pine");   // assets/models/pine.json
//   pine->Build(root);
//
// Names are paths below their folder without ".json"; ".." and absolute paths are refused.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Model.h"
#include "engine/assets/Palette.h"

namespace engine {
class Material;
}

namespace engine::assets {

class AssetLibrary {
 public:
  /// The runtime's library.
  static AssetLibrary& Get();

  /// The asset folder; AssetPaths::Root() unless set.
  const std::filesystem::path& Root();
  void SetRoot(std::filesystem::path root);

  const Palette& GetPalette();
  std::shared_ptr<const Model> GetModel(std::string_view name);
  std::shared_ptr<const AnimationClip> GetClip(std::string_view name);
  std::shared_ptr<const AnimatorController> GetController(std::string_view name);
  /// The lit, flat-shaded material that draws models by their vertex colours; one for all, so that instances
  /// of a model batch together.
  const std::shared_ptr<Material>& ModelMaterial();

 private:
  std::filesystem::path File(std::string_view folder, std::string_view name);

  std::optional<std::filesystem::path> root_;
  std::optional<Palette> palette_;
  std::shared_ptr<Material> modelMaterial_;
  std::map<std::string, std::shared_ptr<const Model>, std::less<>> models_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace engine::assets
