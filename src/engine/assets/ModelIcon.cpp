#include "engine/assets/ModelIcon.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Model.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace engine::assets {

namespace {
// Far below the island, beyond every game camera's far plane, so that a model staged for its picture is never
// seen in the game.
constexpr Vec3 kStage{0.0f, -50000.0f, 0.0f};
// Room in front of and behind the model, in world units, so that the near and far planes cut nothing.
constexpr float kDepthRoom = 1.0f;
}  // namespace

void ModelIcon::Frame(Camera& camera, const std::vector<Vec3>& points, Vec3 direction, float margin) {
  Quat turn = LookRotation(glm::normalize(direction));
  Vec3 right = turn * kRight;
  Vec3 up = turn * kUp;
  Vec3 forward = turn * kForward;
  constexpr float kBig = std::numeric_limits<float>::max();
  Vec3 lo(kBig), hi(-kBig);  // along right, up and forward
  for (const Vec3& p : points) {
    Vec3 q(glm::dot(p, right), glm::dot(p, up), glm::dot(p, forward));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  if (points.empty()) lo = hi = Vec3(0);
  Vec3 middle = (lo + hi) * 0.5f;
  Vec3 half = (hi - lo) * 0.5f;
  camera.orthographic = true;
  camera.orthographicSize = std::max({half.y, half.x / camera.Aspect(), 0.01f}) * (1 + 2 * margin);
  camera.nearClip = kDepthRoom * 0.5f;
  camera.farClip = 2 * half.z + 2 * kDepthRoom;
  Vec3 eye = right * middle.x + up * middle.y + forward * (lo.z - kDepthRoom);
  camera.transform().SetPositionAndRotation(eye, turn);
}

std::vector<Vec3> ModelIcon::PointsOf(const Object& root) {
  std::vector<Vec3> points;
  for (auto* r : root.GetAllInChildren<MeshRenderer>()) {
    if (!r->mesh) continue;
    const Mat4& world = r->transform().LocalToWorld();
    for (const auto& p : r->mesh->positions) points.emplace_back(world * glm::vec4(p, 1.0f));
  }
  return points;
}

std::shared_ptr<RenderTexture> ModelIcon::Draw(const Model& model, int pixels) {
  auto target = RenderTexture::Create(pixels, pixels);
  Object& stage = Object::Create("ModelIcon");
  stage.transform().SetPosition(kStage);
  model.Build(stage);
  auto& camera = stage.AddChild("Camera").Add<Camera>();
  camera.targetTexture = target;
  camera.clear = CameraClear::Color;
  camera.backgroundColor = Vec4(0);
  Frame(camera, PointsOf(stage), kViewDirection);

  Renderer& renderer = Renderer::Get();
  // An icon shows the model's own colours: the fog of the scene around the player has no place in it.
  FogMode fog = renderer.environment.fogMode;
  renderer.environment.fogMode = FogMode::Off;
  try {
    renderer.RenderCamera(camera);
    renderer.ReadPixels(*target);
  } catch (...) {
    renderer.environment.fogMode = fog;
    stage.DestroyImmediate();
    throw;
  }
  renderer.environment.fogMode = fog;
  stage.DestroyImmediate();
  return target;
}

}  // namespace engine::assets
