#include "engine/navigation/detail/DeltaRuns.h"

namespace engine::navdetail {
namespace {

// Each packet starts with a control byte c. Below kRunBase: c + 1 literal differences follow. From kRunBase on:
// one difference follows, repeated c - kRunBase + kMinRun times.
constexpr size_t kRunBase = 128;
constexpr size_t kMaxLiteral = kRunBase;
constexpr size_t kMinRun = 3;
constexpr size_t kMaxRun = 255 - kRunBase + kMinRun;

}  // namespace

size_t DeltaRunsBound(size_t size) {
  // Literal packets cost one control byte for every kMaxLiteral bytes.
  return size + size / kMaxLiteral + 1;
}

std::optional<size_t> PackDeltaRuns(std::span<const uint8_t> in, std::span<uint8_t> out) {
  auto delta = [in](size_t i) { return static_cast<uint8_t>(in[i] - (i > 0 ? in[i - 1] : 0)); };
  size_t used = 0;
  size_t literal = 0;  // the control byte of the literal packet being filled
  bool inLiteral = false;
  for (size_t i = 0; i < in.size();) {
    const uint8_t d = delta(i);
    size_t run = 1;
    while (i + run < in.size() && run < kMaxRun && delta(i + run) == d) ++run;
    if (run >= kMinRun) {
      if (used + 2 > out.size()) return std::nullopt;
      out[used++] = static_cast<uint8_t>(kRunBase + run - kMinRun);
      out[used++] = d;
      inLiteral = false;
      i += run;
      continue;
    }
    if (!inLiteral || out[literal] == kMaxLiteral - 1) {
      if (used + 1 > out.size()) return std::nullopt;
      literal = used;
      out[used++] = 0;
      inLiteral = true;
    } else {
      ++out[literal];
    }
    if (used + 1 > out.size()) return std::nullopt;
    out[used++] = d;
    ++i;
  }
  return used;
}

std::optional<size_t> UnpackDeltaRuns(std::span<const uint8_t> in, std::span<uint8_t> out) {
  size_t read = 0;
  size_t written = 0;
  uint8_t previous = 0;
  while (read < in.size()) {
    const size_t control = in[read++];
    const bool isRun = control >= kRunBase;
    const size_t count = isRun ? control - kRunBase + kMinRun : control + 1;
    if (read + (isRun ? 1 : count) > in.size() || written + count > out.size()) return std::nullopt;
    for (size_t k = 0; k < count; ++k) {
      previous = static_cast<uint8_t>(previous + in[isRun ? read : read + k]);
      out[written++] = previous;
    }
    read += isRun ? 1 : count;
  }
  return written;
}

}  // namespace engine::navdetail
