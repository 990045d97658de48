#include "core/config/PackagedText.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace borl {

namespace fs = std::filesystem;

namespace {

// TODO(AssetPaths): ask the engine's asset folder once it has one; until then the same places are searched here.
std::vector<fs::path> AssetFolders() {
  std::vector<fs::path> out;
  if (const char* env = std::getenv("BORL_ASSETS"); env != nullptr && *env != '\0') out.emplace_back(env);
  std::error_code ec;
  fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (!ec && !bin.empty()) {
    // A build tree keeps its programs in build/PRESET/bin, three levels below the sources' assets.
    out.push_back(bin / ".." / ".." / ".." / "assets");
    out.push_back(bin / ".." / "share" / "borl" / "assets");
  }
  return out;
}

}  // namespace

std::optional<std::string> PackagedText::Read(std::string_view relativePath) {
  for (const fs::path& folder : AssetFolders()) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    fs::path file = folder / fs::path(relativePath);
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return std::nullopt;
}

}  // namespace borl
