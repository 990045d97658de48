/*
 * Takes a woodman from peaceful wanderer or trader to hostile mob, a change that goes one way.
 * OnStart swaps the AI on the host and draws the role from a seeded generator, then a repeating
 * check watches the health. The first damage leads through MakeAggressive to the whole camp, after
 * which the component destroys itself. Roles agree between peers only while each peer makes the
 * same draws in the same order.
 */
#include "combat/woodman/WoodmanBehaviour.h"

#include <vector>

#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobServer.h"
#include "combat/mobs/MobType.h"
#include "combat/woodman/hahahayes.h"
#include "core/match/GameManager.h"
#include "core/random/ConsistentRandom.h"
#include "engine/scene/Object.h"
#include "items/trading/TraderInteract.h"
#include "net/client/LocalClient.h"
#include "world/registry/ResourceManager.h"

namespace borl {

const std::map<WoodmanBehaviour::WoodmanType, std::string>& WoodmanBehaviour::WoodmanName() {
  static const std::map<WoodmanType, std::string> names{
      {WoodmanType::None, ""},        {WoodmanType::Archer, "弓箭商人"},
      {WoodmanType::Smith, "史密斯"}, {WoodmanType::Woodcutter, "伐木工"},
      {WoodmanType::Chef, "厨师"},    {WoodmanType::Wildcard, "杂货商人"}};
  return names;
}

// Without an outfit or its interaction child this stays empty, and AssignRole puts the trade on
// the body itself.
void WoodmanBehaviour::OnCreate() {
  if (auto* outfit = GetObject().Get<hahahayes>()) interactObject = outfit->interact;
}

// Fills only what is still empty, so both OnStart and MakeAggressive can call it.
void WoodmanBehaviour::TakeBody() {
  if (!mob) mob = GetObject().Get<Mob>();
  if (!hitable) hitable = GetObject().Get<HitableMob>();
}

void WoodmanBehaviour::OnStart() {
  TakeBody();
  if (LocalClient::serverOwner) {
    // The body gave itself the hostile AI of its type; a peaceful woodman wanders instead.
    for (MobServer* ai : GetObject().GetAll<MobServer>()) {
      ai->SetEnabled(false);
      ai->Destroy();
    }
    auto& wanderer = GetObject().Add<MobServerNeutral>();
    wanderer.mobZoneId = mobZoneId;
    neutral = wanderer;
    // Hits must reach the new AI, since the one the body came with has just been destroyed.
    if (hitable) hitable->mobServer = wanderer;
  }
  InvokeRepeating(&WoodmanBehaviour::SlowUpdate, kSlowUpdateRate, kSlowUpdateRate);
  // The match seed and the mob id are the same on every peer, so is the role.
  int32_t mobId = hitable ? hitable->id : (mob ? mob->id : 0);
  // Adding the id gives each woodman its own draw: seed 1000 and id 7 give 1007, id 8 gives 1008.
  ConsistentRandom rand(GameManager::GetSeed() + mobId);
  AssignRole(rand);
  if (mob) mob->SetSpeed(kPeacefulSpeed);
}

// Skin, share, kind, trade and outfit share one generator in this order. An extra or skipped draw
// on one peer would change everything after it there.
void WoodmanBehaviour::AssignRole(ConsistentRandom& rand) {
  auto* outfit = GetObject().Get<hahahayes>();
  if (outfit != nullptr) outfit->SkinColor(rand);
  // A draw of 0.39 stays plain, while 0.4 goes on to become a trader.
  if (rand.NextDouble() < kPlainShare) return;
  // Starts at 1, so None is never drawn.
  auto type = static_cast<WoodmanType>(rand.Next(1, kTypeCount));
  engine::Object& holder = interactObject ? *interactObject : GetObject();
  auto& trader = holder.Add<TraderInteract>();
  // Only the host draws world ids; a client's counter lags behind the host's and would shadow its objects.
  if (LocalClient::serverOwner) {
    trader.SetId(ResourceManager::GetNextId());
    if (auto* registry = ResourceManager::Instance.TryGet()) registry->AddObject(trader.GetId(), holder);
  }
  trader.SetType(type, rand);
  if (outfit != nullptr) {
    outfit->type = type;
    outfit->Randomize(rand);
  }
  // A trader stands at its stall.
  if (neutral) neutral->Destroy();
  neutral.Reset();
}

void WoodmanBehaviour::SlowUpdate() {
  if (hitable && hitable->hp < hitable->maxHp) MakeAggressive(true);
}

void WoodmanBehaviour::MakeAggressive(bool first) {
  if (aggressive) return;
  // Set before the camp is alerted: the camp list can include this woodman, whose second call then
  // returns at once.
  aggressive = true;
  TakeBody();
  if (mob) mob->ready = true;
  if (neutral) neutral->Destroy();
  neutral.Reset();
  if (LocalClient::serverOwner && mob) {
    const MobType* type = mob->mobType;
    // A body without a known type gets the melee AI.
    bool meleeOnly = type == nullptr || type->behaviour == MobType::MobBehaviour::Enemy;
    MobServer& hunter = meleeOnly ? static_cast<MobServer&>(GetObject().Add<MobServerEnemy>())
                                  : static_cast<MobServer&>(GetObject().Add<MobServerEnemyMeleeAndRanged>());
    if (hitable) hitable->mobServer = hunter;
  }
  if (first) MakeCampAggressive(mobZoneId);
  if (mob) mob->SetSpeed(1);
  // The body itself is spared here, as destroying it would remove the whole mob and not just its
  // trade.
  if (interactObject && interactObject.TryGet() != &GetObject()) interactObject->Destroy();
  // A trader without its own interaction child carries the trade on the body.
  if (auto* trader = GetObject().Get<TraderInteract>()) trader->Destroy();
  Destroy();
}

void WoodmanBehaviour::TurnHostile(Mob& mob) {
  if (auto* woodman = mob.GetObject().Get<WoodmanBehaviour>()) woodman->MakeAggressive(false);
}

void WoodmanBehaviour::MakeCampAggressive(int32_t zoneId) {
  auto* registry = MobManager::Instance.TryGet();
  // Woodmen without a camp all carry kNoZone, so without this test they would count as one camp.
  if (zoneId == kNoZone || registry == nullptr) return;
  // Collected first: turning hostile removes components while the registry is walked.
  std::vector<WoodmanBehaviour*> camp;
  for (const auto& [id, mob] : registry->mobs) {
    if (!mob) continue;
    auto* woodman = mob->GetObject().Get<WoodmanBehaviour>();
    if (woodman != nullptr && woodman->mobZoneId == zoneId) camp.push_back(woodman);
  }
  // Passing false keeps each mate from alerting the camp again.
  for (WoodmanBehaviour* woodman : camp) woodman->MakeAggressive(false);
}

}  // namespace borl
