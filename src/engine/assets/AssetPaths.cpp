#include "engine/assets/AssetPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/AssetError.h"

namespace engine::assets {

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

std::vector<fs::path> Candidates() {
  std::vector<fs::path> out;
  if (const char* env = std::getenv("BORL_ASSETS"); env != nullptr && *env != '\0') out.emplace_back(env);
  fs::path bin = ProgramFolder();
  if (!bin.empty()) {
    // A build tree keeps programs in build/PRESET/bin, three levels below the sources' assets.
    out.push_back(bin / ".." / ".." / ".." / "assets");
    out.push_back(bin / ".." / "share" / "borl" / "assets");
  }
#ifdef BORL_SOURCE_ASSETS
  // A build folder anywhere else still finds the assets of the sources it was built from.
  out.emplace_back(BORL_SOURCE_ASSETS);
#endif
  return out;
}

}  // namespace

fs::path AssetPaths::Root() {
  std::string tried;
  for (const auto& candidate : Candidates()) {
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
    tried += (tried.empty() ? "" : ", ") + candidate.string();
  }
  throw std::runtime_error("no asset folder found (looked in: " + (tried.empty() ? "nowhere" : tried) +
                           "); set BORL_ASSETS");
}

fs::path AssetPaths::Resolve(std::string_view relative) {
  fs::path path = Root() / fs::path(relative);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) throw AssetError(path.string(), "", "file not found");
  return path;
}

}  // namespace engine::assets
