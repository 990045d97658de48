// The trade interaction of a woodman trader: pressing interact while looking at it opens the trade window with
// its lists. The lists are drawn once, with the woodman's seeded generator, so every peer sees the same offers;
// trading itself is local and never runs out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "combat/woodman/WoodmanBehaviour.h"
#include "engine/scene/Component.h"
#include "items/Interactable.h"
#include "items/SharedObject.h"
#include "items/trading/WoodmanTrades.h"

namespace borl {

class ConsistentRandom;

class TraderInteract : public engine::Component, public SharedObject, public Interactable {
 public:
  /// Buy lists and sell lists each hold a count drawn from this range (the upper bound excluded).
  static constexpr int32_t kLeastTrades = 5;
  static constexpr int32_t kTradesBound = 10;
  /// Traders pay this share of their own price, truncated.
  static constexpr float kSellShare = 0.5f;

  /// The world-object id; drawn and registered by the host only, -1 elsewhere.
  int32_t id = -1;
  WoodmanBehaviour::WoodmanType type = WoodmanBehaviour::WoodmanType::None;
  /// What the player can buy, and what the trader buys from the player.
  std::vector<WoodmanTrades::Trade> buy;
  std::vector<WoodmanTrades::Trade> sell;

  /// Takes the kind and draws its offers from the match's table of that kind.
  void SetType(WoodmanBehaviour::WoodmanType value, ConsistentRandom& rand);
  /// Draws the buy list, then the sell list, from `trades` with `rand`.
  void GenerateTrades(const WoodmanTrades& trades, ConsistentRandom& rand);

  void SetId(int32_t value) override { id = value; }
  int32_t GetId() override { return id; }

  void Interact() override;
  std::string GetName() override;
  bool IsStarted() override { return false; }
  // Trading is local: the network roads never reach a trader.
  void LocalExecute() override;
  void AllExecute() override;
  void ServerExecute(int32_t fromClient) override;
  void RemoveObject() override;
};

}  // namespace borl
