#include "content/gallery/WoodmanViews.h"

#include <cmath>
#include <vector>

#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/woodman/WoodmanBehaviour.h"
#include "content/Game.h"
#include "content/gallery/PlayerViews.h"
#include "engine/scene/Object.h"
#include "items/trading/TraderInteract.h"
#include "items/trading/TraderUI.h"
#include "player/movement/PlayerMovement.h"

namespace borl::content {
namespace {

using namespace gallery;

constexpr float kMostWait = 10;
constexpr float kStep = 0.2f;
// The view of the band: from this far off its middle, looking a little down.
constexpr float kBandView = 16;
constexpr float kTraderView = 4.5f;
constexpr float kPitch = 6;

std::vector<Mob*> Woodmen() {
  std::vector<Mob*> band;
  if (!MobManager::Instance) return band;
  for (const auto& [id, mob] : MobManager::Instance->mobs) {
    if (mob && mob->GetObject().Get<WoodmanBehaviour>() != nullptr) band.push_back(mob.TryGet());
  }
  return band;
}

float YawTowards(glm::vec3 from, glm::vec3 to) {
  return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

/// Stands the player `distance` from `at`, on the side of where it stands now, looking at it.
void StandBefore(Game& game, glm::vec3 at, float distance) {
  glm::vec3 me = Body().transform().Position();
  glm::vec3 away = me - at;
  away.y = 0;
  away = glm::length(away) > 0.1f ? glm::normalize(away) : glm::vec3(0, 0, -1);
  glm::vec3 spot = at + away * distance + glm::vec3(0, 2.2f, 0);
  Teleport(spot);
  Look(YawTowards(spot, at), kPitch);
  Play(game, 0.5f);
}

}  // namespace

void DrawWoodmanViews(const std::filesystem::path& folder, const std::filesystem::path& data) {
  auto game = StartMatch(data, true);
  for (float t = 0; t < kMostWait && Woodmen().size() < 3; t += kStep) Play(*game, kStep);
  std::vector<Mob*> band = Woodmen();
  if (band.empty()) return;
  glm::vec3 middle(0);
  for (Mob* mob : band) middle += mob->transform().Position();
  middle /= static_cast<float>(band.size());
  StandBefore(*game, middle, kBandView);
  Play(*game, 1.5f);
  Shoot(*game, folder, "mobs-woodmen.png");

  TraderInteract* trader = nullptr;
  for (Mob* mob : band) {
    if (auto* found = mob->GetObject().GetInChildren<TraderInteract>()) trader = found;
  }
  if (trader != nullptr) {
    glm::vec3 at = trader->transform().Position();
    StandBefore(*game, at, kTraderView);
    Look(YawTowards(Body().transform().Position(), at), 14);
    Play(*game, 1);
    Shoot(*game, folder, "mobs-woodman-trader.png");
    trader->Interact();
    Play(*game, 0.5f);
    Shoot(*game, folder, "trader-window.png");
    if (TraderUI::Instance) TraderUI::Instance->Hide();
  }

  // One blow, and the whole band comes for the player.
  HitableMob& hit = *band.front()->hitable;
  hit.Damage(hit.maxHp - 5, 0, 0, band.front()->transform().Position());
  StandBefore(*game, middle, kBandView);
  Play(*game, 2.5f);
  Shoot(*game, folder, "mobs-woodmen-hostile.png");
}

}  // namespace borl::content
