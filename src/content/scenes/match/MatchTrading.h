// The trade of a match: the trade tables the woodman traders draw from. And, until the camps bring their own,
// a small band of woodmen that the host puts near where the players enter.
#pragma once

namespace borl::content {

void BuildTradingOfMatch();
/// A band of woodmen at a seeded spot near the players, as one camp.
void BuildWoodmenNearStart();

}  // namespace borl::content
