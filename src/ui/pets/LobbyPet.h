// The pet shown on one lobby stand: one of five authored pictures, entry 0 for a member without a pet.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class LobbyPet : public engine::Component {
 public:
  // --- authored: by display entry (0 no pet, id - 1 for a pet) ---
  std::vector<engine::Ref<engine::Object>> PetList;

  /// Shows the member's pet; 0 (never chosen) shows nothing, and an id this game does not know is ignored.
  void SetPet(int32_t petId);
};

}  // namespace borl
