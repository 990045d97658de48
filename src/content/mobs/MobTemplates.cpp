#include "content/mobs/MobTemplates.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "combat/damage/HitboxDamage.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobFlying.h"
#include "combat/mobs/RotateTowardsPlayer.h"
#include "combat/mobs/SpawnAttackFx.h"
#include "combat/projectiles/ProjectileAttack.h"
#include "content/effects/HitEffects.h"
#include "content/mobs/Bosses.h"
#include "content/mobs/Dragon.h"
#include "content/mobs/Woodman.h"
#include "content/world/WorldLayers.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "items/loot/LootDrop.h"
#include "items/registry/ItemTable.h"
#include "presentation/effects/DestroyObject.h"

namespace borl::content {
namespace {

using engine::Object;

// A ranged attack: the item shot, the push it is given, and where it leaves the mob.
struct MobShot {
  const char* item;  // a projectile row of the item table
  float attackForce;
  glm::vec3 from;
};

// How one kind is put together; its numbers of play come from the mob table.
struct MobBuild {
  const char* name;   // the row of the mob table
  const char* model;  // the model and its state machine
  float bodyRadius;   // the capsule that blows and bodies meet
  float bodyHeight;
  float bodyForward;  // the capsule's centre lies this far ahead of the origin
  bool lengthwise;    // a four-legged body: the capsule lies along z
  float agentRadius;
  const char* cry;  // the voice of the kind, heard when it is hurt and as an attack winds up
  const char* step;
  // The blow: a volume of this radius, this far ahead and up, pushing the player this hard.
  float blowRadius;
  glm::vec3 blowAt;
  float blowPush;
  // The attack states, melee first; the last `rangedAttacks` of them throw `shot`.
  std::vector<const char*> attacks = {"Attack"};
  int32_t rangedAttacks = 0;
  std::optional<MobShot> shot;
  // A flyer hovers this high over the ground beneath its prey; 0 walks.
  float flyHeight = 0;
};

const MobBuild kCow{"Cow", "cow", 1.1f, 4.6f, 0.2f, true, 1.3f, "mob_cow", "step_grass", 1.4f, {0, 1.6f, 2.6f}, 6};
const MobBuild kGoblin{"Goblin",     "goblin", 0.75f,           3.2f, 0, false, 0.8f, "mob_goblin",
                       "step_grass", 1.8f,     {0, 1.2f, 2.8f}, 9};
const MobBuild kWolf{"Wolf", "wolf", 0.8f, 3.8f, 0.2f, true, 0.9f, "mob_wolf", "step_grass", 1.7f, {0, 1.3f, 2.9f}, 7};
// The thrower jabs with its spear close up and throws one from afar: a straight shot of about 36 units a second.
const MobBuild kGoblinThrower{"Goblin Thrower",
                              "goblin_thrower",
                              0.7f,
                              3.2f,
                              0,
                              false,
                              0.8f,
                              "mob_goblin_thrower",
                              "step_grass",
                              1.6f,
                              {0, 1.4f, 3.0f},
                              7,
                              {"Attack", "Throw"},
                              1,
                              MobShot{"Thrown Spear", 1, {0.5f, 3.2f, 1.2f}}};
// The wasp stings in a dive and spits venom from afar (about 25 units a second); it makes no footsteps.
const MobBuild kWasp{"Wasp",
                     "wasp",
                     0.9f,
                     3.4f,
                     -0.3f,
                     true,
                     1.0f,
                     "mob_wasp",
                     nullptr,
                     1.8f,
                     {0, -1.2f, 2.4f},
                     5,
                     {"Sting", "Spit"},
                     1,
                     MobShot{"Spit", 1, {0, 1.4f, 1.5f}},
                     1.6f};
// The boar scrapes the ground before it charges: a long warning, then a hard, far-reaching blow.
const MobBuild kBoar{"Boar", "boar",     0.85f,        3.6f, 0.15f,           true,
                     1.0f,   "mob_boar", "step_grass", 2.0f, {0, 1.2f, 3.2f}, 11};

// How far a goblin's torso and head may turn after its prey, in degrees per axis.
constexpr glm::vec3 kGoblinTorsoTurn(10, 40, 0);
constexpr glm::vec3 kGoblinHeadTurn(30, 60, 0);

// Effects outlive their sound by this much, in seconds.
constexpr float kStepVolume = 0.35f;
constexpr float kCryVolume = 0.8f;
// The volume of a blow stays open for this long: the frame it lands and a few after.
constexpr float kSoundLife = 2.5f;
constexpr float kBlowOpen = 0.15f;

ObjectTemplate SoundFx(const char* sound, float volume) {
  return MobSoundFx(sound, volume);
}

/// Flesh chips where the blow landed, with the kind's cry.
ObjectTemplate HurtFx(const char* cry) {
  ObjectTemplate chips = HitChips(HitMaterial::Flesh);
  ObjectTemplate voice = SoundFx(cry, kCryVolume);
  return [chips, voice](Object& fx) {
    chips(fx);
    voice(fx.AddChild("Cry"));
  };
}

/// The damage volume of one landed blow, with the swing's thud.
ObjectTemplate BlowFx(const MobBuild& build, int32_t damage) {
  return MobBlowFx("MobBlow", build.blowRadius, build.blowPush, damage);
}

void BuildMob(Object& root, const MobBuild& build) {
  const MobType* type = MobTable::Get().Find(build.name);
  if (type == nullptr) throw std::out_of_range(std::string("no mob type ") + build.name);
  root.SetName(build.name);
  root.SetLayer(WorldLayers::kEnemy);

  auto& library = engine::assets::AssetLibrary::Get();
  library.GetModel(build.model)->Build(root);
  // The bones and meshes the model made share the body's layer, so the hp bars' cast finds the root alone.
  root.SetLayerRecursively(WorldLayers::kEnemy);
  auto& animator = root.Add<engine::Animator>();
  animator.controller = library.GetController(build.model);
  // Its blows come from the clips' events and a point on the root, not from its limbs.
  animator.culling = engine::Animator::Culling::UpdateTransforms;

  auto& capsule = root.Add<engine::CapsuleCollider>();
  capsule.SetRadius(build.bodyRadius);
  capsule.SetHeight(build.bodyHeight);
  if (build.lengthwise) {
    capsule.SetDirection(engine::CapsuleCollider::Axis::Z);
    capsule.SetCenter(glm::vec3(0, build.bodyRadius + 0.6f, build.bodyForward));
  } else {
    capsule.SetCenter(glm::vec3(0, build.bodyHeight * 0.5f, build.bodyForward));
  }

  auto& agent = root.Add<engine::NavMeshAgent>();
  agent.radius = build.agentRadius;
  agent.height = build.lengthwise ? build.bodyRadius * 2 + 0.6f : build.bodyHeight;
  agent.stoppingDistance = type->stoppingDistance;
  agent.acceleration = 3 * type->speed;
  agent.angularSpeed = 360;

  Mob& mob = build.flyHeight > 0 ? root.Add<MobFlying>() : root.Add<Mob>();
  if (auto* flyer = dynamic_cast<MobFlying*>(&mob)) {
    flyer->defaultHeight = build.flyHeight;
    flyer->whatIsGround = engine::Layers::Bit(WorldLayers::kGround);
    agent.baseOffset = build.flyHeight;
  }
  mob.mobType = type;
  mob.attackCooldown = type->attackCooldown;
  mob.stopOnAttack = true;
  mob.attackAnimations.assign(build.attacks.begin(), build.attacks.end());
  mob.nRangedAttacks = build.rangedAttacks;
  if (build.step != nullptr) mob.footstepFx = SoundFx(build.step, kStepVolume);
  // A mob that stopped short of its prey, or beside it, turns to face it before it strikes.
  root.Add<RotateTowardsPlayer>();

  auto& hitable = root.Add<HitableMob>();
  hitable.entityName = build.name;
  hitable.showName = type->showName;
  hitable.maxHp = type->maxHp;
  hitable.hp = type->maxHp;
  hitable.hitFx = HurtFx(build.cry);
  hitable.numberFx = MakeHitNumber;
  hitable.destroyFx = BreakBurst(HitMaterial::Flesh);
  if (!type->loot.empty()) hitable.dropTable = LootTable::Get().Find(type->loot);

  // The attack clip's events: 1 as the wind-up begins (the cry that warns), 0 where the blow lands.
  Object& blowAt = root.AddChild("BlowPosition");
  blowAt.transform().SetLocalPosition(build.blowAt);
  auto& attack = root.Add<SpawnAttackFx>();
  attack.spawnPos = blowAt;
  attack.attackFx = {BlowFx(build, type->attackDamage), SoundFx(build.cry, kCryVolume)};

  // A ranged clip's "SpawnProjectile" event shoots the item from where the throw leaves the mob.
  if (build.shot) {
    Object& shotAt = root.AddChild("ShotPosition");
    shotAt.transform().SetLocalPosition(build.shot->from);
    auto& emitter = root.Add<ProjectileAttackNoGravity>();
    emitter.projectile = &ItemTable::Get().Named(build.shot->item);
    emitter.attackForce = build.shot->attackForce;
    emitter.spawnPos = shotAt;
    root.Add<RotateWhenRangedAttack>();
  }
}

/// The goblins' torso and head keep track of the player they hunt.
void AddLookAtPlayer(Object& root) {
  auto& look = root.Add<MobLookAtPlayer>();
  if (Object* torso = root.Find("Hips/Spine/Chest")) look.torso = *torso;
  if (Object* head = root.Find("Hips/Spine/Chest/Head")) look.head = *head;
  look.maxTorsoRotation = kGoblinTorsoTurn;
  look.maxHeadRotation = kGoblinHeadTurn;
}

}  // namespace

void MakeCow(Object& root) {
  BuildMob(root, kCow);
}

void MakeGoblin(Object& root) {
  BuildMob(root, kGoblin);
  AddLookAtPlayer(root);
}

void MakeWolf(Object& root) {
  BuildMob(root, kWolf);
}

void MakeGoblinThrower(Object& root) {
  BuildMob(root, kGoblinThrower);
  AddLookAtPlayer(root);
}

void MakeWasp(Object& root) {
  BuildMob(root, kWasp);
}

void MakeBoar(Object& root) {
  BuildMob(root, kBoar);
}

std::vector<MobType> MobTypes() {
  std::vector<MobType> types = MobTable::Get().All();
  const std::array<std::pair<const MobBuild*, ObjectTemplate>, 6> kinds{{{&kCow, MakeCow},
                                                                         {&kGoblin, MakeGoblin},
                                                                         {&kWolf, MakeWolf},
                                                                         {&kGoblinThrower, MakeGoblinThrower},
                                                                         {&kWasp, MakeWasp},
                                                                         {&kBoar, MakeBoar}}};
  for (MobType& type : types) {
    for (const auto& [build, make] : kinds) {
      if (type.name == build->name) type.mobPrefab = make;
    }
    if (type.name == kWoodmanType) type.mobPrefab = MakeWoodman;
  }
  AssignBossTemplates(types);
  AssignDragonTemplate(types);
  return types;
}

ObjectTemplate MobBlowFx(const char* name, float radius, float push, int32_t damage) {
  return [name, radius, push, damage](Object& fx) {
    fx.SetName(name);
    auto& sphere = fx.Add<engine::SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetTrigger(true);
    auto& blow = fx.Add<HitboxDamage>();
    blow.baseDamage = damage;
    blow.hitboxTime = kBlowOpen;
    blow.pushPlayer = glm::vec3(0, push * 0.5f, 0);
    MobSoundFx("swing", 1)(fx.AddChild("Swing"));
    fx.Add<DestroyObject>().time = kSoundLife;
  };
}

ObjectTemplate MobSoundFx(const char* sound, float volume, MobSoundReach reach) {
  return [sound, volume, reach](Object& fx) {
    fx.SetName(std::string("Sound ") + sound);
    auto& audio = fx.Add<engine::AudioSource>();
    audio.placed = true;
    audio.minDistance = reach.near;
    audio.maxDistance = reach.far;
    audio.volume = volume;
    auto& library = engine::SoundLibrary::Get();
    if (library.HasSound(sound)) {
      audio.clip = library.Sound(sound);
      audio.playOnEnable = true;
    }
    fx.Add<DestroyObject>().time = reach.life;
  };
}

}  // namespace borl::content
