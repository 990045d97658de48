// The equipped pet beside the player in the menus: one of five authored models, entry 0 for no pet.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class PetShow : public engine::Component {
 public:
  // --- authored: by display entry (0 no pet, id - 1 for a pet) ---
  std::vector<engine::Ref<engine::Object>> Pet;

  // --- state ---
  int32_t PetId = 0;

  /// Shows the model of a stored pet id.
  void Show(int32_t id);

 protected:
  void OnStart() override;
};

}  // namespace borl
