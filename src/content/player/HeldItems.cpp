/*
 * Fits out a player's rigs for using items: the first-person arms get a hit box, swing streak,
 * crumbs and sounds, the third-person body a trigger box in its right hand. Both builders look up
 * the hand by bone path, hang new objects from it, and pass references to the new parts to the
 * component that uses them, UseInventory for the arms and PlayerMovement for the body. The models
 * must be built first, because a missing hand bone throws.
 */
#include "content/player/HeldItems.h"

#include <stdexcept>

#include "combat/melee/HitBox.h"
#include "combat/weapons/UseInventory.h"
#include "content/world/WorldLayers.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shaker.h"
#include "engine/scene/Object.h"
#include "player/movement/PlayerMovement.h"
#include "presentation/effects/CameraShaker.h"
#include "presentation/effects/RandomSfx.h"
#include "presentation/view/Gun.h"

namespace borl::content {
namespace {

using engine::Object;

constexpr const char* kArmsHand = "Arm.R/Hand.R";
constexpr const char* kBodyHand = "Hips/Spine/Chest/Arm.R/Forearm.R/Hand.R";
// The third-person weapon's reach: a box along the held item's handle (+y) from the fist.
constexpr glm::vec3 kWeaponBoxSize(1.2f, 2.6f, 1.6f);
// With a height of 2.6 centred at 1.1, the box runs from 0.2 below the fist to 2.4 above it.
constexpr glm::vec3 kWeaponBoxCentre(0, 1.1f, 0.2f);
// The swing's streak: a faint white arc that fades within a fifth of a second.
constexpr glm::vec3 kSwingTrailTip(0, 0.75f, 0);
constexpr float kSwingTrailTime = 0.18f;
constexpr glm::vec4 kSwingTrailColour(1, 1, 1, 0.45f);
// Crumbs of food, brown and cream.
constexpr glm::vec4 kCrumbA(0.78f, 0.6f, 0.38f, 1);
constexpr glm::vec4 kCrumbB(0.95f, 0.88f, 0.7f, 1);

// Ground is left out here; the third-person movement adds it to its own mask.
engine::LayerMask Hittable() {
  return engine::Layers::Bit(WorldLayers::kPlayer) | engine::Layers::Bit(WorldLayers::kEnemy) |
         engine::Layers::Bit(WorldLayers::kObject);
}

Object& Bone(Object& root, const char* path) {
  Object* bone = root.Find(path);
  if (bone == nullptr) throw std::logic_error(std::string("the rig has no bone ") + path);
  return *bone;
}

// A sound the library lacks leaves the source without a clip, so callers still get a valid
// reference. Each call adds a separate source, which keeps eating and bow drawing apart on one
// object.
engine::AudioSource& Sound(Object& on, const char* name) {
  auto& source = on.Add<engine::AudioSource>();
  auto& library = engine::SoundLibrary::Get();
  if (library.HasSound(name)) source.clip = library.Sound(name);
  return source;
}

RandomSfx& SwingSound(Object& on) {
  auto& swing = on.Add<RandomSfx>();
  swing.playOnAwake = false;
  swing.source = on.Add<engine::AudioSource>();
  auto& library = engine::SoundLibrary::Get();
  if (library.HasSound("swing")) swing.sounds = library.Variants("swing");
  return swing;
}

engine::ParticleSystem& Crumbs(Object& on) {
  Object& mouth = on.AddChild("EatingParticles");
  mouth.transform().SetLocalPosition(glm::vec3(0.2f, -0.4f, 0.6f));
  auto& crumbs = mouth.Add<engine::ParticleSystem>();
  crumbs.playOnAwake = false;
  // At 14 a second, each living 0.4 to 0.7 seconds, about six to ten crumbs are in the air at
  // once.
  crumbs.rateOverTime = 14;
  crumbs.startLifetime = {0.4f, 0.7f};
  crumbs.startSpeed = {0.8f, 1.6f};
  crumbs.startSize = {0.03f, 0.06f};
  crumbs.startColor = kCrumbA;
  crumbs.startColorB = kCrumbB;
  crumbs.gravity = 1;
  crumbs.shape.angle = 40;
  return crumbs;
}

}  // namespace

void MakeFirstPersonUse(Object& eye, Object& arms) {
  Object& held = Bone(arms, kArmsHand).AddChild("Held");
  // The streak follows the head of the tool, up the handle from the fist.
  Object& tip = Bone(arms, kArmsHand).AddChild("SwingTrail");
  tip.transform().SetLocalPosition(kSwingTrailTip);
  auto& trail = tip.Add<engine::TrailRenderer>();
  trail.time = kSwingTrailTime;
  trail.minVertexDistance = 0.02f;
  trail.startWidth = 0.12f;
  trail.endWidth = 0;
  trail.startColor = kSwingTrailColour;
  // Same colour with zero alpha, so the streak fades out from 0.45 without changing hue.
  trail.endColor = glm::vec4(kSwingTrailColour.x, kSwingTrailColour.y, kSwingTrailColour.z, 0);
  trail.emitting = false;
  auto& box = arms.Add<HitBox>();
  box.playerCam = eye;
  box.whatIsHittable = Hittable();
  auto& use = arms.Add<UseInventory>();
  // The arms must already carry their Animator, since the pointer is dereferenced here.
  use.animator = *arms.Get<engine::Animator>();
  use.renderTransform = held;
  use.hitBox = box;
  use.swingTrail = trail;
  use.swingSfx = SwingSound(arms);
  use.eatSfx = Sound(arms, "eat");
  use.chargeSfx = Sound(arms, "bow_draw");
  use.eatingParticles = Crumbs(arms);
  arms.Add<Gun>();
  eye.Add<CameraShaker>().shaker = eye.Add<engine::Shaker>();
}

void MakeThirdPersonWeapon(Object& root, Object& model, Object& rig, PlayerMovement& movement) {
  Object& weapon = Bone(model, kBodyHand).AddChild("Weapon");
  auto& box = weapon.Add<engine::BoxCollider>();
  box.SetSize(kWeaponBoxSize);
  box.SetCenter(kWeaponBoxCentre);
  // As a trigger the box reports overlaps without pushing the bodies it sweeps through.
  box.SetTrigger(true);
  auto& hits = weapon.Add<WeaponHitBox>();
  hits.whatIsHittable = Hittable();
  hits.wielder = root;
  hits.playerCam = rig;
  movement.Weapon = weapon;
  movement.weaponHitbox = hits;
  // Only this mask includes the ground; the weapon's hit box above keeps to players, enemies and
  // objects.
  movement.whatIsHittable = Hittable() | engine::Layers::Bit(WorldLayers::kGround);
  movement.swingSfx = SwingSound(model);
  movement.eatSfx = Sound(model, "eat");
  movement.chargeSfx = Sound(model, "bow_draw");
  // The rig needs its first child before this call; the shake goes on that child, not on the rig
  // itself.
  rig.Child(0).Add<CameraShaker>().shaker = rig.Child(0).Add<engine::Shaker>();
}

}  // namespace borl::content
