// One offer of the trade window: the item's icon, its name and amount, the price in coins and the button that
// buys or sells. The row dims while the trade cannot be made (too few coins, or too few of the item); using it
// trades with the local bag at once.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/trading/WoodmanTrades.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

class TradeUi : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Text> Name;
  engine::Ref<engine::ui::Text> price;
  engine::Ref<engine::ui::Text> buyText;
  engine::Ref<engine::ui::Image> itemIcon;
  /// Dims the row while the trade cannot be made.
  engine::Ref<engine::Object> overlay;
  engine::Ref<engine::Object> button;

  // --- state ---
  WoodmanTrades::Trade trade;
  /// A buy row; otherwise a sell row.
  bool buy = true;

  void SetTrade(const WoodmanTrades::Trade& t, bool buyRow);
  /// Makes the trade with the local bag when it can be made; does nothing otherwise.
  void BuySell();
  /// Whether the bag can pay for a buy row, or holds the goods of a sell row.
  bool CanTrade() const;

 private:
  void UpdateOverlay();
};

}  // namespace borl
