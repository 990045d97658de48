// A chest left without the floor under it breaks itself through the host, which drops what it held, and falls.
#include "combat/hit/Hitable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "items/ItemsMatch.h"
#include "items/chests/Chest.h"
#include "items/pickups/FallIfNotGrounded.h"

namespace borl {
namespace {

// Builds a floor and a chest by hand in a two-player match, lets time pass, then removes the floor
// and lets time pass again. The chest manager, the world list and the hitable all know the build
// as 40, so the test can check that breaking it clears both lists.
constexpr int kFloorLayer = 10;

class FallingChest : public test::ItemsMatch {};

TEST_F(FallingChest, StandsWhileItsFloorIsThereAndBreaksOnceItIsGone) {
  StartMatch(2);
  engine::Object& floor = engine::Object::Create("Floor");
  floor.SetLayer(kFloorLayer);
  floor.Add<engine::BoxCollider>().SetSize({4, 0.2f, 4});
  floor.transform().SetPosition({0, -0.1f, 0});

  engine::Object& build = engine::Object::Create("ChestBuild");
  build.Add<engine::BoxCollider>().SetSize({1, 1, 1});
  auto& hitable = build.Add<HitableChest>();
  hitable.maxHp = 60;
  auto& fall = build.Add<FallIfNotGrounded>();
  // Only the floor is put on this layer, so nothing else set up here counts as ground.
  fall.whatIsLandable = engine::Layers::Bit(kFloorLayer);
  Chest& chest = build.AddChild("Storage").Add<Chest>();
  chests->AddChest(chest, 40);
  world->AddObject(40, build);
  hitable.SetId(40);
  // One filled cell means exactly one dropped item at the end.
  chest.cells[3] = InventoryItem::Of(ItemTable::Get().Named("Rope"), 2);

  Advance(2.5f);
  EXPECT_FALSE(fall.falling);
  EXPECT_EQ(world->list.count(40), 1u);

  floor.Destroy();
  Advance(1.5f);
  EXPECT_EQ(chests->FindChest(40), nullptr) << "the blow of its full hit points broke it";
  EXPECT_EQ(world->list.count(40), 0u);
  EXPECT_EQ(items->list.size(), 1u) << "the host dropped what it held";
}

}  // namespace
}  // namespace borl
