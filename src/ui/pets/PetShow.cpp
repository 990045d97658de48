/*
 * Reads the stored pet at start and shows its model: all are hidden first, then its display entry,
 * if authored.
 */
#include "ui/pets/PetShow.h"

#include "engine/scene/Object.h"
#include "ui/pets/PetKinds.h"

namespace borl {

void PetShow::OnStart() {
  Show(PetKinds::Selected());
}

void PetShow::Show(int32_t id) {
  PetId = id;
  for (auto& model : Pet) {
    if (model) model->SetActive(false);
  }
  auto entry = static_cast<size_t>(PetKinds::DisplayEntry(id));
  if (entry < Pet.size() && Pet[entry]) Pet[entry]->SetActive(true);
}

}  // namespace borl
