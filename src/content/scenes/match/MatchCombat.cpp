#include "content/scenes/match/MatchCombat.h"

#include "combat/hit/HitableInspector.h"
#include "combat/projectiles/ProjectileController.h"
#include "content/effects/Projectiles.h"
#include "content/world/WorldLayers.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "items/powerups/PowerupCalculations.h"
#include "presentation/effects/DestroyObject.h"

namespace borl::content {
namespace {

using engine::Object;

// The name hangs this far over the bar.
constexpr float kNameAboveBar = 0.7f;
constexpr float kSoundLife = 2;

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
  inspector.hpBar = bar;
  inspector.info = name;
}

void BuildHitRoll() {
  auto& calculations = Object::Create("PowerupCalculations").Add<PowerupCalculations>();
  auto& sounds = engine::SoundLibrary::Get();
  if (sounds.HasSound("hit_crit")) calculations.sniperSfx = sounds.Sound("hit_crit");
  calculations.hitFx = [](Object& fx) {
    fx.SetName("PowerupHitFx");
    fx.Add<engine::AudioSource>();
    fx.Add<DestroyObject>().time = kSoundLife;
  };
  // TODO(AreaEffect): on-hit effect 0, the lightning strike of the hammer powerup.
}

void BuildProjectiles() {
  auto& projectiles = Object::Create("ProjectileController").Add<ProjectileController>();
  projectiles.prefabs.emplace("Arrow", MakeArrow);
}

}  // namespace

void BuildCombatOfMatch() {
  BuildInspector();
  BuildHitRoll();
  BuildProjectiles();
}

}  // namespace borl::content
