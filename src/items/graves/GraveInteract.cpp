#include "items/graves/GraveInteract.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/match/DayCycle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Utf8.h"
#include "items/graves/GravePing.h"
#include "net/client/ClientSend.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "ui/hud/CooldownBar.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

constexpr float kSunset = 0.5f;

}  // namespace

bool GraveInteract::IsDay() {
  float time = DayCycle::GetTime();
  return time > 0 && time < kSunset;
}

float GraveInteract::WaitFor(float base, int deaths) {
  return std::clamp(base * static_cast<float>(deaths - 1) * 2, kMinWait, kMaxWait);
}

std::string GraveInteract::ShortName(const std::string& name) {
  return std::string(engine::ui::CutToCodePoints(name, kMaxNameLength));
}

void GraveInteract::Prepare(int32_t objectId, int32_t deadPlayerId, const std::string& name, int deaths) {
  SetId(objectId);
  playerId = deadPlayerId;
  username = ShortName(name);
  SetTime(WaitFor(timeLeft, deaths));
  engine::Object& object = GetObject();
  engine::Object& root = object.Parent() != nullptr ? *object.Parent() : object;
  if (auto* ping = root.GetInChildren<GravePing>(true)) ping->SetPing(username);
}

void GraveInteract::Interact() {
  if (IsDay() && timeLeft <= 0) StartHolding();
}

std::string GraveInteract::GetName() {
  if (timeLeft > 0) {
    return fmt::format(kWaitPrompt, static_cast<int>(std::ceil(timeLeft)), username);
  }
  return IsDay() ? kDayPrompt : kNightPrompt;
}

void GraveInteract::StartHolding() {
  if (auto* bar = CooldownBar::Instance.TryGet()) bar->ResetCooldownTime(requiredHoldTime, true);
  holding = true;
  holdTime = 0;
}

void GraveInteract::StopHolding() {
  holding = false;
  if (auto* bar = CooldownBar::Instance.TryGet()) bar->HideBar();
  holdTime = 0;
}

bool GraveInteract::ReviverStays() const {
  auto* body = PlayerMovement::Instance.TryGet();
  if (body == nullptr) return false;
  if (PlayerStatus::Instance && PlayerStatus::Instance->dead) return false;
  float distance = glm::distance(body->GetObject().transform().Position(), GetObject().transform().Position());
  return distance <= kReviveRange;
}

void GraveInteract::OnUpdate() {
  float dt = engine::Time::DeltaTime();
  if (timeLeft > 0) timeLeft = std::max(0.0f, timeLeft - dt);
  if (!holding) return;
  if (!ReviverStays()) {
    StopHolding();
    return;
  }
  holdTime += dt;
  if (holdTime >= requiredHoldTime) {
    SendReviveRequest();
    StopHolding();
  }
}

void GraveInteract::SendReviveRequest() {
  // The free revive at this grave: the host's answer (packet 52) brings the player back here and removes the
  // grave on every peer.
  ClientSend::RevivePlayer(playerId, id, true);
}

void GraveInteract::AllExecute() {
  // No trace in the saved game's dead list: a grave's id is drawn during play, and a loaded game may draw the
  // same id for something else.
  if (auto* registry = ResourceManager::Instance.TryGet()) registry->list.erase(id);
  RemoveObject();
}

void GraveInteract::RemoveObject() {
  // The interactable sits on the grave's trigger child; the whole grave goes.
  engine::Object& object = GetObject();
  (object.Parent() != nullptr ? *object.Parent() : object).Destroy();
}

}  // namespace borl
