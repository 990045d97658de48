// Where the game's assets live, whatever the working folder: $BORL_ASSETS when set (the tests set it), else the
// sources' assets of the build tree the program was built in (build/PRESET/bin/../../../assets), else the
// installed share folder (bin/../share/borl/assets).
#pragma once

#include <filesystem>
#include <string_view>

namespace engine::assets {

class AssetPaths {
 public:
  /// The asset folder; throws std::runtime_error listing the places it looked when none exists.
  static std::filesystem::path Root();
  /// A file below the root, such as "models/pine.json"; throws AssetError when it does not exist.
  static std::filesystem::path Resolve(std::string_view relative);
};

}  // namespace engine::assets
