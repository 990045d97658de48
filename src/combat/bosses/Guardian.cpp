/*
 * Dresses one guardian body according to its type at start: tints for meshes, colours for effects,
 * and for the coloured kinds a gem and a name prefix. The type's number indexes both colour lists
 * directly and the gem list shifted by one. The extended drop table belongs to this component
 * while the hitable borrows it, so teardown has to undo that link.
 */
#include "combat/bosses/Guardian.h"

#include <string>

#include "combat/mobs/HitableMob.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "items/loot/LootDrop.h"

namespace borl {

glm::vec4 Guardian::TypeToColor(GuardianType type) {
  switch (type) {
    case GuardianType::Red:
      return {1, 0, 0, 1};
    case GuardianType::Yellow:
      return {1, 0.92f, 0.016f, 1};
    case GuardianType::Green:
      return {0, 1, 0, 1};
    case GuardianType::Blue:
      return {0, 0, 1, 1};
    case GuardianType::Pink:
      return {1, 0, 1, 1};
    default:
      return {1, 1, 1, 1};
  }
}

std::string_view Guardian::TypeName(GuardianType type) {
  switch (type) {
    case GuardianType::Red:
      return "Red";
    case GuardianType::Yellow:
      return "Yellow";
    case GuardianType::Green:
      return "Green";
    case GuardianType::Blue:
      return "Blue";
    case GuardianType::Pink:
      return "Pink";
    default:
      return "";
  }
}

void Guardian::OnStart() {
  Colour();
  // The guard keeps Basic out of AddGem, where 0 - 1 would wrap to a huge index, and unknown kinds
  // from gaining a name prefix of a lone space.
  if (type != GuardianType::Basic && IsType(static_cast<int32_t>(type))) AddGem();
}

void Guardian::Colour() {
  // A negative type turns into a huge index, so it fails both size checks and the authored colours
  // stay. The lists are checked separately: a short effects list still lets the body be tinted.
  auto index = static_cast<size_t>(type);
  if (index < guardianMaterial.size()) {
    for (auto& renderer : rend) {
      if (renderer) renderer->tint = guardianMaterial[index];
    }
  }
  if (index >= fxMaterial.size()) return;
  glm::vec4 fx = fxMaterial[index];
  for (auto& system : particles) {
    if (!system) continue;
    system->startColor = fx;
    system->startColorB = fx;
  }
  for (auto& line : lines) {
    if (!line) continue;
    line->startColor = fx;
    // The end keeps its own alpha, so an authored fade survives the recolouring.
    line->endColor = glm::vec4(glm::vec3(fx), line->endColor.a);
  }
  for (auto& trail : trails) {
    if (!trail) continue;
    trail->startColor = fx;
    trail->endColor = glm::vec4(glm::vec3(fx), trail->endColor.a);
  }
}

void Guardian::AddGem() {
  // Basic has no gem, so Red (1) takes gems[0] and Pink (5) takes gems[4].
  auto gem = static_cast<size_t>(type) - 1;
  if (!hitable) return;
  dropTable_ = std::make_unique<LootDrop>();
  // The gem goes into this guardian's own copy; a hitable without a table starts from an empty
  // one.
  if (hitable->dropTable != nullptr) *dropTable_ = *hitable->dropTable;
  if (gem < gems.size() && gems[gem] != nullptr) {
    dropTable_->loot.push_back(LootDrop::LootItems{gems[gem], 1, 1, 1});
  }
  hitable->dropTable = dropTable_.get();
  std::string prefix = std::string(TypeName(type)) + " ";
  hitable->entityName = prefix + hitable->entityName;
  hitable->showName = prefix + hitable->showName;
}

void Guardian::OnDestroy(engine::DestroyReason /*reason*/) {
  // The table is freed with this component, so the borrowed pointer is cleared first, unless
  // something else has since replaced it.
  if (hitable && dropTable_ && hitable->dropTable == dropTable_.get()) hitable->dropTable = nullptr;
  for (auto& object : destroyOnDeath) {
    if (object) object->Destroy();
  }
}

}  // namespace borl
