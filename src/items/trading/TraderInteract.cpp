/*
 * Draws a trader's two lists when its type is set and hands them to the trade window on each
 * interaction. The remaining interaction calls throw, since trading does not use them.
 */
#include "items/trading/TraderInteract.h"

#include <stdexcept>

#include "core/random/ConsistentRandom.h"
#include "items/trading/TraderUI.h"
#include "items/trading/TradesManager.h"

namespace borl {
namespace {

[[noreturn]] void NotSupported(const char* operation) {
  throw std::logic_error(std::string("a trader does not support ") + operation);
}

}  // namespace

void TraderInteract::SetType(WoodmanBehaviour::WoodmanType value, ConsistentRandom& rand) {
  type = value;
  auto* manager = TradesManager::Instance.TryGet();
  // Without the tables no offers can be drawn, so this throws rather than leaving an empty trader.
  if (manager == nullptr) throw std::logic_error("a trader needs the match's trade tables");
  GenerateTrades(manager->TableFor(type), rand);
}

void TraderInteract::GenerateTrades(const WoodmanTrades& trades, ConsistentRandom& rand) {
  // Both lists draw from the same generator, so this order is part of the result: swapping the
  // lines would change the offers for a given seed.
  buy = trades.GetTrades(kLeastTrades, kTradesBound, rand, 1);
  sell = trades.GetTrades(kLeastTrades, kTradesBound, rand, kSellShare);
}

void TraderInteract::Interact() {
  if (auto* window = TraderUI::Instance.TryGet()) window->SetTrades(buy, sell, type);
}

std::string TraderInteract::GetName() {
  const auto& names = WoodmanBehaviour::WoodmanName();
  auto found = names.find(type);
  // A type without a name leaves a gap in the prompt instead of failing.
  return "点击“互动”按钮和" + (found != names.end() ? found->second : std::string()) + "进行交易";
}

void TraderInteract::LocalExecute() {
  NotSupported("LocalExecute");
}

void TraderInteract::AllExecute() {
  NotSupported("AllExecute");
}

void TraderInteract::ServerExecute(int32_t /*fromClient*/) {
  NotSupported("ServerExecute");
}

void TraderInteract::RemoveObject() {
  NotSupported("RemoveObject");
}

}  // namespace borl
