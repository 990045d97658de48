#include "content/effects/Projectiles.h"

#include "combat/projectiles/Arrow.h"
#include "content/effects/ParticleBurst.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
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

}  // namespace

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
