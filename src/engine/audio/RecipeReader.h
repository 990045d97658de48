// Reads sound and music recipes from their JSON text. Every fault, from a misspelt key to a note name that is
// not one, throws an AssetError that names the file, the key and the reason. The file formats are described in
// the project's asset documentation.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/MusicScore.h"
#include "engine/audio/SoundRecipe.h"

namespace engine::audio {

/// A sound file: its name (the file's stem) and each of its variants, ready to render.
struct SoundDefinition {
  std::string name;
  std::vector<SoundRecipe> variants;
};

SoundDefinition ReadSound(const std::filesystem::path& file);
/// `file` names the text in errors; `name` becomes the recipe's name.
SoundDefinition ParseSound(std::string_view text, const std::string& file, const std::string& name);

MusicScore ReadMusic(const std::filesystem::path& file);
MusicScore ParseMusic(std::string_view text, const std::string& file, const std::string& name);

/// A MIDI note number from a name such as "C4" (60), "F#3" or "Bb2"; throws std::invalid_argument.
float ParseNoteName(std::string_view name);

}  // namespace engine::audio
