/*
 * Adds up smooth noise from all running shakes and hands the sum to the Camera on the same object
 * as a position and rotation offset. Shake creates a state that the shaker and the returned handle
 * share, so the handle can scale or stop a shake and still see that it ended after the shaker
 * dropped it. Each late update advances the states, drops the finished ones and then applies the
 * sum. StopAll and OnDisable skip the fade and clear the offset at once.
 */
#include "engine/render/Shaker.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Time.h"

namespace engine {

struct ShakeHandle::State {
  ShakePreset preset;
  float strength = 1;
  float scale = 1;
  float age = 0;
  float stopAt = -1;  // age at which a stop began; below 0 while not stopped
  float seeds[6] = {};
  bool done = false;

  // 0..1 over the preset's fade-in, sustain and fade-out, or a stop.
  float Envelope() const {
    // With Hit (fade-in 0.01, sustain 0.05, fade-out 0.3) the fade starts at age 0.06, so at age
    // 0.21 the result is 0.5.
    const ShakePreset& p = preset;
    float in = p.fadeIn > 0 ? std::clamp(age / p.fadeIn, 0.0f, 1.0f) : 1.0f;
    float out = 1.0f;
    float fadeFrom = stopAt >= 0 ? stopAt : (p.sustain >= 0 ? p.fadeIn + p.sustain : -1.0f);
    if (fadeFrom >= 0 && age > fadeFrom) out = p.fadeOut > 0 ? 1.0f - (age - fadeFrom) / p.fadeOut : 0.0f;
    // The smaller ramp wins, so a stop during the fade-in causes no jump: the level climbs until
    // the falling ramp meets it.
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
  }
  bool Finished() const {
    // Without a stop, a negative sustain leaves fadeFrom below 0, so the shake does not finish by
    // age.
    float fadeFrom = stopAt >= 0 ? stopAt : (preset.sustain >= 0 ? preset.fadeIn + preset.sustain : -1.0f);
    return done || (fadeFrom >= 0 && age >= fadeFrom + std::max(preset.fadeOut, 0.0f));
  }
};

namespace {

// Hashes a lattice point to a fixed value from -1 to 1. The same point and seed must give the same
// value, or neighbouring cells would not join up.
float Lattice(int i, float seed) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(seed * 1000003.0f);
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

// Smooth noise in -1..1.
float Noise(float t, float seed) {
  float f = std::floor(t);
  int i = static_cast<int>(f);
  float u = t - f;
  // Eases the blend so its slope is 0 at both cell ends, which hides the joins.
  u = u * u * (3 - 2 * u);
  return Lattice(i, seed) + (Lattice(i + 1, seed) - Lattice(i, seed)) * u;
}

}  // namespace

ShakePreset ShakePreset::Hit() {
  return ShakePreset{0.12f, 2.5f, 22.0f, 0.01f, 0.05f, 0.3f};
}
ShakePreset ShakePreset::Step() {
  return ShakePreset{0.2f, 1.2f, 12.0f, 0.01f, 0.05f, 0.45f, {0.3f, 1.0f, 0.2f}, {1.0f, 0.3f, 0.4f}};
}
ShakePreset ShakePreset::Charge() {
  return ShakePreset{0.04f, 0.8f, 28.0f, 0.02f, 0.1f, 0.25f};
}
ShakePreset ShakePreset::Explosion() {
  return ShakePreset{0.35f, 4.0f, 14.0f, 0.02f, 0.3f, 1.2f};
}
ShakePreset ShakePreset::Handheld() {
  return ShakePreset{0.02f, 0.6f, 0.8f, 0.5f, -1.0f, 0.5f, {1.0f, 1.0f, 0.2f}, {1.0f, 1.0f, 0.3f}};
}

void ShakeHandle::SetStrengthScale(float scale) {
  if (state_) state_->scale = scale;
}
float ShakeHandle::StrengthScale() const {
  return state_ ? state_->scale : 0.0f;
}
void ShakeHandle::Stop() {
  // A repeated Stop keeps the first stop age, so the fade does not start over.
  if (state_ && state_->stopAt < 0) state_->stopAt = state_->age;
}
bool ShakeHandle::IsPlaying() const {
  return state_ && !state_->done;
}

ShakeHandle Shaker::Shake(const ShakePreset& preset, float strength) {
  auto state = std::make_shared<ShakeHandle::State>();
  state->preset = preset;
  state->strength = strength;
  for (float& s : state->seeds) {
    // Six seeds give each position and rotation axis its own noise. The sequence starts from a
    // fixed value, so a new shaker repeats the same shakes.
    seed_ = seed_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and give a seed from 0 to just under 1000.
    s = static_cast<float>(seed_ >> 8) / 16777216.0f * 1000.0f;
  }
  shakes_.push_back(state);
  return ShakeHandle(state);
}

void Shaker::StopAll() {
  // Handles may outlive the list, so they learn of the end through `done`.
  for (auto& s : shakes_) s->done = true;
  shakes_.clear();
  position_ = Vec3(0);
  rotation_ = Quat(1, 0, 0, 0);
  Apply();
}

void Shaker::Advance(float dt) {
  Vec3 position{0};
  Vec3 angles{0};
  for (auto& s : shakes_) {
    s->age += std::max(dt, 0.0f);
    float amount = s->Envelope() * s->strength * s->scale;
    float t = s->age * s->preset.frequency;
    Vec3 n{Noise(t, s->seeds[0]), Noise(t, s->seeds[1]), Noise(t, s->seeds[2])};
    Vec3 r{Noise(t, s->seeds[3]), Noise(t, s->seeds[4]), Noise(t, s->seeds[5])};
    position += n * s->preset.positionAxes * s->preset.positionAmplitude * amount;
    angles += r * s->preset.rotationAxes * s->preset.rotationAmplitude * amount;
    if (s->Finished()) s->done = true;
  }
  std::erase_if(shakes_, [](const auto& s) { return s->done; });
  position_ = position * strengthScale;
  rotation_ = Euler(angles * strengthScale);
}

void Shaker::OnLateUpdate() {
  Advance(Time::UnscaledDeltaTime());
  Apply();
}

void Shaker::OnDisable() {
  // Without this reset the camera would keep its last offset while the shaker is disabled.
  for (auto& s : shakes_) s->done = true;
  shakes_.clear();
  position_ = Vec3(0);
  rotation_ = Quat(1, 0, 0, 0);
  Apply();
}

void Shaker::Apply() {
  if (auto* camera = GetObject().Get<Camera>()) {
    camera->shakePosition = position_;
    camera->shakeRotation = rotation_;
  }
}

}  // namespace engine
