/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, and Write then
 * puts those bytes on disk in one go.
 */
#include "engine/audio/WavFile.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

constexpr uint32_t kFormatChunkSize = 16;
constexpr uint16_t kPcm = 1;
constexpr uint16_t kBitsPerSample = 16;

void Put(std::vector<uint8_t>& out, std::string_view tag) {
  out.insert(out.end(), tag.begin(), tag.end());
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xff));
}

}  // namespace

std::vector<uint8_t> WavFile::Encode(const AudioClip& clip) {
  const auto& samples = clip.Samples();
  auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  auto channels = static_cast<uint16_t>(clip.Channels());
  auto rate = static_cast<uint32_t>(clip.SampleRate());
  // Bytes for one sample of every channel: stereo gives 2 * (16 / 8) = 4, and the byte rate below
  // multiplies this by the sample rate.
  uint16_t blockAlign = channels * (kBitsPerSample / 8);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  Put(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, so 44 - 8 = 36 header bytes count: 1000
  // samples give 36 + 2000 = 2036.
  Put32(out, 36 + dataBytes);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put32(out, kFormatChunkSize);
  Put16(out, kPcm);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * blockAlign);
  Put16(out, blockAlign);
  Put16(out, kBitsPerSample);
  Put(out, "data");
  Put32(out, dataBytes);
  // The cast keeps the bit pattern: -2 becomes 0xFFFE and is stored as FE FF.
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

void WavFile::Write(const std::filesystem::path& path, const AudioClip& clip) {
  auto bytes = Encode(clip);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace engine
