// The trade of a match: the trade tables the woodman traders draw from.
#pragma once

namespace borl::content {

void BuildTradingOfMatch();

}  // namespace borl::content
