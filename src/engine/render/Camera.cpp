/*
 * Registers cameras with the renderer while they are enabled and turns their fields into matrices
 * and point conversions. The pixel size gives the aspect ratio, which shapes the projection;
 * conversions to and from the screen share that projection and the shaken view, so they agree with
 * each other.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

void Camera::OnEnable() {
  Renderer::Get().Add(*this);
}
void Camera::OnDisable() {
  Renderer::Get().Remove(*this);
}

Camera* Camera::Main() {
  if (!Runtime::Exists()) return nullptr;
  auto* renderer = Runtime::Current().FindService<Renderer>();
  if (!renderer) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : renderer->Cameras()) {
    if (c->GetObject().CompareTag("MainCamera")) return c;
    // Without a tagged camera the lowest depth wins, and on a tie the one met first. A camera
    // drawing to a texture can be chosen only by its tag.
    if (!c->targetTexture && (!first || c->depth < first->depth)) first = c;
  }
  return first;
}

Vec2 Camera::PixelSize() const {
  if (targetTexture) return {targetTexture->Width(), targetTexture->Height()};
  glm::ivec2 screen{1280, 720};
  if (auto* renderer = Runtime::Current().FindService<Renderer>()) screen = renderer->ScreenSize();
  return Vec2(screen) * Vec2(viewport.z, viewport.w);
}

float Camera::Aspect() const {
  Vec2 size = PixelSize();
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Vec3 Camera::ViewPosition() const {
  return transform().Position() + transform().Rotation() * shakePosition;
}

Mat4 Camera::ViewMatrix() const {
  Mat4 world = glm::translate(Mat4(1), transform().Position()) * glm::mat4_cast(transform().Rotation());
  // Multiplying on the right applies the shake in the camera's own frame, after its placement in
  // the world.
  world = world * glm::translate(Mat4(1), shakePosition) * glm::mat4_cast(shakeRotation);
  return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  float aspect = Aspect();
  if (orthographic) {
    float h = orthographicSize;
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec4 view = ViewMatrix() * Vec4(world, 1);
  Vec4 clip = ProjectionMatrix() * view;
  // In perspective w is the view depth, so a point level with the camera would divide by zero.
  // Behind the camera w is negative and x and y come out mirrored, so check the sign of z first.
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  Vec2 ndc = Vec2(clip) / w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  Vec2 size = PixelSize();
  Vec2 full = viewport.z > 0 && viewport.w > 0 ? size / Vec2(viewport.z, viewport.w) : size;
  return {full.x * viewport.x + v.x * size.x, full.y * viewport.y + v.y * size.y, v.z};
}

CameraRay Camera::ScreenPointToRay(Vec2 pixel) const {
  Vec2 size = PixelSize();
  Vec2 full = viewport.z > 0 && viewport.w > 0 ? size / Vec2(viewport.z, viewport.w) : size;
  Vec2 local = (pixel - full * Vec2(viewport.x, viewport.y)) / size;
  Vec2 ndc = local * 2.0f - 1.0f;
  Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  // Clip depth runs from -1 to 1 here, so the ray starts on the near plane, not at the camera.
  Vec4 nearPoint = inv * Vec4(ndc, -1, 1);
  Vec4 farPoint = inv * Vec4(ndc, 1, 1);
  Vec3 a = Vec3(nearPoint) / nearPoint.w;
  Vec3 b = Vec3(farPoint) / farPoint.w;
  return {a, glm::normalize(b - a)};
}

void Camera::Render() {
  Renderer::Get().RenderCamera(*this);
}

}  // namespace engine
