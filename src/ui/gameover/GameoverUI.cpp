/*
 * Shows the match result and one player's statistics per page, starting again each time the panel
 * is enabled. HeaderText turns the hub's winnerId into the title and saves a win; InitStats
 * rebuilds one row for each entry of Player::allStats; FillStats then writes the current page into
 * those rows. FlipPage changes the page and calls only FillStats, so the rows are reused between
 * pages.
 */
#include "ui/gameover/GameoverUI.h"

#include <algorithm>

#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "net/server/Player.h"
#include "platform/analytics/Reporter.h"
#include "player/PlayerManager.h"
#include "ui/hud/HudMessages.h"

namespace borl {
namespace {

constexpr const char* kDrawText = "Draw...";
constexpr const char* kDefeatText = "失败！";
constexpr const char* kVictoryText = "胜利！";
constexpr const char* kWinnerSuffix = " 胜利!";

/// The name of player `id` in the match, or empty when it has left.
std::string PlayerName(int32_t id) {
  auto found = GameManager::players.find(id);
  if (found == GameManager::players.end() || !found->second) return {};
  auto* record = found->second->Get<PlayerManager>();
  return record != nullptr ? record->username : std::string();
}

}  // namespace

void GameoverUI::OnEnable() {
  HeaderText();
  // The rows must exist before FillStats, which only writes into statPrefabs and makes none.
  InitStats();
  FillStats();
}

void GameoverUI::HeaderText() {
  Reporter::Event("UI_Open", "Settlement");
  auto* hub = GameManager::instance.TryGet();
  // Without a hub the result reads as a defeat, so no win is saved.
  int32_t winner = hub != nullptr ? hub->winnerId : GameManager::kDefeat;
  if (auto* title = header.TryGet()) title->text = ResultText(winner);
  if (GameManager::IsWin(winner)) PlayerDataManager::SaveGameWin();
}

std::string GameoverUI::ResultText(int32_t winnerId, size_t nameLength) {
  // The fixed results are tested first; a winning value that remains is taken as a player id and
  // looked up.
  if (winnerId == GameManager::kDraw) return kDrawText;
  if (winnerId == GameManager::kVictory) return kVictoryText;
  if (!GameManager::IsWin(winnerId)) return kDefeatText;
  // A winner who has left since keeps the win, without a name to show.
  std::string name = Truncate(PlayerName(winnerId), nameLength);
  return name.empty() ? std::string(kVictoryText) : name + kWinnerSuffix;
}

void GameoverUI::InitStats() {
  for (auto& row : statPrefabs) {
    // Old rows go first, or enabling the panel again would stack a second set over them.
    if (row) row->GetObject().Destroy();
  }
  statPrefabs.clear();
  if (!statPrefab || !statsParent) return;
  for (size_t i = 0; i < Player::allStats.size(); ++i) {
    engine::Object& row = engine::Object::Instantiate(statPrefab, glm::vec3(0), glm::quat(1, 0, 0, 0), &*statsParent);
    auto& rect = engine::ui::RectTransform::Of(row);
    // Positions step downwards: row 0 stands at -22.5, row 1 at -67.5, row 2 at -112.5.
    rect.anchoredPosition.y = kFirstRowY - kRowStep * static_cast<float>(i);
    if (auto* stat = row.Get<StatPrefab>()) statPrefabs.emplace_back(*stat);
  }
}

void GameoverUI::FillStats() {
  auto* hub = GameManager::instance.TryGet();
  // A page outside the received count leaves `entry` null, which empties the name and hides the
  // rows below.
  bool received = hub != nullptr && page >= 0 && page < hub->nStatsPlayers;
  const std::map<std::string, int32_t>* entry = received ? &hub->stats[static_cast<size_t>(page)] : nullptr;
  std::string name;
  if (entry != nullptr) {
    auto id = entry->find(GameManager::kStatId);
    if (id != entry->end()) name = PlayerName(id->second);
  }
  if (auto* label = nameText.TryGet()) label->text = name;
  int32_t count = hub != nullptr ? hub->nStatsPlayers : 0;
  if (auto* previous = previousButton.TryGet()) previous->interactable = page > 0;
  // With three players the arrow works on pages 0 and 1; with none, 0 < -1 is false and it is
  // disabled.
  if (auto* next = nextButton.TryGet()) next->interactable = page < count - 1;
  for (size_t k = 0; k < statPrefabs.size() && k < Player::allStats.size(); ++k) {
    auto* row = statPrefabs[k].TryGet();
    if (row == nullptr) continue;
    std::string key(Player::allStats[k]);
    auto value = entry != nullptr ? entry->find(key) : std::map<std::string, int32_t>::const_iterator{};
    // `entry` is tested first, because without it `value` is only a placeholder iterator that must
    // not be compared or read.
    bool known = entry != nullptr && value != entry->end();
    row->GetObject().SetActive(known);
    if (known) row->SetStat(key, value->second);
  }
}

void GameoverUI::FlipPage(int dir) {
  auto* hub = GameManager::instance.TryGet();
  int32_t count = hub != nullptr ? hub->nStatsPlayers : 0;
  // Only the present page is tested against the ends, so the page stays in range for steps of one.
  if (dir < 0 && page <= 0) return;
  if (dir > 0 && page >= count - 1) return;
  page += dir;
  FillStats();
}

void GameoverUI::Close() {
  if (auto* hub = GameManager::instance.TryGet()) hub->OnClickLeaveGame(false);
}

std::string GameoverUI::Truncate(const std::string& value, size_t maxLength) {
  return std::string(engine::ui::CutToCodePoints(value, maxLength));
}

}  // namespace borl
