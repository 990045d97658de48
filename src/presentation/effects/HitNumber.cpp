#include "presentation/effects/HitNumber.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/math/Random.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/WorldOverlay.h"

namespace borl {
namespace {

// The speed eases to this, and the size to half the start's, at these rates per second.
constexpr float kRestSpeed = 0.2f;
constexpr float kSpeedRate = 10;
constexpr float kScaleRate = 0.3f;
constexpr float kRestScale = 0.5f;

std::string NumberText(float damage) {
  if (damage == std::floor(damage)) return fmt::format("{}", static_cast<long long>(damage));
  return fmt::format("{}", damage);
}

}  // namespace

void HitNumber::OnCreate() {
  Invoke(&HitNumber::StartFade, kLife);
  defaultScale = transform().LocalScale() * kRestScale;
  auto& random = engine::Random::Global();
  dir = glm::vec3(random.Range(-0.5f, 0.5f), random.Range(0.75f, 1.25f), random.Range(-0.5f, 0.5f));
}

std::string HitNumber::Text(float damage, HitEffect hitEffect) {
  return "<color=" + HitEffectExtension::GetColorName(hitEffect) + ">" + NumberText(damage);
}

void HitNumber::SetTextAndDir(float damage, glm::vec3 direction, HitEffect hitEffect) {
  hitDir = -direction;
  if (!text) return;
  text->text = Text(damage, hitEffect);
  text->color = glm::vec4(1);  // the rich text's own colour, faded through the alpha
}

void HitNumber::OnUpdate() {
  float dt = engine::Time::DeltaTime();
  speed = engine::Lerp(speed, kRestSpeed, dt * kSpeedRate);
  transform().SetPosition(transform().Position() + (dir + hitDir) * dt * speed);
  glm::vec3 scale = engine::Lerp(transform().LocalScale(), defaultScale * kRestScale, dt * kScaleRate);
  transform().SetLocalScale(scale);
  if (!text) return;
  text->fontSize = fontSize * scale.x / (defaultScale.x / kRestScale);
  if (fadeStart_ >= 0) {
    float t = static_cast<float>(engine::Time::Now()) - fadeStart_;
    text->color.a = engine::Lerp(1.0f, 0.0f, t / kFade);
  }
}

void HitNumber::StartFade() {
  fadeStart_ = static_cast<float>(engine::Time::Now());
  // The plate cannot fade with the digits; the number fades on its own.
  if (text) text->plate = false;
  Invoke(&HitNumber::Remove, kFade);
}

void HitNumber::Remove() {
  GetObject().Destroy();
}

}  // namespace borl
