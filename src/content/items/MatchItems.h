// The match's items in the world: the template of dropped items and powerups, the chest and station templates,
// the interact label and the detector on the local player, the chest registry and the chest windows.
#pragma once

#include <functional>

namespace engine {
class Object;
}

namespace borl::content {

/// A dropped item or powerup: the item's model, small, on a rolling body with a trigger the player walks into.
void MakeDroppedItem(engine::Object& root);
/// The label over the interactable in front of the player.
void MakeInteractLabel(engine::Object& root);
/// A storage chest, a furnace and a cauldron as they stand in the world; the chest parts on the child
/// "Storage", which carries the interact trigger.
void MakeChest(engine::Object& root);
void MakeFurnace(engine::Object& root);
void MakeCauldron(engine::Object& root);
/// A campfire: a furnace of the world that cooks.
void MakeCampfire(engine::Object& root);
/// The local player's detector of interactables.
void AddInteraction(engine::Object& player);

/// Builds the chest registry, the pickup template of the item registry, the chest windows and the detector on
/// both local player templates of the match's hub.
void BuildMatchItems();

}  // namespace borl::content
