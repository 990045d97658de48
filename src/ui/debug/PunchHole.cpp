/*
 * On a primary click, chains the camera ray, the physics raycast and the mesh lookup, and stores a
 * result only when every link holds.
 */
#include "ui/debug/PunchHole.h"

#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace borl {

void PunchHole::OnUpdate() {
  const auto& input = engine::Input::Get();
  if (!input.GetKeyDown(engine::KeyCode::Mouse0)) return;
  auto* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  const engine::CameraRay ray = camera->ScreenPointToRay(input.MousePosition());
  auto hit = engine::PhysicsWorld::Get().Raycast(ray.origin, ray.direction, kReach, whatIsGround);
  // Cleared once the ray is cast, so a click that misses or meets something other than a mesh
  // leaves it empty instead of holding the earlier triangle.
  lastTriangle.reset();
  if (!hit || hit->triangleIndex < 0) return;
  auto* collider = dynamic_cast<engine::MeshCollider*>(hit->collider.TryGet());
  if (collider == nullptr || !collider->Mesh()) return;
  const auto& mesh = *collider->Mesh();
  // A triangle owns three consecutive indices: triangle 4 uses 12, 13 and 14.
  const auto first = static_cast<size_t>(hit->triangleIndex) * 3;
  if (first + 2 >= mesh.indices.size()) return;
  std::array<engine::Vec3, 3> corners{};
  const engine::Transform& place = collider->transform();
  for (size_t i = 0; i < 3; ++i) {
    const uint32_t vertex = mesh.indices[first + i];
    if (vertex >= mesh.positions.size()) return;
    corners[i] = place.TransformPoint(mesh.positions[vertex]);
  }
  lastTriangle = corners;
}

}  // namespace borl
