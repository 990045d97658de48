#include "content/gallery/BoatViews.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "combat/dragon/Dragon.h"
#include "content/Game.h"
#include "content/gallery/PlayerViews.h"
#include "core/boat/Boat.h"
#include "core/boat/RepairInteract.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "player/movement/PlayerMovement.h"

namespace borl::content {
namespace {

namespace fs = std::filesystem;
using engine::Vec3;
using namespace gallery;

/// Stands at `from` and looks at `target`.
void LookFrom(Game& game, Vec3 from, Vec3 target) {
  Teleport(from);
  Play(game, 0.3f);
  Vec3 to = target - Body().playerCam->transform().Position();
  float yaw = std::atan2(to.x, to.z) / engine::kDegToRad;
  float pitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) / engine::kDegToRad;
  Look(yaw, pitch);
  Play(game, 0.6f);
}

/// A point in the boat's own frame, in the world.
Vec3 OnBoat(const Boat& boat, Vec3 local) {
  const engine::Object& body = boat.rb ? boat.rb->GetObject() : boat.GetObject();
  return body.transform().TransformPoint(local);
}

}  // namespace

void DrawBoatViews(const fs::path& folder) {
  fs::create_directories(folder);
  fs::path data = fs::temp_directory_path() / "borl-gallery-boat";
  fs::remove_all(data);
  {
    auto game = StartMatch(data, false);
    Play(*game, 9);  // the day's banner has come and gone
    Boat* boat = Boat::Instance.TryGet();
    if (boat == nullptr) throw std::runtime_error("the match has no boat");
    Vec3 centre = OnBoat(*boat, {0, 3, 0});

    LookFrom(*game, OnBoat(*boat, {20, 9, -18}), centre);
    Shoot(*game, folder, "boat-wreck.png");

    // The highest hole still standing, seen from a few steps off the hull.
    const RepairInteract* highest = nullptr;
    for (const auto& point : boat->repairs) {
      if (!point || point->isDestroy || point->repairType != RepairInteract::RepairType::Hole) continue;
      if (highest == nullptr || point->transform().Position().y > highest->transform().Position().y)
        highest = point.TryGet();
    }
    if (highest != nullptr) {
      Vec3 hole = highest->transform().Position();
      Vec3 out = highest->transform().TransformDirection({1, 0, 0});
      LookFrom(*game, hole + out * 5.0f + Vec3(0, 1.5f, 0), hole);
      Shoot(*game, folder, "boat-hole.png");
    }

    LookFrom(*game, OnBoat(*boat, {0, 6.2f, 8}), OnBoat(*boat, {0, 4.5f, -6}));
    Shoot(*game, folder, "boat-deck.png");

    std::vector<int32_t> ids;
    for (const auto& point : boat->repairs) {
      if (point && !point->isDestroy) ids.push_back(point->GetId());
    }
    for (int32_t id : ids) boat->Repair(id);
    Play(*game, 2.5f);  // the host's check wakes the wheel
    LookFrom(*game, OnBoat(*boat, {24, 10, 10}), centre + Vec3(0, 4, 0));
    Shoot(*game, folder, "boat-repaired.png");
    LookFrom(*game, OnBoat(*boat, {3.4f, 6, -2.4f}), OnBoat(*boat, {0, 4.6f, -5.2f}));
    Shoot(*game, folder, "boat-wheel.png");

    boat->LeaveIsland();
    Play(*game, 3);  // the water lifts the boat; the wheel and its prompt are gone
    Shoot(*game, folder, "boat-sailing.png");
    Play(*game, 11);
    LookFrom(*game, OnBoat(*boat, {0, 8, -4}), OnBoat(*boat, {0, 4, 14}));
    Shoot(*game, folder, "boat-flood.png");

    // At the top of the flood the dragon rises behind the stern and the cut-scene camera follows it.
    for (int i = 0; i < 60 && !Dragon::Instance; ++i) Play(*game, 0.5f);
    if (Dragon::Instance) {
      Play(*game, 1.5f);
      Shoot(*game, folder, "boat-cutscene.png");
      Play(*game, BoatCamera::kLifetime);  // the cut ends
      if (auto* dragon = Dragon::Instance.TryGet()) {
        LookFrom(*game, OnBoat(*boat, {0, 6, -4}), dragon->transform().Position());
        Shoot(*game, folder, "boat-dragon.png");
      }
    }
  }
  fs::remove_all(data);
}

}  // namespace borl::content
