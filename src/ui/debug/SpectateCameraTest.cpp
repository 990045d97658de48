/*
 * Parents itself to the target at the start, then turns only the target, its fixed local offset
 * carrying it round.
 */
#include "ui/debug/SpectateCameraTest.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace borl {

void SpectateCameraTest::OnStart() {
  auto* held = target.TryGet();
  if (held == nullptr) return;
  GetObject().SetParent(held, false);
  transform().SetLocalPosition(kOffset);
  // Starting from the current angles keeps the target from swinging before the pointer moves.
  wanted = held->transform().EulerAngles();
}

void SpectateCameraTest::OnUpdate() {
  auto* held = target.TryGet();
  if (held == nullptr) return;
  const auto& input = engine::Input::Get();
  wanted += engine::Vec3(input.GetAxis("Mouse Y"), -input.GetAxis("Mouse X"), 0) * kSensitivity;
  // A 0.02 s frame covers 0.2 of the way; the cap stops long frames from overshooting.
  const float t = std::min(engine::Time::DeltaTime() * kEase, 1.0f);
  held->transform().SetRotation(engine::Slerp(held->transform().Rotation(), engine::Euler(wanted), t));
}

}  // namespace borl
