/*
 * Shows at most one picture of the stand; an id out of range returns before anything is hidden.
 */
#include "ui/pets/LobbyPet.h"

#include "engine/scene/Object.h"
#include "ui/pets/PetKinds.h"

namespace borl {

void LobbyPet::SetPet(int32_t petId) {
  // The id comes from another member's broadcast.
  if (petId < PetKinds::kNeverChosen || petId > PetKinds::kLastPet) return;
  for (auto& entry : PetList) {
    if (entry) entry->SetActive(false);
  }
  if (petId == PetKinds::kNeverChosen) return;
  // Pet 3 shows entry 2; an entry beyond the list or unset leaves all hidden.
  auto index = static_cast<size_t>(petId - 1);
  if (index < PetList.size() && PetList[index]) PetList[index]->SetActive(true);
}

}  // namespace borl
