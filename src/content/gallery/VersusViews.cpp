#include "content/gallery/VersusViews.h"

#include <cmath>

#include "content/Game.h"
#include "content/gallery/PlayerViews.h"
#include "content/versus/VersusZone.h"
#include "core/versus/ZoneController.h"
#include "engine/render/PostProcess.h"
#include "engine/scene/Object.h"
#include "player/movement/PlayerMovement.h"
#include "presentation/effects/PPController.h"

namespace borl::content {
namespace {

namespace fs = std::filesystem;
using engine::Vec3;
using namespace gallery;

constexpr float kDegrees = 57.2957795f;
/// How far inside the wall the first picture stands, and how far outside the second.
constexpr float kInside = 30;
constexpr float kOutside = 6;

/// The heading, in degrees, of a horizontal direction.
float Yaw(Vec3 direction) {
  return std::atan2(direction.x, direction.z) * kDegrees;
}

void SetRadius(ZoneController& zone, float radius) {
  zone.GetObject().transform().SetLocalScale(Vec3(radius));
  zone.desiredZoneScale = radius;
}

}  // namespace

void DrawVersusViews(const fs::path& folder) {
  fs::create_directories(folder);
  fs::path data = fs::temp_directory_path() / "borl-gallery-versus";
  fs::remove_all(data);
  auto game = StartMatch(data, false);
  // The tutorial's first task comes five seconds after the player exists.
  Play(*game, 6);
  Shoot(*game, folder, "tutorial-task.png");

  // The match started from the menu has the run's screen effects; this one starts here.
  if (!PPController::Instance) {
    engine::Object& effects = engine::Object::Create("PPController");
    effects.Add<engine::PostProcessVolume>();
    effects.Add<PPController>();
  }
  Vec3 at = Body().transform().Position();
  Vec3 out(at.x, 0, at.z);
  if (glm::length(out) < 1) out = Vec3(0, 0, 1);
  out = glm::normalize(out);
  auto& zone = *engine::Object::Instantiate(VersusZoneTemplate, Vec3(0)).Get<ZoneController>();
  Play(*game, 0.2f);
  // The burn measures from the world's origin; the wall stands on the ground there.
  float distance = glm::length(Body().transform().Position());
  SetRadius(zone, distance + kInside);
  Look(Yaw(out), 4);
  Play(*game, 1);
  Shoot(*game, folder, "versus-zone-inside.png");

  SetRadius(zone, distance - kOutside);
  Look(Yaw(-out), 4);
  zone.SlowUpdate();
  Play(*game, 3.2f);
  Shoot(*game, folder, "versus-zone-outside.png");
}

}  // namespace borl::content
