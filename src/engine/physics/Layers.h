// The 32 layers that objects live on, by index and by name, and the masks that queries and the collision
// matrix take. Names are the game's to give; the engine only keeps the table.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// One bit for each layer that a query or a rule covers.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;

  /// Names a layer; an empty name clears it. Throws std::out_of_range for an index outside 0..31.
  static void SetName(int layer, std::string_view name);
  /// The layer with that name, or -1.
  static int NameToLayer(std::string_view name);
  /// The layer's name, empty when it has none. Throws std::out_of_range for an index outside 0..31.
  static const std::string& LayerToName(int layer);
  /// The mask of the named layers; names that no layer has add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  /// The mask of one layer.
  static LayerMask Bit(int layer);
  static bool Contains(LayerMask mask, int layer) { return layer >= 0 && layer < kCount && (mask >> layer) & 1u; }
};

}  // namespace engine
