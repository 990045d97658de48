#include "content/scenes/match/MatchTrading.h"

#include <cmath>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/woodman/WoodmanBehaviour.h"
#include "content/mobs/Woodman.h"
#include "core/match/GameManager.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "items/trading/TradesManager.h"
#include "net/client/LocalClient.h"

namespace borl::content {
namespace {

using engine::Object;

// The band: how many, how far from the players its centre lies, and how far apart they stand.
constexpr int kWoodmen = 5;
constexpr float kNearest = 22;
constexpr float kFarthest = 34;
constexpr float kSpread = 7;
constexpr int kTries = 40;
constexpr float kSpotSearch = 6;
// Its own stream of the island's seed.
constexpr int32_t kSpotSeedOffset = 7113;
// The band is one camp under an id that no mob zone draws (zones count up from 0).
constexpr int32_t kBandCamp = -2;

/// Waits on the host until the navigation mesh stands and a player has entered, then places the band once.
class WoodmenNearStart final : public engine::Component {
 protected:
  void OnUpdate() override {
    if (done_ || !LocalClient::serverOwner || GameManager::state != GameManager::GameState::Playing) return;
    auto* spawner = MobSpawner::Instance.TryGet();
    auto& navigation = engine::Runtime::Current().Service<engine::NavMesh>();
    if (spawner == nullptr || !navigation.IsBuilt() || GameManager::players.empty()) return;
    done_ = true;
    Place(*spawner, navigation);
  }

 private:
  static void Place(MobSpawner& spawner, const engine::NavMesh& navigation) {
    int32_t typeId = -1;
    for (const MobType& type : spawner.allMobs) {
      if (type.name == kWoodmanType) typeId = type.id;
    }
    if (typeId < 0) return;
    glm::vec3 start(0);
    for (const auto& [id, avatar] : GameManager::players) {
      if (avatar) start = avatar->transform().Position();
    }
    engine::Random random(GameManager::GetSeed() + kSpotSeedOffset);
    float angle = glm::radians(random.Range(0.0f, 360.0f));
    float reach = random.Range(kNearest, kFarthest);
    glm::vec3 centre = start + glm::vec3(std::cos(angle), 0, std::sin(angle)) * reach;
    int placed = 0;
    for (int attempt = 0; attempt < kTries && placed < kWoodmen; ++attempt) {
      glm::vec2 offset = random.InsideUnitCircle() * kSpread;
      auto hit = navigation.SamplePosition(centre + glm::vec3(offset.x, 0, offset.y), kSpotSearch);
      if (!hit.hit) continue;
      Mob* mob =
          spawner.ServerSpawnNewMob(MobManager::GetNextId(), typeId, hit.position, 1, 1, Mob::BossType::None, -1);
      if (mob == nullptr) continue;
      if (auto* woodman = mob->GetObject().Get<WoodmanBehaviour>()) woodman->mobZoneId = kBandCamp;
      ++placed;
    }
  }

  bool done_ = false;
};

}  // namespace

void BuildTradingOfMatch() {
  Object::Instantiate([](Object& root) {
    root.SetName("TradesManager");
    root.Add<TradesManager>().UseTables(TradeTables::Get());
  });
}

void BuildWoodmenNearStart() {
  Object::Instantiate([](Object& root) {
    root.SetName("WoodmenNearStart");
    root.Add<WoodmenNearStart>();
  });
}

}  // namespace borl::content
