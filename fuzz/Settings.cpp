// The two places settings come from: the launch settings file in the data folder, read and then every key
// taken as each kind of value; and the stored settings record, loaded and applied to the running game.
//
// The first byte picks which one; the rest is the file's or the record's text.
#include <fstream>
#include <stdexcept>
#include <string>

#include "FuzzMatch.h"
#include "FuzzTargets.h"
#include "core/settings/CurrentSettings.h"
#include "core/settings/SaveManager.h"
#include "engine/scene/Object.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/LaunchConfig.h"

namespace borl::fuzz {

int Settings(const uint8_t* data, size_t size) {
  constexpr const char* kName = "Settings";
  if (size < 1) return 0;
  auto& match = FuzzMatch::Get(kName);
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1) {
    auto path = match.play().DataDir() / "borl.toml";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    engine::LaunchConfig config;
    try {
      config.LoadFile(path.string());
    } catch (const std::runtime_error&) {
      return 0;  // a file that cannot be parsed is refused as a whole
    }
    for (const auto& [key, value] : config.All()) {
      if (config.String(key) != value) Fault(kName, "a key reads back as another text");
      config.Int(key, 0);
      config.Bool(key, false);
      config.Float(key, 0);
    }
    return 0;
  }
  auto& store = match.play().runtime().Service<engine::KeyValueStore>();
  store.SetString(SaveManager::kStoreKey, text);
  // The keepers of the settings, made as the main menu makes them; a match opened on its own lacks them.
  if (!SaveManager::Instance) engine::Object::Create("SaveManager").Add<SaveManager>();
  if (!CurrentSettings::Instance) engine::Object::Create("CurrentSettings").Add<CurrentSettings>();
  match.Feed([] {
    SaveManager::Instance->Load();
    CurrentSettings::Instance->InitSettings();
  });
  match.Play(1);
  return 0;
}

}  // namespace borl::fuzz
