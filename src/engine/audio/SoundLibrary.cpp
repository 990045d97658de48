/*
 * Keeps named recipes in two maps and turns them into clips on demand. Load reads both folders and
 * then swaps the maps in. Sound, Variants and Music look an entry up under mapMutex_ and render it
 * under the entry's own lock, so a long render doesn't block lookups. The worker started by
 * RenderInBackground goes through the same Rendered calls, so it and a caller share one result,
 * whoever comes first. Entries are shared pointers, which keeps one alive for its users when Load
 * replaces the maps.
 */
#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/MusicScore.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"

namespace engine {

namespace fs = std::filesystem;

struct SoundLibrary::SoundEntry {
  std::vector<audio::SoundRecipe> recipes;
  std::mutex mutex;
  std::vector<ClipPtr> clips;  // empty until rendered

  // The reference may outlive the lock because the clips are not touched again once filled. A
  // second caller waits for the lock and then finds them ready.
  const std::vector<ClipPtr>& Rendered() {
    std::lock_guard lock(mutex);
    if (clips.empty()) {
      for (const auto& r : recipes) clips.push_back(audio::RenderSoundClip(r));
    }
    return clips;
  }
};

struct SoundLibrary::MusicEntry {
  audio::MusicScore score;
  std::mutex mutex;
  ClipPtr clip;
  // Atomic, so that IsRendered can look without taking the mutex, which is held for a whole
  // render.
  std::atomic<bool> ready{false};

  ClipPtr Rendered() {
    std::lock_guard lock(mutex);
    if (!clip) {
      clip = audio::RenderMusicClip(score);
      ready = true;
    }
    return clip;
  }
};

namespace {

constexpr const char* kRecipeExtension = ".json";

std::vector<fs::path> RecipeFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == kRecipeExtension) files.push_back(entry.path());
  }
  // Directory order is unspecified. Sorting makes the outcome repeatable when two files carry the
  // same recipe name, where the later file wins.
  std::sort(files.begin(), files.end());
  return files;
}

template <class Map>
auto FindEntry(const Map& map, std::string_view name, const char* kind) {
  auto it = map.find(name);
  if (it == map.end()) throw std::out_of_range(std::string("no ") + kind + " named \"" + std::string(name) + "\"");
  // Returns a copy of the shared pointer, which stays valid after the map's lock is released.
  return it->second;
}

}  // namespace

SoundLibrary::SoundLibrary() = default;
SoundLibrary::~SoundLibrary() {
  // Destroying a thread that is still joinable would end the program.
  StopWorker();
}

SoundLibrary& SoundLibrary::Get() {
  return Runtime::Current().Service<SoundLibrary>();
}

void SoundLibrary::Load(const fs::path& assets) {
  // Filled apart from the members, so a recipe that throws leaves the old maps and the worker as
  // they were.
  decltype(sounds_) sounds;
  decltype(music_) music;
  for (const auto& file : RecipeFiles(assets / "sounds")) {
    auto entry = std::make_shared<SoundEntry>();
    auto def = audio::ReadSound(file);
    entry->recipes = std::move(def.variants);
    sounds[def.name] = entry;
  }
  for (const auto& file : RecipeFiles(assets / "music")) {
    auto entry = std::make_shared<MusicEntry>();
    entry->score = audio::ReadMusic(file);
    music[entry->score.name] = entry;
  }
  StopWorker();
  std::lock_guard lock(mapMutex_);
  sounds_ = std::move(sounds);
  music_ = std::move(music);
  log::Info("sound library: {} sounds and {} music tracks from {}", sounds_.size(), music_.size(), assets.string());
}

void SoundLibrary::RenderInBackground() {
  StopWorker();
  // The worker gets its own copies and so needs no map lock while it renders.
  std::vector<std::shared_ptr<SoundEntry>> sounds;
  std::vector<std::shared_ptr<MusicEntry>> music;
  {
    std::lock_guard lock(mapMutex_);
    for (auto& [name, entry] : sounds_) sounds.push_back(entry);
    for (auto& [name, entry] : music_) music.push_back(entry);
  }
  // StopWorker leaves the flag set, which would make the new worker quit at once.
  stopWorker_ = false;
  worker_ = std::thread([this, sounds = std::move(sounds), music = std::move(music)] {
    for (const auto& s : sounds) {
      if (stopWorker_) return;
      s->Rendered();
    }
    for (const auto& m : music) {
      if (stopWorker_) return;
      m->Rendered();
    }
  });
}

void SoundLibrary::StopWorker() {
  // The worker looks at the flag between entries, so this waits for a render in progress to
  // finish.
  stopWorker_ = true;
  if (worker_.joinable()) worker_.join();
}

bool SoundLibrary::HasSound(std::string_view name) const {
  std::lock_guard lock(mapMutex_);
  return sounds_.find(name) != sounds_.end();
}

bool SoundLibrary::HasMusic(std::string_view name) const {
  std::lock_guard lock(mapMutex_);
  return music_.find(name) != music_.end();
}

std::vector<std::string> SoundLibrary::SoundNames() const {
  std::lock_guard lock(mapMutex_);
  std::vector<std::string> names;
  for (const auto& [name, entry] : sounds_) names.push_back(name);
  return names;
}

std::vector<std::string> SoundLibrary::MusicNames() const {
  std::lock_guard lock(mapMutex_);
  std::vector<std::string> names;
  for (const auto& [name, entry] : music_) names.push_back(name);
  return names;
}

ClipPtr SoundLibrary::Sound(std::string_view name) {
  // The first use renders all the variants, not just the one returned.
  return Variants(name).front();
}

std::vector<ClipPtr> SoundLibrary::Variants(std::string_view name) {
  std::shared_ptr<SoundEntry> entry;
  {
    std::lock_guard lock(mapMutex_);
    entry = FindEntry(sounds_, name, "sound");
  }
  return entry->Rendered();
}

ClipPtr SoundLibrary::Music(std::string_view name) {
  std::shared_ptr<MusicEntry> entry;
  {
    std::lock_guard lock(mapMutex_);
    entry = FindEntry(music_, name, "music track");
  }
  return entry->Rendered();
}

bool SoundLibrary::IsRendered(std::string_view name) const {
  std::lock_guard lock(mapMutex_);
  auto it = music_.find(name);
  return it != music_.end() && it->second->ready;
}

}  // namespace engine
