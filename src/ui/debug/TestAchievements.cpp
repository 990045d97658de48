/*
 * Flattens the authored tables into one at the start, then waits for a key to end the match
 * through the game manager.
 */
#include "ui/debug/TestAchievements.h"

#include "core/match/GameManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"

namespace borl {

void TestAchievements::OnStart() {
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
  // Cleared first, so the joined table holds the authored trades alone, in table order.
  wildcard.trades.clear();
  for (const auto& table : traders) {
    for (const auto& trade : table.trades) wildcard.trades.push_back({trade.item, trade.price, trade.amount});
  }
}

void TestAchievements::OnUpdate() {
  if (!engine::Input::Get().GetKeyDown(engine::KeyCode::K)) return;
  if (auto* match = GameManager::instance.TryGet()) match->GameOver(kVictory, kEndDelay);
}

}  // namespace borl
