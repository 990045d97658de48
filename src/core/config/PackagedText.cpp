/*
 * Loads a packaged text file whole, turning a missing folder or file into nullopt.
 */
#include "core/config/PackagedText.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/AssetPaths.h"

namespace borl {

namespace fs = std::filesystem;

std::optional<std::string> PackagedText::Read(std::string_view relativePath) {
  fs::path file;
  try {
    file = engine::assets::AssetPaths::Root() / fs::path(relativePath);
  } catch (const std::runtime_error&) {
    return std::nullopt;  // no asset folder at all
  }
  std::error_code ec;
  // With the error code overload a failed lookup yields false instead of an exception.
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  // Binary mode keeps the bytes unchanged, without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace borl
