// The four pets that follow players in a match and stand beside the player in the menu: their models, clips
// and labels, and the scene's pet table that hands them out by pet id.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class Object;
}

namespace borl {
class PetManager;
class PetShow;
}  // namespace borl

namespace borl::content {

/// The model, and its state machine, of a pet id; empty for ids without a pet.
std::string_view PetModel(int32_t petId);
/// Fills `root` with the pet's model and clips at the scale they are shown at; `feetBelow` puts the feet that
/// far below the root, as a pet that hovers at its owner's height needs.
void MakePetModel(engine::Object& root, int32_t petId, float feetBelow);
/// The scene's pet table, on an object of its own.
PetManager& BuildPetManager();
/// The equipped pet standing on the menu's island, in view of the menu camera.
PetShow& BuildMenuPets();

}  // namespace borl::content
