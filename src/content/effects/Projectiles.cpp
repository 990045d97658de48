#include "content/effects/Projectiles.h"

#include "combat/damage/HitboxDamage.h"
#include "combat/projectiles/Arrow.h"
#include "combat/projectiles/EnemyProjectile.h"
#include "content/effects/HitEffects.h"
#include "content/effects/ParticleBurst.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "presentation/effects/DestroyObject.h"

namespace borl::content {
namespace {

// An arrow of about a third of the player's height; the body's mass sets its speed (2 x projectile speed x
// draw / mass for a full push), so 1 makes a full draw of a wood bow 70 units a second.
constexpr float kArrowLength = 1.4f;
constexpr float kArrowMass = 1;
constexpr float kArrowThickness = 0.12f;
// Item models of arrows lie along the diagonal of their xy plane, tail at the origin, one unit long: a quarter
// turn about this axis lays them along +z.
constexpr glm::vec3 kModelTurnAxis(1, -1, 0);
constexpr float kModelTurn = 90;
// Seconds before an arrow that never struck anything is removed.
constexpr float kLifetime = 10;
// Splinters of the shaft where it stops.
constexpr Burst kArrowHit{
    6, {0.25f, 0.45f}, {2, 4}, {0.06f, 0.12f}, 60, 1.2f, {0.75f, 0.6f, 0.4f, 1}, {0.9f, 0.85f, 0.75f, 1}};

void MakeArrowHit(engine::Object& root) {
  root.SetName("ArrowHitFx");
  AddBurst(root, kArrowHit);
}

// --- the mobs' shots ---

// The spear's item model lies in its xy plane, tail at the origin, this far along this heading; the shot turns it
// to fly tip first along +z.
constexpr glm::vec3 kSpearModelHeading(0.866f, 0.5f, 0);
constexpr float kSpearModelLength = 1.75f;
constexpr float kShotMass = 0.5f;
// How far an impact hurts about where it lands, and for how long its volume stays open.
constexpr float kSpearBlastRadius = 1.1f;
constexpr float kSpitBlastRadius = 1.6f;
constexpr float kBlastOpen = 0.1f;
constexpr float kImpactLife = 2.5f;
constexpr Burst kVenomSplash{
    18, {0.35f, 0.7f}, {3, 7}, {0.14f, 0.3f}, 70, 1.4f, {0.45f, 0.8f, 0.2f, 1}, {0.7f, 0.95f, 0.3f, 1}};

void AddImpactSound(engine::Object& root, const char* sound) {
  auto& audio = root.Add<engine::AudioSource>();
  audio.placed = true;
  audio.minDistance = 4;
  audio.maxDistance = 60;
  auto& library = engine::SoundLibrary::Get();
  if (library.HasSound(sound)) {
    audio.clip = library.Sound(sound);
    audio.playOnEnable = true;
  }
}

/// The short damage volume of an impact; the projectile that lands gives it its damage.
void AddBlast(engine::Object& root, float radius) {
  auto& sphere = root.Add<engine::SphereCollider>();
  sphere.SetRadius(radius);
  sphere.SetTrigger(true);
  root.Add<HitboxDamage>().hitboxTime = kBlastOpen;
}

void MakeSpearImpact(engine::Object& root) {
  root.SetName("SpearImpactFx");
  HitChips(HitMaterial::Wood)(root.AddChild("Chips"));
  AddImpactSound(root, "hit_wood");
  AddBlast(root, kSpearBlastRadius);
  root.Add<DestroyObject>().time = kImpactLife;
}

void MakeSpitImpact(engine::Object& root) {
  root.SetName("SpitImpactFx");
  AddBurst(root.AddChild("Splash"), kVenomSplash);
  AddImpactSound(root, "splash");
  AddBlast(root, kSpitBlastRadius);
  root.Add<DestroyObject>().time = kImpactLife;
}

/// The body every mob shot shares: light, straight, hitting players and what stands on the island.
EnemyProjectile& AddShot(engine::Object& root, const char* name, float radius) {
  root.SetName(name);
  auto& body = root.Add<engine::Rigidbody>();
  body.SetMass(kShotMass);
  body.SetUseGravity(false);
  body.SetCollisionDetection(engine::Rigidbody::CollisionDetection::Continuous);
  auto& sphere = root.Add<engine::SphereCollider>();
  sphere.SetRadius(radius);
  return root.Add<EnemyProjectile>();
}

}  // namespace

void MakeThrownSpear(engine::Object& root) {
  auto& shot = AddShot(root, "ThrownSpear", 0.25f);
  shot.hitFx = MakeSpearImpact;
  engine::Object& model = root.AddChild("Model");
  glm::quat lay = engine::FromToRotation(glm::normalize(kSpearModelHeading), glm::vec3(0, 0, 1));
  model.transform().SetLocalRotation(lay);
  model.transform().SetLocalPosition(glm::vec3(0, 0, -kSpearModelLength * 0.7f));
  engine::assets::AssetLibrary::Get().GetModel("item_thrown_spear")->Build(model);
  auto& trail = root.Add<engine::TrailRenderer>();
  trail.time = 0.2f;
  trail.startWidth = 0.08f;
  trail.endWidth = 0;
  trail.startColor = glm::vec4(1, 1, 1, 0.5f);
  trail.endColor = glm::vec4(1, 1, 1, 0);
}

void MakeSpit(engine::Object& root) {
  auto& shot = AddShot(root, "Spit", 0.35f);
  shot.hitFx = MakeSpitImpact;
  engine::Object& model = root.AddChild("Model");
  model.transform().SetLocalScale(glm::vec3(1.6f));
  model.transform().SetLocalPosition(glm::vec3(0, -0.3f, 0));
  engine::assets::AssetLibrary::Get().GetModel("item_spit")->Build(model);
  auto& trail = root.Add<engine::TrailRenderer>();
  trail.time = 0.3f;
  trail.startWidth = 0.3f;
  trail.endWidth = 0;
  trail.startColor = glm::vec4(0.55f, 0.85f, 0.25f, 0.7f);
  trail.endColor = glm::vec4(0.55f, 0.85f, 0.25f, 0);
}

void MakeArrow(engine::Object& root) {
  root.SetName("Arrow");
  auto& body = root.Add<engine::Rigidbody>();
  body.SetMass(kArrowMass);
  body.SetCollisionDetection(engine::Rigidbody::CollisionDetection::Continuous);
  auto& box = root.Add<engine::BoxCollider>();
  box.SetSize(glm::vec3(kArrowThickness, kArrowThickness, kArrowLength));
  engine::Object& model = root.AddChild("Model");
  model.transform().SetLocalRotation(engine::AngleAxis(kModelTurn, glm::normalize(kModelTurnAxis)));
  model.transform().SetLocalScale(glm::vec3(kArrowLength));
  model.transform().SetLocalPosition(glm::vec3(0, 0, -kArrowLength / 2));
  auto& trail = root.Add<engine::TrailRenderer>();
  trail.time = 0.25f;
  trail.startWidth = 0.06f;
  trail.endWidth = 0;
  trail.startColor = glm::vec4(1, 1, 1, 0.6f);
  trail.endColor = glm::vec4(1, 1, 1, 0);
  auto& arrow = root.Add<Arrow>();
  arrow.rb = body;
  arrow.trail = trail;
  arrow.hitFx = MakeArrowHit;
  root.Add<DestroyObject>().time = kLifetime;
}

}  // namespace borl::content
