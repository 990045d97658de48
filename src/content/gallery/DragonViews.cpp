#include "content/gallery/DragonViews.h"

#include <cmath>
#include <string>

#include "combat/dragon/BobMob.h"
#include "combat/dragon/MobServerDragon.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/projectiles/ProjectileAttack.h"
#include "content/Game.h"
#include "content/gallery/PlayerViews.h"
#include "content/mobs/Dragon.h"
#include "content/world/WorldLayers.h"
#include "core/boat/Boat.h"
#include "core/match/DayUi.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "player/input/PlayerInput.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"

namespace borl::content {
namespace {

namespace fs = std::filesystem;
using namespace gallery;

// The landing place lies this far ahead of the castaway; the approach comes in from behind it.
constexpr float kLandingAhead = 34;
constexpr float kStep = 0.1f;
// One frame: a new look is taken after the frame it is asked in.
constexpr float kFrameTime = 1.0f / 60;

glm::vec3 Ahead(float yaw, float distance) {
  return glm::vec3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))) * distance;
}

/// The ground beneath `at`, or `at` itself over nothing.
glm::vec3 OnGround(glm::vec3 at) {
  auto hit = engine::PhysicsWorld::Get().Raycast(at + glm::vec3(0, 200, 0), glm::vec3(0, -1, 0), 400,
                                                 engine::Layers::Bit(WorldLayers::kGround));
  return hit ? hit->point : at;
}

void LookAt(glm::vec3 target) {
  glm::vec3 to = target - Body().playerCam->transform().Position();
  float yaw = glm::degrees(std::atan2(to.x, to.z));
  float pitch = -glm::degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))));
  Look(yaw, pitch);
}

void Heal() {
  if (auto* status = PlayerStatus::Instance.TryGet()) status->hp = status->maxHp;
}

/// The dragon's places before the castaway: the boat's body, the landing place facing the castaway, and the two
/// waypoints of the approach. The island's own wreck lies far off on the shore, so its places are pointed here;
/// without one, a boat reduced to these places stands in.
void PlacesBeforeTheCastaway(glm::vec3 landing, float yaw) {
  engine::Object& root = engine::Object::Create("DragonPlaces");
  Boat* boat = Boat::Instance.TryGet();
  if (boat == nullptr) boat = &root.Add<Boat>();
  engine::Object& hull = root.AddChild("Hull");
  hull.transform().SetPosition(landing + Ahead(yaw, 20));
  boat->rbTransform = hull;
  engine::Object& place = root.AddChild("DragonLanding");
  place.transform().SetPosition(landing);
  place.transform().SetRotation(engine::Euler(0, yaw + 180, 0));
  boat->dragonLandingPosition = place;
  boat->landingNodes.clear();
  for (float back : {110.0f, 45.0f}) {
    engine::Object& node = root.AddChild("LandingNode");
    node.transform().SetPosition(landing + Ahead(yaw, back) + glm::vec3(0, back * 0.3f, 0));
    boat->landingNodes.emplace_back(node);
  }
}

}  // namespace

void DrawDragonViews(const fs::path& folder) {
  fs::create_directories(folder);
  fs::path data = fs::temp_directory_path() / "borl-gallery-dragon";
  fs::remove_all(data);
  {
    auto game = StartMatch(data, false);
    float yaw = PlayerInput::Instance ? PlayerInput::Instance->desiredX : 0;
    glm::vec3 me = Body().transform().Position();
    glm::vec3 landing = OnGround(me + Ahead(yaw, kLandingAhead));
    PlacesBeforeTheCastaway(landing, yaw);
    // The day's banner comes, stays and fades first: it would hide the dragon high in the sky.
    if (auto* banner = engine::Runtime::Current().FindFirst<DayUi>()) {
      Play(*game, DayUi::kShowDelay + DayUi::kStayTime + 2 * banner->fadeTime);
    }
    const MobType* type = MobTable::Get().Find(kDragon);
    auto* spawner = MobSpawner::Instance.TryGet();
    if (type == nullptr || spawner == nullptr) {
      engine::log::Console("borl-tool: no dragon or no mob spawner in the match");
      return;
    }
    // In flight, crossing the view high ahead, a fireball leaving its mouth for the castaway.
    glm::vec3 high = me + Ahead(yaw, 70) + Ahead(yaw - 90, 40) + glm::vec3(0, 38, 0);
    Mob* mob = spawner->ServerSpawnNewMob(MobManager::GetNextId(), type->id, high, 1, 1, Mob::BossType::None, -1);
    auto* dragon = dynamic_cast<BobMob*>(mob);
    if (dragon == nullptr) {
      engine::log::Console("borl-tool: the dragon did not spawn");
      return;
    }
    engine::Ref<BobMob> alive = *dragon;
    // The views order it about; its own thinking stays out.
    if (auto* ai = dragon->GetObject().Get<MobServerDragon>()) ai->DestroyImmediate();
    dragon->transform().SetRotation(engine::LookRotation(Ahead(yaw + 90, 1)));
    dragon->desiredPos = high + Ahead(yaw + 90, 400);
    Play(*game, 0.4f);
    dragon->SetTarget(0);
    if (auto* launcher = dragon->projectileController.TryGet()) launcher->SpawnProjectilePredictNextPosition();
    LookAt(dragon->transform().Position() + glm::vec3(0, -10, 0));
    Play(*game, 0.35f);
    Heal();
    Shoot(*game, folder, "dragon-flying.png");
    Play(*game, 0.6f);
    Heal();
    LookAt(me + Ahead(yaw, 10) + glm::vec3(0, 12, 0));
    Play(*game, kFrameTime);
    Shoot(*game, folder, "dragon-fireball.png");

    // Coming down: the approach and the landing.
    dragon->transform().SetPosition(landing + Ahead(yaw, 150) + glm::vec3(0, 60, 0));
    dragon->transform().SetRotation(engine::LookRotation(-Ahead(yaw, 1)));
    dragon->StartLanding();
    dragon->desiredPos = landing;
    for (float t = 0; t < 12 && alive && dragon->state != BobMob::DragonState::Grounded; t += kStep) {
      Play(*game, kStep);
      Heal();
      LookAt(dragon->transform().Position());
    }
    LookAt(landing + glm::vec3(0, 5, 0));
    Shoot(*game, folder, "dragon-landing.png");
    Play(*game, 2.5f);
    Heal();
    LookAt(landing + glm::vec3(0, 9, 0));
    Shoot(*game, folder, "dragon-landed.png");

    // Its attacks on the ground. The breath is turned on a spot beside the castaway, so that the flame crosses
    // the view rather than coming straight at it; the rain is seen from below as it falls.
    engine::Object& aside = engine::Object::Create("BreathMark");
    aside.transform().SetPosition(OnGround(landing - Ahead(yaw, 10) + Ahead(yaw + 90, 18)));
    struct Shot {
      int32_t attack;
      float at;
      glm::vec3 look;
      const char* file;
    };
    const Shot shots[] = {{0, 2.1f, landing + glm::vec3(0, 5, 0) + Ahead(yaw + 90, 8), "dragon-breath.png"},
                          {1, 3.2f, me + Ahead(yaw, 14) + glm::vec3(0, 40, 0), "dragon-rain.png"},
                          {2, 0.86f, landing + glm::vec3(0, 6, 0), "dragon-bite.png"}};
    for (const Shot& shot : shots) {
      if (!alive) break;
      dragon->Attack(0, shot.attack);
      if (shot.attack == 0) dragon->target = aside;
      for (float t = 0; t < shot.at; t += kStep) {
        Play(*game, kStep);
        Heal();
      }
      LookAt(shot.look);
      Play(*game, kFrameTime);
      Shoot(*game, folder, shot.file);
      Play(*game, 3);
      Heal();
    }
    if (alive) {
      MobManager::Instance->RemoveMob(dragon->id);
      dragon->GetObject().Destroy();
    }
    Play(*game, 0.5f);
  }
  fs::remove_all(data);
}

}  // namespace borl::content
