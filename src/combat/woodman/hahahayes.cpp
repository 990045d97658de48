/*
 * Dresses a woodman by tinting its skin and switching on the gear of its trade. WoodmanBehaviour
 * calls SkinColor first, then sets `type` and calls Randomize, with the same seeded generator
 * throughout, so the number of draws made here matters to every peer.
 */
#include "combat/woodman/hahahayes.h"

#include "core/random/ConsistentRandom.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace borl {
namespace {

using Type = WoodmanBehaviour::WoodmanType;

// The chef holds its loaf at half the size of a loaf in the bag.
constexpr float kBreadScale = 0.5f;

}  // namespace

// One grey is drawn for all parts and averaged with each tint: 0.8 with a draw of 0.2 becomes 0.5.
// A second call would blend again.
void hahahayes::SkinColor(ConsistentRandom& rand) {
  auto r = static_cast<float>(rand.NextDouble());
  Tint grey(r, r, r, 1);
  for (const auto& renderer : woodmanRend) {
    if (renderer) renderer->tint = (renderer->tint + grey) * 0.5f;
  }
}

// The draw comes before the test for an empty list, and its index is used only when there is
// something to pick.
hahahayes::Tint hahahayes::GetMaterial(const std::vector<Tint>& mats, ConsistentRandom& rand) {
  int32_t index = rand.Next(0, static_cast<int32_t>(mats.size()));
  return mats.empty() ? Tint(1) : mats[static_cast<size_t>(index)];
}

// A missing mesh switches the renderer off, leaving the hand empty.
void hahahayes::Hold(const MeshPtr& mesh, Tint tint) {
  if (!rend) return;
  rend->mesh = mesh;
  rend->tint = tint;
  rend->SetEnabled(mesh != nullptr);
}

void hahahayes::Wear(const MeshPtr& mesh, Tint tint) {
  if (!hatRender) return;
  hatRender->mesh = mesh;
  hatRender->tint = tint;
  hatRender->SetEnabled(mesh != nullptr);
}

// Needed only for the tree and the meat, which are not hats by shape; the archer's hat keeps the
// placement it already has.
void hahahayes::PlaceHat(const HatPlacement& placement) {
  if (!hatRender) return;
  engine::Transform& hat = hatRender->transform();
  hat.SetLocalPosition(placement.position);
  hat.SetLocalScale(glm::vec3(placement.scale));
  hat.SetLocalRotation(engine::Euler(placement.rotation));
}

void hahahayes::Show(const engine::Ref<engine::Object>& piece) {
  if (piece) piece->SetActive(true);
}

// Only the archer, smith and woodcutter draw a tint.
void hahahayes::Randomize(ConsistentRandom& rand) {
  switch (type) {
    case Type::Archer:
      Hold(bow, GetMaterial(bowMats, rand));
      Wear(archerHat, archerHatMat);
      break;
    case Type::Smith:
      Hold(pickaxe, GetMaterial(pickaxeMats, rand));
      Show(helmet);
      break;
    case Type::Woodcutter:
      Hold(axe, GetMaterial(axeMats, rand));
      for (const auto& shoe : shoes) Show(shoe);
      Wear(tree, treeMat);
      PlaceHat(treePlacement);
      break;
    case Type::Chef:
      Hold(bread, breadMat.empty() ? Tint(1) : breadMat.front());
      // Multiplies the present scale, so this must run once: a second call would take 0.5 to 0.25.
      if (rend) rend->transform().SetLocalScale(rend->transform().LocalScale() * kBreadScale);
      Wear(meat, meatMat);
      PlaceHat(meatPlacement);
      break;
    case Type::Wildcard:
      Hold(bean, beanMat);
      Show(pants);
      break;
    case Type::None:
      Hold(bean, beanMat);
      break;
  }
}

}  // namespace borl
