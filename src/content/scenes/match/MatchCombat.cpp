/*
 * Builds three objects for combat: the target inspector with its bar and name, the powerup hit
 * roll with its effects, and the projectile spawner with its table of templates. Much of the code
 * is template functions that are stored here and fill in an object later, when one is spawned.
 * Building the scene therefore makes no lightning, hit effect or projectile by itself.
 */
#include "content/scenes/match/MatchCombat.h"

#include "combat/damage/AreaEffect.h"
#include "combat/hit/HitableInspector.h"
#include "combat/projectiles/ProjectileController.h"
#include "content/effects/Projectiles.h"
#include "content/mobs/Bosses.h"
#include "content/mobs/Dragon.h"
#include "content/world/WorldLayers.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "items/powerups/PowerupCalculations.h"
#include "presentation/effects/DestroyObject.h"

namespace borl::content {
namespace {

using engine::Object;

// The name hangs this far over the bar.
constexpr float kNameAboveBar = 0.7f;
// Seconds an effect's object is kept so that its sound can play out.
constexpr float kSoundLife = 2;
constexpr const char* kThunderSound = "tree_fall";

void BuildInspector() {
  Object& root = Object::Create("HitableInspector");
  auto& bar = root.Add<engine::ui::WorldBar>();
  bar.size = {120, 10};
  bar.fillColor = engine::ui::Color(0.42f, 0.82f, 0.36f, 1);
  auto& name = root.Add<engine::ui::WorldLabel>();
  name.offset = glm::vec3(0, kNameAboveBar, 0);
  name.fontSize = 20;
  name.plate = false;
  auto& inspector = root.Add<HitableInspector>();
  inspector.whatIsObject = engine::Layers::Bit(WorldLayers::kObject) | engine::Layers::Bit(WorldLayers::kEnemy) |
                           engine::Layers::Bit(WorldLayers::kGround);
  // The inspector works on the bar and name made above, which share its object; the name's offset
  // is relative to that object too.
  inspector.hpBar = bar;
  inspector.info = name;
}

// The hammer's lightning: a bright column of sparks from above onto the struck point, and a flash where it lands.
constexpr float kBoltHeight = 14;
constexpr float kBoltLife = 0.35f;
constexpr float kBoltReach = 3;
constexpr glm::vec4 kBoltWhite(0.95f, 0.98f, 1, 1);
constexpr glm::vec4 kBoltBlue(0.45f, 0.75f, 1, 1);

// Emits one burst of `count` particles at time zero and nothing after, as the rate is zero and
// looping is off. Each lives 0.175 to 0.35 seconds and fades to transparent. Box size and radius
// are both set so that one function serves both shapes: the box takes the first, the hemisphere
// the second.
void LightningParticles(Object& o, engine::EmitShape shape, int count, glm::vec2 speed, glm::vec2 size) {
  auto& p = o.Add<engine::ParticleSystem>();
  p.looping = false;
  p.duration = kBoltLife;
  p.rateOverTime = 0;
  p.bursts = {{0, count}};
  p.startLifetime = {kBoltLife * 0.5f, kBoltLife};
  p.startSpeed = speed;
  p.startSize = size;
  p.startColor = kBoltWhite;
  p.startColorB = kBoltBlue;
  p.shape.type = shape;
  p.shape.boxSize = glm::vec3(0.25f, kBoltHeight, 0.25f);
  p.shape.radius = 0.5f;
  p.colorOverLife = engine::render::Gradient(glm::vec4(1), glm::vec4(1, 1, 1, 0));
}

void MakeLightning(Object& root) {
  root.SetName("Lightning");
  Object& bolt = root.AddChild("Bolt");
  // The box is centred on its object, so raising it by half its height, 7 of 14, makes the column
  // reach from the struck point to 14 above it.
  bolt.transform().SetLocalPosition(glm::vec3(0, kBoltHeight / 2, 0));
  LightningParticles(bolt, engine::EmitShape::Box, 90, {0, 0.5f}, {0.25f, 0.5f});
  Object& flash = root.AddChild("Flash");
  LightningParticles(flash, engine::EmitShape::Hemisphere, 30, {4, 9}, {0.15f, 0.35f});
  auto& thunder = root.Add<engine::AudioSource>();
  thunder.placed = true;
  thunder.minDistance = 6;
  thunder.maxDistance = 120;
  auto& sounds = engine::SoundLibrary::Get();
  // A missing sound leaves the source without a clip; the bolt still shows.
  if (sounds.HasSound(kThunderSound)) thunder.clip = sounds.Sound(kThunderSound);
  // Armed only on the striker's peer; it hurts the first hittable thing within its reach.
  auto& reach = root.Add<engine::SphereCollider>();
  reach.SetRadius(kBoltReach);
  reach.SetTrigger(true);
  reach.SetEnabled(false);
  root.Add<AreaEffect>();
  // The root lives 0.35 + 2 = 2.35 seconds. The sparks are gone after the first 0.35, and the rest
  // is for the thunder, whose source sits on this root and would be cut off with it.
  root.Add<DestroyObject>().time = kBoltLife + kSoundLife;
}

void BuildHitRoll() {
  auto& calculations = Object::Create("PowerupCalculations").Add<PowerupCalculations>();
  auto& sounds = engine::SoundLibrary::Get();
  // The critical hit sound is optional in the same way as the thunder: it is looked up only if the
  // library has it.
  if (sounds.HasSound("hit_crit")) calculations.sniperSfx = sounds.Sound("hit_crit");
  calculations.hitFx = [](Object& fx) {
    fx.SetName("PowerupHitFx");
    fx.Add<engine::AudioSource>();
    fx.Add<DestroyObject>().time = kSoundLife;
  };
  calculations.onHitEffects = {MakeLightning};
}

void BuildProjectiles() {
  auto& projectiles = Object::Create("ProjectileController").Add<ProjectileController>();
  // The names are the keys of the table, so renaming one means changing whatever asks for that
  // projectile. An entry already under a key is not replaced by emplace.
  projectiles.prefabs.emplace("Arrow", MakeArrow);
  projectiles.prefabs.emplace("Thrown Spear", MakeThrownSpear);
  projectiles.prefabs.emplace("Spit", MakeSpit);
  // Registered here, with the spawner itself: its instance is not yet set while the scene is being built.
  AddBossProjectiles(projectiles);
  AddDragonProjectiles(projectiles);
}

}  // namespace

void BuildCombatOfMatch() {
  BuildInspector();
  BuildHitRoll();
  BuildProjectiles();
}

}  // namespace borl::content
