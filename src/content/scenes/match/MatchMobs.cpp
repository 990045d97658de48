/*
 * Builds the mob registry, the spawner with its type table, and the manager of the hp bars. Beside
 * the spawner sits a component that checks each frame whether the host can place the first mobs,
 * then places them all in a single frame. The hp bar and the debug label are template functions,
 * handed over here and run when an instance is needed.
 */
#include "content/scenes/match/MatchMobs.h"

#include <array>
#include <vector>

#include "combat/mobs/DontAttackUntilPlayerSpotted.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "core/match/GameManager.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/WorldOverlay.h"
#include "net/client/LocalClient.h"
#include "ui/hud/EnemyHpBarsManager.h"
#include "ui/hud/MobHpBar.h"

namespace borl::content {
namespace {

using engine::Object;

// The first mobs of the island: how many of each kind, and how far from the nearest player they stand.
struct FirstMob {
  // Must equal a name in the spawner's type table exactly, including case and spaces.
  const char* type;
  int count;
  float nearest;
  float farthest;
};
constexpr std::array<FirstMob, 6> kFirstMobs{{{"Cow", 4, 30, 90},
                                              {"Goblin", 3, 45, 110},
                                              {"Wolf", 2, 60, 130},
                                              {"Goblin Thrower", 2, 50, 120},
                                              {"Wasp", 2, 50, 120},
                                              {"Boar", 2, 60, 140}}};
// Draws of the first mobs' spots come from the island's seed, on a stream of their own.
constexpr int32_t kSpotSeedOffset = 7101;
constexpr int kTriesPerMob = 40;
constexpr float kSpotSearch = 6;
// The tag of mobs that the mob cap does not count.
constexpr const char* kDontCountTag = "DontCount";

constexpr float kBarWidth = 90;
constexpr float kBarHeight = 8;
constexpr float kBarRange = 100;
constexpr float kBuffAboveBar = 0.45f;

/// Waits on the host until the island's navigation mesh stands and a player has entered, then spawns the first
/// mobs once.
class FirstMobs final : public engine::Component {
 protected:
  void OnUpdate() override {
    // On a client this returns every frame, and on the host it does so again once the mobs are
    // placed.
    if (done_ || !LocalClient::serverOwner || GameManager::state != GameManager::GameState::Playing) return;
    auto* spawner = MobSpawner::Instance.TryGet();
    auto& navigation = engine::Runtime::Current().Service<engine::NavMesh>();
    if (spawner == nullptr || !navigation.IsBuilt() || GameManager::players.empty()) return;
    // Set before the spawning and never reset, so mobs that find no spot are not tried again in a
    // later frame.
    done_ = true;
    Spawn(*spawner, navigation);
  }

 private:
  // Skips players whose avatar is gone. With no avatar at all it returns 1e9, which passes every
  // minimum distance.
  static float NearestPlayer(glm::vec3 p) {
    float nearest = 1e9f;
    for (const auto& [id, avatar] : GameManager::players) {
      if (avatar) nearest = std::min(nearest, glm::distance(avatar->transform().Position(), p));
    }
    return nearest;
  }

  static void Spawn(MobSpawner& spawner, const engine::NavMesh& navigation) {
    glm::vec3 centre(0);
    for (const auto& [id, avatar] : GameManager::players) {
      // The last player with an avatar in the map's order becomes the centre; if none has one, the
      // centre stays at the origin.
      if (avatar) centre = avatar->transform().Position();
    }
    // The seed fixes the sequence of draws, not the final spots: these also depend on where the
    // players stand, since that sets the centre and decides which tries are rejected.
    engine::Random random(GameManager::GetSeed() + kSpotSeedOffset);
    for (const FirstMob& kind : kFirstMobs) {
      int32_t typeId = -1;
      for (const MobType& type : spawner.allMobs) {
        if (type.name == kind.type) typeId = type.id;
      }
      // A kind missing from the table is skipped without using any draws, so the kinds after it
      // get different spots than they would otherwise.
      if (typeId < 0) continue;
      for (int n = 0; n < kind.count; ++n) {
        // Each mob gets up to forty tries. If all fail, it is left out without a message and the
        // next one starts.
        for (int attempt = 0; attempt < kTriesPerMob; ++attempt) {
          float angle = random.Range(0.0f, 360.0f);
          float reach = random.Range(kind.nearest, kind.farthest);
          // A point on a circle around the centre, at the centre's own height: an angle of 90 and
          // a reach of 60 give an offset of about (0, 0, 60). The navigation mesh then supplies
          // the real position.
          glm::vec3 guess = centre + glm::vec3(std::cos(glm::radians(angle)), 0, std::sin(glm::radians(angle))) * reach;
          auto hit = navigation.SamplePosition(guess, kSpotSearch);
          // The distance is checked again because the sampled point can lie nearer than the guess,
          // and because the centre follows one player while another may stand close to the spot. A
          // cow drawn at 31 but sampled at 28 from a player is rejected, as its minimum is 30.
          if (!hit.hit || NearestPlayer(hit.position) < kind.nearest) continue;
          Mob* mob =
              spawner.ServerSpawnNewMob(MobManager::GetNextId(), typeId, hit.position, 1, 1, Mob::BossType::None, -1);
          // Like the hostile mobs of a camp, they keep to themselves until they notice a player.
          bool hostile = mob != nullptr && mob->mobType->behaviour != MobType::MobBehaviour::Neutral;
          // A failed spawn counts as not hostile, which keeps the null pointer out of the block
          // below. Neutral mobs such as those of a peaceful kind get neither the tag nor the
          // waiting component here.
          if (hostile) {
            // They belong to the island as a camp's mobs do, so the night's cap leaves them out.
            mob->GetObject().SetTag(kDontCountTag);
            mob->GetObject().Add<DontAttackUntilPlayerSpotted>().whatIsGroundAndObject =
                engine::Layers::Bit(WorldLayers::kGround) | engine::Layers::Bit(WorldLayers::kObject);
          }
          // Ends the tries for this mob even when the spawn returned null.
          break;
        }
      }
    }
  }

  bool done_ = false;
};

void MakeHpBar(Object& root) {
  root.SetName("MobHpBar");
  auto& bar = root.Add<engine::ui::WorldBar>();
  bar.size = {kBarWidth, kBarHeight};
  bar.fillColor = engine::ui::Color(0.86f, 0.24f, 0.2f, 1);
  bar.maxDistance = kBarRange;
  // The buff mark is a child object of its own, so it can be switched on and off without touching
  // the bar.
  Object& buff = root.AddChild("Buff");
  auto& mark = buff.Add<engine::ui::WorldLabel>();
  mark.text = "▲";
  mark.color = engine::ui::Color(1, 0.75f, 0.2f, 1);
  mark.offset = glm::vec3(0, kBuffAboveBar, 0);
  mark.plate = false;
  auto& hpBar = root.Add<MobHpBar>();
  hpBar.hpBar = bar;
  hpBar.buffIcon = buff;
}

void MakeDebugLabel(Object& root) {
  root.SetName("MobDebug");
  root.Add<engine::ui::WorldLabel>().offset = glm::vec3(0, 4, 0);
}

}  // namespace

void BuildMobsOfMatch() {
  Object::Instantiate([](Object& root) {
    root.SetName("MobManager");
    auto& registry = root.Add<MobManager>();
    registry.whatIsRaycastable = engine::Layers::Bit(WorldLayers::kGround) | engine::Layers::Bit(WorldLayers::kObject) |
                                 engine::Layers::Bit(WorldLayers::kPlayer);
    registry.debug = MakeDebugLabel;
  });
  // Has to run before BuildNightsOfMatch, which looks up this spawner and its types and builds no
  // host loop without them.
  Object::Instantiate([](Object& root) {
    root.SetName("MobSpawner");
    root.Add<MobSpawner>().mobsInspector = MobTypes();
    root.Add<FirstMobs>();
  });
  Object::Instantiate([](Object& root) {
    root.SetName("EnemyHpBarsManager");
    auto& bars = root.Add<EnemyHpBarsManager>();
    bars.hpBarPrefab = MakeHpBar;
    bars.whatIsEnemy = engine::Layers::Bit(WorldLayers::kEnemy);
    bars.whatIsGround = engine::Layers::Bit(WorldLayers::kGround);
  });
}

}  // namespace borl::content
