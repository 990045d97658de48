// An item of the game: resources, tools, weapons, armour, food, stations, building pieces and the projectiles of
// bows and bosses. The same type serves twice. A definition is one row of the item table, shared by the whole
// process and never changed once the table is loaded. A stack is a value made from a definition by `Copy` (or
// `Of`): the stacks in inventory cells, on the cursor, in chests and in world pickups are each their own value,
// so changing one (its amount, its fuel uses) never touches the definition or another stack.
//
// What a definition refers to (its recipe, the items it turns into, its bow and armour records) is shared by
// every stack of it; only the fuel state is per stack.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "items/registry/BowComponent.h"

namespace borl {

class InventoryItem;

/// One material of a recipe: `amount` of the definition `item`, consumed by one craft.
struct CraftRequirement {
  const InventoryItem* item = nullptr;  // a definition of the item table, which outlives every stack
  int32_t amount = 0;
};

/// The fuel state of one stack of a fuel item: a fuel item burns `maxUses` process steps before one of the stack
/// is used up, and speeds processing by `speedMultiplier`.
struct ItemFuel {
  int32_t maxUses = 1;
  int32_t currentUses = 0;
  float speedMultiplier = 1;
};

/// The kinds of weakness that a hit can strike; mob types list the ones they are weak to.
enum class Weakness : int32_t { Sharp = 0, Blunt = 1, Water = 2, Fire = 3, Lightning = 4 };

class InventoryItem {
 public:
  enum class ItemType : int32_t {
    Item = 0,
    Axe = 1,
    Pickaxe = 2,
    Sword = 3,
    Shield = 4,
    Shovel = 5,
    Storage = 6,
    Station = 7,
    Food = 8,
    Bow = 9,
  };
  enum class ItemTag : int32_t {
    None = 0,
    Fuel = 1,
    Food = 2,
    LeftHanded = 3,
    Helmet = 4,
    Torso = 5,
    Legs = 6,
    Feet = 7,
    Arrow = 8,
    Armor = 9,
    Gem = 10,
  };
  enum class ItemRarity : int32_t { Common = 0, Uncommon = 1, Rare = 2 };
  enum class ProcessType : int32_t { Smelt = 0, Cook = 1, None = 2 };

  /// Shared by the stacks of one definition: the recipe.
  using Requirements = std::shared_ptr<const std::vector<CraftRequirement>>;

  /// The largest stack an item reaches by merging unless its row says otherwise.
  static constexpr int32_t kDefaultMax = 69;

  bool important = false;  // its world pickup never despawns
  int32_t id = 0;          // index in the item table: the id that packets, saves and chests carry
  std::string name;        // internal name, looked up by the code
  std::string showName;    // what players read
  std::string description;
  ItemType type = ItemType::Item;
  int32_t tier = 0;                // tool tier, matched against a resource's least tier
  std::string model;               // the model under assets/models that draws it held, dropped and as its icon
  engine::Vec3 rotationOffset{0};  // degrees: the held item in the first-person view
  engine::Vec3 positionOffset{0};
  float scale = 1;
  bool stackable = true;
  int32_t amount = 0;
  int32_t max = kDefaultMax;
  int32_t resourceDamage = 1;
  int32_t attackDamage = 1;
  float attackSpeed = 1;
  float attackRange = 0;
  float sharpness = 0;
  bool craftable = false;
  bool unlockWithFirstRequirementOnly = false;
  Requirements requirements;  // empty: no recipe
  int32_t craftAmount = 0;
  const InventoryItem* stationRequirement = nullptr;  // the station whose unlock reveals the recipe; none by hand
  bool buildable = false;
  bool grid = false;
  std::string prefab;  // the template built or shot, by name; empty when none
  engine::Vec3 buildRotation{0};
  bool processable = false;
  ProcessType processType = ProcessType::Smelt;
  const InventoryItem* processedItem = nullptr;
  float processTime = 0;  // seconds for one processing step
  float heal = 0;
  float hunger = 0;
  float stamina = 0;
  int32_t armor = 0;  // per cent of incoming damage taken off while worn
  bool swingFx = false;
  std::shared_ptr<const BowComponent> bowComponent;
  std::shared_ptr<const ArmorComponent> armorComponent;
  std::optional<ItemFuel> fuel;
  ItemTag tag = ItemTag::None;
  ItemRarity rarity = ItemRarity::Common;
  std::shared_ptr<const std::vector<Weakness>> attackTypes;

  /// A new stack of `item` holding `amount`: a fresh value filled by Copy.
  static InventoryItem Of(const InventoryItem& item, int32_t amount);

  /// Makes this a stack of `item` holding `amount`. Every field is taken from `item` except `sharpness` and
  /// `stationRequirement`, which keep this value's own; `fuel` becomes a copy of `item`'s when it has one, and
  /// stays as it was when it has none.
  void Copy(const InventoryItem& item, int32_t amount);

  /// The amount as cells show it: empty for an item that does not stack, and for a single item.
  std::string GetAmount() const;
  /// Whether `other` is a stack of the same item; amounts and all else play no part.
  bool Compare(const InventoryItem* other) const { return other != nullptr && other->id == id; }
  /// Helmet, torso, legs and feet.
  bool IsArmour() const;
  /// The outline of a world pickup: red for rare, green for uncommon, white otherwise (linear RGBA).
  engine::Vec4 GetOutlineColor() const;
  bool HasRecipe() const { return requirements && !requirements->empty(); }
};

}  // namespace borl
