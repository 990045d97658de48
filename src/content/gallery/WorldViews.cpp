/*
 * Starts a throwaway match and takes one screenshot for each of five subjects: two zones, picked
 * by distance from the spawn point, and three named objects. Each subject is first reduced to an
 * optional position; the castaway is then teleported to dry ground near it and turned to face it,
 * the match plays for a moment, and the picture is taken. The views share one running game, so
 * each leaves the castaway where the next one begins.
 */
#include "content/gallery/WorldViews.h"

#include <cmath>
#include <optional>

#include "combat/mobs/MobType.h"
#include "content/Game.h"
#include "content/gallery/PlayerViews.h"
#include "content/world/WorldLayers.h"
#include "engine/math/Scalar.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "player/movement/PlayerMovement.h"
#include "world/registry/ResourceManager.h"
#include "world/terrain/World.h"
#include "world/zones/MobZone.h"
#include "world/zones/MobZoneManager.h"

namespace borl::content {
namespace {

using namespace gallery;
using engine::Vec3;

constexpr float kBodyAboveGround = 2.1f;
// Long enough for the zones' first tick, which comes within their update rate of the match's start.
constexpr float kZoneWait = 4.5f;

// The ray runs from y 400 down to -400 and meets the ground layer alone, so objects standing on
// the terrain don't raise the result. Empty when there is no ground in that column.
std::optional<float> GroundAt(float x, float z) {
  auto hit = engine::PhysicsWorld::Get().Raycast(Vec3(x, 400, z), Vec3(0, -1, 0), 800,
                                                 engine::Layers::Bit(WorldLayers::kGround));
  if (!hit) return std::nullopt;
  return hit->point.y;
}

/// Stands the castaway on dry ground `distance` from `target` and turns it to look at `target`, `lift` above it.
bool StandNear(Vec3 target, float distance, float lift) {
  float sea = World::Instance->water->transform().Position().y;
  // Sixteen steps of 22.5 degrees make a full circle; the first dry spot wins, and if none is dry
  // the castaway stays where it was.
  for (int a = 0; a < 16; ++a) {
    float angle = static_cast<float>(a) * 22.5f;
    Vec3 at = target + engine::Euler(0, angle, 0) * Vec3(0, 0, distance);
    auto h = GroundAt(at.x, at.z);
    if (!h || *h < sea + 1) continue;
    Vec3 body(at.x, *h + kBodyAboveGround, at.z);
    Teleport(body);
    Vec3 to = target + Vec3(0, lift, 0) - body;
    float yaw = std::atan2(to.x, to.z) / engine::kDegToRad;
    // Positive pitch looks down. With distance 10, lift -2 and level ground, to.y is -2 - 2.1 =
    // -4.1, which gives about 22 degrees.
    float pitch = -std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))) / engine::kDegToRad;
    Look(yaw, pitch);
    return true;
  }
  return false;
}

// Takes the first match in the registry's own order, not the nearest.
std::optional<Vec3> FirstNamed(const char* name) {
  for (const auto& [id, ref] : ResourceManager::Instance->list) {
    if (ref && ref->Name() == name) return ref->transform().Position();
  }
  return std::nullopt;
}

/// The zone of kind Z nearest to `from` that `accept` takes.
template <class Z, class Accept>
std::optional<Vec3> NearestZone(Vec3 from, Accept accept) {
  std::optional<Vec3> best;
  for (const auto& [id, ref] : MobZoneManager::Instance->zones) {
    auto* zone = dynamic_cast<Z*>(ref.TryGet());
    if (zone == nullptr || !accept(*zone)) continue;
    Vec3 at = zone->transform().Position();
    if (!best || glm::distance(at, from) < glm::distance(*best, from)) best = at;
  }
  return best;
}

void View(Game& game, const std::filesystem::path& folder, const char* file, std::optional<Vec3> target, float distance,
          float lift, float wait) {
  // A missing subject costs only its own picture; the remaining views are still drawn.
  if (!target || !StandNear(*target, distance, lift)) {
    engine::log::Warn("borl-tool: nothing to draw {} of", file);
    return;
  }
  Play(game, wait);
  Shoot(game, folder, file);
}

}  // namespace

void DrawWorldViews(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::path data = std::filesystem::temp_directory_path() / "borl-gallery-world";
  std::filesystem::remove_all(data);
  auto game = StartMatch(data, true);
  // Read before any view teleports the castaway, so both zone searches measure from the spawn
  // point.
  Vec3 start = Body().transform().Position();
  auto hostile = [](const MobZone& z) {
    return z.mobType != nullptr && z.mobType->behaviour != MobType::MobBehaviour::Neutral;
  };
  View(*game, folder, "world-mob-zone.png", NearestZone<MobZone>(start, hostile), 30, 1, kZoneWait);
  View(*game, folder, "world-food-zone.png", NearestZone<GrowableFoodZone>(start, [](const auto&) { return true; }), 10,
       -2, kZoneWait);
  View(*game, folder, "world-camp.png", FirstNamed("Camp"), 26, 3, 1);
  View(*game, folder, "world-shack.png", FirstNamed("Shack"), 9, 1, 1);
  View(*game, folder, "world-cave.png", FirstNamed("Cave"), 16, 2, 1);
  // The match ends before its data folder is deleted from under it.
  game.reset();
  std::filesystem::remove_all(data);
}

}  // namespace borl::content
