#include "content/gallery/BuildViews.h"

#include <cmath>
#include <optional>

#include "content/Game.h"
#include "content/gallery/PlayerViews.h"
#include "content/world/WorldLayers.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/ui/Driver.h"
#include "engine/ui/RectTransform.h"
#include "items/building/BuildInfo.h"
#include "items/building/BuildManager.h"
#include "items/interact/DoorInteractable.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "net/client/LocalClient.h"
#include "player/movement/PlayerMovement.h"

namespace borl::content {
namespace {

namespace fs = std::filesystem;
using engine::Vec3;
using namespace gallery;

constexpr float kPiece = 6;  // a grid piece's width in the world
// The player's origin stands this high over the ground, its eyes higher.
constexpr float kBodyHeight = 2.1f;
constexpr float kEyeHeight = 3.0f;
int32_t nextId = 40000;

float GroundAt(float x, float z) {
  auto hit = engine::PhysicsWorld::Get().Raycast(Vec3(x, 400, z), Vec3(0, -1, 0), 800,
                                                 engine::Layers::Bit(WorldLayers::kGround));
  return hit ? hit->point.y : 0;
}

engine::Object* Build(const char* item, Vec3 at, float yaw) {
  return BuildManager::Instance->BuildItem(LocalClient::myId, ItemTable::Get().Named(item).id, nextId++, at,
                                           static_cast<int32_t>(yaw), true);
}

/// Stands the player on the ground at `x`, `z` and turns the view onto `at`.
void LookFrom(float x, float z, Vec3 at) {
  Vec3 eye(x, GroundAt(x, z) + kEyeHeight, z);
  Vec3 d = at - eye;
  float yaw = glm::degrees(std::atan2(d.x, d.z));
  float pitch = glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
  Teleport(eye - Vec3(0, kEyeHeight - kBodyHeight, 0));
  Look(yaw, pitch);
}

/// Puts `amount` of `item` into the first hotbar slot and holds it.
void HoldInHand(const char* item, int amount) {
  InventoryCell& slot = *Hotbar::Instance->inventoryCells.at(0);
  const auto& cells = InventoryUI::Instance->cells;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].TryGet() != &slot) continue;
    cells[i]->RemoveItem();
    InventoryUI::Instance->AddItemToInventory(static_cast<int32_t>(i),
                                              InventoryItem::Of(ItemTable::Get().Named(item), amount));
  }
  Hotbar::Instance->currentActive = 0;
  Hotbar::Instance->UpdateHotbar(-1);
}

}  // namespace

void DrawBuildViews(const fs::path& folder) {
  fs::create_directories(folder);
  fs::path data = fs::temp_directory_path() / "borl-gallery-build";
  fs::remove_all(data);
  auto game = StartMatch(data, false);
  Play(*game, 0.5f);

  // A flat-ish spot ahead of the player, along the world's axes.
  Vec3 body = Body().transform().Position();
  Vec3 centre(body.x, 0, body.z + 14);
  centre.y = GroundAt(centre.x, centre.z) + 0.17f;

  // The ghost of a held floor on the ground ahead, with the rotation hint.
  HoldInHand("Wood Floor", 5);
  LookFrom(centre.x - 1.5f, centre.z - 6.5f, centre);
  Play(*game, 1.5f);
  Shoot(*game, folder, "build-ghost.png");

  // A finger on the screen shows the touch controls, the rotate and place buttons among them.
  auto& input = engine::Input::Get();
  engine::Vec2 stick = engine::ui::RectTransform::Of(*engine::ui::Driver::FindByName("JoyStick")).ScreenCenter();
  input.InjectFinger(0, engine::TouchPhase::Began, stick);
  Play(*game, 0.8f);
  Shoot(*game, folder, "build-touch.png");
  input.InjectFinger(0, engine::TouchPhase::Ended, stick);
  Play(*game, 0.3f);

  // A house of two floors: walls round it, a doorway in the front, two roof pieces over it.
  HoldInHand("Rock", 1);
  Vec3 a = centre;
  Vec3 b = centre + Vec3(kPiece, 0, 0);
  float wallY = a.y + kPiece / 2;
  Build("Wood Floor", a, 0);
  Build("Wood Floor", b, 0);
  Build("Wood Wall", Vec3(a.x, wallY, a.z + kPiece / 2), 0);
  Build("Wood Wall", Vec3(b.x, wallY, b.z + kPiece / 2), 0);
  Build("Wood Wall", Vec3(b.x, wallY, b.z - kPiece / 2), 0);
  engine::Object* doorway = Build("Wood Doorway", Vec3(a.x, wallY, a.z - kPiece / 2), 0);
  Build("Wood Wall", Vec3(a.x - kPiece / 2, wallY, a.z), 90);
  Build("Wood Wall", Vec3(b.x + kPiece / 2, wallY, b.z), 90);
  Build("Wood Roof", Vec3(a.x, a.y + kPiece + 1.5f, a.z), 0);
  Build("Wood Roof", Vec3(b.x, b.y + kPiece + 1.5f, b.z), 0);
  Build("Torch", Vec3(a.x - 4.5f, GroundAt(a.x - 4.5f, a.z - 5), a.z - 5), 0);
  Play(*game, 2);
  Vec3 middle = (a + b) * 0.5f + Vec3(0, 3, 0);
  LookFrom(middle.x - 14, middle.z - 17, middle);
  Play(*game, 1);
  Shoot(*game, folder, "build-house.png");

  // The door stands open.
  if (auto* door = doorway != nullptr ? doorway->GetInChildren<DoorInteractable>() : nullptr) door->AllExecute();
  LookFrom(a.x - 3, a.z - 11, Vec3(a.x, a.y + 2.5f, a.z - 2));
  Play(*game, 2);
  Shoot(*game, folder, "build-door-open.png");

  // The stations, storage and the rest in a row on the ground.
  const char* row[] = {"Workbench", "Anvil", "Fletching Table", "Furnace", "Cauldron", "Campfire", "Chest", "Torch"};
  Vec3 start = centre + Vec3(-10, 0, -22);
  for (size_t i = 0; i < std::size(row); ++i) {
    Vec3 at = start + Vec3(static_cast<float>(i) * 3.0f, 0, 0);
    at.y = GroundAt(at.x, at.z);
    Build(row[i], at, 180);
  }
  Vec3 stairs = start + Vec3(28, 0, 0);
  stairs.y = GroundAt(stairs.x, stairs.z) + 2.9f;
  Build("Wood Stairs", stairs, 90);
  Play(*game, 1);
  Vec3 rowMiddle = start + Vec3(13, 0, 0);
  rowMiddle.y = GroundAt(rowMiddle.x, rowMiddle.z) + 0.8f;
  LookFrom(rowMiddle.x - 2, rowMiddle.z - 15, rowMiddle);
  Play(*game, 1);
  Shoot(*game, folder, "build-pieces.png");
  game.reset();
  fs::remove_all(data);
}

}  // namespace borl::content
