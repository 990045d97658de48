/*
 * Runs the day banner on timed calls: SetDay writes the text at once and schedules StartFade,
 * which resets alpha and scale and schedules FadeAway and Hide. OnUpdate moves the text's scale
 * each frame towards a target that itself keeps shrinking.
 */
#include "core/match/DayUi.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/match/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

namespace borl {

std::string DayUi::DayText(int32_t day) {
  return fmt::format(kDayFormat, day);
}

void DayUi::OnCreate() {
  if (dayText) defaultScale = dayText->transform().LocalScale();
}

engine::Object* DayUi::Banner() const {
  if (banner) return banner.TryGet();
  return dayText ? &dayText->GetObject() : nullptr;
}

void DayUi::SetDay(int32_t day) {
  if (dayText) dayText->text = DayText(day);
  Invoke(&DayUi::StartFade, kShowDelay);
}

void DayUi::StartFade() {
  if (GameManager::state != GameManager::GameState::Playing || !dayText) return;
  if (engine::Object* shown = Banner()) shown->SetActive(true);
  // Covers a text assigned after creation. The size must be read before the entry scale is set
  // below, or the enlarged one would become the default.
  if (defaultScale == glm::vec3(0)) defaultScale = dayText->transform().LocalScale();
  dayText->SetFadeAlpha(0);
  if (backdrop) backdrop->SetFadeAlpha(0);
  dayText->transform().SetLocalScale(defaultScale * kEntryScale);
  desiredScale = defaultScale * kSettleScale;
  FadeTo(1, fadeTime);
  // A banner still showing from the day before starts its timing again.
  CancelInvoke(&DayUi::FadeAway);
  CancelInvoke(&DayUi::Hide);
  Invoke(&DayUi::FadeAway, kStayTime);
  // With the default fadeTime the fade-out starts at 4 seconds and ends at 6, just as the banner
  // hides.
  Invoke(&DayUi::Hide, fadeTime + kStayTime);
  done = false;
  if (sfx) sfx->Play();
}

void DayUi::OnUpdate() {
  float dt = engine::Time::DeltaTime();
  // At -0.2 a second the target falls by 1.2 in the 6 seconds shown.
  desiredScale += glm::vec3(1) * scaleSpeed * dt;
  if (!dayText) return;
  glm::vec3 scale = dayText->transform().LocalScale();
  dayText->transform().SetLocalScale(glm::mix(scale, desiredScale, std::min(dt * kScaleFollow, 1.0f)));
}

void DayUi::FadeAway() {
  FadeTo(0, fadeTime);
}

void DayUi::Hide() {
  if (engine::Object* shown = Banner()) shown->SetActive(false);
}

void DayUi::FadeTo(float alpha, float seconds) {
  if (dayText) dayText->CrossFadeAlpha(alpha, seconds, false);
  if (backdrop) backdrop->CrossFadeAlpha(alpha, seconds, false);
}

}  // namespace borl
