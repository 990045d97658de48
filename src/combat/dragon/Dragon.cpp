/*
 * Registers the dragon as Instance, starts its music, and on destruction decides whether the match
 * is won. Victory needs both a Killed reason and hit points at zero or below on the HitableMob
 * found through its parents.
 */
#include "combat/dragon/Dragon.h"

#include "combat/mobs/HitableMob.h"
#include "core/match/GameManager.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/server/ServerSend.h"
#include "presentation/audio/MusicController.h"
#include "presentation/effects/RandomSfx.h"

namespace borl {
namespace {

// The roar it leaves where it falls points straight up, rising into the sky.
constexpr float kPointUp = -90;

}  // namespace

void Dragon::OnCreate() {
  Instance = *this;
  hitable = GetObject().GetInParent<HitableMob>();
  OnMessage("PlayWingFlap", &Dragon::PlayWingFlap);
}

void Dragon::OnStart() {
  // The final theme while the dragon lives.
  if (auto* music = MusicController::Instance.TryGet()) music->FinalBoss();
}

void Dragon::PlayWingFlap() {
  if (auto* flap = wingFlap.TryGet()) flap->Randomize(0);
}

bool Dragon::Killed() const {
  // Without a HitableMob the dragon never counts as killed, so its removal cannot end the match.
  auto* life = hitable.TryGet();
  return life != nullptr && life->hp <= 0;
}

void Dragon::OnDestroy(engine::DestroyReason reason) {
  // Cleared only if it still points here, so a dragon registered later keeps its place.
  if (Instance.TryGet() == this) Instance.Reset();
  if (reason != engine::DestroyReason::Killed || !Killed()) return;
  engine::log::Error("Game is over lol");
  if (roar) engine::Object::Instantiate(roar, transform().Position(), engine::Euler(kPointUp, 0, 0));
  // The roar comes before this check because every peer spawns its own; only the host ends the
  // match and announces it.
  if (!LocalClient::serverOwner) return;
  if (auto* match = GameManager::instance.TryGet())
    match->GameOver(GameManager::kVictory, GameManager::kVictoryScreenDelay);
  ServerSend::GameOver(GameManager::kVictory);
}

}  // namespace borl
