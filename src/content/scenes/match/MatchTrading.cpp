/*
 * Creates one object with a TradesManager and hands it the shared trade tables while the scene is
 * built.
 */
#include "content/scenes/match/MatchTrading.h"

#include "engine/scene/Object.h"
#include "items/trading/TradesManager.h"

namespace borl::content {

void BuildTradingOfMatch() {
  engine::Object::Instantiate([](engine::Object& root) {
    root.SetName("TradesManager");
    root.Add<TradesManager>().UseTables(TradeTables::Get());
  });
}

}  // namespace borl::content
