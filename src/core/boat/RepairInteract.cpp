/*
 * Runs a repair point from its scaled material list to its repaired look. OnCreate fixes the
 * amounts, which the prompt, the bag check and the payment then all read from requirements.
 * Interact only checks the bag and sends the request; LocalExecute takes the materials, and
 * AllExecute changes the scene and records the id. The repaired flag makes both of these run their
 * effects no more than once.
 */
#include "core/boat/RepairInteract.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "items/inventory/InventoryUI.h"
#include "net/client/ClientSend.h"
#include "ui/hub/UIManager.h"
#include "ui/toast/ToastType.h"

namespace borl {
namespace {

constexpr const char* kObjectLayer = "Object";
constexpr const char* kPromptSize = "<size=15>";
constexpr const char* kPromptSizeEnd = "</size>";

}  // namespace

// With 0.15 per player, 4 players give 1.6, while 7 would give 2.05 and are held at 2.
float RepairInteract::AmountFactor(int32_t players, bool dontIncrease) {
  if (dontIncrease) return 1;
  return std::clamp(1 + kPerPlayer * static_cast<float>(players), 1.0f, kMostFactor);
}

// The amounts are fixed when the point first becomes active: points active in the template do so while the world
// is generated, before any player is in the match's table, and take the factor of none.
void RepairInteract::OnCreate() {
  if (!render) {
    if (auto* renderer = GetObject().GetInChildren<engine::MeshRenderer>(true)) render = *renderer;
  }
  auto* hub = GameManager::instance.TryGet();
  float factor = AmountFactor(hub != nullptr ? hub->GetPlayersInLobby() : 0, dontIncreaseWithPlayers);
  for (size_t i = 0; i < requirements.size(); ++i) {
    // A requirement without a matching entry in amounts falls back to the amount it carries
    // itself.
    int32_t base = i < amounts.size() ? amounts[i] : requirements[i].amount;
    // The cast drops the fraction: a base of 5 with 3 players is 5 * 1.45 = 7.25 and becomes 7.
    requirements[i].amount = static_cast<int32_t>(factor * static_cast<float>(base));
  }
}

void RepairInteract::Interact() {
  auto* bag = InventoryUI::Instance.TryGet();
  // Nothing is taken from the bag at this point, so a request that gets no answer costs the player
  // nothing.
  if (bag != nullptr && bag->CanRepair(requirements)) {
    ClientSend::Interact(id);
    return;
  }
  if (auto ui = UIManager::Instance()) ui->ShowToast(ToastType::Tips2, kMissingMaterials, kToastSeconds);
}

// Has to run before AllExecute on the paying peer, because once repaired is set it returns without
// taking the materials.
void RepairInteract::LocalExecute() {
  // Materials spent since the request leave nothing taken; the repair stands everywhere all the same.
  if (repaired) return;
  if (auto* bag = InventoryUI::Instance.TryGet()) bag->Repair(requirements);
}

void RepairInteract::AllExecute() {
  if (repaired) return;
  repaired = true;
  engine::Object& self = GetObject();
  if (repairFx) engine::Object::Instantiate(repairFx, self.transform().Position());
  if (replace) {
    if (fixedObject) fixedObject->SetActive(true);
    self.SetActive(false);
  } else {
    if (auto* renderer = render.TryGet()) {
      if (fixedMaterial) renderer->SetMaterial(fixedMaterial);
      renderer->castShadows = true;
    }
    self.SetLayer(engine::Layers::NameToLayer(kObjectLayer));
    for (engine::Collider* collider : self.GetAll<engine::Collider>()) {
      if (collider->IsTrigger()) {
        // The re-dressed object loses its triggers, while its solid colliders are switched on.
        collider->Destroy();
      } else {
        collider->SetEnabled(true);
      }
    }
  }
  for (const auto& object : toActive) {
    if (object) object->SetActive(true);
  }
  for (const auto& object : toInactive) {
    if (object) object->SetActive(false);
  }
  // Removes this component, not the object, so the re-dressed look remains. Removal waits for the
  // end of the frame, which is why id can still be read below.
  Destroy();
  if (PlayerDataManager::ins) PlayerDataManager::ins->AddRepairList(id);
}

std::string RepairInteract::GetName() {
  // The size tag opens after showName, so only the material lines are affected by it.
  std::string text = showName + kPromptSize;
  for (const CraftRequirement& r : requirements) {
    if (r.item != nullptr) text += fmt::format("\n{} ({})", r.item->showName, r.amount);
  }
  return text + kPromptSizeEnd;
}

}  // namespace borl
