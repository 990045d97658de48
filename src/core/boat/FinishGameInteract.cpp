/*
 * Keeps count of the players on the deck and lets the ship leave once that count reaches the
 * number connected. CountPlayersOnBoat collects references as bodies enter and leave its trigger,
 * and Aboard reads the count through the Boat singleton. Interact compares it with the lobby size
 * before sending a request, and AllExecute then starts the departure. The prompt uses the same two
 * numbers, so text and condition agree.
 */
#include "core/boat/FinishGameInteract.h"

#include <set>

#include <fmt/format.h>

#include "core/boat/Boat.h"
#include "core/match/GameManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "net/client/ClientSend.h"
#include "player/PlayerManager.h"

namespace borl {
namespace {

constexpr const char* kInteractLayer = "Interact";
constexpr const char* kPlayerLayer = "Player";

int32_t Aboard() {
  auto* boat = Boat::Instance.TryGet();
  auto* deck = boat != nullptr ? boat->countPlayers.TryGet() : nullptr;
  return deck != nullptr ? deck->CountAboard() : 0;
}

int32_t Connected() {
  auto* hub = GameManager::instance.TryGet();
  return hub != nullptr ? hub->GetPlayersInLobby() : 0;
}

}  // namespace

std::string FinishGameInteract::Prompt(int32_t aboard, int32_t connected) {
  // Prompt(2, 3) shows kAllAboard above "(2/3)"; Prompt(3, 3) switches to kLeave, at the same
  // threshold that Interact tests.
  return fmt::format("{}\n({}/{})", aboard < connected ? kAllAboard : kLeave, aboard, connected);
}

void FinishGameInteract::OnCreate() {
  for (engine::Collider* collider : GetObject().GetAll<engine::Collider>()) {
    if (collider->IsTrigger()) collider->SetEnabled(true);
  }
  GetObject().SetLayer(engine::Layers::NameToLayer(kInteractLayer));
}

// Dead players still count as connected: everyone must be aboard, in body, before the ship can sail.
void FinishGameInteract::Interact() {
  if (Aboard() >= Connected()) ClientSend::Interact(id);
}

void FinishGameInteract::AllExecute() {
  if (auto* boat = Boat::Instance.TryGet()) boat->LeaveIsland();
}

std::string FinishGameInteract::GetName() {
  return Prompt(Aboard(), Connected());
}

int32_t CountPlayersOnBoat::CountAboard() const {
  // The vector can hold one player several times, since an entry is added per collider that
  // enters. The set of ids reduces these to one.
  std::set<int32_t> ids;
  for (const auto& ref : players) {
    const PlayerManager* player = ref.TryGet();
    if (player == nullptr || player->disconnected) continue;
    // Only the body that the match holds for this id now; one replaced by a revive is gone.
    auto found = GameManager::players.find(player->id);
    if (found == GameManager::players.end() || found->second.TryGet() != &player->GetObject()) continue;
    ids.insert(player->id);
  }
  return static_cast<int32_t>(ids.size());
}

void CountPlayersOnBoat::OnTriggerEnter(engine::Collider& other) {
  engine::Object& object = other.GetObject();
  if (object.Layer() != engine::Layers::NameToLayer(kPlayerLayer)) return;
  // Two colliders of one body give two entries, and OnTriggerExit takes back one per collider, so
  // the player counts as aboard until the last has left.
  if (auto* player = object.GetInParent<PlayerManager>(true)) players.emplace_back(*player);
}

void CountPlayersOnBoat::OnTriggerExit(engine::Collider& other) {
  engine::Object& object = other.GetObject();
  if (object.Layer() != engine::Layers::NameToLayer(kPlayerLayer)) return;
  auto* player = object.GetInParent<PlayerManager>(true);
  if (player == nullptr) return;
  for (auto it = players.begin(); it != players.end(); ++it) {
    // A reference whose player is gone yields null and never matches here; such entries stay in
    // the vector and CountAboard skips them.
    if (it->TryGet() == player) {
      players.erase(it);
      return;
    }
  }
}

}  // namespace borl
