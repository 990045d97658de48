#include "content/player/Ragdoll.h"

#include <array>

#include "combat/hit/TestRagdoll.h"
#include "content/player/Wearables.h"
#include "content/world/WorldLayers.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/scene/Object.h"
#include "player/remote/PlayerRagdoll.h"
#include "presentation/effects/DestroyObject.h"

namespace borl::content {
namespace {

using engine::Object;

constexpr const char* kBodyModel = "player";
constexpr const char* kHand = "Hips/Spine/Chest/Arm.R/Forearm.R/Hand.R";
// Bones too small to be limbs of their own: they stay on the head.
constexpr std::array<const char*, 3> kFixedBones = {"Hips/Spine/Chest/Head/EyesOpen",
                                                    "Hips/Spine/Chest/Head/EyesClosed", "Hips/Spine/Chest/Head/Hat"};
// Limbs roll a little and come to rest rather than sliding on.
constexpr float kLimbFriction = 0.8f;
constexpr float kLimbRadius = 0.32f;

// Every mesh of the model stays fixed to its bone.
void FixMeshes(Object& o) {
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    Object& child = o.Child(i);
    if (child.Name() == "Mesh") child.SetTag(TestRagdoll::kIgnoreTag);
    FixMeshes(child);
  }
}

}  // namespace

void MakePlayerRagdoll(Object& root) {
  root.SetName("PlayerRagdoll");
  Object& model = root.AddChild("Model");
  engine::assets::AssetLibrary::Get().GetModel(kBodyModel)->Build(model);
  FixMeshes(model);
  for (const char* path : kFixedBones) {
    if (Object* bone = model.Find(path)) bone->SetTag(TestRagdoll::kIgnoreTag);
  }
  auto& ragdoll = root.Add<PlayerRagdoll>();
  ArmourAnchors worn = AddArmourAnchors(model);
  for (size_t slot = 0; slot < worn.size(); ++slot) {
    worn[slot]->SetTag(TestRagdoll::kIgnoreTag);
    ragdoll.armor[slot] = worn[slot];
  }
  ragdoll.coveredBy[0] = HatOf(model);
  if (Object* hand = model.Find(kHand)) {
    Object& weapon = hand->AddChild("Weapon");
    weapon.SetTag(TestRagdoll::kIgnoreTag);
    weapon.SetActive(false);
    ragdoll.weapon = weapon;
  }
  model.SetLayerRecursively(WorldLayers::kGroundAndObjectOnly);
  auto& builder = root.Add<TestRagdoll>();
  builder.cow = model;
  builder.limbRadius = kLimbRadius;
  builder.mat.friction = kLimbFriction;
  ragdoll.ragdoll = builder;
  // The root keeps nothing once the limbs have left it.
  root.Add<DestroyObject>().time = TestRagdoll::kLifetime;
}

}  // namespace borl::content
