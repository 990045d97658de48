/*
 * Plays a match until a band of woodmen has gathered, then photographs a lineup of dressed
 * figures, the band, its trader with the trade window, and the band after a blow. The order
 * matters: the blow turns the band on the player, so the peaceful pictures and the trade come
 * first. If no woodman turns up, the lineup is the only picture saved. The saves go under the
 * folder the caller passes, which is neither cleared nor removed here.
 */
#include "content/gallery/WoodmanViews.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/woodman/WoodmanBehaviour.h"
#include "combat/woodman/hahahayes.h"
#include "content/Game.h"
#include "content/gallery/PlayerViews.h"
#include "content/mobs/Woodman.h"
#include "content/world/WorldLayers.h"
#include "core/random/ConsistentRandom.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "items/inventory/InventoryUI.h"
#include "items/trading/TraderInteract.h"
#include "items/trading/TraderUI.h"
#include "player/movement/PlayerMovement.h"

namespace borl::content {
namespace {

using namespace gallery;

constexpr float kMostWait = 10;
constexpr float kStep = 0.2f;
// The view of the band: from this far off its middle, looking a little down.
constexpr float kBandView = 11;
constexpr float kTraderView = 4;
constexpr float kPitch = 6;
constexpr float kBodyAboveGround = 2.2f;
constexpr int32_t kCoins = 30;
// The lineup: this far ahead, this far apart.
constexpr float kLineupAhead = 12;
constexpr float kLineupGap = 2.1f;

// Walks the manager's mobs afresh on each call and returns pointers it does not own. The result is
// empty while there is no manager, which lets the waiting loop call this from the start.
std::vector<Mob*> Woodmen() {
  std::vector<Mob*> band;
  if (!MobManager::Instance) return band;
  for (const auto& [id, mob] : MobManager::Instance->mobs) {
    if (mob && mob->GetObject().Get<WoodmanBehaviour>() != nullptr) band.push_back(mob.TryGet());
  }
  return band;
}

// Heading in degrees that ignores height: 0 along +z, 90 along +x.
float YawTowards(glm::vec3 from, glm::vec3 to) {
  return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

/// The ground's height under (x, z), or `fallback` where no ground is.
float GroundAt(float x, float z, float fallback) {
  auto hit = engine::PhysicsWorld::Get().Raycast(glm::vec3(x, 400, z), glm::vec3(0, -1, 0), 800,
                                                 engine::Layers::Bit(WorldLayers::kGround));
  return hit ? hit->point.y : fallback;
}

/// Stands the player `distance` from `at` on the side where it stands now, looking at it.
void StandBefore(Game& game, glm::vec3 at, float distance) {
  glm::vec3 me = Body().transform().Position();
  glm::vec3 away = me - at;
  away.y = 0;
  // Closer than 0.1 there is no usable direction, and normalising a zero vector would give NaN, so
  // the player is put on the -z side instead.
  away = glm::length(away) > 0.1f ? glm::normalize(away) : glm::vec3(0, 0, -1);
  glm::vec3 spot = at + away * distance;
  // Takes the ground under the new spot, since on a slope it differs from the target's height;
  // that height serves only as the fallback.
  spot.y = GroundAt(spot.x, spot.z, at.y) + kBodyAboveGround;
  Teleport(spot);
  Look(YawTowards(spot, at), kPitch);
  Play(game, 0.5f);
}

/// The five trades and a plain woodman side by side, ahead of the player, each dressed as its trade.
void Lineup(Game& game, const std::filesystem::path& folder) {
  using Type = WoodmanBehaviour::WoodmanType;
  constexpr Type kKinds[] = {Type::None, Type::Archer, Type::Smith, Type::Woodcutter, Type::Chef, Type::Wildcard};
  engine::Transform& eye = Body().playerCam->transform();
  glm::vec3 forward = eye.Forward();
  // The camera is tilted by kPitch, so the vertical part is dropped and the rest brought back to
  // length 1; otherwise the lineup would stand nearer than kLineupAhead.
  forward.y = 0;
  forward = glm::normalize(forward);
  // A quarter turn in the horizontal plane: forward (0, 0, 1) gives right (1, 0, 0).
  glm::vec3 right(forward.z, 0, -forward.x);
  glm::vec3 centre = Body().transform().Position() + forward * kLineupAhead;
  std::vector<engine::Object*> figures;
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    // 2.5 is the middle of the indices 0 to 5, so the six figures run from -5.25 to 5.25 about the
    // centre. Adding a kind to the list means changing it.
    float offset = (static_cast<float>(i) - 2.5f) * kLineupGap;
    glm::vec3 at = centre + right * offset;
    at.y = GroundAt(at.x, at.z, at.y);
    engine::Quat facing = engine::LookRotation(-forward);
    figures.push_back(&engine::Object::Instantiate(
        [kind = kKinds[i]](engine::Object& root) {
          root.SetName("WoodmanFigure");
          hahahayes& outfit = MakeWoodmanFigure(root);
          // The seed comes from the kind alone, so a figure's looks do not depend on its place in
          // the row or on the figures before it.
          ConsistentRandom rand(static_cast<int32_t>(kind) + 1);
          outfit.SkinColor(rand);
          outfit.type = kind;
          // The plain woodman gets a skin colour but no random outfit.
          if (kind != Type::None) outfit.Randomize(rand);
        },
        at, facing));
  }
  Play(game, 0.6f);
  Shoot(game, folder, "woodman-outfits.png");
  // Removed so that they do not stand in the later pictures.
  for (engine::Object* figure : figures) figure->Destroy();
}

}  // namespace

void DrawWoodmanViews(const std::filesystem::path& folder, const std::filesystem::path& data) {
  auto game = StartMatch(data, false);
  // Ends as soon as three woodmen exist, or after about fifty steps of 0.2 seconds; the run then
  // goes on with however many there are.
  for (float t = 0; t < kMostWait && Woodmen().size() < 3; t += kStep) Play(*game, kStep);
  Look(Body().playerCam->transform().EulerAngles().y, kPitch);
  Play(*game, 0.3f);
  Lineup(*game, folder);
  std::vector<Mob*> band = Woodmen();
  // Also guards the division by the band's size and the uses of front() below.
  if (band.empty()) return;
  glm::vec3 middle(0);
  for (Mob* mob : band) middle += mob->transform().Position();
  middle /= static_cast<float>(band.size());
  StandBefore(*game, middle, kBandView);
  Play(*game, 1.5f);
  Shoot(*game, folder, "mobs-woodmen.png");

  TraderInteract* trader = nullptr;
  for (Mob* mob : band) {
    // The search does not stop at the first match, so with several traders the last one in the
    // band is used.
    if (auto* found = mob->GetObject().GetInChildren<TraderInteract>()) trader = found;
  }
  if (trader != nullptr) {
    glm::vec3 at = trader->transform().Position();
    StandBefore(*game, at, kTraderView);
    Play(*game, 1);
    Shoot(*game, folder, "mobs-woodman-trader.png");
    // Enough coins for some offers and not for others.
    if (InventoryUI::Instance) InventoryUI::Instance->AddGoldsItem(kCoins);
    trader->Interact();
    Play(*game, 0.5f);
    Shoot(*game, folder, "trader-window.png");
    // Closed so that the window does not cover the last picture.
    if (TraderUI::Instance) TraderUI::Instance->Hide();
  }

  // One blow, and the whole band comes for the player.
  HitableMob& hit = *band.front()->hitable;
  hit.Damage(hit.maxHp - 5, 0, 0, band.front()->transform().Position());
  // Uses the middle worked out before the trade, not where the band is now. With the 0.5 seconds
  // played inside this call, the band has 3 seconds to react before the picture.
  StandBefore(*game, middle, kBandView);
  Play(*game, 2.5f);
  Shoot(*game, folder, "mobs-woodmen-hostile.png");
}

}  // namespace borl::content
