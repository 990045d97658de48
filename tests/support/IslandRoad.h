// The long road of a run, as a player plays it with the bag, the stations and the held tool: take loose
// things, break resources until the bag holds enough, set stations down and craft in their windows, smelt
// and cook, hunt the island's animals and wake its shrines. Only the walks are taken as given: the player is
// moved to the next thing to do. Each step fails the test (with a fatal failure) when the island or the game
// does not let it happen.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>

#include "player/movement/PlayerMovement.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/registry/ResourceManager.h"

namespace engine {
class Object;
}  // namespace engine

namespace borl {
class Boat;
class ChestWindow;
class HitableResource;
class Mob;
class ProcessingStation;
class RepairInteract;
class ShrineGuardian;
}  // namespace borl

namespace borl::test {

class IslandRoad {
 public:
  IslandRoad(Playthrough& play, MatchHands& hands) : play_(play), hands_(hands) {}

  /// The registered world object nearest to the player that carries a `T` and passes `wanted`.
  template <class T, class Wanted>
  static T* Nearest(Wanted wanted) {
    T* best = nullptr;
    float bestDistance = 1e9f;
    glm::vec3 me = MatchHands::Body().transform().Position();
    for (auto& [id, ref] : ResourceManager::Instance->list) {
      auto* object = ref.TryGet();
      auto* found = object ? object->template Get<T>() : nullptr;
      if (found == nullptr || !wanted(*found)) continue;
      float d = glm::distance(me, object->transform().Position());
      if (d < bestDistance) {
        bestDistance = d;
        best = found;
      }
    }
    return best;
  }

  /// Walks over every item lying within `radius` of `around`, as a player gathers what fell.
  void GatherAround(glm::vec3 around, float radius);
  /// Takes the nearest loose `name` on the ground with the interact key.
  void TakeFromGround(std::string_view name);
  /// Swings the held tool at `target` until it breaks, then walks over what it dropped. False, with nothing
  /// done, when no blow reaches it; a failure when the blows land and it stands all the same.
  bool Break(HitableResource& target);
  /// Breaks the nearest resources called `entity` with what is in hand until the bag holds `amount` of `item`.
  void GatherBy(std::string_view entity, std::string_view item, int amount);

  /// Holds the item in hotbar slot `slot` and sets it down with the right button on the first patch of
  /// ground around the player where its ghost fits. The new build, or none.
  engine::Object* SetDown(std::string_view item, int slot);
  /// Walks up to a station from a side where nothing else is in the view and opens it with the interact key.
  void Use(engine::Object& station);
  /// In the open window: a press on the tab, the wheel over the recipes until `name` shows, two presses on it.
  void Craft(std::string_view tab, std::string_view name);
  /// Crafts what shows `shown` at `station` until the bag holds `amount` of `item`, and closes the window.
  void CraftAt(engine::Object& station, std::string_view tab, std::string_view shown, std::string_view item,
               int amount);
  /// Puts every `material` of the bag and enough wood into the furnace or campfire `station`, waits until
  /// all of it is done, and takes the result and the fuel left back into the bag.
  void Process(engine::Object& station, std::string_view material, float secondsEach);
  /// The same at the cauldron `station`: every `ingredient` of the bag, a dish at a time, over burning wood.
  void Cook(engine::Object& station, std::string_view ingredient, float secondsEach);
  /// Opens the island's loot chests, nearest first, and takes the `item` that each holds, until the bag holds
  /// `amount` of it.
  void Loot(std::string_view item, int amount);
  /// Throws every `item` of the bag away, over the backdrop outside its windows.
  void Discard(std::string_view item);

  /// Hunts the island's `animal`s with what is in hand, walking over what each leaves, until the bag holds
  /// `amount` of `item`.
  void Hunt(std::string_view animal, std::string_view item, int amount);
  /// Wakes the guardian shrine and fights its guardian with the item in hotbar slot `weapon`, eating what
  /// is in slot `food` whenever the player is low, until it falls; then walks over its gem and its core.
  void FightGuardian(ShrineGuardian& shrine, int weapon, int food);

  /// Walks up to the boat's repair point, from the shore or from the deck, and repairs it with the
  /// interact key from what the bag holds.
  void Repair(const Boat& boat, RepairInteract& point);
  /// Climbs aboard to the wheel once it has woken and takes it with the interact key.
  void Sail(const Boat& boat);
  /// Fights the dragon from the deck with the item in hotbar slot `weapon`: whenever it has landed the
  /// player stands under its flank and strikes; in flight the player waits aboard. Until it is killed.
  void FightDragon(const Boat& boat, int weapon);

 private:
  /// Walks up to a station from a side where nothing else is in the view; whether the view meets it.
  bool Reach(engine::Object& station);
  /// What a player does about the notices that wait for a press: reads them and closes them.
  void Tend();
  /// Moves the pointer off the windows, so that the tooltip of the last press closes and uncovers the cells.
  void CloseTooltip();
  /// Swings at the mob with what is in hand, following it, until the host has taken it from the registry.
  /// With a `food` slot, the player eats from it whenever its hp is low and then takes `weapon` again.
  void CutDown(Mob& mob, int weapon, int food);
  /// Which cells of a station take the fuel, the material and the result.
  struct StationCells {
    int32_t fuel;
    int32_t material;
    int32_t result;
  };
  /// Processes every `material` of the bag at the open `station` through its `window`.
  void Run(engine::Object& station, ProcessingStation& process, ChestWindow& window, StationCells at,
           std::string_view material, float secondsEach);
  /// Stands on the deck at `local` (in the hull's frame) and turns the view to `target`.
  void StandOnDeck(const Boat& boat, glm::vec3 local, glm::vec3 target);

  Playthrough& play_;
  MatchHands& hands_;
};

}  // namespace borl::test
