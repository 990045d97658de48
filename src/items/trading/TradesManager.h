// The trade tables of a match, one for each trader kind, from which every trader draws its offers. One per
// match scene (static Instance).
#pragma once

#include "combat/woodman/WoodmanBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/trading/WoodmanTrades.h"

namespace borl {

class TradesManager : public engine::Component {
 public:
  static inline engine::Ref<TradesManager> Instance;

  // --- authored ---
  WoodmanTrades archerTrades;
  WoodmanTrades chefTrades;
  WoodmanTrades smithTrades;
  WoodmanTrades woodTrades;
  WoodmanTrades wildcardTrades;

  /// Takes the five tables.
  void UseTables(const TradeTables& tables);
  /// The table a trader of `type` draws from; a kind without a table of its own trades as an archer.
  const WoodmanTrades& TableFor(WoodmanBehaviour::WoodmanType type) const;

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
