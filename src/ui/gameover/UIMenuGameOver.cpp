/*
 * Lists every player of the match in one result screen, each row with four statistics and a like
 * button. Init copies the hub's received statistics, walks GameManager::players and fills a pooled
 * row per player, then writes the header through GameoverUI::ResultText and saves a win. StatsOf
 * joins the two sources by the id stored in each statistics entry. Closing the screen also leaves
 * the match.
 */
#include "ui/gameover/UIMenuGameOver.h"

#include <algorithm>

#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/server/Player.h"
#include "online/login/LoginHelper.h"
#include "platform/analytics/Reporter.h"
#include "player/PlayerManager.h"
#include "ui/gameover/GameoverUI.h"
#include "ui/hub/UIManager.h"
#include "ui/widgets/UISelectButton.h"

namespace borl {
namespace {

constexpr const char* kKillsStat = "Kills";
constexpr const char* kDeathsStat = "Deaths";
constexpr const char* kRevivesStat = "Revives";
constexpr const char* kDamageDoneStat = "DamageDone";

void SetText(engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (auto* t = text.TryGet()) t->text = value;
}

std::string StatText(const PlayerStats& stats, const char* name) {
  auto found = stats.find(name);
  // A statistic absent from the entry is shown as 0.
  return std::to_string(found != stats.end() ? found->second : 0);
}

int64_t LocalAccount() {
  auto* data = PlayerDataManager::ins.TryGet();
  // Falls back to 0 without player data; the like button is then hidden only on rows whose account
  // is 0.
  return data != nullptr ? data->roleData.AccountID : 0;
}

}  // namespace

// --- one row ---

void UIGameOverItem::Init(PlayerManager& who, const PlayerStats& stats) {
  // Rows are reused, so the like given at an earlier filling must be cleared here together with
  // the button's state.
  isLink = false;
  player = who;
  if (auto hub = UIManager::Instance(); hub && !hub->heads.empty()) {
    if (auto* picture = icon.TryGet()) picture->sprite = hub->heads.front();
  }
  SetText(Name, who.username);
  SetText(kills, StatText(stats, kKillsStat));
  SetText(deaths, StatText(stats, kDeathsStat));
  SetText(revives, StatText(stats, kRevivesStat));
  SetText(hurts, StatText(stats, kDamageDoneStat));
  if (auto* like = getPraiseBtn.TryGet()) {
    like->SetState(kNotLiked);
    like->GetObject().SetActive(who.AccountId != LocalAccount());
  }
}

void UIGameOverItem::OnClickToPraise() {
  // One like per filling: the flag is set before sending and not taken back, so further taps do
  // nothing even if the like was not sent.
  if (isLink) return;
  isLink = true;
  Reporter::Event("Friends_Like");
  if (auto* like = getPraiseBtn.TryGet()) like->SetState(kLiked);
  // Sent when connected, dropped silently otherwise.
  if (auto* who = player.TryGet()) LoginHelper::ins().sendAddLike(who->AccountId);
}

// --- the screen ---

void UIMenuGameOver::Setup() {
  UIMenuBase::Setup();
}

void UIMenuGameOver::Init() {
  ZoomInWrapper();
  InitData();
  HeaderText();
}

PlayerStats UIMenuGameOver::StatsOf(const std::vector<PlayerStats>& received, int32_t playerId) {
  // The first entry whose id matches wins. A player without one, for instance when no statistics
  // have come, gets a row of zeros instead of being left out.
  for (const PlayerStats& entry : received) {
    auto id = entry.find(GameManager::kStatId);
    if (id != entry.end() && id->second == playerId) return entry;
  }
  PlayerStats zeros;
  for (std::string_view name : Player::allStats) zeros[std::string(name)] = 0;
  return zeros;
}

void UIMenuGameOver::InitData() {
  for (auto& row : itemList) {
    if (row) row->GetObject().SetActive(false);
  }
  std::vector<PlayerStats> received;
  if (auto* hub = GameManager::instance.TryGet()) {
    // Bounds the announced count by the container, since the copy below would otherwise run past
    // its end: with four slots, 6 becomes 4 and -1 becomes 0.
    int32_t count = std::clamp(hub->nStatsPlayers, 0, static_cast<int32_t>(hub->stats.size()));
    received.assign(hub->stats.begin(), hub->stats.begin() + count);
  }
  engine::Object* parent = parentList.TryGet();
  size_t n = 0;
  // The player table is ordered by id.
  for (auto& [id, body] : GameManager::players) {
    PlayerManager* who = body ? body->Get<PlayerManager>() : nullptr;
    if (who == nullptr) continue;
    // Grows the pool only when this player has no slot yet: with two rows pooled, the third player
    // arrives with n = 2 and adds one.
    if (n == itemList.size()) {
      // When no row can be made, the loop ends; players who already had a pooled row are still
      // shown.
      if (!item || parent == nullptr) break;
      itemList.emplace_back(&item(*parent));
    }
    UIGameOverItem* row = itemList[n].TryGet();
    // Advanced before the null check, so a slot whose row is gone is passed over, along with the
    // player who fell on it, and the next player takes the next slot.
    ++n;
    if (row == nullptr) continue;
    row->GetObject().SetActive(true);
    row->Init(*who, StatsOf(received, id));
  }
}

void UIMenuGameOver::HeaderText() {
  Reporter::Event("UI_Open", "Settlement");
  auto* hub = GameManager::instance.TryGet();
  int32_t winner = hub != nullptr ? hub->winnerId : GameManager::kDefeat;
  // The result screen has room for the winner's whole name.
  if (auto* line = header.TryGet()) line->text = GameoverUI::ResultText(winner, std::string::npos);
  if (GameManager::IsWin(winner)) PlayerDataManager::SaveGameWin();
}

void UIMenuGameOver::UIResponse_Close() {
  UIMenuBase::UIResponse_Close();
  if (auto* hub = GameManager::instance.TryGet()) hub->LeaveGame(false);
}

}  // namespace borl
