#include "content/mobs/Bosses.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "combat/bosses/EnemyAttackIndicator.h"
#include "combat/bosses/GroundRollAttack.h"
#include "combat/bosses/GroundSwordAttack.h"
#include "combat/bosses/Guardian.h"
#include "combat/bosses/GuardianSpikes.h"
#include "combat/bosses/JumpAttack.h"
#include "combat/bosses/ThragMob.h"
#include "combat/bosses/ThragSwordProjectile.h"
#include "combat/damage/HitboxDamage.h"
#include "combat/damage/ImpactDamage.h"
#include "combat/damage/LaserTest.h"
#include "combat/damage/Titan.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/RotateTowardsPlayer.h"
#include "combat/mobs/SpawnAttackFx.h"
#include "combat/projectiles/EnemyProjectile.h"
#include "combat/projectiles/ProjectileAttack.h"
#include "combat/projectiles/ProjectileController.h"
#include "content/effects/HitEffects.h"
#include "content/effects/ParticleBurst.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Decal.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "items/loot/LootDrop.h"
#include "items/registry/BowComponent.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemTable.h"
#include "presentation/effects/DestroyObject.h"
#include "presentation/effects/EffectSpawners.h"
#include "presentation/effects/ParticleHelpers.h"
#include "presentation/effects/SceneMarkers.h"
#include "ui/hud/BossUI.h"

namespace borl::content {
namespace {

using engine::Object;

// Seconds an effect outlives its sound.
constexpr float kSoundLife = 3;
// A boss is heard from farther off, and its roars ring longer.
constexpr MobSoundReach kBossSoundReach{6, 120, kSoundLife};
constexpr float kRoarVolume = 1;
constexpr float kStepVolume = 0.6f;
// A blow's volume stays open for the frame it lands and a few after.
constexpr float kBlowOpen = 0.2f;

// The attack objects' items: their damage and their projectile settings.
constexpr const char* kBoulderItem = "Boulder";
constexpr const char* kWaveItem = "Sword Wave";
constexpr const char* kThrownSwordItem = "Thrag Sword";
constexpr const char* kLaserItem = "Laser";
constexpr const char* kSpikeItem = "Spike";

// A boulder bowled along the ground: its radius, speed (units a second), spin and life.
constexpr float kBoulderRadius = 1.5f;
constexpr float kBoulderSpeed = 22;
constexpr float kBoulderSpin = 38;
constexpr float kBoulderLife = 4.5f;
constexpr float kBoulderModelScale = 2.6f;
// A sword wave: its reach across, its height, and its life.
constexpr float kWaveWidth = 4;
constexpr float kWaveHeight = 1.6f;
constexpr float kWaveLife = 1.6f;
// The thrown sword: where it leaves his hand, the thrower's force (a push of 0.02 x speed^2 x force per unit of
// mass), its length and its life.
constexpr glm::vec3 kThrowFrom(0, 4.5f, 1.5f);
constexpr float kThrowForce = 2;
constexpr float kThrownSwordLength = 4.5f;
constexpr float kThrownSwordLife = 4;
// The spikes: how long they stand, how wide their blow.
constexpr float kSpikeLife = 1.1f;
constexpr float kSpikeOpen = 0.35f;
constexpr float kSpikeRadius = 4.5f;
constexpr int kSpikesInBurst = 7;
// The guardian's volley: the spots around its hands where spikes break out, in its own space.
constexpr glm::vec3 kVolley[] = {{0, 0, 2}, {-8, 0, 0}, {8, 0, 0}, {-5, 0, -7}, {5, 0, -7}};
// The beam's tick: a small volume where it strikes, every so many seconds.
constexpr float kLaserTick = 0.5f;
constexpr float kLaserHitRadius = 1.8f;
// Old Boulder's slam: the blast where his fists meet the ground, reaching a little past his blow, in full for
// the first metre and falling off to the edge.
constexpr glm::vec3 kSlamAt(0, 0, 4.6f);
constexpr float kSlamRadius = 5.5f;
// The chunk the slam breaks loose and lobs at his target: where it leaves the ground, its size, weight, spin
// (radians a second), the share of his blow it deals, and the blast where it lands.
constexpr glm::vec3 kChunkFrom(0, 2.5f, 5.6f);
constexpr float kChunkRadius = 0.6f;
constexpr float kChunkMass = 4;
constexpr glm::vec3 kChunkSpin(7, 1.5f, 3);
constexpr float kChunkDamageFactor = 0.6f;
constexpr float kChunkBlastRadius = 3;
constexpr float kChunkModelScale = 1.1f;
// The feet's soles: a small trigger under each foot that sinks into the ground only as the stride brings the foot
// down, and the rest between two puffs from one foot (a stride takes about 1.2 s).
constexpr float kSoleRadius = 0.2f;
constexpr float kSoleDrop = 0.7f;
constexpr float kSmokeCooldown = 0.9f;
// Grit trickling from his shoulders as he moves, falling straight down however his body leans.
constexpr glm::vec3 kGritAt(0, 1.2f, 0);
// The chief's landing: the blast where he comes down fills the warning.
constexpr float kLandingRadius = JumpAttack::kWarningSize * 0.5f;
constexpr float kLandingDamageFactor = 1.2f;
// The warning's patch: red, translucent, reaching this far up and down.
constexpr glm::vec4 kWarningColour(0.95f, 0.12f, 0.08f, 0.55f);
constexpr float kWarningDepth = 0.6f;
constexpr glm::vec4 kWarningTint(1, 1, 1, 0.5f);
constexpr glm::vec3 kWarningGlow(0.5f, 0.05f, 0.02f);

// The guardian's colours by kind, Basic to Pink: the body's tint and its effects'.
const std::vector<glm::vec4> kGuardianTints = {{1, 1, 1, 1},         {1, 0.62f, 0.6f, 1}, {1, 0.92f, 0.55f, 1},
                                               {0.62f, 1, 0.64f, 1}, {0.6f, 0.74f, 1, 1}, {1, 0.62f, 0.92f, 1}};
const std::vector<glm::vec4> kGuardianFx = {{0.75f, 0.95f, 1, 1}, {1, 0.25f, 0.2f, 1}, {1, 0.85f, 0.2f, 1},
                                            {0.3f, 1, 0.4f, 1},   {0.3f, 0.5f, 1, 1},  {1, 0.35f, 0.9f, 1}};
constexpr const char* kGems[] = {"Red Gem", "Yellow Gem", "Green Gem", "Blue Gem", "Pink Gem"};

// Dust where feet and boulders strike the ground.
constexpr Burst kStepDust{
    8, {0.4f, 0.8f}, {1.5f, 3}, {0.5f, 0.9f}, 70, -0.05f, {0.72f, 0.64f, 0.52f, 0.7f}, {0.85f, 0.8f, 0.7f, 0.5f},
    2, 0.6f,         1,         1.8f};
constexpr Burst kSlamDust{
    28, {0.6f, 1.2f}, {4, 9}, {0.8f, 1.6f}, 80, 0.2f, {0.7f, 0.62f, 0.5f, 0.8f}, {0.9f, 0.85f, 0.75f, 0.6f}, 2, 2.5f, 1,
    2};
constexpr Burst kSpikeChips{
    14, {0.4f, 0.8f}, {5, 10}, {0.2f, 0.45f}, 35, 1.5f, {0.55f, 0.55f, 0.6f, 1}, {0.8f, 0.78f, 0.72f, 1},
    1,  1.5f,         1,       0.6f};
constexpr Burst kLaserSparks{6, {0.2f, 0.4f}, {3, 6}, {0.25f, 0.5f}, 60, 0.3f, {1, 1, 1, 1}, {1, 0.8f, 0.6f, 1}};

const InventoryItem& Item(const char* name) {
  const InventoryItem* item = ItemTable::Get().Find(name);
  if (item == nullptr) throw std::out_of_range(std::string("no item ") + name);
  return *item;
}

engine::LayerMask Mask(std::initializer_list<int> layers) {
  engine::LayerMask mask = 0;
  for (int layer : layers) mask |= engine::Layers::Bit(layer);
  return mask;
}

ObjectTemplate SoundFx(const char* sound, float volume) {
  return MobSoundFx(sound, volume, kBossSoundReach);
}

ObjectTemplate DustFx(const Burst& burst, const char* sound, float volume) {
  ObjectTemplate noise = sound != nullptr ? SoundFx(sound, volume) : ObjectTemplate();
  return [burst, noise](Object& fx) {
    fx.SetName("Dust");
    AddBurst(fx, burst);
    if (noise) noise(fx.AddChild("Sound"));
  };
}

/// A trigger sphere that hurts the local player once, pushing it up and away.
HitboxDamage& AddBlow(Object& fx, float radius, int32_t damage, float push, float open) {
  auto& sphere = fx.Add<engine::SphereCollider>();
  sphere.SetRadius(radius);
  sphere.SetTrigger(true);
  auto& blow = fx.Add<HitboxDamage>();
  blow.baseDamage = damage;
  blow.hitboxTime = open;
  blow.pushPlayer = glm::vec3(0, push, 0);
  return blow;
}

ObjectTemplate BlowFx(float radius, int32_t damage, float push, const char* sound) {
  ObjectTemplate thud = SoundFx(sound, 1);
  ObjectTemplate dust = DustFx(kSlamDust, nullptr, 0);
  return [radius, damage, push, thud, dust](Object& fx) {
    fx.SetName("BossBlow");
    fx.Add<MeleeAttack>();
    AddBlow(fx, radius, damage, push, kBlowOpen);
    thud(fx.AddChild("Thud"));
    dust(fx.AddChild("Dust"));
    fx.Add<DestroyObject>().time = kSoundLife;
  };
}

/// A moving attack object: a body that carries it without gravity or tumbling, and a trigger that hurts.
engine::Rigidbody& AddMover(Object& root, float radius, int32_t damage, float push) {
  root.SetLayer(WorldLayers::kEnemy);
  auto& body = root.Add<engine::Rigidbody>();
  body.SetUseGravity(false);
  body.SetConstraints(engine::Freeze::Rotation);
  auto& blow = AddBlow(root, radius, damage, push, 0);
  blow.dontStopHitbox = true;
  return body;
}

void AddItemModel(Object& at, const InventoryItem& item, float scale) {
  engine::assets::AssetLibrary::Get().GetModel(item.model)->Build(at);
  at.transform().SetLocalScale(glm::vec3(scale));
}

// How one boss is put together; its numbers of play come from its row of the mob table.
struct BossBuild {
  const char* name;
  const char* model;
  float bodyRadius;
  float bodyHeight;
  float agentRadius;
  std::vector<std::string> attacks;
  int32_t nRanged;
  glm::vec3 blowAt;  // where blows and thrown things appear, in the boss's space
  float blowRadius;  // 0: no blow of his own, his melee clip hurts by other means
  float blowPush;
  const char* leftFoot;
  const char* rightFoot;
};

// His slam hurts by the blast where his fists meet the ground (Titan), not by a blow.
const BossBuild kOldBoulderBuild{kOldBoulder, "boss_old_boulder", 2.1f, 6.2f, 2.2f,    {"Slam", "Roll"},
                                 1,           {0, 1, 4.6f},       0,    0,    nullptr, nullptr};
const BossBuild kThragBuild{kThrag,
                            "boss_thrag",
                            1.4f,
                            7.2f,
                            1.6f,
                            {"Swing", "Wave", "Throw"},
                            2,
                            {0, 1.5f, 4.4f},
                            3.6f,
                            12,
                            "Hips/Thigh.L/Shin.L/Foot.L",
                            "Hips/Thigh.R/Shin.R/Foot.R"};
const BossBuild kGuardianBuild{kGuardian, "boss_guardian", 1.7f, 6.4f, 1.9f,    {"Stomp", "Laser", "Spikes"},
                               2,         {0, 0.5f, 3.6f}, 3.6f, 14,   nullptr, nullptr};
const BossBuild kChiefBuild{kChief,
                            "boss_chief",
                            1.2f,
                            5.2f,
                            1.3f,
                            {"Stab", "Jump"},
                            1,
                            {0, 1.5f, 3.6f},
                            3,
                            10,
                            "Hips/Thigh.L/Shin.L/Foot.L",
                            "Hips/Thigh.R/Shin.R/Foot.R"};

template <class Body>
Body& BuildBoss(Object& root, const BossBuild& build) {
  const MobType* type = MobTable::Get().Find(build.name);
  if (type == nullptr) throw std::out_of_range(std::string("no mob type ") + build.name);
  root.SetName(build.name);
  root.SetLayer(WorldLayers::kEnemy);
  auto& library = engine::assets::AssetLibrary::Get();
  library.GetModel(build.model)->Build(root);
  root.SetLayerRecursively(WorldLayers::kEnemy);
  auto& animator = root.Add<engine::Animator>();
  animator.controller = library.GetController(build.model);

  auto& capsule = root.Add<engine::CapsuleCollider>();
  capsule.SetRadius(build.bodyRadius);
  capsule.SetHeight(build.bodyHeight);
  capsule.SetCenter(glm::vec3(0, build.bodyHeight * 0.5f, 0));

  auto& agent = root.Add<engine::NavMeshAgent>();
  agent.radius = build.agentRadius;
  agent.height = build.bodyHeight;
  agent.stoppingDistance = type->stoppingDistance;
  agent.acceleration = 3 * type->speed;
  agent.angularSpeed = 240;

  auto& body = root.Add<Body>();
  body.mobType = type;
  body.attackCooldown = type->attackCooldown;
  body.stopOnAttack = true;
  body.attackAnimations = build.attacks;
  body.nRangedAttacks = build.nRanged;

  auto& hitable = root.Add<HitableMob>();
  hitable.entityName = build.name;
  hitable.showName = type->showName;
  hitable.maxHp = type->maxHp;
  hitable.hp = type->maxHp;
  hitable.hitFx = HitChips(HitMaterial::Stone);
  hitable.numberFx = MakeHitNumber;
  hitable.destroyFx = BreakBurst(HitMaterial::Stone);
  if (!type->loot.empty()) hitable.dropTable = LootTable::Get().Find(type->loot);
  root.Add<SendToBossUi>();

  Object& blowAt = root.AddChild("BlowPosition");
  blowAt.transform().SetLocalPosition(build.blowAt);
  auto& attack = root.Add<SpawnAttackFx>();
  attack.spawnPos = blowAt;
  // The clips' numbering: 0 the blow, 1 the roar as an attack winds up, 2 the boss's own ranged attack.
  attack.attackFx = {build.blowRadius > 0 ? BlowFx(build.blowRadius, type->attackDamage, build.blowPush, "hit_stone")
                                          : ObjectTemplate(),
                     SoundFx("boss_roar", kRoarVolume)};

  if (build.leftFoot != nullptr) {
    auto& steps = root.Add<SpawnStepSmoke>();
    if (Object* left = root.Find(build.leftFoot)) steps.leftFoot = *left;
    if (Object* right = root.Find(build.rightFoot)) steps.rightFoot = *right;
    steps.stepFx = DustFx(kStepDust, "step_stone", kStepVolume);
  }
  return body;
}

void MakeWarningInto(Object& root) {
  root.SetName("AttackWarning");
  auto& decal = root.Add<engine::Decal>();
  decal.size = glm::vec3(1, kWarningDepth, 1);
  decal.color = kWarningColour;
  decal.drawDistance = 160;
  // The patch painted on the ground, and a glowing disc over it that reads on any ground and at any setting.
  Object& disc = root.AddChild("Disc");
  engine::assets::AssetLibrary::Get().GetModel("attack_warning")->Build(disc);
  for (auto* mesh : disc.GetAllInChildren<engine::MeshRenderer>(true)) {
    mesh->tint = kWarningTint;
    mesh->emission = kWarningGlow;
    mesh->castShadows = false;
  }
  auto& indicator = root.Add<EnemyAttackIndicator>();
  indicator.projector = decal;
  indicator.whatIsGround = Mask({WorldLayers::kGround});
}

}  // namespace

void MakeAttackWarning(Object& root) {
  MakeWarningInto(root);
}

void MakeRollingBoulder(Object& root) {
  root.SetName("RollingBoulder");
  const InventoryItem& item = Item(kBoulderItem);
  auto& body = AddMover(root, kBoulderRadius, item.attackDamage, 10);
  Object& rock = root.AddChild("Rock");
  rock.transform().SetLocalPosition(glm::vec3(0, kBoulderRadius, 0));
  Object& model = rock.AddChild("Model");
  AddItemModel(model, item, kBoulderModelScale);
  model.transform().SetLocalPosition(glm::vec3(0, -kBoulderRadius, 0));
  root.Get<engine::SphereCollider>()->SetCenter(glm::vec3(0, kBoulderRadius, 0));
  auto& roll = root.Add<GroundRollAttack>();
  roll.rb = body;
  roll.speed = kBoulderSpeed;
  roll.rollSpeed = kBoulderSpin;
  roll.whatIsGround = Mask({WorldLayers::kGround});
  roll.rollRock = rock;
  roll.rollPrefab = MakeRollingBoulder;
  DustFx(kStepDust, nullptr, 0)(root.AddChild("Dust"));
  root.Add<DestroyObject>().time = kBoulderLife;
}

void MakeSwordWave(Object& root) {
  root.SetName("SwordWave");
  const InventoryItem& item = Item(kWaveItem);
  auto& body = AddMover(root, kWaveWidth * 0.5f, item.attackDamage, 8);
  root.Get<engine::SphereCollider>()->SetCenter(glm::vec3(0, kWaveHeight * 0.5f, 0));
  Object& blade = root.AddChild("Blade");
  Object& model = blade.AddChild("Model");
  AddItemModel(model, item, kWaveWidth);
  auto& glow = blade.Add<engine::TrailRenderer>();
  glow.time = 0.3f;
  glow.startWidth = kWaveHeight;
  glow.endWidth = 0.2f;
  glow.startColor = glm::vec4(0.7f, 0.95f, 1, 0.55f);
  glow.endColor = glm::vec4(0.7f, 0.95f, 1, 0);
  auto& wave = root.Add<GroundSwordAttack>();
  wave.rb = body;
  wave.whatIsGround = Mask({WorldLayers::kGround});
  wave.rollRock = blade;
  wave.rollPrefab = MakeSwordWave;
  wave.projectile = &item;
  root.Add<DestroyObject>().time = kWaveLife;
}

void MakeThrownSword(Object& root) {
  root.SetName("ThrownSword");
  const InventoryItem& item = Item(kThrownSwordItem);
  AddMover(root, 1.2f, item.attackDamage, 8).SetConstraints(engine::Freeze::None);
  Object& model = root.AddChild("Model");
  AddItemModel(model, item, kThrownSwordLength);
  root.Add<ThragSwordProjectile>().model = model;
  root.Add<DestroyObject>().time = kThrownSwordLife;
}

void MakeSpikeBurst(Object& root) {
  root.SetName("SpikeBurst");
  const InventoryItem& item = Item(kSpikeItem);
  AddBlow(root, kSpikeRadius, 0, 14, kSpikeOpen);
  engine::Random pattern(static_cast<int32_t>(item.id) + 1);
  for (int i = 0; i < kSpikesInBurst; ++i) {
    Object& spike = root.AddChild("Spike");
    float angle = 360.0f * static_cast<float>(i) / kSpikesInBurst;
    float reach = i == 0 ? 0 : kSpikeRadius * 0.55f;
    spike.transform().SetLocalPosition(
        glm::vec3(std::sin(glm::radians(angle)) * reach, -0.3f, std::cos(glm::radians(angle)) * reach));
    spike.transform().SetLocalRotation(
        engine::Euler(pattern.Range(-14.0f, 14.0f), angle, pattern.Range(-14.0f, 14.0f)));
    AddItemModel(spike, item, i == 0 ? 3.4f : pattern.Range(2.2f, 3.0f));
  }
  AddBurst(root.AddChild("Chips"), kSpikeChips);
  SoundFx("hit_stone", 1)(root.AddChild("Crack"));
  root.Add<DestroyObject>().time = kSpikeLife;
}

void MakeGuardianSpikes(Object& root) {
  root.SetName("GuardianSpikes");
  const InventoryItem& item = Item(kSpikeItem);
  for (glm::vec3 at : kVolley) {
    Object& spot = root.AddChild("Spikes");
    spot.transform().SetLocalPosition(at);
    auto& spikes = spot.Add<GuardianSpikes>();
    spikes.warningFx = MakeAttackWarning;
    spikes.spikeAttack = MakeSpikeBurst;
    spikes.attack = &item;
    spikes.damage = item.attackDamage;
  }
  root.Add<DestroyObject>().time = (item.bowComponent ? item.bowComponent->timeToImpact : 1) + kSpikeLife;
}

/// A blast that hurts the local player by its distance and, on the host, whatever it catches: a trigger of its
/// radius in a child of its own, so that the blast can go at its first contact while its dust and thud play on.
void AddImpact(Object& fx, float radius, int32_t damage) {
  Object& at = fx.AddChild("Blast");
  auto& sphere = at.Add<engine::SphereCollider>();
  sphere.SetRadius(radius);
  sphere.SetTrigger(true);
  auto& blast = at.Add<ImpactDamage>();
  blast.radius = radius;
  blast.baseDamage = damage;
  blast.decreaseWithDistance = true;
}

ObjectTemplate ImpactFx(const char* name, float radius, int32_t damage, const Burst& dust, const char* sound) {
  ObjectTemplate cloud = DustFx(dust, sound, 1);
  return [name, radius, damage, cloud](Object& fx) {
    fx.SetName(name);
    AddImpact(fx, radius, damage);
    cloud(fx.AddChild("Dust"));
    fx.Add<DestroyObject>().time = kSoundLife;
  };
}

/// A lump of rock lobbed in an arc: it falls, tumbles, and bursts where it first strikes anything.
ObjectTemplate BoulderChunk(int32_t damage) {
  ObjectTemplate burst = ImpactFx("ChunkImpact", kChunkBlastRadius, 0, kStepDust, "hit_stone");
  return [damage, burst](Object& root) {
    root.SetName("BoulderChunk");
    root.SetLayer(WorldLayers::kEnemy);
    auto& body = root.Add<engine::Rigidbody>();
    body.SetMass(kChunkMass);
    body.SetCollisionDetection(engine::Rigidbody::CollisionDetection::Continuous);
    root.Add<engine::SphereCollider>().SetRadius(kChunkRadius);
    auto& shot = root.Add<EnemyProjectile>();
    shot.damage = damage;
    shot.hitFx = burst;
    AddItemModel(root.AddChild("Model"), Item(kBoulderItem), kChunkModelScale);
  };
}

/// A trigger at the sole of `foot` that puffs dust each time it comes down on the ground.
void AddSmokingSole(Object& foot, const ObjectTemplate& smoke) {
  Object& sole = foot.AddChild("Sole");
  sole.transform().SetLocalPosition(glm::vec3(0, -kSoleDrop, 0));
  auto& sphere = sole.Add<engine::SphereCollider>();
  sphere.SetRadius(kSoleRadius);
  sphere.SetTrigger(true);
  auto& leg = sole.Add<SmokeLeg>();
  leg.smokeFx = smoke;
  leg.cooldown = kSmokeCooldown;
}

/// Grit trickling from the body: the emitter rides the swaying chest but keeps the boss's own turn, so the box it
/// drops from stays level over his shoulders and the grit falls straight whatever the chest does.
void AddGrit(Object& root, Object& chest) {
  Object& grit = chest.AddChild("Grit");
  grit.transform().SetLocalPosition(kGritAt);
  auto& ps = grit.Add<engine::ParticleSystem>();
  ps.shape.type = engine::EmitShape::Box;
  ps.shape.boxSize = glm::vec3(3, 0.4f, 1.8f);
  ps.startLifetime = {0.9f, 1.4f};
  ps.startSpeed = {0.1f, 0.5f};
  ps.startSize = {0.12f, 0.26f};
  ps.startColor = glm::vec4(0.5f, 0.46f, 0.4f, 1);
  ps.startColorB = glm::vec4(0.68f, 0.63f, 0.55f, 1);
  ps.gravity = 0.6f;
  ps.rateOverTime = 9;
  ps.space = engine::ParticleSpace::World;
  grit.Add<RotateParticles>().parent = root;
}

void MakeOldBoulder(Object& root) {
  auto& body = BuildBoss<ThragMob>(root, kOldBoulderBuild);
  const MobType& type = *body.mobType;
  root.Get<SpawnAttackFx>()->attackFx.push_back(MakeRollingBoulder);

  // The slam clip's "StompFx" event: the ground bursts where his fists come down.
  Object& slamAt = root.AddChild("StompPosition");
  slamAt.transform().SetLocalPosition(kSlamAt);
  auto& titan = root.Add<Titan>();
  titan.stompPosition = slamAt;
  titan.stompAttack = ImpactFx("BoulderStomp", kSlamRadius, type.attackDamage, kSlamDust, "hit_stone");

  // Its "SpawnProjectile" event lobs a chunk of the broken ground at his target.
  Object& chunkAt = root.AddChild("ChunkPosition");
  chunkAt.transform().SetLocalPosition(kChunkFrom);
  auto& lob = root.Add<ProjectileAttack>();
  lob.projectile = BoulderChunk(static_cast<int32_t>(kChunkDamageFactor * static_cast<float>(type.attackDamage)));
  lob.spawnPos = chunkAt;
  lob.useLowestLaunchAngle = true;
  lob.angularVel = kChunkSpin;

  // Heavy feet: every footfall raises dust from the ground it strikes.
  ObjectTemplate dust = DustFx(kStepDust, "step_stone", kStepVolume);
  for (const char* foot : {"Hips/Leg.L/Foot.L", "Hips/Leg.R/Foot.R"}) {
    if (Object* at = root.Find(foot)) AddSmokingSole(*at, dust);
  }
  if (Object* chest = root.Find("Hips/Body")) AddGrit(root, *chest);
}

void MakeThrag(Object& root) {
  BuildBoss<ThragMob>(root, kThragBuild);
  root.Get<SpawnAttackFx>()->attackFx.push_back(MakeSwordWave);
  // The throw clip's "SpawnProjectile" event hurls the sword from over his shoulder at his target.
  Object& shotAt = root.AddChild("ShotPosition");
  shotAt.transform().SetLocalPosition(kThrowFrom);
  auto& thrower = root.Add<ProjectileAttackNoGravity>();
  thrower.projectile = &Item(kThrownSwordItem);
  thrower.attackForce = kThrowForce;
  thrower.spawnPos = shotAt;
}

void MakeGuardian(Object& root) {
  BuildBoss<ThragMob>(root, kGuardianBuild);
  auto& hitable = *root.Get<HitableMob>();
  root.Get<SpawnAttackFx>()->attackFx.push_back(MakeGuardianSpikes);

  auto& guardian = root.Add<Guardian>();
  guardian.guardianMaterial = kGuardianTints;
  guardian.fxMaterial = kGuardianFx;
  for (const char* gem : kGems) guardian.gems.push_back(&Item(gem));
  guardian.hitable = hitable;
  for (auto* mesh : root.GetAllInChildren<engine::MeshRenderer>(true)) guardian.rend.emplace_back(*mesh);

  // The eye's beam, switched on by the laser clip.
  Object* eye = root.Find("Core/Body/Head/Laser");
  if (eye == nullptr) throw std::out_of_range("the guardian's model has no Laser bone");
  const InventoryItem& laserItem = Item(kLaserItem);
  auto& beam = eye->Add<engine::LineRenderer>();
  beam.useWorldSpace = false;
  beam.startWidth = 0.7f;
  beam.endWidth = 0.45f;
  beam.startColor = kGuardianFx[0];
  beam.endColor = glm::vec4(glm::vec3(kGuardianFx[0]), 0.8f);
  guardian.lines.emplace_back(beam);

  Object& glowAt = eye->AddChild("Glow");
  auto& glow = glowAt.Add<engine::ParticleSystem>();
  glow.shape.type = engine::EmitShape::Box;
  glow.shape.boxSize = glm::vec3(0.4f, 0.4f, 1);
  glow.startLifetime = {0.15f, 0.3f};
  glow.startSpeed = {0.2f, 0.6f};
  glow.startSize = {0.5f, 0.9f};
  glow.rateOverTime = 120;
  glow.space = engine::ParticleSpace::Local;
  Object& swirlAt = eye->AddChild("Swirl");
  auto& swirl = swirlAt.Add<engine::ParticleSystem>();
  swirl.shape.type = engine::EmitShape::Circle;
  swirl.shape.radius = 0.6f;
  swirl.startLifetime = {0.4f, 0.6f};
  swirl.startSpeed = {0.5f, 1};
  swirl.startSize = {0.2f, 0.35f};
  swirl.rateOverTime = 40;
  swirl.space = engine::ParticleSpace::Local;
  Object& strike = eye->AddChild("Strike");
  auto& sparks = strike.Add<engine::ParticleSystem>();
  sparks.shape.type = engine::EmitShape::Cone;
  sparks.shape.angle = 50;
  sparks.startLifetime = {0.2f, 0.4f};
  sparks.startSpeed = {3, 6};
  sparks.startSize = {0.3f, 0.6f};
  sparks.rateOverTime = 50;
  sparks.space = engine::ParticleSpace::World;
  Object& aim = eye->AddChild("Aim");
  // The glow starts afresh each time the clip lights the beam.
  glow.playOnAwake = false;
  eye->Add<PlayParticlesOnEnable>().ps = glow;
  guardian.particles = {glow, swirl, sparks};

  auto& laser = eye->Add<LaserTest>();
  laser.ps = glow;
  laser.psSwirl = swirl;
  laser.lr = beam;
  laser.targetParticles = aim;
  laser.hitParticles = strike;
  laser.whatIsHittable = Mask({WorldLayers::kGround, WorldLayers::kObject, WorldLayers::kPlayer});
  laser.hitable = hitable;
  laser.damageUpdateRate = kLaserTick;
  int32_t tick = laserItem.attackDamage;
  laser.damageFx = [tick](Object& fx) {
    fx.SetName("LaserBurn");
    AddBlow(fx, kLaserHitRadius, tick, 4, 0.1f);
    AddBurst(fx.AddChild("Sparks"), kLaserSparks);
    fx.Add<DestroyObject>().time = 0.6f;
  };
  Object& hum = eye->AddChild("Hum");
  SoundFx("boss_roar", 0.5f)(hum);
  laser.sfx = hum;
  guardian.destroyOnDeath.emplace_back(*eye);
}

void MakeChief(Object& root) {
  auto& body = BuildBoss<Mob>(root, kChiefBuild);
  const MobType& type = *body.mobType;
  int32_t blast = static_cast<int32_t>(kLandingDamageFactor * static_cast<float>(type.attackDamage));
  // The jump clip's "JumpFx" event at the landing frame: a blast around where he comes down, hardest at its heart.
  Object& feet = root.AddChild("StompPosition");
  auto& titan = root.Add<Titan>();
  titan.stompPosition = feet;
  titan.jumpFx = ImpactFx("ChiefLanding", kLandingRadius, blast, kSlamDust, "hit_stone");
  auto& jump = root.Add<JumpAttack>();
  jump.rangedRotation = root.Add<RotateWhenRangedAttack>();
  jump.mob = body;
  jump.agent = *root.Get<engine::NavMeshAgent>();
  jump.warningPrefab = MakeAttackWarning;
  jump.jumpFx = DustFx(kStepDust, "swing", 1);
  jump.landingFx = DustFx(kSlamDust, nullptr, 0);
  if (Object* head = root.Find("Hips/Spine/Chest/Head")) jump.raycastPos = *head;
  jump.whatIsHittable = Mask({WorldLayers::kPlayer, WorldLayers::kGround, WorldLayers::kObject});
  jump.whatIsGroundOnly = Mask({WorldLayers::kGround});
}

void AssignBossTemplates(std::vector<MobType>& types) {
  for (MobType& type : types) {
    if (type.name == kOldBoulder) type.mobPrefab = MakeOldBoulder;
    if (type.name == kThrag) type.mobPrefab = MakeThrag;
    if (type.name == kGuardian) type.mobPrefab = MakeGuardian;
    if (type.name == kChief) type.mobPrefab = MakeChief;
  }
}

void AddBossProjectiles(ProjectileController& projectiles) {
  projectiles.prefabs.emplace(Item(kBoulderItem).prefab, MakeRollingBoulder);
  projectiles.prefabs.emplace(Item(kWaveItem).prefab, MakeSwordWave);
  projectiles.prefabs.emplace(Item(kThrownSwordItem).prefab, MakeThrownSword);
  projectiles.prefabs.emplace(Item(kSpikeItem).prefab, MakeGuardianSpikes);
}

}  // namespace borl::content
