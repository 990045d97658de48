#include <CLI/CLI.hpp>

#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"

int main(int argc, char** argv) {
  CLI::App app{"Borl: survive the island together"};
  CLI11_PARSE(app, argc, argv);
  engine::Runtime runtime;
  engine::log::Console("borl: no window yet");
  return 0;
}
