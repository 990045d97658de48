// Writes a clip as a 16-bit PCM WAV file, to listen to or inspect what the synthesiser made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavFile {
 public:
  /// The file's bytes: the RIFF header, then the samples, little-endian.
  static std::vector<uint8_t> Encode(const AudioClip& clip);
  /// Throws std::runtime_error when the file cannot be written.
  static void Write(const std::filesystem::path& path, const AudioClip& clip);
};

}  // namespace engine
