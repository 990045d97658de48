// The pet screens: the lobby's pet screen (browse, equip and feed the four pets), the match HUD's pet panel
// (step through the owned pets, feed the equipped one) and the food clock's note that floats up as a pet food
// comes.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class Object;
}

namespace borl {
class UIMenuPet;
class UIPetFood;
class UISwitchPet;
}  // namespace borl

namespace borl::content {

/// The lobby's pet screen under `shakeRoot`; `menuPets` are the menu's pet models by display entry.
UIMenuPet& BuildPetScreen(engine::Object& shakeRoot, const std::vector<engine::Ref<engine::Object>>& menuPets);
/// The HUD's pet panel at the left, under the vitals.
UISwitchPet& BuildPetPanel(engine::Object& hud);
/// The food clock with its note, at the top middle of `parent`.
UIPetFood& BuildPetFoodNote(engine::Object& parent);

/// The picture of a pet drawn from its model; the food picture.
void PetPortrait(engine::Object& o, int petId);
void FoodPicture(engine::Object& o);

}  // namespace borl::content
