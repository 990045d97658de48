/*
 * Turns a player's actions into injected mouse and key events, and plays game frames after them so
 * that the game can react before the call returns. Larger actions are built from smaller ones:
 * Hold opens the bag, finds a cell, drags it and selects the slot, while presses and drags first
 * resolve a text or a cell to a point on the screen. Teleport and SendHostileMobsAway change the
 * game's state directly instead. Queries such as BagCount dereference the singletons of the
 * running match, so a match has to be entered first.
 */
#include "support/MatchHands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobType.h"
#include "content/world/WorldLayers.h"
#include "core/match/GameLoop.h"
#include "core/match/GameManager.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Driver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldOverlay.h"
#include "items/building/BuildInfo.h"
#include "items/building/BuildManager.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "player/vitals/PlayerStatus.h"
#include "world/registry/ResourceManager.h"
#include "world/zones/MobZone.h"
#include "world/zones/MobZoneManager.h"

namespace borl::test {
namespace {

// One pixel of mouse motion turns the view 0.1 degree at the default sensitivity.
constexpr float kDegreesPerPixel = 0.1f;
// The body's origin above its feet.
// Frames over which a turn of the view is spread, as a hand moves the mouse; a turn is done when the view is
// this close, in degrees, and a hand corrects it at most this often.
constexpr int kTurnFrames = 30;
constexpr float kOnTarget = 0.05f;
constexpr int kMostCorrections = 4;
// A build's ghost turns by R in steps; eight make a full turn. Along means a cosine this close to 1.
constexpr int kGhostSteps = 8;
constexpr float kAlong = 0.99f;
// The revive offer's panel zooms in for this long; the video and the revive after it come within this long.
constexpr float kOfferZoomsIn = 0.5f;
constexpr float kVideoShows = 2;

engine::Input& Input() {
  return engine::Input::Get();
}

// Looks for the shown text first and for an object's name second. A miss records a non-fatal
// failure and gives (0, 0), so the caller carries on with that point.
engine::Vec2 CentreOf(std::string_view text) {
  engine::Object* shown = engine::ui::Driver::FindByText(text);
  if (shown == nullptr) shown = engine::ui::Driver::FindByName(text);
  EXPECT_NE(shown, nullptr) << "nothing shows " << text;
  return shown ? engine::ui::RectTransform::Of(*shown).ScreenCenter() : engine::Vec2(0);
}

}  // namespace

bool MatchHands::EnterMatch() {
  bool playing = play_.PlayUntil(
      [] { return GameManager::state == GameManager::GameState::Playing && PlayerMovement::Instance; }, kIntoTheMatch);
  // The state turns to Playing before the cover is gone, so the fade is played on top, with half a
  // second to spare.
  if (playing) play_.Play(GameManager::kCoverFadeOut + 0.5f);
  return playing;
}

bool MatchHands::StartSurvivalFromTheMenu() {
  if (!play_.PlayUntil([&] { return play_.runtime().SceneName() == "Menu"; }, kToTheMenu)) return false;
  play_.DismissSignIn();
  play_.Play(1);
  play_.Click("生存");
  // A first run has no saved game to choose from, and may go straight on.
  if (play_.Shows("开始游戏")) play_.Click("开始游戏");
  return EnterMatch();
}

bool MatchHands::WaitForTheReviveOffer(float seconds) {
  if (!play_.PlayUntil([&] { return play_.Shows(kRevive); }, seconds)) return false;
  // The offer's panel zooms in before its buttons take presses.
  play_.Play(kOfferZoomsIn);
  return true;
}

bool MatchHands::ReviveByVideo() {
  PressOn(kRevive);
  if (!play_.PlayUntil([&] { return play_.Shows(kVideoAd); }, kVideoShows)) return false;
  PressOn(kVideoWatched);
  // Reads the player's own dead flag rather than the interface, so true means that the revive
  // itself went through.
  return play_.PlayUntil([] { return PlayerStatus::Instance && !PlayerStatus::Instance->dead; }, kVideoShows);
}

void MatchHands::GiveUp() {
  PressOn("GiveUp");
}

// A failed ASSERT returns from this function only; the caller runs on unless it checks for the
// failure. Neutral mobs and their zones stay as they are.
void MatchHands::SendHostileMobsAway(bool keepBossNights) {
  ASSERT_TRUE(MobManager::Instance);
  ASSERT_TRUE(MobZoneManager::Instance);
  // No waves; and unless the boss nights are kept, the host's loop of the nights stops.
  if (auto* loop = GameLoop::Instance.TryGet()) {
    if (keepBossNights) {
      loop->mobs.clear();
    } else {
      loop->Destroy();
    }
  }
  // The zones of hostile mobs keep none from now on.
  for (auto& [id, ref] : MobZoneManager::Instance->zones) {
    // A zone of another kind, or a reference that no longer resolves, becomes null here and is
    // skipped.
    auto* zone = dynamic_cast<MobZone*>(ref.TryGet());
    if (zone != nullptr && zone->mobType != nullptr && zone->mobType->behaviour != MobType::MobBehaviour::Neutral) {
      zone->mobType = nullptr;
    }
  }
  for (auto& [id, ref] : MobManager::Instance->mobs) {
    Mob* mob = ref.TryGet();
    if (mob != nullptr && mob->mobType != nullptr && mob->mobType->behaviour != MobType::MobBehaviour::Neutral) {
      mob->GetObject().Destroy();
    }
  }
  play_.Play(Playthrough::kFrame);
}

PlayerMovement& MatchHands::Body() {
  return *PlayerMovement::Instance;
}

// Body and transform are both set, so that neither still holds the old place, and the velocity is
// zeroed so that an earlier fall or run does not carry on. The half second lets the body come to
// rest.
void MatchHands::Teleport(glm::vec3 at) {
  auto& rb = *Body().GetRb();
  rb.SetPosition(at);
  rb.SetVelocity(glm::vec3(0));
  Body().transform().SetPosition(at);
  play_.Play(0.5f);
}

void MatchHands::StandBefore(glm::vec3 target, float standOff) {
  StandBefore(target, standOff, Body().transform().Position() - target);
}

// Only x and z of `side` count. Shorter than 0.1, as when the player stands right above the
// target, it gives no usable direction and -z is taken. With target (10, 5, 10), side (0, 3, 4)
// and standOff 2, `away` is (0, 0, 1) and the body goes to x 10, z 12.
void MatchHands::StandBefore(glm::vec3 target, float standOff, glm::vec3 side) {
  glm::vec3 away(side.x, 0, side.z);
  away = glm::length(away) > 0.1f ? glm::normalize(away) : glm::vec3(0, 0, -1);
  glm::vec3 stand = target + away * standOff;
  // Where the ray finds no ground, the target's own height stands in for it.
  stand.y = GroundHeight(stand.x, stand.z).value_or(target.y) + kOriginAboveFeet;
  Teleport(stand);
}

// Each pass measures the angle still missing and sends it as mouse motion, so errors left by one
// pass are made up by the next. The first pass spreads the turn over 30 frames, later ones over
// 10. After four passes it returns wherever the view has got to.
void MatchHands::LookAt(glm::vec3 target) {
  for (int pass = 0; pass < kMostCorrections; ++pass) {
    engine::Transform& cam = Body().playerCam->transform();
    glm::vec3 to = target - cam.Position();
    // Yaw 0 looks along +z and 90 along +x, hence atan2(x, z). Pitch is negated because a positive
    // one looks down.
    float yaw = std::atan2(to.x, to.z) / engine::kDegToRad;
    float pitch = -std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))) / engine::kDegToRad;
    // Brings the camera's pitch from 0..360 to a signed angle: 350 becomes -10. Without this a
    // view slightly above level would seem almost a full turn away.
    float nowPitch = cam.EulerAngles().x > 180 ? cam.EulerAngles().x - 360 : cam.EulerAngles().x;
    // The pitch difference is taken the other way round from yaw, as mouse y runs against pitch.
    // From pitch 10 to 30 it is -20 degrees, which becomes -200 pixels.
    engine::Vec2 degrees(engine::DeltaAngle(cam.EulerAngles().y, yaw), nowPitch - pitch);
    if (std::abs(degrees.x) < kOnTarget && std::abs(degrees.y) < kOnTarget) break;
    engine::Vec2 pixels = degrees / kDegreesPerPixel;
    int frames = pass == 0 ? kTurnFrames : kTurnFrames / 3;
    for (int i = 0; i < frames; ++i) {
      Input().InjectRelativeMotion(pixels / static_cast<float>(frames));
      play_.Play(Playthrough::kFrame);
    }
  }
  play_.Play(Playthrough::kFrame * 2);
}

void MatchHands::ClickMouse(int button, float after) {
  Input().InjectMouseButton(button, true);
  // A frame passes between press and release, so the game has a frame in which the button is down.
  play_.Play(Playthrough::kFrame);
  Input().InjectMouseButton(button, false);
  play_.Play(after);
}

void MatchHands::HoldMouse(int button, float seconds) {
  Input().InjectMouseButton(button, true);
  play_.Play(seconds);
  Input().InjectMouseButton(button, false);
  play_.Play(Playthrough::kFrame);
}

void MatchHands::Swing() {
  ClickMouse(kLeftButton, kSwingTime);
}

// Move, press and release are all queued before a frame is played, unlike in ClickMouse, which
// keeps the button down for a frame.
void MatchHands::PressOn(std::string_view text) {
  Input().InjectMouseMove(CentreOf(text));
  Input().InjectMouseButton(kLeftButton, true);
  Input().InjectMouseButton(kLeftButton, false);
  play_.Play(Playthrough::kFrame * 3);
}

// Checks before each notch, so a text already in view is not scrolled away. The wheel turns one
// way only, for at most 20 notches, so start above the wanted entry.
bool MatchHands::ScrollTo(std::string_view list, std::string_view text) {
  constexpr int kMostNotches = 20;
  Input().InjectMouseMove(CentreOf(list));
  play_.Play(Playthrough::kFrame);
  // In view means a press on its middle reaches it (or the cell it lies on), not only that a sliver shows.
  auto inView = [&] {
    engine::Object* shown = engine::ui::Driver::FindByText(text);
    if (shown == nullptr) return false;
    // The last notch may have moved the content, so the layout is brought up to date before the
    // centre is taken.
    engine::ui::EventSystem::Get().UpdateLayouts();
    engine::Object* under =
        engine::ui::EventSystem::Get().ObjectUnder(engine::ui::RectTransform::Of(*shown).ScreenCenter());
    return under != nullptr && (under->IsChildOf(*shown) || shown->IsChildOf(*under));
  };
  for (int notch = 0; notch < kMostNotches && !inView(); ++notch) {
    Input().InjectWheel(engine::Vec2(0, -1));
    play_.Play(Playthrough::kFrame * 2);
  }
  return inView();
}

void MatchHands::Drag(std::string_view from, std::string_view to) {
  Drag(CentreOf(from), CentreOf(to));
}

void MatchHands::Drag(const InventoryCell& from, const InventoryCell& to) {
  Drag(engine::ui::RectTransform::Of(from.GetObject()).ScreenCenter(),
       engine::ui::RectTransform::Of(to.GetObject()).ScreenCenter());
}

// The pointer rests on the start for a frame before the press, then moves in steps so that the
// interface sees a motion and not a jump. From x 0 to 60 it passes 10, 20 and so on, and the sixth
// step lies on the end point before the release.
void MatchHands::Drag(engine::Vec2 a, engine::Vec2 b) {
  Input().InjectMouseMove(a);
  play_.Play(Playthrough::kFrame);
  Input().InjectMouseButton(kLeftButton, true);
  play_.Play(Playthrough::kFrame);
  constexpr int kSteps = 6;
  for (int i = 1; i <= kSteps; ++i) {
    Input().InjectMouseMove(a + (b - a) * (static_cast<float>(i) / kSteps));
    play_.Play(Playthrough::kFrame);
  }
  Input().InjectMouseButton(kLeftButton, false);
  play_.Play(Playthrough::kFrame * 3);
}

// `direction` must have length one, as the dot product is compared as a cosine; 0.99 allows about
// 8 degrees. The absolute value accepts either end of the long side, so a ghost at right angles is
// done after two steps of 45 degrees. A build must be in hand, or there is no ghost to read.
void MatchHands::TurnGhostAlong(glm::vec3 direction) {
  auto along = [&] { return std::abs(glm::dot(BuildManager::Instance->ghostItem->transform().Right(), direction)); };
  for (int i = 0; i < kGhostSteps && along() < kAlong; ++i) {
    play_.Tap(engine::KeyCode::R);
    play_.Play(Playthrough::kFrame);
  }
  ASSERT_GT(along(), kAlong) << "the ghost turned along the edge";
}

void MatchHands::SelectSlot(int slot) {
  // Counts on the digit keys having consecutive codes: slot 3 is Alpha0 + 3, the key 3.
  play_.Tap(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + slot));
  play_.Play(0.5f);  // the equip
}

void MatchHands::Interact() {
  play_.Tap(engine::KeyCode::E);
  play_.Play(0.3f);
}

// The key only flips the state and nothing here checks it, so calls belong in pairs. Hold expects
// to start with the bag closed.
void MatchHands::ToggleBag() {
  play_.Tap(engine::KeyCode::Tab);
  play_.Play(0.2f);
}

void MatchHands::Hold(std::string_view name, int slot) {
  // An item on no slot gives an empty optional, which also differs from `slot`, so it takes the
  // drag too. The bag must be open by then, because the drag aims at where the cells are on the
  // screen.
  if (SlotOf(name) != slot) {
    ToggleBag();
    InventoryCell* cell = CellOf(name);
    EXPECT_NE(cell, nullptr) << "the bag holds no " << name;
    if (cell != nullptr) Drag(*cell, HotbarCell(slot));
    ToggleBag();
  }
  // Checked after the drag, so a drop that did not land is reported here and not by a later step
  // that finds the wrong thing in hand.
  EXPECT_EQ(SlotOf(name), slot) << name << " is on the hotbar";
  SelectSlot(slot);
}

// Adds up the stacks: one of 30 and one of 12 give 42. An item that the bag lacks gives 0.
int MatchHands::BagCount(std::string_view name) {
  int n = 0;
  for (auto& cell : InventoryUI::Instance->cells) {
    if (cell && cell->currentItem && cell->currentItem->name == name) n += cell->currentItem->amount;
  }
  return n;
}

InventoryCell* MatchHands::CellOf(std::string_view name) {
  for (auto& cell : InventoryUI::Instance->cells) {
    if (cell && cell->currentItem && cell->currentItem->name == name) return cell.TryGet();
  }
  return nullptr;
}

InventoryCell& MatchHands::HotbarCell(int slot) {
  // Slots count from 1 and the list from 0. at() throws for a slot outside the list, such as 0.
  return *Hotbar::Instance->inventoryCells.at(static_cast<size_t>(slot - 1));
}

std::optional<int> MatchHands::SlotOf(std::string_view name) {
  auto& cells = Hotbar::Instance->inventoryCells;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] && cells[i]->currentItem && cells[i]->currentItem->name == name) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

InventoryCell* MatchHands::EmptyBagCell() {
  const auto& hotkeys = InventoryUI::Instance->hotkeyCells;
  for (auto& cell : InventoryUI::Instance->cells) {
    // The bag's list contains the hotbar's cells as well, so they are told apart by looking each
    // one up among the hotkey cells.
    bool onHotbar = std::find(hotkeys.begin(), hotkeys.end(), cell) != hotkeys.end();
    if (cell && !cell->currentItem && !onHotbar) return cell.TryGet();
  }
  return nullptr;
}

bool MatchHands::ShowsNumber(std::string_view digits) {
  // The label's text has markup before the number, and the ">" that ends it marks where the number
  // starts. So "5" does not match a label that ends in ">25".
  std::string tail = ">" + std::string(digits);
  for (auto* label : engine::Runtime::Current().FindAll<engine::ui::WorldLabel>()) {
    if (label->GetObject().Name() == "HitNumber" && label->text.ends_with(tail)) return true;
  }
  return false;
}

// Each match replaces the one before, so the last in the container's order wins; that is the
// newest as long as later builds come later in it. The item's name must be known to the
// ItemManager, since its id is read at once.
engine::Object* MatchHands::NewestBuild(std::string_view item) {
  engine::Object* newest = nullptr;
  int32_t itemId = ItemManager::Instance->GetItemByName(item)->id;
  for (auto& [key, ref] : ResourceManager::Instance->builds) {
    auto* info = ref ? ref->Get<BuildInfo>() : nullptr;
    if (info != nullptr && info->itemID == itemId) newest = &ref.Get();
  }
  return newest;
}

// Height is ignored: (3, 9, -2) gives +x. A tie goes to the z axis, and a zero vector gives -z.
glm::vec3 MatchHands::NearestAxis(glm::vec3 d) {
  if (std::abs(d.x) > std::abs(d.z)) return glm::vec3(d.x > 0 ? 1 : -1, 0, 0);
  return glm::vec3(0, 0, d.z > 0 ? 1 : -1);
}

std::optional<float> MatchHands::GroundHeight(float x, float z) {
  // The ray runs from height 400 down to -400 and meets the ground layer only, so things on other
  // layers do not raise the result. Outside that range, or off the ground, there is no height.
  auto hit = engine::PhysicsWorld::Get().Raycast(glm::vec3(x, 400, z), glm::vec3(0, -1, 0), 800,
                                                 engine::Layers::Bit(WorldLayers::kGround));
  if (!hit) return std::nullopt;
  return hit->point.y;
}

}  // namespace borl::test
