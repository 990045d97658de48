// The one weighted pick of world generation: every template, resource and loot table chosen by weight goes
// through it, and each pick costs exactly one draw of the caller's seeded generator, so that the sequence of
// draws stays the same on every peer.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/random/ConsistentRandom.h"
#include "engine/system/Log.h"
#include "world/WorldTemplate.h"

namespace borl {

/// A template and its weight.
struct WeightedSpawn {
  ObjectTemplate prefab;
  float weight = 1;
};

/// r = the next double as a float; the first entry, in order, for which r < running sum / total; entry 0 when
/// none is (rounding at the top), after logging `fallThrough` when given. An empty list picks nothing, the draw
/// being made all the same.
template <class Entry, class WeightOf>
std::optional<size_t> WeightedPick(const std::vector<Entry>& entries, float totalWeight, ConsistentRandom& rand,
                                   WeightOf weightOf, const char* fallThrough = nullptr) {
  auto r = static_cast<float>(rand.NextDouble());
  if (entries.empty()) return std::nullopt;
  float sum = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    sum += weightOf(entries[i]);
    if (r < sum / totalWeight) return i;
  }
  if (fallThrough != nullptr) engine::log::Info("{}", fallThrough);
  return size_t{0};
}

/// The sum of the weights, added in order.
template <class Entry, class WeightOf>
float TotalWeight(const std::vector<Entry>& entries, WeightOf weightOf) {
  float total = 0;
  for (const Entry& e : entries) total += weightOf(e);
  return total;
}

}  // namespace borl
