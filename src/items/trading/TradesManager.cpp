/*
 * Holds the match's own copies of the trade tables and picks one by trader kind. TableFor returns
 * a reference into this component, so it must not outlive the component, and a later UseTables
 * changes what it refers to.
 */
#include "items/trading/TradesManager.h"

namespace borl {

void TradesManager::OnCreate() {
  Instance = *this;
}

void TradesManager::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void TradesManager::UseTables(const TradeTables& tables) {
  // The rows are copied, but their item pointers still refer to the shared definitions.
  archerTrades = tables.archerTrades;
  chefTrades = tables.chefTrades;
  smithTrades = tables.smithTrades;
  woodTrades = tables.woodTrades;
  wildcardTrades = tables.wildcardTrades;
}

const WoodmanTrades& TradesManager::TableFor(WoodmanBehaviour::WoodmanType type) const {
  using Type = WoodmanBehaviour::WoodmanType;
  switch (type) {
    case Type::Smith:
      return smithTrades;
    case Type::Woodcutter:
      return woodTrades;
    case Type::Chef:
      return chefTrades;
    case Type::Wildcard:
      return wildcardTrades;
    default:
      return archerTrades;
  }
}

}  // namespace borl
