#include "player/camera/SpectatorCamera.h"

#include <utility>

#include "core/match/GameManager.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "player/PlayerManager.h"

namespace borl {
namespace {

bool Watchable(const engine::Ref<engine::Object>& object) {
  if (!object || !object->ActiveInHierarchy()) return false;
  auto* record = object->Get<PlayerManager>();
  return record == nullptr || !record->dead;
}

}  // namespace

void SpectatorCamera::OnCreate() {
  Instance = this;
}

void SpectatorCamera::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void SpectatorCamera::OnEnable() {
  ready = false;
  CancelInvoke(&SpectatorCamera::GetReady);
  Invoke(&SpectatorCamera::GetReady, kReadyDelay);
}

void SpectatorCamera::GetReady() {
  ready = true;
}

void SpectatorCamera::SetTarget(engine::Object& newTarget, std::string name) {
  target = newTarget;
  targetName = std::move(name);
}

void SpectatorCamera::FindTarget() {
  // The table's keys are the players' ids, with gaps where players left; they are walked, not counted.
  const auto& players = GameManager::players;
  auto pick = players.end();
  for (auto it = players.lower_bound(targetId); it != players.end() && pick == players.end(); ++it) {
    if (Watchable(it->second)) pick = it;
  }
  for (auto it = players.begin(); it != players.end() && pick == players.end(); ++it) {
    if (Watchable(it->second)) pick = it;
  }
  if (pick == players.end()) return;
  targetId = pick->first;
  auto* record = pick->second->Get<PlayerManager>();
  SetTarget(pick->second.Get(), record ? record->username : std::string());
}

void SpectatorCamera::OnLateUpdate() {
  if (engine::Input::Get().GetKeyDown(engine::KeyCode::Mouse0)) {
    target.Reset();
    targetId += 1;
    targetName.clear();
  }
  if (!ready) return;
  if (!target || !target->ActiveInHierarchy()) FindTarget();
  if (!target || !target->ActiveInHierarchy()) return;
  auto& followed = target->transform();
  glm::vec3 facing = target->ChildCount() > 0 ? target->Child(0).transform().Forward() : followed.Forward();
  transform().SetPosition(followed.Position() - facing * kBehind + glm::vec3(0, kAbove, 0));
  transform().SetRotation(engine::LookRotation(followed.Position() - transform().Position()));
}

}  // namespace borl
