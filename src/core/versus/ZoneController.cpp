/*
 * Shrinks the zone every frame and checks the local player against it on a slower repeating timer.
 * NextDay sets the target in desiredZoneScale, OnUpdate closes the object's scale toward it, and
 * SlowUpdate compares the player's distance from the world origin with that same scale. inZone
 * links the two: SlowUpdate flips it through SetOutside, and OnUpdate reads it to place the sound.
 * SetOutside also drives ZoneVignette, which from then on fades its image and eases its scale by
 * itself.
 */
#include "core/versus/ZoneController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/match/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/effects/PPController.h"

namespace borl {
namespace {

constexpr int kFromNoPlayer = -1;

/// The local player's body, while he exists.
PlayerMovement* LocalPlayer() {
  return PlayerMovement::Instance.TryGet();
}

void Play(const engine::Ref<engine::AudioSource>& source) {
  if (auto* s = source.TryGet()) s->Play();
}

}  // namespace

// --- the zone ---

void ZoneController::OnCreate() {
  Instance = this;
  // Must run before any shrinking, because every later target is a share of this first radius.
  // With the target equal to it, the zone stands still until NextDay.
  maxScale = desiredZoneScale = GetObject().transform().LocalScale().x;
  InvokeRepeating(&ZoneController::SlowUpdate, updateRate, updateRate);
}

void ZoneController::OnStart() {
  AdjustZoneHeight();
}

void ZoneController::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

float ZoneController::Radius() const {
  return GetObject().transform().LocalScale().x;
}

float ZoneController::TargetRadius(int day, int gameLength, float maxScale) {
  if (gameLength <= 0) return 0;
  // On day 3 of 10 with a starting radius of 100, 0.7 is left and the target is 70; days past the
  // end clamp to 0 rather than going negative.
  float left = 1.0f - static_cast<float>(day) / static_cast<float>(gameLength);
  return std::clamp(left, 0.0f, 1.0f) * maxScale;
}

void ZoneController::NextDay(int day) {
  currentDay = day;
  desiredZoneScale = TargetRadius(day, static_cast<int>(GameManager::gameSettings.gameLength), maxScale);
}

void ZoneController::AdjustZoneHeight() {
  engine::Transform& t = GetObject().transform();
  glm::vec3 from = t.Position() + glm::vec3(0, kGroundRayHeight, 0);
  auto hit = engine::PhysicsWorld::Get().Raycast(from, glm::vec3(0, -1, 0), kGroundRayLength, whatIsGround);
  if (!hit) return;
  glm::vec3 p = t.Position();
  p.y = hit->point.y;
  t.SetPosition(p);
}

void ZoneController::SlowUpdate() {
  PlayerMovement* player = LocalPlayer();
  PlayerStatus* status = PlayerStatus::Instance.TryGet();
  // A dead or absent player leaves inZone and the effects as they were.
  if (player == nullptr || status == nullptr || status->dead) return;
  float d = glm::length(player->GetObject().transform().Position());
  if (d > Radius()) {
    auto* hub = GameManager::instance.TryGet();
    int day = hub != nullptr ? hub->currentDay : currentDay;
    status->DealDamage(baseDamage * day + 1, PlayerStatus::DamageType::Mob, false, kFromNoPlayer);
    if (audio) audio->transform().SetPosition(player->GetObject().transform().Position());
    Play(damageAudio);
    if (!inZone) SetOutside(true);
  } else if (inZone) {
    SetOutside(false);
  }
}

// Called only when the state changes, so the transition sound plays once for a crossing and not on
// every check.
void ZoneController::SetOutside(bool outside) {
  Play(transition);
  inZone = outside;
  if (ZoneVignette::Instance) ZoneVignette::Instance->SetVignette(outside);
  if (PPController::Instance) PPController::Instance->SetChromaticAberration(outside ? 1.0f : 0.0f);
}

void ZoneController::OnUpdate() {
  PlayerMovement* player = LocalPlayer();
  if (player == nullptr) return;
  engine::Transform& t = GetObject().transform();
  float radius = Radius();
  glm::vec3 at = player->GetObject().transform().Position();
  if (audio) {
    // Inside, the border is heard from the point of it nearest to the player.
    bool onPlayer = inZone || glm::length(at) <= 0;
    // With a radius of 100 and the player inside at (30, 0, 40), the sound sits at (60, 0, 80). At
    // the origin itself there is no direction to normalize, so the player's own position serves.
    audio->transform().SetPosition(onPlayer ? at : glm::normalize(at) * radius);
  }
  if (radius > desiredZoneScale && radius > 0) {
    if (radius < kSlowBelow) zoneSpeed = kSlowSpeed;
    float next = std::max(0.0f, radius - zoneSpeed * engine::Time::DeltaTime());
    t.SetLocalScale(glm::vec3(next));
  }
}

// --- the vignette ---

void ZoneVignette::OnCreate() {
  Instance = this;
  if (!img) img = GetObject().Get<engine::ui::Image>();
  if (auto* image = img.TryGet()) {
    // Transparent at once; the fades act on the image's own alpha, over the colour's.
    image->SetFadeAlpha(0);
    image->color.a = kShownAlpha;
  }
}

void ZoneVignette::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void ZoneVignette::SetVignette(bool on) {
  auto* image = img.TryGet();
  if (image == nullptr) return;
  if (on) {
    image->CrossFadeAlpha(kShownAlpha, kFadeInSeconds, true);
    desiredScale = engine::Vec3(kShownScale);
  } else {
    image->CrossFadeAlpha(0, kFadeOutSeconds, true);
    desiredScale = engine::Vec3(1);
  }
}

void ZoneVignette::OnUpdate() {
  auto* image = img.TryGet();
  if (image == nullptr) return;
  engine::Transform& t = image->GetObject().transform();
  // A frame of 0.5 s closes 0.1 of the gap, so a scale of 1 goes to 1.06 on the way to 1.6. The
  // clamp keeps a very long frame from overshooting.
  float share = std::clamp(kScaleRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
  t.SetLocalScale(t.LocalScale() + (desiredScale - t.LocalScale()) * share);
}

}  // namespace borl
