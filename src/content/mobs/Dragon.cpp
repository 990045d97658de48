#include "content/mobs/Dragon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "combat/damage/HitboxDamage.h"
#include "combat/damage/ImpactDamage.h"
#include "combat/dragon/BobMob.h"
#include "combat/dragon/Dragon.h"
#include "combat/dragon/DragonFire.h"
#include "combat/dragon/DragonRainAttack.h"
#include "combat/dragon/Fireball.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/SpawnAttackFx.h"
#include "combat/projectiles/EnemyProjectile.h"
#include "combat/projectiles/ProjectileAttack.h"
#include "combat/projectiles/ProjectileController.h"
#include "content/effects/HitEffects.h"
#include "content/effects/ParticleBurst.h"
#include "content/mobs/Bosses.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemTable.h"
#include "presentation/effects/DestroyObject.h"
#include "presentation/effects/RandomSfx.h"
#include "ui/hud/BossUI.h"
#include "ui/hud/EnemyHpBarsManager.h"

namespace borl::content {
namespace {

using engine::Object;

constexpr const char* kModel = "dragon";
constexpr const char* kFireballItem = "Fireball";
// The rig's parts that the components steer, below the root.
constexpr const char* kChestBone = "Body/Chest";
constexpr const char* kNeckBone = "Body/Chest/Neck";
constexpr const char* kHeadBone = "Body/Chest/Neck/Neck2/HeadMount/Head";
constexpr const char* kMouthBone = "Body/Chest/Neck/Neck2/HeadMount/Head/Mouth";
// The bone the breath clip switches on, under the chest.
constexpr const char* kBreathRig = "Body/Chest/BreathRig";

// The attacks on the ground, each the name of its clip; none is ranged in the walking mobs' sense.
const std::vector<std::string> kAttacks = {"Breath", "Rain", "Bite"};
// The entries of its attack effects, in the clips' SpawnFx numbers.
enum AttackFx { kBiteFx = 0, kRainFx = 1, kRoarFx = 2 };

// No one hit takes more than this share of its hp, or the flood would drown it as it comes.
constexpr float kMostShareOfOneHit = 0.1f;
// The body: a capsule along the spine, and where the bite lands, in the dragon's space.
constexpr float kBodyRadius = 3.4f;
constexpr float kBodyLength = 17;
constexpr glm::vec3 kBodyCentre(0, 5.6f, 0.5f);
constexpr float kHeadRadius = 2;
constexpr glm::vec3 kBiteAt(0, 2.5f, 12);
constexpr float kBiteRadius = 5;
constexpr float kBitePush = 16;

// Its voice carries over the whole sea.
constexpr MobSoundReach kRoarReach{10, 260, 4.5f};
constexpr float kWingNear = 12;
constexpr float kWingFar = 220;
constexpr float kWingVolume = 0.9f;

// The breath: how far along the flame its volume sits, how big it is, and how long the whole effect lives.
constexpr float kBreathLife = 4.6f;
constexpr glm::vec3 kBreathVolume(7, 12, 18);
constexpr float kBreathVolumeAhead = 10;
constexpr glm::vec3 kFireLight(1, 0.5f, 0.15f);

// The fireball: its body, its look, and the blast where it lands.
constexpr float kFireballRadius = 1.4f;
constexpr float kFireballMass = 1;
constexpr float kFireballModelScale = 3.2f;
constexpr float kBlastRadius = 6;
constexpr float kImpactLife = 3;
constexpr float kImpactSeen = 160;
// Share of a flame puff's life at which it has turned orange.
constexpr float kFlameOrangeAt = 0.55f;
// The flame's sprite: its side in pixels, and the share of its radius that is solid.
constexpr int kSpritePixels = 32;
constexpr float kSolidHeart = 0.35f;
// Turns an emitter's +y onto its parent's +z.
constexpr float kAlongForward = 90;
// A rain lasts no longer than this on a peer that only watches it.
constexpr float kRainLife = 8;

constexpr Burst kBlastFire{
    46, {0.4f, 0.9f}, {8, 18}, {1.2f, 2.6f}, 85, -0.2f, {1, 0.85f, 0.3f, 1}, {1, 0.35f, 0.08f, 1}, 2.5f, 1.2f, 1, 0.2f};
constexpr Burst kBlastSmoke{
    20,   {1.2f, 2}, {3, 7}, {2.4f, 4}, 80, -0.15f, {0.25f, 0.22f, 0.2f, 0.7f}, {0.45f, 0.4f, 0.36f, 0.5f},
    1.5f, 2,         0.8f,   1.8f};
constexpr Burst kDeathFire{
    120, {0.8f, 1.6f}, {10, 26}, {2, 4.5f}, 40, -0.3f, {1, 0.8f, 0.3f, 1}, {1, 0.3f, 0.05f, 1}, 1.2f, 3, 1, 0.3f};

const MobType& Type() {
  const MobType* type = MobTable::Get().Find(kDragon);
  if (type == nullptr) throw std::out_of_range(std::string("no mob type ") + kDragon);
  return *type;
}

const InventoryItem& FireballItem() {
  const InventoryItem* item = ItemTable::Get().Find(kFireballItem);
  if (item == nullptr) throw std::out_of_range(std::string("no item ") + kFireballItem);
  return *item;
}

Object& Bone(Object& root, const char* path) {
  Object* bone = root.Find(path);
  if (bone == nullptr) throw std::out_of_range(std::string("the dragon's model has no bone ") + path);
  return *bone;
}

/// A child whose particles stream along the parent's forward: emitters send theirs along their own +y.
Object& Stream(Object& parent, const char* name) {
  Object& child = parent.AddChild(name);
  child.transform().SetLocalRotation(engine::Euler(kAlongForward, 0, 0));
  return child;
}

engine::LayerMask GroundMask() {
  return engine::Layers::Bit(WorldLayers::kGround);
}

/// A puff of flame: a disc, solid at its heart and soft at its rim, tinted by each particle's colour. The plain
/// soft spot is too faint to read as fire from across a deck.
std::shared_ptr<engine::Material> FlameSprite() {
  static std::shared_ptr<engine::Material> material = [] {
    std::vector<uint8_t> px(static_cast<size_t>(kSpritePixels * kSpritePixels * 4));
    const float centre = kSpritePixels / 2.0f;
    for (int y = 0; y < kSpritePixels; ++y) {
      for (int x = 0; x < kSpritePixels; ++x) {
        float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre) / centre;
        float cover = std::clamp((1 - d) / (1 - kSolidHeart), 0.0f, 1.0f);
        uint8_t* p = &px[(static_cast<size_t>(y) * kSpritePixels + static_cast<size_t>(x)) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(std::lround(cover * cover * 255));
      }
    }
    auto texture = engine::render::Texture::FromPixels(kSpritePixels, kSpritePixels, px.data());
    texture->filter = engine::render::TextureFilter::Linear;
    auto made = engine::Material::Create("Particle");
    made->SetMainTexture(texture);
    return made;
  }();
  return material;
}

engine::ParticleSystem& AddFlame(Object& at, float delay, float duration) {
  auto& flame = at.Add<engine::ParticleSystem>();
  flame.looping = false;
  flame.startDelay = delay;
  flame.duration = duration;
  flame.rateOverTime = 240;
  flame.maxParticles = 600;
  flame.shape.type = engine::EmitShape::Cone;
  flame.shape.angle = 11;
  flame.shape.radius = 0.5f;
  flame.startLifetime = {0.4f, 0.6f};
  flame.startSpeed = {26, 34};
  flame.startSize = {2.2f, 3.2f};
  flame.startColor = glm::vec4(1, 0.97f, 0.7f, 1);
  flame.startColorB = glm::vec4(1, 0.42f, 0.1f, 1);
  // White-hot at the mouth, orange along the stream, dark red as it dies.
  flame.colorOverLife = engine::render::Gradient(glm::vec4(1), glm::vec4(0.6f, 0.16f, 0.05f, 0));
  flame.colorOverLife.Add(kFlameOrangeAt, glm::vec4(1, 0.72f, 0.45f, 0.95f));
  flame.sizeOverLife = engine::render::Curve(0.6f, 2.4f);
  flame.drag = 0.8f;
  flame.space = engine::ParticleSpace::World;
  flame.material = FlameSprite();
  return flame;
}

void AddPlacedSound(Object& at, const char* sound, float near, float far) {
  auto& audio = at.Add<engine::AudioSource>();
  audio.placed = true;
  audio.minDistance = near;
  audio.maxDistance = far;
  auto& library = engine::SoundLibrary::Get();
  if (library.HasSound(sound)) {
    audio.clip = library.Sound(sound);
    audio.playOnEnable = true;
  }
}

void MakeFireballImpact(Object& root) {
  root.SetName("FireballImpact");
  AddBurst(root.AddChild("Fire"), kBlastFire, FlameSprite());
  AddBurst(root.AddChild("Smoke"), kBlastSmoke);
  AddPlacedSound(root, "fireball", 6, 120);
  // The blast goes as soon as it has judged what it touched; the fire and the sound stay on.
  Object& blast = root.AddChild("Blast");
  auto& sphere = blast.Add<engine::SphereCollider>();
  sphere.SetRadius(kBlastRadius);
  sphere.SetTrigger(true);
  auto& damage = blast.Add<ImpactDamage>();
  damage.radius = kBlastRadius;
  damage.decreaseWithDistance = true;
  root.Add<DestroyObject>().time = kImpactLife;
}

void MakeDeathRoar(Object& root) {
  root.SetName("DragonDeath");
  AddBurst(root.AddChild("Fire"), kDeathFire, FlameSprite());
  AddBurst(root.AddChild("Smoke"), kBlastSmoke);
  MobSoundFx("dragon_roar", 1, kRoarReach)(root.AddChild("Roar"));
  root.Add<DestroyObject>().time = kRoarReach.life;
}

void MakeRain(Object& root) {
  root.SetName("DragonRain");
  root.Add<DragonRainAttack>().fireball = &FireballItem();
  root.Add<DestroyObject>().time = kRainLife;
}

}  // namespace

void MakeDragonBreath(Object& root) {
  root.SetName("DragonBreath");
  const MobType& type = Type();
  // A few embers while the flame builds in the throat, then the stream, the smoke it leaves and its glow.
  auto& embers = Stream(root, "Embers").Add<engine::ParticleSystem>();
  embers.looping = false;
  embers.duration = DragonFire::kOpenAfter;
  embers.rateOverTime = 45;
  embers.shape.angle = 30;
  embers.startLifetime = {0.25f, 0.45f};
  embers.startSpeed = {3, 6};
  embers.startSize = {0.3f, 0.6f};
  embers.startColor = glm::vec4(1, 0.7f, 0.2f, 1);
  embers.startColorB = glm::vec4(1, 0.35f, 0.05f, 1);
  embers.colorOverLife = engine::render::Gradient(glm::vec4(1), glm::vec4(1, 1, 1, 0));
  embers.material = FlameSprite();
  AddFlame(Stream(root, "Flame"), DragonFire::kOpenAfter - 0.1f, DragonFire::kOpenFor + 0.1f);
  auto& smoke = Stream(root, "Smoke").Add<engine::ParticleSystem>();
  smoke.looping = false;
  smoke.startDelay = DragonFire::kOpenAfter + 0.1f;
  smoke.duration = DragonFire::kOpenFor;
  smoke.rateOverTime = 28;
  smoke.shape.angle = 18;
  smoke.startLifetime = {1.1f, 1.6f};
  smoke.startSpeed = {9, 13};
  smoke.startSize = {2, 3.5f};
  smoke.startColor = glm::vec4(0.22f, 0.2f, 0.19f, 0.3f);
  smoke.startColorB = glm::vec4(0.4f, 0.36f, 0.33f, 0.22f);
  smoke.colorOverLife = engine::render::Gradient(glm::vec4(1), glm::vec4(1, 1, 1, 0));
  smoke.sizeOverLife = engine::render::Curve(0.6f, 2.2f);
  smoke.drag = 0.9f;
  auto& glow = root.Add<engine::Light>();
  glow.type = engine::LightType::Point;
  glow.color = kFireLight;
  glow.intensity = 2.5f;
  glow.range = 28;
  glow.castShadows = false;
  AddPlacedSound(root, "dragon_fire", 8, 160);

  Object& fire = root.AddChild("Fire");
  fire.SetLayer(WorldLayers::kEnemy);
  fire.transform().SetLocalPosition(glm::vec3(0, 0, kBreathVolumeAhead));
  auto& box = fire.Add<engine::BoxCollider>();
  box.SetSize(kBreathVolume);
  box.SetTrigger(true);
  auto& hitbox = fire.Add<HitboxDamage>();
  hitbox.baseDamage = type.attackDamage;
  hitbox.dontStopHitbox = true;
  fire.Add<DragonFire>();
  root.Add<DestroyObject>().time = kBreathLife;
}

void MakeFireball(Object& root) {
  root.SetName("Fireball");
  root.SetLayer(WorldLayers::kEnemy);
  const InventoryItem& item = FireballItem();
  auto& body = root.Add<engine::Rigidbody>();
  body.SetMass(kFireballMass);
  body.SetUseGravity(false);
  body.SetCollisionDetection(engine::Rigidbody::CollisionDetection::Continuous);
  root.Add<engine::SphereCollider>().SetRadius(kFireballRadius);
  auto& shot = root.Add<EnemyProjectile>();
  shot.hitFx = MakeFireballImpact;
  shot.hideFxDistance = kImpactSeen;

  Object& model = root.AddChild("Model");
  engine::assets::AssetLibrary::Get().GetModel(item.model)->Build(model);
  model.transform().SetLocalScale(glm::vec3(kFireballModelScale));
  model.transform().SetLocalPosition(glm::vec3(0, -0.5f * kFireballModelScale, 0));
  auto& trail = root.Add<engine::TrailRenderer>();
  trail.time = 0.35f;
  trail.startWidth = 2.2f;
  trail.endWidth = 0;
  trail.startColor = glm::vec4(1, 0.6f, 0.15f, 0.8f);
  trail.endColor = glm::vec4(1, 0.25f, 0.05f, 0);
  auto& sparks = root.AddChild("Sparks").Add<engine::ParticleSystem>();
  sparks.rateOverTime = 60;
  sparks.shape.type = engine::EmitShape::Sphere;
  sparks.shape.radius = 1;
  sparks.startLifetime = {0.3f, 0.6f};
  sparks.startSpeed = {0.5f, 2};
  sparks.startSize = {0.6f, 1.2f};
  sparks.startColor = glm::vec4(1, 0.75f, 0.25f, 1);
  sparks.startColorB = glm::vec4(1, 0.3f, 0.05f, 1);
  sparks.colorOverLife = engine::render::Gradient(glm::vec4(1), glm::vec4(0.5f, 0.2f, 0.1f, 0));
  sparks.space = engine::ParticleSpace::World;
  sparks.material = FlameSprite();
  auto& glow = root.Add<engine::Light>();
  glow.color = kFireLight;
  glow.intensity = 2;
  glow.range = 18;
  glow.castShadows = false;

  auto& fireball = root.Add<Fireball>();
  fireball.fireball = &item;
  fireball.warningFx = MakeAttackWarning;
  fireball.model = model;
  fireball.whatIsGround = GroundMask();
}

void MakeDragon(Object& root) {
  const MobType& type = Type();
  root.SetName(kDragon);
  root.SetLayer(WorldLayers::kEnemy);
  auto& library = engine::assets::AssetLibrary::Get();
  library.GetModel(kModel)->Build(root);
  root.SetLayerRecursively(WorldLayers::kEnemy);

  // The breath clip switches this on: it steers the neck and lights the breath at the mouth.
  Object& rig = Bone(root, kBreathRig);
  auto& neck = rig.Add<RotateNeck>();
  neck.neck = Bone(root, kNeckBone);
  neck.neckForward = Bone(root, kChestBone);
  neck.realHead = Bone(root, kHeadBone);
  neck.head = Bone(root, kMouthBone);
  neck.fireBreathPrefab = MakeDragonBreath;

  auto& animator = root.Add<engine::Animator>();
  animator.controller = library.GetController(kModel);

  auto& capsule = root.Add<engine::CapsuleCollider>();
  capsule.SetDirection(engine::CapsuleCollider::Axis::Z);
  capsule.SetRadius(kBodyRadius);
  capsule.SetHeight(kBodyLength);
  capsule.SetCenter(kBodyCentre);
  Object& head = Bone(root, kHeadBone).AddChild("HeadCollider");
  head.SetLayer(WorldLayers::kEnemy);
  // The skull is a collider of its own object, so the HUD would hang a second bar on it; the body's is the one.
  head.SetTag(EnemyHpBarsManager::kNoHpBarTag);
  auto& skull = head.Add<engine::SphereCollider>();
  skull.SetRadius(kHeadRadius);
  skull.SetCenter(glm::vec3(0, 0, -1.5f));

  auto& body = root.Add<BobMob>();
  body.mobType = &type;
  body.attackCooldown = type.attackCooldown;
  body.stopOnAttack = false;
  body.attackAnimations = kAttacks;
  body.speed = type.speed;

  auto& hitable = root.Add<HitableMob>();
  hitable.entityName = kDragon;
  hitable.showName = type.showName;
  hitable.maxHp = type.maxHp;
  hitable.hp = type.maxHp;
  hitable.maxFractionHit = kMostShareOfOneHit;
  hitable.hitFx = HitChips(HitMaterial::Flesh);
  hitable.numberFx = MakeHitNumber;
  hitable.destroyFx = BreakBurst(HitMaterial::Flesh);
  // It appears far out over the sea: its bar comes at once.
  root.Add<SendToBossUi>().forceUI = true;

  Object& biteAt = root.AddChild("BlowPosition");
  biteAt.transform().SetLocalPosition(kBiteAt);
  auto& attacks = root.Add<SpawnAttackFx>();
  attacks.spawnPos = biteAt;
  attacks.attackFx.resize(kRoarFx + 1);
  attacks.attackFx[kBiteFx] = MobBlowFx("DragonBite", kBiteRadius, kBitePush, type.attackDamage);
  attacks.attackFx[kRainFx] = MakeRain;
  attacks.attackFx[kRoarFx] = MobSoundFx("dragon_roar", 1, kRoarReach);

  auto& launcher = root.Add<ProjectileAttackNoGravity>();
  launcher.projectile = &FireballItem();
  launcher.predictionProjectile = &FireballItem();
  launcher.predictionPos = Bone(root, kMouthBone);

  // Added after its hit target: components go last first, so at its end the hit points are still there to tell
  // a kill from a removal.
  auto& dragon = root.Add<Dragon>();
  dragon.hitable = hitable;
  dragon.roar = MakeDeathRoar;
  auto& beat = root.Add<engine::AudioSource>();
  beat.placed = true;
  beat.minDistance = kWingNear;
  beat.maxDistance = kWingFar;
  beat.volume = kWingVolume;
  auto& flap = root.Add<RandomSfx>();
  flap.playOnAwake = false;
  flap.source = beat;
  if (engine::SoundLibrary::Get().HasSound("dragon_wing"))
    flap.sounds = engine::SoundLibrary::Get().Variants("dragon_wing");
  dragon.wingFlap = flap;
}

void AssignDragonTemplate(std::vector<MobType>& types) {
  for (MobType& type : types) {
    if (type.name == kDragon) type.mobPrefab = MakeDragon;
  }
}

void AddDragonProjectiles(ProjectileController& projectiles) {
  projectiles.prefabs.emplace(FireballItem().prefab, MakeFireball);
}

}  // namespace borl::content
