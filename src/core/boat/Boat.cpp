/*
 * Takes the ship from wreck to departure, with its state kept on each peer. Start-up makes the
 * seeded hole draw, numbers the repair points and starts the timers. Discoveries and completion
 * then come as pairs of methods: one changes this peer, and its Send partner calls it and reports
 * the change to the others, whose copies enter through UpdateShipStatus. Leaving sets a flag under
 * which each physics step raises the sea and the hull, until at the top the host raises the boss
 * and then strikes the mobs. A separate camera component watches the departure.
 */
#include "core/boat/Boat.h"
#include "core/achievements/AchievementManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "combat/bosses/Guardian.h"
#include "combat/dragon/Dragon.h"
#include "combat/hit/HitEffect.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/mobs/MobType.h"
#include "core/boat/FinishGameInteract.h"
#include "core/boat/RepairInteract.h"
#include "core/match/GameManager.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/shrines/ShrineBoss.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "player/bindings/InputManager.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/map/Map.h"
#include "presentation/map/ObjectivePing.h"
#include "ui/chat/ChatBox.h"
#include "world/registry/ResourceManager.h"
#include "world/terrain/World.h"

namespace borl {
namespace {

constexpr float kFoundCheckDelay = 0.5f;
constexpr float kCheckRate = 1;
constexpr const char* kBoatName = "Boat";
constexpr const char* kUnknownLabel = "?";
constexpr const char* kWreckLabel = "沉船";
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr const char* kDoneColour = "<color=#00FF00>";
constexpr const char* kColourEnd = "</color>";

// The task line of each repair kind, in kind order.
constexpr const char* kRepairNames[Boat::kRepairTypes] = {
    "修复破洞", "修复储物室并载满货物",       "修复船杆和船帆", "修复梯子", "放入五色宝石",
    "修复船舵", "修复动力能源并放入远古核心",
};

// The gem each guardian kind guards, Red (1) to Pink (5).
constexpr const char* kGuardianGems[] = {"Red Gem", "Yellow Gem", "Green Gem", "Blue Gem", "Pink Gem"};

int32_t ToInt(Boat::BoatPackets p) {
  return static_cast<int32_t>(p);
}

std::string MapKeyName() {
  return InputManager::Name(InputManager::map);
}

// A missing bag or an unset item counts as not held, so a boat without authored maps marks nothing
// from the bag.
bool BagHolds(const InventoryItem* item) {
  auto* bag = InventoryUI::Instance.TryGet();
  return bag != nullptr && item != nullptr && bag->HasItem(item->id, 1);
}

// A point still to repair: neither repaired (its component goes at the end of the frame) nor left out by the draw.
bool Standing(const RepairInteract* point) {
  return point != nullptr && !point->repaired && !point->isDestroy;
}

bool IsHost() {
  return LocalClient::serverOwner;
}

}  // namespace

// --- set-up ---

void Boat::OnStart() {
  if (auto* body = GetObject().GetInChildren<engine::Rigidbody>(true)) rb = *body;
  guardians.clear();
  // Restarts the sequence from the match seed, which is what makes the hole draws agree between
  // peers.
  rand = ConsistentRandom(GameManager::GetSeed());
  // Has to be set before DrawHoles, whose ground probe uses this mask.
  if (auto* hub = GameManager::instance.TryGet()) whatIsGround = hub->whatIsGround;
  Instance = this;
  InvokeRepeating(&Boat::CheckFound, kFoundCheckDelay, kCheckRate);
  if (objectivePing) {
    boatPing = engine::Object::Instantiate(objectivePing, transform().Position());
    if (auto* ping = boatPing->Get<ObjectivePing>()) ping->SetText(kUnknownLabel);
    // Stays hidden until MarkShip shows it; FindShip destroys it.
    boatPing->SetActive(false);
  }
  // Runs before RegisterRepairs, which leaves the points flagged here out of the totals.
  DrawHoles();
  RegisterRepairs();
  // Only the host watches for completion; the other peers learn of it through the FinishBoat
  // event, which also brings the wheel's id.
  if (IsHost()) InvokeRepeating(&Boat::SlowUpdate, kCheckRate, kCheckRate);
  GetObject().SetName(kBoatName);
}

// One draw per hole whatever its fate, so the sequence stays equal on every peer.
void Boat::DrawHoles() {
  auto& physics = engine::PhysicsWorld::Get();
  for (const auto& ref : holes) {
    double x = rand.NextDouble();
    engine::Object* hole = ref.TryGet();
    if (hole == nullptr) continue;
    // A draw of 0.7 drops the hole, while 0.3 or exactly 0.5 keeps it, subject to the ground probe
    // below.
    bool skip = x > kHoleSkipChance;
    if (!skip) {
      glm::vec3 p = hole->transform().Position();
      // The ray runs from 10 above the hole to 40 below it. For a hole at height 4 it starts at
      // 14: ground met at 6 buries the hole, ground met at 1 does not.
      auto hit = physics.Raycast(p + glm::vec3(0, kHoleRayAbove, 0), glm::vec3(0, -1, 0), kHoleRayLength, whatIsGround,
                                 engine::QueryTriggers::Ignore);
      // A hole buried in the beach can never be reached.
      skip = hit && hit->point.y > p.y;
    }
    if (!skip) continue;
    // The flag takes effect at once, so Standing and the totals already disregard this point even
    // if the object is still found under the boat during this frame.
    if (auto* point = hole->GetInChildren<RepairInteract>(true)) point->isDestroy = true;
    hole->Destroy();
  }
}

// The ids are part of the wire: every peer takes them in child order from the same counter.
void Boat::RegisterRepairs() {
  repairs.clear();
  repairCount.fill(0);
  auto* registry = ResourceManager::Instance.TryGet();
  for (RepairInteract* point : GetObject().GetAllInChildren<RepairInteract>(true)) {
    repairs.emplace_back(*point);
    // A dropped point that is still found here takes an id too, but is not added to its kind's
    // total.
    int32_t id = ResourceManager::GetNextId();
    point->SetId(id);
    if (registry != nullptr) registry->AddObject(id, point->GetObject());
    int32_t type = static_cast<int32_t>(point->repairType);
    if (!point->isDestroy && type >= 0 && type < kRepairTypes) ++repairCount[type];
  }
}

void Boat::OnDestroy(engine::DestroyReason) {
  // Clears the shared reference only while it still names this boat, so a boat that has since
  // taken its place stays registered.
  if (Instance.TryGet() == this) Instance.Reset();
}

// --- completion ---

void Boat::SlowUpdate() {
  if (!CheckBoatFullyRepaired()) return;
  SendBoatFinished();
  // Stops the timer after the first success; otherwise each later second would draw a new id and
  // send the event again.
  CancelInvoke(&Boat::SlowUpdate);
}

bool Boat::CheckBoatFullyRepaired() const {
  for (const auto& point : repairs) {
    // An entry that has gone empty counts as done, so a boat with no repair points at all is
    // complete at the first check.
    if (Standing(point.TryGet())) return false;
  }
  return true;
}

void Boat::SendBoatFinished() {
  // Drawn once here and carried in the event, so that the wheel is registered under the same id on
  // every peer that receives it.
  int32_t id = ResourceManager::GetNextId();
  BoatFinished(id);
  ClientSend::SendShipStatus(ToInt(BoatPackets::FinishBoat), id);
}

void Boat::BoatFinished(int32_t interactId) {
  // Once the wheel has its interaction, a repeated event is ignored; without this test it would
  // gain a second interaction and a second ping.
  if (wheelInteract || !wheel) return;
  wheel->SetActive(true);
  if (objectivePing) {
    wheelPing = engine::Object::Instantiate(objectivePing, wheel->transform().Position());
    if (auto* ping = wheelPing->Get<ObjectivePing>()) ping->SetText("");
  }
  auto& interact = wheel->Add<FinishGameInteract>();
  interact.SetId(interactId);
  wheelInteract = interact;
  if (auto* registry = ResourceManager::Instance.TryGet()) registry->AddObject(interactId, *wheel);
}

// --- discovery ---

void Boat::CheckFound() {
  if (status >= BoatStatus::Found) return;
  auto* player = PlayerMovement::Instance.TryGet();
  if (player == nullptr) return;
  // The distance is measured in three dimensions, so height counts as well: 30 units along the
  // ground and 30 up is about 42, still too far.
  if (glm::distance(player->transform().Position(), transform().Position()) < kFindDistance) SendShipFound();
}

void Boat::CheckForMap() {
  // The ship's map matters only while the ship is hidden, whereas the gem map is tested until the
  // guardians have been marked. Both tests go quiet after success, so repeated calls send nothing
  // new.
  if (status == BoatStatus::Hidden && BagHolds(mapItem)) SendMarkShip();
  if (!gemsDiscovered && BagHolds(gemMap)) SendMarkGems();
}

void Boat::SendMarkShip() {
  MarkShip();
  ClientSend::SendShipStatus(ToInt(BoatPackets::MarkShip), -1);
}

void Boat::MarkShip() {
  // Marking applies from Hidden alone, so a mark event that arrives after the ship was found
  // cannot take the status back.
  if (status != BoatStatus::Hidden) return;
  status = BoatStatus::Marked;
  if (auto* ping = boatPing.TryGet()) ping->SetActive(true);
  if (auto* chat = ChatBox::Instance.TryGet())
    chat->AppendMessage(ChatBox::kSystemSender, MarkedLine(MapKeyName()), "");
  if (auto* map = Map::Instance.TryGet()) map->AddMarker(GetObject(), Map::MarkerType::Other, {}, kWhite, "", 1);
}

void Boat::SendShipFound() {
  FindShip();
  ClientSend::SendShipStatus(ToInt(BoatPackets::FindShip), -1);
}

void Boat::FindShip() {
  // Finding may skip the Marked step, as when a player walks up to the wreck without a map. The
  // same test absorbs a second find event.
  if (status >= BoatStatus::Found) return;
  status = BoatStatus::Found;
  if (auto* ping = boatPing.TryGet()) ping->Destroy();
  // Emptied along with the destroy, so nothing later reaches the old ping through this reference.
  boatPing.Reset();
  if (auto* map = Map::Instance.TryGet()) {
    map->AddMarker(GetObject(), Map::MarkerType::Other, boatTexture, kWhite, kWreckLabel, 1);
  }
  if (auto* chat = ChatBox::Instance.TryGet()) chat->AppendMessage(ChatBox::kSystemSender, FoundLine(MapKeyName()), "");
}

void Boat::SendMarkGems() {
  MarkGems();
  ClientSend::SendShipStatus(ToInt(BoatPackets::MarkGems), -1);
}

void Boat::MarkGems() {
  // The gem map implies the ship's place as well. This holds for a received event too: a peer that
  // had not yet found the ship does so now and reports it.
  if (status < BoatStatus::Found) SendShipFound();
  gemsDiscovered = true;
  auto* items = ItemManager::Instance.TryGet();
  for (const auto& ref : guardians) {
    ShrineGuardian* shrine = ref.TryGet();
    if (shrine == nullptr) continue;
    // Turns the shrine's type into an index from the first coloured kind; other types are skipped
    // before the name table is read.
    int32_t gem = shrine->type - ShrineGuardian::kFirstColour;
    if (gem < 0 || gem >= ShrineGuardian::kColourCount) continue;
    const InventoryItem* item = items != nullptr ? items->GetItemByName(kGuardianGems[gem]) : nullptr;
    // A gem already in this player's bag needs no marker, so peers can end up with different
    // marks. If the item cannot be looked up, the guardian is marked anyway.
    if (BagHolds(item)) continue;
    if (auto* map = Map::Instance.TryGet()) {
      map->AddMarker(shrine->GetObject(), Map::MarkerType::Gem, gemTexture,
                     Guardian::TypeToColor(static_cast<Guardian::GuardianType>(shrine->type)), kUnknownLabel, 1);
    }
  }
  if (auto* chat = ChatBox::Instance.TryGet())
    chat->AppendMessage(ChatBox::kSystemSender, GuardiansLine(MapKeyName()), "");
}

void Boat::UpdateShipStatus(int32_t packet, int32_t interactId) {
  // Calls the methods that change this peer, not their Send partners, which would broadcast the
  // same event again. The id matters only to FinishBoat; the other kinds are sent with -1.
  switch (static_cast<BoatPackets>(packet)) {
    case BoatPackets::MarkShip:
      MarkShip();
      break;
    case BoatPackets::FindShip:
      FindShip();
      break;
    case BoatPackets::MarkGems:
      MarkGems();
      break;
    case BoatPackets::FinishBoat:
      BoatFinished(interactId);
      break;
    default:
      break;
  }
}

std::string Boat::MarkedLine(const std::string& mapKey) {
  return fmt::format("Something has been marked on your map...  (\"{}\" to open map)", mapKey);
}

std::string Boat::FoundLine(const std::string& mapKey) {
  return fmt::format("<color=orange>Broken Ship <color=white>has been located (\"{}\" to open map)", mapKey);
}

std::string Boat::GuardiansLine(const std::string& mapKey) {
  return fmt::format("<color=orange>Guardians <color=white>have been located  (\"{}\" to open map)", mapKey);
}

// --- leaving ---

void Boat::LeaveIsland() {
  // Makes a second call harmless to the state: the flood, the ocean entry and the statistic each
  // start once. The new status also ranks above Found, which ends the search for the ship.
  if (status == BoatStatus::LeftIsland) return;
  status = BoatStatus::LeftIsland;
  if (auto* hub = GameManager::instance.TryGet()) hub->boatLeft = true;
  sinking = true;
  if (auto* interact = wheelInteract.TryGet()) {
    // The entry is erased while the component can still supply its id, so the registry does not
    // keep an id for a destroyed wheel.
    if (auto* registry = ResourceManager::Instance.TryGet()) registry->list.erase(interact->GetId());
    interact->GetObject().Destroy();
  }
  wheelInteract.Reset();
  if (auto* ping = wheelPing.TryGet()) ping->Destroy();
  wheelPing.Reset();
  if (auto* player = PlayerStatus::Instance.TryGet()) player->EnterOcean();
  if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->LeaveBorl();
}

void Boat::OnFixedUpdate() {
  if (sinking) MoveBoat();
}

void Boat::MoveBoat() {
  auto* world = World::Instance.TryGet();
  engine::Object* sea = world != nullptr ? world->water.TryGet() : nullptr;
  // Without a sea there is no level to raise, so the hull stays put and the flood does not reach
  // its top.
  if (sea == nullptr) return;
  glm::vec3 level = sea->transform().Position();
  // At 2 units a second, a step of 0.02 s adds 0.04; a sea that starts at 6 needs about 39.5 s to
  // reach 85.
  level.y += kFloodSpeed * engine::Time::FixedDeltaTime();
  sea->transform().SetPosition(level);
  float w = level.y;
  if (auto* body = rb.TryGet()) {
    glm::vec3 p = body->Position();
    // The hull is only ever lifted here. With a depth of 3 and water at 10, a body at 5 is moved
    // to 7, while one at 8 rests where it is until the water passes 11.
    if (p.y < w - heightUnderWater) {
      // The flag keeps the sound from being switched on again at each later step.
      if (!waterSfxOn_ && waterSfx) {
        waterSfx->SetActive(true);
        waterSfxOn_ = true;
      }
      p.y = w - heightUnderWater;
      body->MovePosition(p);
      Right(*body);
    }
  }
  if (w > kFloodTop) {
    // Cleared before the boss is raised, so the following steps leave the water alone and the
    // ending runs once.
    sinking = false;
    if (IsHost()) SpawnBossAndFlood();
  }
}

// Afloat, the beached wreck's list eases away about its own heading. A listing deck that rises pushes whoever
// stands on it sideways, and the players would slide overboard.
void Boat::Right(engine::Rigidbody& body) {
  glm::quat turn = body.Rotation();
  glm::vec3 heading = turn * glm::vec3(0, 0, 1);
  // Dropping the vertical part leaves the direction the hull faces along the sea, which is the
  // level pose to ease toward.
  heading.y = 0;
  // A hull pointing straight up or down has no such heading, and normalising a zero vector would
  // give an invalid rotation.
  if (glm::length(heading) <= 0) return;
  // At a step of 0.02 s this sheds 0.04 of the list that remains; the cap at 1 stops a long step
  // from turning past level.
  float share = std::min(1.0f, kRightingRate * engine::Time::FixedDeltaTime());
  body.MoveRotation(engine::Slerp(turn, engine::LookRotation(glm::normalize(heading)), share));
}

// The flood strikes every mob once with its own full health: the boss keeps its per-hit cap and survives.
void Boat::SpawnBossAndFlood() {
  auto* spawner = MobSpawner::Instance.TryGet();
  auto* hub = GameManager::instance.TryGet();
  if (spawner != nullptr && dragonBoss != nullptr && dragonSpawnPos) {
    // One living player gives a multiplier of 0.85 + 0.15 = 1, four give 1.45; without a match hub
    // one player is assumed.
    float players = hub != nullptr ? static_cast<float>(hub->GetPlayersAlive()) : 1;
    spawner->ServerSpawnNewMob(MobManager::GetNextId(), dragonBoss->id, dragonSpawnPos->transform().Position(), 1,
                               kBossBaseMultiplier + kBossPerPlayer * players, Mob::BossType::None, -1);
  } else {
    engine::log::Error("the boat has no final boss to raise");
  }
  // A mob's hit points are set as it starts, so the strike waits for the frame in which the new boss has.
  Invoke(&Boat::FloodStrike, 0);
}

void Boat::FloodStrike() {
  auto* mobs = MobManager::Instance.TryGet();
  if (mobs == nullptr) return;
  // Strikes go through a copy of the references because a killed mob may leave the manager's map,
  // which would upset a loop over the map itself. A mob gone before its turn is skipped below.
  std::vector<engine::Ref<Mob>> snapshot;
  for (const auto& [id, mob] : mobs->mobs) {
    if (mob) snapshot.push_back(mob);
  }
  for (const auto& ref : snapshot) {
    Mob* mob = ref.TryGet();
    HitableMob* hitable = mob != nullptr ? mob->hitable.TryGet() : nullptr;
    if (hitable == nullptr) continue;
    // The flood is nobody's blow: it credits no player with the kills.
    hitable->HitByMob(hitable->maxHp, HitEffect::Big, mob->transform().Position());
  }
}

// --- saved games and the task panel ---

void Boat::Repair(int32_t id) {
  for (const auto& ref : repairs) {
    RepairInteract* point = ref.TryGet();
    // Points already repaired are passed over, so applying the same saved id twice repairs once.
    if (Standing(point) && point->GetId() == id) point->AllExecute();
  }
}

int32_t Boat::GetRepairCount(int32_t repairType) const {
  int32_t n = 0;
  for (const auto& ref : repairs) {
    const RepairInteract* point = ref.TryGet();
    if (Standing(point) && static_cast<int32_t>(point->repairType) == repairType) ++n;
  }
  return n;
}

std::string Boat::GetRepairContext() const {
  std::string text;
  for (int32_t type = 0; type < kRepairTypes; ++type) {
    int32_t total = repairCount[type];
    int32_t left = GetRepairCount(type);
    // With 4 points at the start and 1 still standing, the line ends in (3/4). A kind the draw
    // left without any point reads (0/0) and is coloured as done.
    std::string line = fmt::format("{} ({}/{})", kRepairNames[type], total - left, total);
    if (left == 0) line = fmt::format("{}{}{}", kDoneColour, line, kColourEnd);
    if (type > 0) text += "\n";
    text += line;
  }
  return text;
}

// --- the cut-scene camera ---

void BoatCamera::OnEnable() {
  // Without a boat the target keeps its earlier value, and the camera holds still if that is
  // empty.
  if (auto* boat = Boat::Instance.TryGet()) target = boat->rbTransform;
  if (auto* dragon = Dragon::Instance.TryGet()) dragonTransform = dragon->GetObject();
  Invoke(&BoatCamera::SwitchOff, kLifetime);
}

void BoatCamera::OnUpdate() {
  engine::Object* look = target.TryGet();
  engine::Object* boss = dragonTransform.TryGet();
  // The view passes to the dragon when it climbs above the current target, or at once when there
  // is no target.
  if (boss != nullptr && (look == nullptr || boss->transform().Position().y > look->transform().Position().y)) {
    target = *boss;
    // Emptied so that the switch happens only once per waking; from here on the target is the
    // dragon itself.
    dragonTransform.Reset();
    look = boss;
  }
  if (look == nullptr) return;
  glm::vec3 to = look->transform().Position() - transform().Position();
  // Turns by a share of the angle that remains, so the motion slows as it closes in: a frame of
  // 0.01 s covers 6 percent of it.
  transform().SetRotation(
      engine::Slerp(transform().Rotation(), engine::LookRotation(to), kTurnRate * engine::Time::DeltaTime()));
}

void BoatCamera::SwitchOff() {
  GetObject().SetActive(false);
}

}  // namespace borl
