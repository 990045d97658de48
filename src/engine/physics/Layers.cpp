/*
 * Keeps one process-wide table of layer names and turns names and indices into bit masks. Calls
 * that take an index throw when it is out of range, while unknown names give -1 or add no bit.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> table;
    table[Layers::kDefault] = "Default";
    return table;
  }();
  return names;
}

void CheckIndex(int layer) {
  if (layer < 0 || layer >= Layers::kCount) throw std::out_of_range("layer must be 0..31");
}

}  // namespace

void Layers::SetName(int layer, std::string_view name) {
  CheckIndex(layer);
  Names()[static_cast<size_t>(layer)] = std::string(name);
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this test an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i) {
    // When two layers share a name, the lower index wins.
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  CheckIndex(layer);
  return Names()[static_cast<size_t>(layer)];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer >= 0) mask |= Bit(layer);
  }
  return mask;
}

LayerMask Layers::Bit(int layer) {
  CheckIndex(layer);
  // The 1 is unsigned, so layer 31 shifts into the top bit without overflow; layer 3 gives 8.
  return LayerMask{1} << layer;
}

}  // namespace engine
