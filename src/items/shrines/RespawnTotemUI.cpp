/*
 * Prices a revive and lists the dead players who can be bought back. Show writes the price and
 * calls Refresh, which throws away the old rows and builds one for each player that DeadPlayer
 * accepts. A click goes from the row's RespawnPrefab through the shared Instance to RequestRevive,
 * which checks again and sends the request to the host.
 */
#include "items/shrines/RespawnTotemUI.h"

#include <algorithm>
#include <string>

#include "core/match/GameManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/pickups/LocalBag.h"
#include "net/client/ClientSend.h"
#include "player/PlayerManager.h"

namespace borl {
namespace {

float DifficultyFactor(GameSettings::Difficulty difficulty) {
  switch (difficulty) {
    case GameSettings::Difficulty::Easy:
      return RespawnTotemUI::kEasyFactor;
    case GameSettings::Difficulty::Gamer:
      return RespawnTotemUI::kGamerFactor;
    case GameSettings::Difficulty::Normal:
      break;
  }
  // Normal leaves the switch to land here, as would a value outside the enum.
  return RespawnTotemUI::kNormalFactor;
}

}  // namespace

// --- RespawnTotemUI ---

void RespawnTotemUI::OnCreate() {
  Instance = this;
}

void RespawnTotemUI::OnDestroy(engine::DestroyReason /*reason*/) {
  // Another panel may have taken Instance since, and its registration must survive this one's end.
  if (Instance.TryGet() == this) Instance.Reset();
}

int32_t RespawnTotemUI::PriceFor(int32_t basePrice, float difficultyFactor, int32_t day) {
  float k = difficultyFactor;
  // At base 50 on Normal, day 7 gives (7 - 2) / 5 + 1 = 2, so 100 coins; day 0 gives 0.6, which
  // the lower bound lifts to 1, so 50. That bound is the difficulty factor itself, so early days
  // never fall below the difficulty's starting price. The cast below drops any fraction.
  float factor = std::clamp(k * ((static_cast<float>(day) - kFirstDearerDay) / kDaysPerStep + 1), k, kMaxFactor);
  return static_cast<int32_t>(static_cast<float>(basePrice) * factor);
}

int32_t RespawnTotemUI::GetRevivePrice() const {
  // Without a game manager the day counts as 0, which yields the lowest price of the difficulty.
  int32_t day = GameManager::instance ? GameManager::instance->currentDay : 0;
  return PriceFor(basePrice, DifficultyFactor(GameManager::gameSettings.difficulty), day);
}

void RespawnTotemUI::Show() {
  if (root) root->SetActive(true);
  if (respawnPrice) respawnPrice->text = std::to_string(GetRevivePrice());
  Refresh();
  active = true;
}

void RespawnTotemUI::Hide() {
  if (root) root->SetActive(false);
  active = false;
}

PlayerManager* RespawnTotemUI::DeadPlayer(int32_t playerId) {
  auto found = GameManager::players.find(playerId);
  if (found == GameManager::players.end() || !found->second) return nullptr;
  auto* player = found->second->Get<PlayerManager>();
  if (player == nullptr || player->disconnected || !player->dead) return nullptr;
  return player;
}

void RespawnTotemUI::Refresh() {
  auto* container = nameContainer.TryGet();
  if (container == nullptr) return;
  // The old rows leave the layout at once and the scene at the end of the frame.
  for (size_t n = container->ChildCount(); n > 0; --n) {
    // Going from the last child down keeps the remaining indices right even if a destroyed row
    // leaves the list at once.
    engine::Object& row = container->Child(n - 1);
    row.SetActive(false);
    row.Destroy();
  }
  if (!namePrefab) return;
  bool canPay = LocalBag::GetMoney() >= GetRevivePrice();
  for (const auto& [id, avatar] : GameManager::players) {
    PlayerManager* player = DeadPlayer(id);
    if (player == nullptr) continue;
    engine::Object& row = engine::Object::Instantiate(namePrefab, glm::vec3(0), glm::quat(1, 0, 0, 0), container);
    if (auto* prefab = row.GetInChildren<RespawnPrefab>(true)) prefab->Set(id, canPay, player->username);
  }
}

void RespawnTotemUI::RequestRevive(int32_t playerId) {
  // The rows are a snapshot from the last Refresh: coins may have been spent or the player revived
  // since, so both conditions are tested again.
  if (LocalBag::GetMoney() < GetRevivePrice()) return;
  if (DeadPlayer(playerId) == nullptr) return;
  // The host confirms a bought revive with packet 52, whose reader takes the price from this bag.
  ClientSend::RevivePlayer(playerId, -1, false);
}

// --- RespawnPrefab ---

void RespawnPrefab::Set(int32_t id, bool active, const std::string& username) {
  playerId = id;
  // The overlay is the inverse of the button: it shows when the row cannot be bought.
  if (overlay) overlay->SetActive(!active);
  if (button) button->interactable = active;
  if (nameText) nameText->text = username;
}

void RespawnPrefab::RespawnPlayer() {
  if (auto* panel = RespawnTotemUI::Instance.TryGet()) panel->RequestRevive(playerId);
}

}  // namespace borl
