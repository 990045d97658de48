// Text resources packaged with the game, such as the configuration that stands in when the download fails.
// They live in the engine's asset folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace borl {

class PackagedText {
 public:
  /// The whole text of `relativePath` below the asset folder, such as "config/ClientDynamicConfig.json";
  /// nullopt when there is no asset folder or no such file.
  static std::optional<std::string> Read(std::string_view relativePath);
};

}  // namespace borl
