// Records shaped like the game's saved games, shared by the XML and JSON record tests.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/EnumNames.h"
#include "engine/system/RecordTraits.h"

namespace fixture {

enum class Mode { Survival, Versus, Creative };
// The values have gaps and do not start at 0, so names have to be looked up by value and not by
// position.
enum class Key { Tab = 9, W = 119, LeftShift = 304, Mouse0 = 323 };

struct Item {
  // Names the element: the XML tests expect it as the root tag and as the tag of list entries.
  static constexpr const char* kRecordName = "ItemData";
  int cellId = 0;
  int id = 0;
  int num = 0;
  // Visits the fields for any archive type A. The XML tests expect elements in this order when
  // writing, while reading accepts them in another order.
  template <class A>
  void Fields(A& a) {
    a("cellId", cellId);
    a("id", id);
    a("num", num);
  }
  // Compares floats by value, so -0.0f equals 0.0f; a test that cares about the sign has to check
  // it separately.
  bool operator==(const Item&) const = default;
};

struct Save {
  static constexpr const char* kRecordName = "PlayerData";
  int seed = 0;
  Mode gameMode = Mode::Survival;
  glm::vec3 position{0, 0, 0};
  float hp = 100;
  // Has three states to keep apart: no list, an empty list and a filled one. deadList below has
  // only the last two.
  std::optional<std::vector<Item>> bagList;
  std::vector<int> deadList;
  std::array<bool, 3> bosses{};
  std::string name;
  Key jump = Key::W;
  engine::record::Date when{};
  std::map<Mode, int> wins;
  std::optional<int> adTimes;
  template <class A>
  void Fields(A& a) {
    a("seed", seed);
    a("gameMode", gameMode);
    a("position", position);
    a("hp", hp);
    a("bagList", bagList);
    a("deadList", deadList);
    a("bosses", bosses);
    a("name", name);
    a("jump", jump);
    a("when", when);
    a("wins", wins);
    a("adTimes", adTimes);
  }
  bool operator==(const Save&) const = default;
};

struct NetSave {
  static constexpr const char* kRecordName = "PlayerNetData";
  // Entries may be null, and a null entry has to keep its index.
  std::vector<std::shared_ptr<Save>> players;
  template <class A>
  void Fields(A& a) {
    a("players", players);
  }
};

}  // namespace fixture

// Specialised outside namespace fixture because the primary template belongs to engine.
template <>
struct engine::EnumNames<fixture::Mode> {
  // Appears in error text, as in "'Peaceful' is not a GameMode", so it may differ from the C++
  // name.
  static constexpr std::string_view kType = "GameMode";
  static constexpr EnumEntry<fixture::Mode> kEntries[] = {
      {fixture::Mode::Survival, "Survival"}, {fixture::Mode::Versus, "Versus"}, {fixture::Mode::Creative, "Creative"}};
};

template <>
struct engine::EnumNames<fixture::Key> {
  static constexpr std::string_view kType = "KeyCode";
  static constexpr EnumEntry<fixture::Key> kEntries[] = {{fixture::Key::Tab, "Tab"},
                                                         {fixture::Key::W, "W"},
                                                         {fixture::Key::LeftShift, "LeftShift"},
                                                         {fixture::Key::Mouse0, "Mouse0"}};
};
