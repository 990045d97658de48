#include "support/MatchHands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/world/WorldLayers.h"
#include "core/match/GameManager.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Driver.h"
#include "engine/ui/RectTransform.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/InventoryItem.h"
#include "player/movement/PlayerMovement.h"

namespace borl::test {
namespace {

// One pixel of mouse motion turns the view 0.1 degree at the default sensitivity.
constexpr float kDegreesPerPixel = 0.1f;
// The body's origin above its feet.
constexpr float kOriginAboveFeet = 2.2f;
// Frames over which a turn of the view is spread, as a hand moves the mouse.
constexpr int kTurnFrames = 30;
// The swing, its impact frame and the way back.
constexpr float kSwingTime = 0.9f;

engine::Input& Input() {
  return engine::Input::Get();
}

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
  if (playing) play_.Play(GameManager::kCoverFadeOut + 0.5f);
  return playing;
}

PlayerMovement& MatchHands::Body() const {
  return *PlayerMovement::Instance;
}

void MatchHands::Teleport(glm::vec3 at) {
  auto& rb = *Body().GetRb();
  rb.SetPosition(at);
  rb.SetVelocity(glm::vec3(0));
  Body().transform().SetPosition(at);
  play_.Play(0.5f);
}

void MatchHands::StandBefore(glm::vec3 target, float standOff) {
  glm::vec3 away = Body().transform().Position() - target;
  away.y = 0;
  away = glm::length(away) > 0.1f ? glm::normalize(away) : glm::vec3(0, 0, -1);
  glm::vec3 stand = target + away * standOff;
  stand.y = GroundHeight(stand.x, stand.z).value_or(target.y) + kOriginAboveFeet;
  Teleport(stand);
}

void MatchHands::LookAt(glm::vec3 target) {
  for (int pass = 0; pass < 2; ++pass) {
    engine::Transform& cam = Body().playerCam->transform();
    glm::vec3 to = target - cam.Position();
    float yaw = std::atan2(to.x, to.z) / engine::kDegToRad;
    float pitch = -std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))) / engine::kDegToRad;
    float nowPitch = cam.EulerAngles().x > 180 ? cam.EulerAngles().x - 360 : cam.EulerAngles().x;
    engine::Vec2 pixels(engine::DeltaAngle(cam.EulerAngles().y, yaw) / kDegreesPerPixel,
                        (nowPitch - pitch) / kDegreesPerPixel);
    for (int i = 0; i < kTurnFrames; ++i) {
      Input().InjectRelativeMotion(pixels / static_cast<float>(kTurnFrames));
      play_.Play(Playthrough::kFrame);
    }
  }
}

void MatchHands::ClickMouse(int button, float after) {
  Input().InjectMouseButton(button, true);
  play_.Play(Playthrough::kFrame);
  Input().InjectMouseButton(button, false);
  play_.Play(after);
}

void MatchHands::Swing() {
  ClickMouse(kLeftButton, kSwingTime);
}

void MatchHands::PressOn(std::string_view text) {
  Input().InjectMouseMove(CentreOf(text));
  Input().InjectMouseButton(kLeftButton, true);
  Input().InjectMouseButton(kLeftButton, false);
  play_.Play(Playthrough::kFrame * 3);
}

void MatchHands::Drag(std::string_view from, std::string_view to) {
  Drag(CentreOf(from), CentreOf(to));
}

void MatchHands::Drag(const InventoryCell& from, const InventoryCell& to) {
  Drag(engine::ui::RectTransform::Of(from.GetObject()).ScreenCenter(),
       engine::ui::RectTransform::Of(to.GetObject()).ScreenCenter());
}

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

void MatchHands::SelectSlot(int slot) {
  play_.Tap(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + slot));
  play_.Play(0.5f);  // the equip
}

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
  return *Hotbar::Instance->inventoryCells.at(static_cast<size_t>(slot - 1));
}

std::optional<int> MatchHands::SlotOf(std::string_view name) {
  auto& cells = Hotbar::Instance->inventoryCells;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] && cells[i]->currentItem && cells[i]->currentItem->name == name) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::optional<float> MatchHands::GroundHeight(float x, float z) {
  auto hit = engine::PhysicsWorld::Get().Raycast(glm::vec3(x, 400, z), glm::vec3(0, -1, 0), 800,
                                                 engine::Layers::Bit(WorldLayers::kGround));
  if (!hit) return std::nullopt;
  return hit->point.y;
}

}  // namespace borl::test
