/*
 * Takes over a waiting equip request when the scene's manager is created, then answers lookups by
 * id.
 */
#include "ui/pets/PetManager.h"

#include "ui/pets/PetKinds.h"

namespace borl {

void PetManager::OnCreate() {
  PetKinds::TakeOverEquipRequest();
  instance = this;
}

const PetManager::Pet* PetManager::GetPetByID(int32_t id) const {
  for (const Pet& pet : Pets) {
    if (pet.Id == id) return &pet;
  }
  return nullptr;
}

}  // namespace borl
