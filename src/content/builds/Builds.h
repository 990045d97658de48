// The builds of the match: one template for each buildable item of the item table, with the model the build
// and its ghost show and the snap points of grid pieces. A build is a root object tagged "Build" on the object
// layer: its model, a solid box, the trigger box through which it learns its neighbours and the ground, a
// hitable made of wood, and what the kind needs besides (a station's interact trigger, a chest, door leaves).
#pragma once

#include <map>
#include <string>

#include "items/building/BuildManager.h"

namespace engine {
class Object;
}

namespace borl::content {

void MakeWoodFloor(engine::Object& root);
void MakeWoodWall(engine::Object& root);
/// A wall with an opening and a door leaf on a hinge, which the interact key swings open and shut.
void MakeWoodDoorway(engine::Object& root);
void MakeWoodStairs(engine::Object& root);
void MakeWoodRoof(engine::Object& root);
/// A standing torch that lights its surroundings.
void MakeTorch(engine::Object& root);
/// The crafting stations: using one opens the bag with the station's recipes.
void MakeWorkbench(engine::Object& root);
void MakeAnvil(engine::Object& root);
void MakeFletchingTable(engine::Object& root);
/// The storage builds: a chest and the processing stations, whose chest lies on a child.
void MakeChestBuild(engine::Object& root);
void MakeFurnaceBuild(engine::Object& root);
void MakeCauldronBuild(engine::Object& root);
void MakeCampfireBuild(engine::Object& root);

/// Every build template by the `prefab` name of its item.
std::map<std::string, BuildTemplate> BuildTemplates();

}  // namespace borl::content
