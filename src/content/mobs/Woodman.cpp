#include "content/mobs/Woodman.h"

#include <stdexcept>
#include <string>

#include "combat/damage/HitboxDamage.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobType.h"
#include "combat/mobs/SpawnAttackFx.h"
#include "combat/woodman/WoodmanBehaviour.h"
#include "combat/woodman/hahahayes.h"
#include "content/effects/HitEffects.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "items/loot/LootDrop.h"
#include "presentation/effects/DestroyObject.h"

namespace borl::content {
namespace {

using engine::Object;
using Tint = hahahayes::Tint;

constexpr const char* kModel = "woodman";
constexpr const char* kCry = "mob_woodman";
constexpr const char* kStep = "step_grass";

// The body: an upright capsule that blows and bodies meet, and the agent around it.
constexpr float kBodyRadius = 0.8f;
constexpr float kBodyHeight = 3.7f;
constexpr float kAgentRadius = 0.85f;
// The box the interact key finds on a trader, around the whole figure.
constexpr glm::vec3 kTradeBox(2.6f, 3.8f, 2.6f);
constexpr glm::vec3 kTradeBoxCentre(0, 1.9f, 0);
// The club's blow: a volume this large, this far ahead and up, pushing the player this hard.
constexpr float kBlowRadius = 1.8f;
constexpr glm::vec3 kBlowAt(0, 1.6f, 2.9f);
constexpr float kBlowPush = 8;

constexpr float kStepVolume = 0.35f;
constexpr float kCryVolume = 0.8f;

// The bones that carry the outfit.
constexpr const char* kToolBone = "Hips/Spine/Chest/Arm.R/Forearm.R/Hand.R/Tool";
constexpr const char* kHatBone = "Hips/Spine/Chest/Head/Hat";
constexpr const char* kHelmetBone = "Hips/Spine/Chest/Head/Helmet";
constexpr const char* kPantsBone = "Hips/Pants";
constexpr const char* kShoeBones[] = {"Hips/Thigh.L/Shin.L/Foot.L/Shoe.L", "Hips/Thigh.R/Shin.R/Foot.R/Shoe.R"};

// Each trade's tools come in a few finishes, drawn per woodman.
const std::vector<Tint> kMetalFinishes{{1, 1, 1, 1}, {1.0f, 0.84f, 0.66f, 1}, {0.82f, 0.9f, 1.0f, 1}};
const std::vector<Tint> kWoodFinishes{{1, 1, 1, 1}, {0.86f, 0.72f, 0.58f, 1}, {1.0f, 0.94f, 0.8f, 1}};
// The tree sits upright on the crown, small and a little turned; the joint of meat stands on it, its bone
// towards the back.
const hahahayes::HatPlacement kTreeHat{{0, -0.04f, 0}, 0.62f, {0, -132, 0}};
const hahahayes::HatPlacement kMeatHat{{0, -0.12f, 0.36f}, 1.2f, {0, 90, 0}};

Object& Bone(Object& root, const char* path) {
  Object* bone = root.Find(path);
  if (bone == nullptr) throw std::logic_error(std::string("the woodman has no bone ") + path);
  return *bone;
}

std::shared_ptr<engine::render::Mesh> MeshOf(const char* model) {
  return engine::assets::AssetLibrary::Get().GetModel(model)->MergedMesh();
}

/// An empty renderer of the shared model material under `bone`, for a mesh the outfit chooses.
engine::MeshRenderer& Slot(Object& bone, const char* name, const char* model) {
  Object& o = bone.AddChild(name);
  auto& renderer = o.Add<engine::MeshRenderer>();
  renderer.SetMaterial(engine::assets::AssetLibrary::Get().ModelMaterial());
  if (model != nullptr) renderer.mesh = MeshOf(model);
  renderer.SetEnabled(model != nullptr);
  return renderer;
}

ObjectTemplate SoundFx(const char* sound, float volume) {
  return MobSoundFx(sound, volume);
}

ObjectTemplate HurtFx() {
  ObjectTemplate chips = HitChips(HitMaterial::Flesh);
  ObjectTemplate voice = SoundFx(kCry, kCryVolume);
  return [chips, voice](Object& fx) {
    chips(fx);
    voice(fx.AddChild("Cry"));
  };
}

ObjectTemplate BlowFx(int32_t damage) {
  return MobBlowFx("WoodmanBlow", kBlowRadius, kBlowPush, damage);
}

void Dress(Object& root, hahahayes& outfit) {
  for (auto* renderer : root.GetAllInChildren<engine::MeshRenderer>(true)) outfit.woodmanRend.push_back(*renderer);
  outfit.rend = Slot(Bone(root, kToolBone), "ToolMesh", "woodman_club");
  outfit.hatRender = Slot(Bone(root, kHatBone), "HatMesh", nullptr);
  outfit.axe = MeshOf("item_steel_axe");
  outfit.pickaxe = MeshOf("item_steel_pickaxe");
  outfit.bow = MeshOf("item_wood_bow");
  outfit.bread = MeshOf("item_bread");
  outfit.bean = MeshOf("powerup_trail_bean");
  outfit.meat = MeshOf("item_cooked_meat");
  outfit.tree = MeshOf("woodman_tree_hat");
  outfit.archerHat = MeshOf("woodman_archer_hat");
  outfit.axeMats = kMetalFinishes;
  outfit.pickaxeMats = kMetalFinishes;
  outfit.bowMats = kWoodFinishes;
  outfit.breadMat = {Tint(1)};
  outfit.treePlacement = kTreeHat;
  outfit.meatPlacement = kMeatHat;
  outfit.helmet = Bone(root, kHelmetBone);
  outfit.pants = Bone(root, kPantsBone);
  for (const char* shoe : kShoeBones) outfit.shoes.emplace_back(Bone(root, shoe));
}

}  // namespace

hahahayes& MakeWoodmanFigure(Object& root) {
  auto& library = engine::assets::AssetLibrary::Get();
  library.GetModel(kModel)->Build(root);
  root.Add<engine::Animator>().controller = library.GetController(kModel);
  auto& outfit = root.Add<hahahayes>();
  Dress(root, outfit);
  return outfit;
}

void MakeWoodman(Object& root) {
  const MobType* type = MobTable::Get().Find(kWoodmanType);
  if (type == nullptr) throw std::out_of_range(std::string("no mob type ") + kWoodmanType);
  root.SetName(kWoodmanType);
  root.SetLayer(WorldLayers::kEnemy);

  hahahayes& outfit = MakeWoodmanFigure(root);
  // The bones and meshes share the body's layer, so the hp bars' cast finds the root alone.
  root.SetLayerRecursively(WorldLayers::kEnemy);

  auto& capsule = root.Add<engine::CapsuleCollider>();
  capsule.SetRadius(kBodyRadius);
  capsule.SetHeight(kBodyHeight);
  capsule.SetCenter(glm::vec3(0, kBodyHeight * 0.5f, 0));

  auto& agent = root.Add<engine::NavMeshAgent>();
  agent.radius = kAgentRadius;
  agent.height = kBodyHeight;
  agent.stoppingDistance = type->stoppingDistance;
  agent.acceleration = 3 * type->speed;
  agent.angularSpeed = 360;

  auto& mob = root.Add<Mob>();
  mob.mobType = type;
  mob.attackCooldown = type->attackCooldown;
  mob.stopOnAttack = true;
  mob.attackAnimations = {"Attack"};
  mob.footstepFx = SoundFx(kStep, kStepVolume);

  auto& hitable = root.Add<HitableMob>();
  hitable.entityName = kWoodmanType;
  hitable.showName = type->showName;
  hitable.maxHp = type->maxHp;
  hitable.hp = type->maxHp;
  hitable.hitFx = HurtFx();
  hitable.numberFx = MakeHitNumber;
  hitable.destroyFx = BreakBurst(HitMaterial::Flesh);
  if (!type->loot.empty()) hitable.dropTable = LootTable::Get().Find(type->loot);

  // The attack clip's events: 1 as the club goes up (the cry that warns), 0 where it lands.
  Object& blowAt = root.AddChild("BlowPosition");
  blowAt.transform().SetLocalPosition(kBlowAt);
  auto& attack = root.Add<SpawnAttackFx>();
  attack.spawnPos = blowAt;
  attack.attackFx = {BlowFx(type->attackDamage), SoundFx(kCry, kCryVolume)};

  // The trade interaction lands on this child when the woodman turns out to be a trader.
  Object& interact = root.AddChild("Interact");
  interact.SetLayer(WorldLayers::kInteract);
  auto& box = interact.Add<engine::BoxCollider>();
  box.SetSize(kTradeBox);
  box.SetCenter(kTradeBoxCentre);
  box.SetTrigger(true);
  outfit.interact = interact;

  root.Add<WoodmanBehaviour>();
}

}  // namespace borl::content
