// The scene's pet table: for each pet id that can follow a player, its name, its following speed and the
// template its pet is made from. The last manager created is the one every pet follower asks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class PetManager : public engine::Component {
 public:
  /// One pet of the table. The template fills an inactive object with the pet's model, an animator whose
  /// machine has the bool "Run", and a world label among its children.
  struct Pet {
    int32_t Id = 0;
    std::string name;
    float moveSpeed = 0.5f;  // the share of the gap closed each second
    std::function<void(engine::Object&)> make;
  };

  static inline engine::Ref<PetManager> instance;

  // --- authored ---
  std::vector<Pet> Pets;

  /// The first record with this id, or nullptr.
  const Pet* GetPetByID(int32_t id) const;

 protected:
  void OnCreate() override;
};

}  // namespace borl
