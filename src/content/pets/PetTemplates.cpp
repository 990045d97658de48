#include "content/pets/PetTemplates.h"

#include <array>
#include <string>

#include "content/player/LocalPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "ui/pets/PetKinds.h"
#include "ui/pets/PetManager.h"
#include "ui/pets/PetShow.h"

namespace borl::content {
namespace {

using engine::Object;

struct PetLook {
  int32_t id;
  const char* model;  // the model and its state machine
  float moveSpeed;    // the share of the gap to the owner closed each second
  float labelHeight;  // over the feet
};

// The wolf keeps up best; the stone guardian lumbers.
constexpr std::array<PetLook, 4> kPets = {{
    {PetKinds::kWyvern, "pet_wyvern", 2.2f, 2.4f},
    {PetKinds::kDave, "pet_dave", 2.0f, 2.0f},
    {PetKinds::kGuardian, "pet_guardian", 1.6f, 2.1f},
    {PetKinds::kWolf, "pet_wolf", 2.5f, 1.7f},
}};
constexpr float kLabelSize = 15;
// On the grass in front of the menu camera, turned towards it, and large enough to read from there.
constexpr glm::vec3 kMenuPetPlace(-18, 5.8f, -20);
constexpr float kMenuPetYaw = -150;
constexpr float kMenuPetScale = 5;
constexpr float kLabelDistance = 60;

const PetLook* LookOf(int32_t id) {
  for (const PetLook& look : kPets) {
    if (look.id == id) return &look;
  }
  return nullptr;
}

}  // namespace

std::string_view PetModel(int32_t petId) {
  const PetLook* look = LookOf(petId);
  return look != nullptr ? look->model : "";
}

void MakePetModel(Object& root, int32_t petId, float feetBelow) {
  const PetLook* look = LookOf(petId);
  if (look == nullptr) return;
  auto& library = engine::assets::AssetLibrary::Get();
  Object& model = root.AddChild("Model");
  model.transform().SetLocalPosition(glm::vec3(0, -feetBelow, 0));
  library.GetModel(look->model)->Build(model);
  model.Add<engine::Animator>().controller = library.GetController(look->model);
}

PetManager& BuildPetManager() {
  Object& holder = Object::Create("PetManager");
  auto& table = holder.Add<PetManager>();
  for (const PetLook& look : kPets) {
    const PetKind* kind = PetKinds::ById(look.id);
    PetManager::Pet pet;
    pet.Id = look.id;
    pet.name = kind != nullptr ? kind->name : look.model;
    pet.moveSpeed = look.moveSpeed;
    int32_t id = look.id;
    float labelHeight = look.labelHeight;
    // The pet stands where its owner's origin is, which is above the owner's feet.
    pet.make = [id, labelHeight](Object& root) {
      root.SetName("Pet");
      MakePetModel(root, id, kPlayerOriginAboveFeet);
      auto& label = root.AddChild("Label").Add<engine::ui::WorldLabel>();
      label.offset = glm::vec3(0, labelHeight - kPlayerOriginAboveFeet, 0);
      label.fontSize = kLabelSize;
      label.maxDistance = kLabelDistance;
    };
    table.Pets.push_back(std::move(pet));
  }
  return table;
}

PetShow& BuildMenuPets() {
  Object& holder = Object::Create("Menu Pets");
  holder.transform().SetPosition(kMenuPetPlace);
  holder.transform().SetEulerAngles(glm::vec3(0, kMenuPetYaw, 0));
  holder.transform().SetLocalScale(glm::vec3(kMenuPetScale));
  auto& show = holder.Add<PetShow>();
  for (int entry = 0; entry < PetKinds::kDisplayEntries; ++entry) {
    int32_t id = entry + 1;
    Object& o = holder.AddChild(entry == 0 ? std::string("NoPet") : std::string(PetModel(id)));
    MakePetModel(o, id, 0);
    o.SetActive(false);
    show.Pet.emplace_back(&o);
  }
  return show;
}

}  // namespace borl::content
