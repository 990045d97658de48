// The powerups: stacking passive bonuses that players pick up or win. Each kind is one row of the powerup table,
// assets/tables/powerups.json, in three tiers. Ids run through the tiers, white first, then blue, then orange,
// each in its rows' order, so new powerups are only appended to a tier that comes last, or the ids that saved
// games and packets carry shift. The table is read once for each process, so the lobby can count the powerups
// before any match; a bad entry stops the load with an AssetError naming the file, the key and the reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rotation.h"

namespace borl {

struct Powerup {
  enum class PowerTier : int32_t { White = 0, Blue = 1, Orange = 2 };
  static constexpr int kTierCount = 3;

  std::string name;  // the key name that the stat getters look up
  std::string showName;
  std::string description;
  int32_t id = 0;
  PowerTier tier = PowerTier::White;
  std::string model;  // under assets/models: the pickup in the world and the icon in the list

  /// The pickup's outline and particles, linear RGBA: white, cyan or yellow by tier.
  engine::Vec4 GetOutlineColor() const;
  /// The rich-text colour of the tier in chat lines.
  std::string_view GetColorName() const;
};

class PowerupTable {
 public:
  /// The process's table, read from the asset folder the first time it is asked for.
  static const PowerupTable& Get();
  /// Reads `file`; `models` is the folder each row's model must be in. Errors name the file
  /// "tables/powerups.json".
  static std::unique_ptr<PowerupTable> Load(const std::filesystem::path& file, const std::filesystem::path& models);

  PowerupTable(const PowerupTable&) = delete;
  PowerupTable& operator=(const PowerupTable&) = delete;

  /// Every powerup in id order.
  const std::vector<std::unique_ptr<Powerup>>& All() const { return all_; }
  size_t Count() const { return all_.size(); }
  /// The powerups of one tier, in order.
  std::vector<const Powerup*> Tier(Powerup::PowerTier tier) const;
  const Powerup* ById(int32_t id) const;
  /// The powerup of that key name; none when no row has it.
  const Powerup* Find(std::string_view name) const;

 private:
  PowerupTable() = default;
  std::vector<std::unique_ptr<Powerup>> all_;
};

}  // namespace borl
