// borl-tool: the developer's tools. `borl-tool gallery DIR` draws the content into PNG files; `borl-tool island
// --seed N` generates an island and prints its digest.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "apps/tool/Gallery.h"
#include "apps/tool/IslandCommand.h"

int main(int argc, char** argv) {
  CLI::App app{"Borl's tools"};
  app.require_subcommand(1);
  std::string folder;
  auto* gallery =
      app.add_subcommand("gallery", "draw every model, clip pose, icon, effect, sky and screen into PNG files");
  gallery->add_option("folder", folder, "where the pictures go")->required();
  std::vector<std::string> sections;
  gallery->add_option("sections", sections, "draw only these sections (models, poses, eyes, icons, items, ...)");
  int32_t seed = 0;
  auto* island = app.add_subcommand("island", "generate an island without a window and print its digest as JSON");
  island->add_option("--seed", seed, "the match seed")->required();
  CLI11_PARSE(app, argc, argv);

  try {
    if (*gallery) borl::tool::DrawGallery(folder, sections);
    if (*island) borl::tool::PrintIsland(seed);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "borl-tool: %s\n", e.what());
    return 1;
  }
  return 0;
}
