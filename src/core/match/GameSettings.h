// The record that fixes one match: the world seed and the choices made in the lobby or taken from a save. The
// host builds it and sends it in the start packet; every peer keeps its own copy for the whole match, and
// everything that must agree between peers is derived from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/system/EnumNames.h"

namespace borl {

class GameSettings {
 public:
  enum class GameMode : int32_t { Survival = 0, Versus = 1, Creative = 2 };
  enum class FriendlyFire : int32_t { Off = 0, On = 1 };
  enum class Difficulty : int32_t { Easy = 0, Normal = 1, Gamer = 2 };
  enum class Respawn : int32_t { OnNewDay = 0, Never = 1 };
  enum class GameLength : int32_t { Short = 3, Medium = 8, Long = 14 };  // days over which the versus zone closes
  enum class Multiplayer : int32_t { Off = 0, On = 1 };

  GameSettings() = default;
  GameSettings(int32_t seed, GameMode gameMode, FriendlyFire friendlyFire, Difficulty difficulty, GameLength gameLength,
               Multiplayer multiplayer)
      : Seed(seed),
        gameMode(gameMode),
        friendlyFire(friendlyFire),
        difficulty(difficulty),
        gameLength(gameLength),
        multiplayer(multiplayer) {}
  /// As read from the start packet: values outside the members are kept as they came.
  GameSettings(int32_t seed, int32_t gameMode, int32_t friendlyFire, int32_t difficulty, int32_t gameLength,
               int32_t multiplayer)
      : GameSettings(seed, static_cast<GameMode>(gameMode), static_cast<FriendlyFire>(friendlyFire),
                     static_cast<Difficulty>(difficulty), static_cast<GameLength>(gameLength),
                     static_cast<Multiplayer>(multiplayer)) {}

  /// Day length in seconds of the day clock: 56, 54, 52, or 5 for a difficulty that is not a member.
  int DayLength() const;
  /// Days between boss nights: 6, 4, 3, or 5.
  int BossDay() const;
  /// Divisor of the chest-price ramp: 8, 6, 5, or 5.
  float GetChestPriceMultiplier() const;
  /// An analytics label of this match: `prefix` + mode name + "_" + difficulty name ("Start_Survival_Normal").
  /// A value that is not a member is written as its number.
  std::string EventLabel(std::string_view prefix) const;

  int32_t Seed = 0;
  GameMode gameMode = GameMode::Survival;
  FriendlyFire friendlyFire = FriendlyFire::Off;
  Difficulty difficulty = Difficulty::Easy;
  bool canSaveGame = false;
  Respawn respawn = Respawn::OnNewDay;
  GameLength gameLength = GameLength::Short;
  Multiplayer multiplayer = Multiplayer::Off;
};

}  // namespace borl

template <>
struct engine::EnumNames<borl::GameSettings::GameMode> {
  using E = borl::GameSettings::GameMode;
  static constexpr std::string_view kType = "GameMode";
  static constexpr EnumEntry<E> kEntries[] = {
      {E::Survival, "Survival"}, {E::Versus, "Versus"}, {E::Creative, "Creative"}};
};

template <>
struct engine::EnumNames<borl::GameSettings::FriendlyFire> {
  using E = borl::GameSettings::FriendlyFire;
  static constexpr std::string_view kType = "FriendlyFire";
  static constexpr EnumEntry<E> kEntries[] = {{E::Off, "Off"}, {E::On, "On"}};
};

template <>
struct engine::EnumNames<borl::GameSettings::Difficulty> {
  using E = borl::GameSettings::Difficulty;
  static constexpr std::string_view kType = "Difficulty";
  static constexpr EnumEntry<E> kEntries[] = {{E::Easy, "Easy"}, {E::Normal, "Normal"}, {E::Gamer, "Gamer"}};
};
