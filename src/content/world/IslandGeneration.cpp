#include "content/world/IslandGeneration.h"

#include <chrono>
#include <cstring>
#include <map>
#include <set>

#include <fmt/format.h>

#include "combat/mobs/MobType.h"
#include "content/world/Island.h"
#include "core/boat/Boat.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/inventory/ItemData.h"
#include "items/registry/InventoryItem.h"
#include "items/trading/TraderInteract.h"
#include "world/MatchSeed.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"
#include "world/resources/GenerateAllResources.h"
#include "world/resources/GenerateNavmesh.h"
#include "world/zones/MobZone.h"
#include "world/zones/MobZoneManager.h"

namespace borl {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// FNV-1a, 64 bits: the same digest of the same bytes on every machine.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Int(int32_t v) {
    uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                    static_cast<uint8_t>(v >> 24)};
    Bytes(b, sizeof b);
  }
  void Float(float v) {
    int32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Int(bits);
  }
  void Text(const std::string& s) {
    Int(static_cast<int32_t>(s.size()));
    Bytes(s.data(), s.size());
  }
};

constexpr float kFrame = engine::Time::kFixedStep;

}  // namespace

IslandTimes GenerateIsland(engine::Runtime& runtime, const Island& island) {
  IslandTimes times;
  auto start = Clock::now();
  island.mapGenerator->GenerateMap(MatchSeed());
  times.terrainMs = MsSince(start);
  runtime.Frame(kFrame);

  auto resources = Clock::now();
  island.resourceRoot->SetActive(true);
  runtime.Frame(kFrame);  // the first wave starts
  runtime.Frame(kFrame);  // the second wave starts
  times.resourcesMs = MsSince(resources);

  auto navigation = Clock::now();
  island.navigation->GenerateNavMesh();
  times.navigationMs = MsSince(navigation);
  runtime.Frame(kFrame);
  times.totalMs = MsSince(start);
  return times;
}

IslandSummary SummariseIsland(const Island& island) {
  IslandSummary summary;
  Digest digest;
  // What the food zones grow comes and goes with the players about, in the host's time, reaching each peer when
  // it may: it is no part of the island as such.
  std::set<const engine::Object*> grown;
  if (auto* zones = MobZoneManager::Instance.TryGet()) {
    for (const auto& [id, ref] : zones->zones) {
      const SpawnZone* zone = ref.TryGet();
      if (zone == nullptr || dynamic_cast<const GrowableFoodZone*>(zone) == nullptr) continue;
      for (const auto& entity : zone->entities) {
        if (const engine::Object* object = entity.TryGet()) grown.insert(object);
      }
    }
  }
  // The registry is ordered by id, so the digest does not depend on the order of registration.
  for (const auto& [id, ref] : island.registry->list) {
    const engine::Object* object = ref.TryGet();
    // Trading is local, and only the host files its traders (a client's id counter lags behind the host's), so a
    // trader is no part of the island that the peers share.
    if (object != nullptr && (object->Get<TraderInteract>() != nullptr || grown.count(object) != 0)) continue;
    digest.Int(id);
    if (object == nullptr) continue;
    digest.Text(object->Name());
    engine::Vec3 p = object->transform().Position();
    digest.Float(p.x);
    digest.Float(p.y);
    digest.Float(p.z);
  }
  // Chests are filled from the seed on every peer, so their contents must agree as well.
  if (auto* chests = ChestManager::Instance.TryGet()) {
    for (const auto& [id, ref] : chests->chests) {
      digest.Int(id);
      const Chest* chest = ref.TryGet();
      if (chest == nullptr) continue;
      for (const Chest::Cell& cell : chest->cells) {
        digest.Int(cell ? cell->id : ItemData::kNoItem);
        digest.Int(cell ? cell->amount : 0);
      }
    }
  }
  // Zones are numbered alike on every peer, and each has its kind (the mob type or the food it grows).
  if (auto* zones = MobZoneManager::Instance.TryGet()) {
    for (const auto& [id, ref] : zones->zones) {
      digest.Int(id);
      const SpawnZone* zone = ref.TryGet();
      if (zone == nullptr) continue;
      if (const auto* mobs = dynamic_cast<const MobZone*>(zone)) {
        digest.Text(mobs->mobType != nullptr ? mobs->mobType->name : std::string());
      } else if (const auto* food = dynamic_cast<const GrowableFoodZone*>(zone)) {
        for (const InventoryItem* item : food->spawnItems) digest.Int(item != nullptr ? item->id : ItemData::kNoItem);
      }
      engine::Vec3 p = zone->transform().Position();
      digest.Float(p.x);
      digest.Float(p.y);
      digest.Float(p.z);
    }
  }
  // The boat: where it stands and which of its points need repair.
  if (const Boat* boat = Boat::Instance.TryGet()) {
    engine::Vec3 p = boat->transform().Position();
    digest.Float(p.x);
    digest.Float(p.y);
    digest.Float(p.z);
    for (int32_t count : boat->repairCount) digest.Int(count);
  }
  summary.digest = digest.h;
  summary.objects = island.registry->list.size();
  return summary;
}

std::string ToJson(const IslandSummary& s) {
  return fmt::format(R"({{"digest": "{:016x}", "objects": {}}})", s.digest, s.objects);
}

}  // namespace borl
