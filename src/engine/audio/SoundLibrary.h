// The game's sounds and music, by name: the recipes of an asset folder's sounds/ and music/, rendered into
// clips the first time each is asked for and kept. Loading reads and checks every recipe, so a bad one stops
// the load at once; rendering waits until a clip is needed, or runs on a worker thread when asked, so that the
// long music tracks never hold up the first menu frame.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace audio {
struct SoundRecipe;
struct MusicScore;
}  // namespace audio

class SoundLibrary {
 public:
  SoundLibrary();
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  /// The current runtime's library.
  static SoundLibrary& Get();

  /// Reads every recipe in `assets`/sounds and `assets`/music (either folder may be missing). Throws
  /// AssetError for the first bad recipe, and then keeps what it had before.
  void Load(const std::filesystem::path& assets);
  /// Renders, on a worker thread, every clip not rendered yet: sounds first, then music in name order.
  void RenderInBackground();
  /// Whether RenderInBackground has set the worker going: a clip it has not reached yet comes without asking.
  bool RendersInBackground() const { return worker_.joinable(); }

  bool HasSound(std::string_view name) const;
  bool HasMusic(std::string_view name) const;
  std::vector<std::string> SoundNames() const;
  std::vector<std::string> MusicNames() const;

  /// The first variant of a sound; throws std::out_of_range for a name that was not loaded.
  ClipPtr Sound(std::string_view name);
  /// Every variant of a sound, in order.
  std::vector<ClipPtr> Variants(std::string_view name);
  /// A music track, rendered on first use (waiting for the worker when it is rendering this one).
  ClipPtr Music(std::string_view name);
  /// Whether Music(name) would return at once.
  bool IsRendered(std::string_view name) const;

 private:
  struct SoundEntry;
  struct MusicEntry;
  void StopWorker();

  std::map<std::string, std::shared_ptr<SoundEntry>, std::less<>> sounds_;
  std::map<std::string, std::shared_ptr<MusicEntry>, std::less<>> music_;
  mutable std::mutex mapMutex_;  // guards the maps themselves; each entry renders under its own lock
  std::thread worker_;
  std::atomic<bool> stopWorker_{false};
};

}  // namespace engine
