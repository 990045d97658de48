/*
 * Runs a match on temporary saves, moves the player from one subject to the next and saves a
 * picture at each stop. ViewOf does the placing and aiming, and it takes its side from where the
 * player stands at that moment, so the teleports back to spawn are part of the framing. Frames
 * have to be played between a change and its picture for the change to show. Find stops the run
 * with an exception when the match lacks a shrine.
 */
#include "content/gallery/ShrineViews.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "content/Game.h"
#include "content/gallery/PlayerViews.h"
#include "content/shrines/ShrineTemplates.h"
#include "content/world/WorldLayers.h"
#include "core/match/DayCycle.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "items/graves/GraveInteract.h"
#include "items/shrines/RespawnTotemUI.h"
#include "items/shrines/ShrineBoss.h"
#include "items/shrines/ShrineInteractable.h"
#include "items/shrines/ShrineRespawn.h"
#include "player/input/PlayerInput.h"
#include "player/movement/PlayerMovement.h"

namespace borl::content {
namespace {

namespace fs = std::filesystem;
using engine::Vec3;
using namespace gallery;

// Added to the ground height to place the player's position, and taken off the spawn's height
// again to estimate the ground there.
constexpr float kEyeAboveFeet = 2.1f;
constexpr int32_t kGalleryGraveId = 9100;

// Casts a ray from y 400 down to y -400 that meets the ground layer alone, so things on other
// layers do not raise the result.
float GroundAt(float x, float z, float fallback) {
  auto hit = engine::PhysicsWorld::Get().Raycast(Vec3(x, 400, z), Vec3(0, -1, 0), 800,
                                                 engine::Layers::Bit(WorldLayers::kGround));
  return hit ? hit->point.y : fallback;
}

/// Stands `distance` from `target` on the side of the spawn, a little to the side, and looks at its middle.
void ViewOf(Game& game, Vec3 target, float distance, float height, float side = 0.35f) {
  Vec3 from = Body().transform().Position() - target;
  from.y = 0;
  // With the player straight along +z from the target and the default side, yaw is 0.35 radians;
  // at distance 7 the stand is then about 2.4 off in x and 6.6 in z. A player exactly above the
  // target gives atan2(0, 0), which is 0, so a direction still results.
  float yaw = std::atan2(from.x, from.z) + side;
  Vec3 at = target + Vec3(std::sin(yaw), 0, std::cos(yaw)) * distance;
  at.y = GroundAt(at.x, at.z, target.y) + kEyeAboveFeet;
  Teleport(at);
  // The aim below starts from the camera's position, so the camera needs these frames to follow
  // the teleport first.
  Play(game, 0.3f);
  Vec3 to = target + Vec3(0, height, 0) - Body().playerCam->transform().Position();
  float lookYaw = std::atan2(to.x, to.z) / engine::kDegToRad;
  // Negated because a positive pitch looks down: a point above the camera gives a negative angle.
  float pitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) / engine::kDegToRad;
  Look(lookYaw, pitch);
  Play(game, 0.6f);
}

template <class T>
T& Find(const char* what) {
  auto* found = engine::Runtime::Current().FindFirst<T>(true);
  if (found == nullptr) throw std::runtime_error(std::string("the match has no ") + what);
  return *found;
}

// Goes up one level at most, to the direct parent, and falls back on the component's own object
// when there is none.
Vec3 RootOf(const engine::Component& c) {
  const engine::Object& o = c.GetObject();
  return (o.Parent() != nullptr ? o.Parent() : &o)->transform().Position();
}

}  // namespace

void DrawShrineViews(const fs::path& folder) {
  fs::create_directories(folder);
  fs::path data = fs::temp_directory_path() / "borl-gallery-shrines";
  fs::remove_all(data);
  {
    auto game = StartMatch(data, false);
    Play(*game, 0.5f);
    Vec3 spawn = Body().transform().Position();

    auto& combat = Find<ShrineInteractable>("combat shrine");
    Vec3 combatAt = RootOf(combat);
    ViewOf(*game, combatAt, 7, 2.4f);
    Shoot(*game, folder, "shrine-combat.png");

    combat.Interact();
    Play(*game, 0.5f);
    // Two of the wave fall and their lamps light; the third is still out there, off the picture.
    for (size_t n = 0; n < combat.mobIds.size(); ++n) {
      // The wave is looked up by id, and an id without a mob is skipped but still counts in n, so
      // fewer than two fall if one of the first two is missing.
      Mob* mob = MobManager::Instance->Find(combat.mobIds[n]);
      if (mob == nullptr) continue;
      if (n < 2) {
        mob->GetObject().Destroy();
      } else {
        // Deactivated and not destroyed, so that it leaves the picture without counting as fallen.
        mob->GetObject().SetActive(false);
      }
    }
    Play(*game, 0.8f);
    // There is no return to spawn before this, so the side adds to the earlier one: about 0.35 +
    // 0.6 = 0.95 radians round from the spawn's direction.
    ViewOf(*game, combatAt, 9, 2.6f, 0.6f);
    Shoot(*game, folder, "shrine-combat-lit.png");

    Teleport(spawn);
    Play(*game, 0.3f);
    auto& boss = Find<ShrineBoss>("boss shrine");
    ViewOf(*game, RootOf(boss), 7, 1.6f);
    Shoot(*game, folder, "shrine-boss.png");

    Teleport(spawn);
    Play(*game, 0.3f);
    auto& guardian = Find<ShrineGuardian>("guardian shrine");
    guardian.SetType(3);  // green
    ViewOf(*game, RootOf(guardian), 8, 2.2f);
    Shoot(*game, folder, "shrine-guardian.png");

    Teleport(spawn);
    Play(*game, 0.3f);
    auto& totem = Find<ShrineRespawn>("respawn totem");
    ViewOf(*game, RootOf(totem), 5.5f, 2.4f);
    Shoot(*game, folder, "shrine-totem.png");
    totem.Interact();
    Play(*game, 0.4f);
    Shoot(*game, folder, "shrine-totem-panel.png");
    // The open panel would otherwise cover the grave pictures.
    if (auto* panel = engine::Runtime::Current().FindFirst<RespawnTotemUI>(true)) panel->Hide();

    // A grave a little ahead of the spawn, as the hub makes it for a fallen team-mate.
    Teleport(spawn);
    Play(*game, 0.3f);
    Vec3 graveAt = spawn + Vec3(6, 0, 10);
    graveAt.y = GroundAt(graveAt.x, graveAt.z, spawn.y - kEyeAboveFeet);
    engine::Object& root = engine::Object::Instantiate(GraveTemplate(), graveAt);
    auto& grave = *root.GetInChildren<GraveInteract>(true);
    grave.Prepare(kGalleryGraveId, 1, "Yorv", 2);
    // Set after the shrine pictures, so it changes the light of the grave pictures only.
    DayCycle::SetTime(0.2f);
    ViewOf(*game, graveAt, 9, 1.0f);
    Shoot(*game, folder, "grave.png");
    // From afar the screen marker names the dead in the world label's place.
    ViewOf(*game, graveAt, 28, 1.0f);
    Shoot(*game, folder, "grave-far.png");
  }
  // The match went out of scope with the block above, so it is gone before its save folder is
  // deleted.
  fs::remove_all(data);
}

}  // namespace borl::content
