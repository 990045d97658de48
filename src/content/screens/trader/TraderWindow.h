// The trade window of the woodman traders: a panel of the screens' kit in the place of the crafting window
// beside the bag, with the trader's name in its title band, a close button, buy and sell tabs, and a scrolling
// list of offer rows (icon, name and amount, price in coins, and the buy or sell button; a row dims while its
// trade cannot be made). It starts hidden; talking to a trader shows it.
#pragma once

#include "engine/math/VectorMath.h"

namespace engine {
class Object;
}

namespace borl {
class TraderUI;
}

namespace borl::content {

/// The texts of the window.
inline constexpr const char* kBuyTab = "购买";
inline constexpr const char* kSellTab = "出售";
inline constexpr const char* kTradeHint = "用金币交易，买卖只在你的背包里完成";

/// Builds the window, hidden, under `parent`: centred `centre` from the middle of it, of `size`.
TraderUI& BuildTraderWindow(engine::Object& parent, engine::Vec2 centre, engine::Vec2 size);

}  // namespace borl::content
