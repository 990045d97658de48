// The sound card, through OpenAL: a device and context, a pool of mixer sources, the clips uploaded as buffers,
// the listener and the low-pass that every source passes through. The sound device drives it; nothing
// else in the engine sees OpenAL. A loopback output mixes only when asked, into memory, for tests and offline
// renders.
//
// The world is left-handed and OpenAL's is right-handed, so positions and directions are mirrored in z on the
// way in; left and right then come out as the world has them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Rotation.h"

namespace engine::audio {

class OpenAlOutput {
 public:
  /// The system's default output, or nullptr when there is none.
  static std::unique_ptr<OpenAlOutput> OpenDefault();
  /// A stereo output at `sampleRate` that mixes only in Render; nullptr when the library lacks loopback.
  static std::unique_ptr<OpenAlOutput> OpenLoopback(int sampleRate);
  ~OpenAlOutput();
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  const std::string& Name() const { return name_; }
  bool IsLoopback() const { return loopback_; }
  /// False once the device has gone away (unplugged, server stopped).
  bool Connected() const;

  /// A mixer source, or 0 when the mixer has no more.
  uint32_t AcquireSource();
  void ReleaseSource(uint32_t source);

  struct SourceState {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool placed = false;  ///< false: heard at the listener, unpanned
    Vec3 position{0.0f};  ///< world space
  };
  void Apply(uint32_t source, const SourceState& state);
  /// Starts `clip` on `source` from `offset` seconds in, uploading the clip on first use.
  void Play(uint32_t source, const ClipPtr& clip, float offset);
  void Pause(uint32_t source);
  void Resume(uint32_t source);
  void Stop(uint32_t source);
  bool HasStopped(uint32_t source) const;
  /// Seconds into the clip.
  float Offset(uint32_t source) const;

  void SetListener(Vec3 position, Quat rotation, float gain);
  /// The low-pass over every source: the effects extension's high gain, 1 for open.
  void SetHighGain(float gain);
  /// Mixes `frames` stereo frames (interleaved); loopback outputs only, empty otherwise.
  std::vector<float> Render(size_t frames);
  /// Frees the buffers of clips that no longer exist.
  void ForgetDeadClips();

 private:
  struct Context;
  explicit OpenAlOutput(std::unique_ptr<Context> context, std::string name, bool loopback);
  uint32_t BufferFor(const ClipPtr& clip);

  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    uint32_t name;
  };
  std::unique_ptr<Context> context_;
  std::string name_;
  bool loopback_;
  std::vector<uint32_t> sources_;  // every source made; the free ones are also in free_
  std::vector<uint32_t> free_;
  std::unordered_map<uint64_t, Buffer> buffers_;
  float highGain_ = 1.0f;
};

}  // namespace engine::audio
