/*
 * Four independent components of the match's screens. StatusMessage and FadeScreen are reached
 * through their Instance, EscapeUI polls the keyboard, and StatPrefab is filled by one call for
 * each row.
 */
#include "ui/hud/HudMessages.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/audio/UiSfx.h"

namespace borl {

// --- the message box ---

void StatusMessage::OnCreate() {
  Instance = this;
  // Remembered before DisplayMessage zeroes the scale, as OnUpdate needs it as the size to grow
  // back to.
  if (status) defaultScale = status->transform().LocalScale();
}

void StatusMessage::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void StatusMessage::DisplayMessage(const std::string& message) {
  if (!status) return;
  if (auto* parent = status->Parent()) parent->SetActive(true);
  status->transform().SetLocalScale(glm::vec3(0));
  if (statusText) statusText->text = message;
}

void StatusMessage::OkayDokay() {
  if (status && status->Parent()) status->Parent()->SetActive(false);
}

void StatusMessage::OnUpdate() {
  if (!status) return;
  auto& t = status->transform();
  // Each frame covers a share of the remaining gap, half of it at 0.02 s, so the box grows fast
  // and then settles.
  t.SetLocalScale(engine::Lerp(t.LocalScale(), defaultScale, engine::Time::DeltaTime() * kGrowRate));
}

// --- the fade ---

void FadeScreen::OnCreate() {
  Instance = this;
  if (!blackImg) return;
  // Made transparent before it is activated, so the screen doesn't start black.
  blackImg->CrossFadeAlpha(0, 0, true);
  blackImg->GetObject().SetActive(true);
}

void FadeScreen::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void FadeScreen::StartFade(float alpha, float duration) {
  if (blackImg) blackImg->CrossFadeAlpha(alpha, duration, true);
}

// --- the back key ---

void EscapeUI::OnUpdate() {
  // The button is tested first, so without one the key press is not consumed.
  if (!backBtn || !engine::Input::Get().ConsumeKeyDown(engine::KeyCode::Escape)) return;
  backBtn->onClick.Invoke();
  UiSfx::PlayClick();
}

// --- a statistics row ---

StatPrefab::StatPrefab()
    : strs{{"Kills", "击杀数"},          {"Deaths", "死亡次数"},      {"Revives", "营救次数"},
           {"DamageDone", "造成伤害"},   {"DamageTaken", "承受伤害"}, {"Day", "存活天数"},
           {"Powerups", "获得BUFF数量"}, {"Chests", "收集道具"},      {"Gold collected", "收集金币"}} {}

void StatPrefab::SetStat(const std::string& key, int32_t value) {
  auto found = strs.find(key);
  // Keys must match exactly, case and spaces included. The throw comes before either text is
  // touched, so a refused key leaves the row as it was.
  if (found == strs.end()) throw std::invalid_argument("no statistic named \"" + key + "\"");
  if (statName) statName->text = found->second + " |";
  if (statValue) statValue->text = std::to_string(value);
}

}  // namespace borl
