// The real game on the island: the player walks up to a woodman trader, reads its offer label, opens the trade
// window with the interact key, buys with the mouse, closes the window with its button, then strikes the trader
// once with a rock, and the whole band turns on the player.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobType.h"
#include "combat/woodman/WoodmanBehaviour.h"
#include "core/match/NetworkController.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldOverlay.h"
#include "items/interact/DetectInteractables.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemTable.h"
#include "items/trading/TradeUi.h"
#include "items/trading/TraderInteract.h"
#include "items/trading/TraderUI.h"
#include "player/movement/PlayerMovement.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/zones/MobZone.h"
#include "world/zones/MobZoneManager.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr int32_t kCoins = 200;
constexpr float kTalkDistance = 3;
constexpr float kStrikeDistance = 2.6f;
constexpr float kChestHeight = 1.8f;
constexpr int kLeftButton = 0;
constexpr int kSides = 8;
// Where the castaway arrives: this far east of a camp's centre, clear of its fire and huts.
constexpr float kBesideCamp = 10;

/// The live woodmen that are still at peace.
std::vector<Mob*> PeacefulWoodmen() {
  std::vector<Mob*> band;
  for (const auto& [id, mob] : MobManager::Instance->mobs) {
    if (mob && mob->GetObject().Get<WoodmanBehaviour>() != nullptr) band.push_back(mob.TryGet());
  }
  return band;
}

/// The woodmen's zone nearest to the castaway.
MobZone* NearestCamp() {
  MobZone* best = nullptr;
  glm::vec3 me = MatchHands::Body().transform().Position();
  for (const auto& [id, ref] : MobZoneManager::Instance->zones) {
    auto* zone = dynamic_cast<MobZone*>(ref.TryGet());
    if (zone == nullptr || zone->mobType == nullptr || zone->mobType->name != MobZone::kWoodmanType) continue;
    if (best == nullptr ||
        glm::distance(zone->transform().Position(), me) < glm::distance(best->transform().Position(), me)) {
      best = zone;
    }
  }
  return best;
}

TraderInteract* AnyTrader() {
  for (Mob* mob : PeacefulWoodmen()) {
    if (auto* trader = mob->GetObject().GetInChildren<TraderInteract>()) return trader;
  }
  return nullptr;
}

void PressAt(Playthrough& play, const engine::Object& control) {
  auto& input = engine::Input::Get();
  input.InjectMouseMove(engine::ui::RectTransform::Of(const_cast<engine::Object&>(control)).ScreenCenter());
  play.Play(Playthrough::kFrame);
  input.InjectMouseButton(kLeftButton, true);
  play.Play(Playthrough::kFrame);
  input.InjectMouseButton(kLeftButton, false);
  play.Play(Playthrough::kFrame * 3);
}

TEST(Playthrough, ATraderSellsAndOneBlowTurnsItsCampHostile) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  // To the nearest camp: its zone fills with woodmen once a player is near.
  MobZone* camp = NearestCamp();
  ASSERT_NE(camp, nullptr) << "the island has no camp";
  glm::vec3 centre = camp->transform().Position();
  auto ground = MatchHands::GroundHeight(centre.x + kBesideCamp, centre.z);
  ASSERT_TRUE(ground);
  hands.Teleport(glm::vec3(centre.x + kBesideCamp, *ground + 2.5f, centre.z));
  ASSERT_TRUE(play.PlayUntil([] { return AnyTrader() != nullptr; }, 30)) << "no woodman trader came near";
  TraderInteract& trader = *AnyTrader();
  Mob& body = *trader.GetObject().GetInParent<Mob>();
  size_t band = PeacefulWoodmen().size();
  InventoryUI::Instance->AddGoldsItem(kCoins);

  // From the first side where no tree or rock stands between the player and the trader.
  auto& detector = *DetectInteractables::Instance;
  for (int side = 0; side < kSides && detector.currentInteractable() != &trader; ++side) {
    float angle = glm::radians(360.0f * static_cast<float>(side) / kSides);
    hands.StandBefore(body.transform().Position(), kTalkDistance, glm::vec3(std::cos(angle), 0, std::sin(angle)));
    play.Play(0.3f);
    hands.LookAt(body.transform().Position() + glm::vec3(0, kChestHeight, 0));
  }
  ASSERT_EQ(detector.currentInteractable(), static_cast<Interactable*>(&trader));
  EXPECT_NE(detector.interactText->text.find("进行交易"), std::string::npos) << detector.interactText->text;

  hands.Interact();
  TraderUI& window = *TraderUI::Instance;
  ASSERT_TRUE(window.IsShown());
  EXPECT_TRUE(play.Shows(WoodmanBehaviour::WoodmanName().at(trader.type)));
  std::vector<TradeUi*> rows = window.listParent->GetAllInChildren<TradeUi>();
  ASSERT_EQ(rows.size(), trader.buy.size());
  TradeUi& first = *rows.front();
  const InventoryItem& goods = *first.trade.item;
  int before = MatchHands::BagCount(goods.name);
  PressAt(play, *first.button);
  EXPECT_EQ(MatchHands::BagCount(goods.name), before + first.trade.amount) << goods.name;
  EXPECT_EQ(InventoryUI::Instance->GetMoney(), kCoins - first.trade.price);

  engine::Object* close = window.root->FindChild("Close");
  ASSERT_NE(close, nullptr);
  PressAt(play, *close);
  EXPECT_FALSE(window.IsShown());

  // A rock in hand, one blow at the trader.
  InventoryUI::Instance->AddItemToInventory(InventoryItem::Of(ItemTable::Get().Named("Rock"), 1));
  hands.Hold("Rock", 1);
  hands.StandBefore(body.transform().Position(), kStrikeDistance);
  hands.LookAt(body.transform().Position() + glm::vec3(0, kChestHeight, 0));
  hands.Swing();
  ASSERT_TRUE(play.PlayUntil([] { return PeacefulWoodmen().empty(); }, 2))
      << PeacefulWoodmen().size() << " of " << band << " woodmen kept their peace";
  EXPECT_EQ(AnyTrader(), nullptr);
  ASSERT_TRUE(play.PlayUntil(
      [&] {
        for (const auto& [id, mob] : MobManager::Instance->mobs) {
          if (mob && mob->mobType->name == "Woodman" && mob->targetPlayerId == 0) return true;
        }
        return false;
      },
      8))
      << "no woodman came for the player";
}

}  // namespace
}  // namespace borl
