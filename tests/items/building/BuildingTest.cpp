// Building on the host and on every other peer: the packets on the wire, the host's ids for builds and door
// leaves, the snapping of grid pieces, losing the ground, and builds saved and rebuilt.
#include <cmath>

#include "combat/hit/Hitable.h"
#include "content/builds/Builds.h"
#include "content/world/WorldLayers.h"
#include "core/save/PlayerData.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "items/ItemsMatch.h"
#include "items/building/BuildDestruction.h"
#include "items/building/BuildInfo.h"
#include "items/building/BuildManager.h"
#include "items/chests/Chest.h"
#include "items/interact/DoorInteractable.h"

namespace borl {
namespace {

using test::ItemsMatch;
using Bytes = Packet::Bytes;

constexpr uint64_t kClientA = 10;  // slot 1
constexpr uint64_t kClientB = 20;  // slot 2
constexpr int32_t kFirstId = 6000;

class Building : public ItemsMatch {
 public:
  void SetUp() override {
    ItemsMatch::SetUp();
    WorldLayers::Name();
  }

  /// The build manager of the match, with the game's templates; the world-object counter stands at kFirstId.
  void MakeBuilder() {
    builder = &engine::Object::Create("BuildManager").Add<BuildManager>();
    builder->builds = content::BuildTemplates();
    ResourceManager::globalId = kFirstId;
  }

  engine::Object* Build(const char* item, int32_t id, glm::vec3 at, int32_t yaw = 0, int32_t owner = 0) {
    return builder->BuildItem(owner, IdOf(item), id, at, yaw, false);
  }

  BuildManager* builder = nullptr;
};

TEST_F(Building, PacketsOnTheWire) {
  SeatLobby({7, 100});
  LocalClient::serverHost = 100;
  relayed.clear();
  ClientSend::RequestBuild(94, {1, 0, -2}, 315);
  ASSERT_EQ(relayed.size(), 1u);
  EXPECT_EQ(relayed[0].info, (Bytes{0x18, 0,    0, 0, 16, 0, 0, 0, 94, 0,    0,    0,    0, 0,
                                    0x80, 0x3f, 0, 0, 0,  0, 0, 0, 0,  0xc0, 0x3b, 0x01, 0, 0}));

  relayed.clear();
  SeatLobby({0, 11});
  BecomeHost();
  ServerSend::SendBuild(1, 94, 6001, {1, 0, -2}, -45);
  auto frames = RelayedTo(11);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].info, (Bytes{0x20, 0, 0, 0, 24,   0,    0, 0, 1, 0, 0, 0, 94, 0,    0,    0,    0x71, 0x17,
                                   0,    0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0, 0, 0, 0,  0xc0, 0xd3, 0xff, 0xff, 0xff}));
  EXPECT_TRUE(RelayedTo(0).empty()) << "the host built it already";
}

TEST_F(Building, TheHostGivesABuildAndItsDoorLeafTheNextIdsAndTellsTheOthers) {
  StartMatch(3);
  MakeBuilder();
  glm::vec3 at{4, 10, -6};
  Send(1, ClientPackets::requestBuild, IdOf("Wood Doorway"), at, 90);

  ASSERT_EQ(world->builds.count(kFirstId), 1u);
  engine::Object& doorway = world->builds[kFirstId].Get();
  EXPECT_EQ(doorway.Get<BuildInfo>()->ownerId, 1);
  EXPECT_EQ(doorway.Get<Hitable>()->id, kFirstId);
  ASSERT_EQ(world->list.count(kFirstId + 1), 1u) << "the leaf is filed under the next id";
  EXPECT_EQ(world->list[kFirstId + 1]->GetInChildren<DoorInteractable>()->GetId(), kFirstId + 1);
  EXPECT_EQ(ResourceManager::globalId, kFirstId + 2);

  for (uint64_t account : {kClientA, kClientB}) {
    auto sent = Relayed(account, ServerPackets::finalizeBuild);
    ASSERT_EQ(sent.size(), 1u) << account;
    Packet fields(sent[0]);
    EXPECT_EQ(fields.ReadInt(), 1);
    EXPECT_EQ(fields.ReadInt(), IdOf("Wood Doorway"));
    EXPECT_EQ(fields.ReadInt(), kFirstId);
    EXPECT_EQ(fields.ReadVector3(), at);
    EXPECT_EQ(fields.ReadInt(), 90);
  }
  EXPECT_TRUE(Relayed(kHost, ServerPackets::finalizeBuild).empty());

  // A storage build takes the counter's next value too, and becomes a chest under it.
  Send(2, ClientPackets::requestBuild, IdOf("Chest"), glm::vec3(20, 10, 0), 0);
  EXPECT_EQ(world->builds.count(kFirstId + 2), 1u);
  ASSERT_NE(chests->FindChest(kFirstId + 2), nullptr);
  EXPECT_TRUE(chests->FindChest(kFirstId + 2)->GetObject().IsChildOf(world->builds[kFirstId + 2].Get()));
}

TEST_F(Building, TheHostIgnoresWhatCannotBeBuilt) {
  StartMatch(3);
  MakeBuilder();
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    int32_t from;
    int32_t item;
    glm::vec3 at;
  };
  const Case cases[] = {
      {"an item that is not buildable", 1, IdOf("Rock"), {0, 10, 0}},
      {"an unknown item", 1, 9999, {0, 10, 0}},
      {"a negative item", 1, -1, {0, 10, 0}},
      {"a position that is not a number", 1, IdOf("Wood Floor"), {nan, 10, 0}},
      {"a slot without a player", 7, IdOf("Wood Floor"), {0, 10, 0}},
  };
  for (const Case& c : cases) {
    relayed.clear();
    Send(c.from, ClientPackets::requestBuild, c.item, c.at, 0);
    EXPECT_TRUE(world->builds.empty()) << c.what;
    EXPECT_TRUE(relayed.empty()) << c.what;
    EXPECT_EQ(ResourceManager::globalId, kFirstId) << c.what;
  }
}

TEST_F(Building, APeerBuildsWhatTheHostSentWithTheSameLeafIds) {
  SeatLobby({kClientA, kHost});
  LocalClient::serverHost = kHost;
  LocalClient::myId = 1;
  Hub();
  items = &engine::Object::Create("ItemManager").Add<ItemManager>();
  chests = &engine::Object::Create("ChestManager").Add<ChestManager>();
  world = &engine::Object::Create("ResourceManager").Add<ResourceManager>();
  MakeBuilder();
  ResourceManager::globalId = 50;  // a client's counter stands wherever its generation left it

  auto receive = [](int32_t item, int32_t id, glm::vec3 at) {
    Packet p(static_cast<int32_t>(ServerPackets::finalizeBuild));
    p.Write(int32_t{2});
    p.Write(item);
    p.Write(id);
    p.Write(at);
    p.Write(int32_t{45});
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  // What no peer can build, or build anywhere, is dropped.
  receive(IdOf("Rock"), kFirstId, glm::vec3(0, 10, 0));
  receive(IdOf("Wood Doorway"), kFirstId, glm::vec3(std::nanf(""), 10, 0));
  EXPECT_TRUE(world->builds.empty());
  EXPECT_FALSE(Logged("Received build, now building"));

  receive(IdOf("Wood Doorway"), kFirstId, glm::vec3(0, 10, 0));
  EXPECT_TRUE(Logged("Received build, now building"));
  ASSERT_EQ(world->builds.count(kFirstId), 1u);
  ASSERT_EQ(world->list.count(kFirstId + 1), 1u);
  EXPECT_EQ(world->list[kFirstId + 1]->Get<Hitable>()->id, kFirstId + 1);
  EXPECT_EQ(ResourceManager::globalId, 50) << "only the host draws ids";
}

// The ghost's landing place for a piece aimed at a floor: adjacent next to a snap point, nothing (the raw aim)
// away from every snap point.
TEST_F(Building, GridPiecesSnapToTheAimedAtFloor) {
  MakeBuilder();
  const auto& floor = builder->builds.at("Wood Floor").snapPoints;
  const auto& wall = builder->builds.at("Wood Wall").snapPoints;
  const glm::vec3 origin{10, 5, 10};
  const glm::vec3 up{0, 1, 0};
  struct Case {
    const char* what;
    float floorYaw;
    glm::vec3 aim;
    const std::vector<glm::vec3>& ghost;
    float ghostYaw;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {"a floor beside the east edge", 0, {12.4f, 5.3f, 10.5f}, floor, 0, {16, 5, 10}},
      {"a floor beside the north edge, the ghost turned", 0, {9.5f, 5.3f, 12.2f}, floor, 90, {10, 5, 16}},
      {"a floor beside a turned floor", 90, {10.5f, 5.3f, 12.4f}, floor, 0, {10, 5, 16}},
      {"a wall standing on the edge", 0, {12.6f, 5.3f, 9.0f}, wall, 90, {13, 8, 10}},
  };
  for (const Case& c : cases) {
    BuildManager::SnapTarget target{origin, c.floorYaw, floor, c.aim, up};
    auto at = builder->Snap(target, c.ghost, c.ghostYaw);
    ASSERT_TRUE(at.has_value()) << c.what;
    EXPECT_NEAR(glm::distance(*at, c.expected), 0, 1e-3f) << c.what << ": " << at->x << " " << at->y << " " << at->z;
  }
  BuildManager::SnapTarget middle{origin, 0, floor, glm::vec3(10, 5.3f, 10), up};
  EXPECT_FALSE(builder->Snap(middle, floor, 0).has_value()) << "the middle is 3 from every edge";
  BuildManager::SnapTarget edge{origin, 0, floor, glm::vec3(12.4f, 5.3f, 10.5f), up};
  EXPECT_FALSE(builder->Snap(edge, {}, 0).has_value()) << "a ghost without snap points";
}

TEST_F(Building, RotatingEightTimesTurnsTheGhostAFullCircleBack) {
  MakeBuilder();
  for (int i = 0; i < 8; ++i) builder->RotateBuild(1);
  EXPECT_EQ(builder->yRotation, -360);
  builder->RotateBuild(-1);
  EXPECT_EQ(builder->yRotation, -315);
}

// A floor on the ground holds a floor beside it that hangs in the air; destroying the first brings the second
// down on the host, through the same hit road as a player's blow.
TEST_F(Building, ABuildThatLosesItsOnlyWayToTheGroundFalls) {
  StartMatch(2);
  MakeBuilder();
  engine::Object& ground = engine::Object::Create("Ground");
  ground.SetLayer(WorldLayers::kGround);
  auto& box = ground.Add<engine::BoxCollider>();
  box.SetSize({6, 1, 6});
  ground.transform().SetPosition({-1, -0.5f, 0});
  // The floor's centre lies its half thickness above the ground's top.
  engine::Object* held = Build("Wood Floor", kFirstId, {0, 0.17f, 0});
  engine::Object* hanging = Build("Wood Floor", kFirstId + 1, {6, 0.17f, 0});
  engine::Object* far = Build("Wood Floor", kFirstId + 2, {12, 0.17f, 0});
  ASSERT_TRUE(held && hanging && far);
  Advance(BuildDestruction::kGroundCheckDelay + 0.5f);
  EXPECT_TRUE(held->Get<BuildDestruction>()->directlyGrounded);
  EXPECT_FALSE(hanging->Get<BuildDestruction>()->directlyGrounded);
  EXPECT_FALSE(held->Get<BuildDestruction>()->trigger) << "the trigger goes after the first seconds";
  ASSERT_EQ(hanging->Get<BuildDestruction>()->otherBuilds.size(), 2u);

  world->RemoveItem(kFirstId, false);
  Advance(1);
  EXPECT_EQ(world->builds.count(kFirstId + 1), 0u) << "the floor that hung on it fell";
  EXPECT_EQ(world->builds.count(kFirstId + 2), 0u) << "and the one beyond";
}

// Two builds leaning on a grounded one through each other both stay when a third neighbour goes: each of
// them looks for the ground on its own.
TEST_F(Building, NeighboursThatStillReachTheGroundStand) {
  StartMatch(2);
  auto make = [this](const char* name, int32_t id) {
    engine::Object& o = engine::Object::Create(name);
    o.SetTag(BuildDestruction::kBuildTag);
    auto& hitable = o.Add<HitableTree>();
    hitable.SetId(id);
    world->AddObject(id, o);
    world->AddBuild(id, o);
    return &o.Add<BuildDestruction>();
  };
  BuildDestruction* gone = make("Gone", 1);
  BuildDestruction* first = make("First", 2);
  BuildDestruction* second = make("Second", 3);
  BuildDestruction* ground = make("Grounded", 4);
  ground->directlyGrounded = true;
  gone->otherBuilds = {*first, *second};
  first->otherBuilds = {*gone, *second, *ground};
  second->otherBuilds = {*gone, *first};
  Step();

  relayed.clear();
  world->RemoveItem(1, false);
  Advance(0.5f);
  EXPECT_EQ(world->builds.count(2), 1u);
  EXPECT_EQ(world->builds.count(3), 1u);
  EXPECT_EQ(world->builds.count(4), 1u);
}

// Builds are saved with their owner, item, id, place and yaw, and come back one per frame at the same yaw:
// a yaw the engine reports a hair below its degree does not lose the degree.
TEST_F(Building, SavedBuildsComeBackAsTheyStood) {
  StartMatch(1);
  MakeBuilder();
  const int32_t yaws[] = {315, 45, -45, 270, 0};
  for (size_t i = 0; i < std::size(yaws); ++i) {
    Build("Wood Wall", kFirstId + static_cast<int32_t>(i), {static_cast<float>(i) * 10, 3, 0}, yaws[i], 1);
  }
  PlayerData data;
  builder->SaveBuilds(data);
  ASSERT_TRUE(data.buildList.has_value());
  ASSERT_EQ(data.buildList->size(), std::size(yaws));
  for (size_t i = 0; i < std::size(yaws); ++i) {
    const BuildData& saved = (*data.buildList)[i];
    EXPECT_EQ(saved.key, kFirstId + static_cast<int32_t>(i));
    EXPECT_EQ(saved.ownerId, 1);
    EXPECT_EQ(saved.itemID, IdOf("Wood Wall"));
    EXPECT_NEAR(saved.position.x, static_cast<float>(i) * 10, 1e-4f);
    float expected = static_cast<float>((yaws[i] % 360 + 360) % 360);
    EXPECT_NEAR(std::remainder(saved.yRotation - expected, 360.0f), 0, 1e-3f) << yaws[i];
    EXPECT_GE(saved.yRotation, 0);
    EXPECT_LT(saved.yRotation, 360);
  }
  for (size_t i = 0; i < std::size(yaws); ++i) world->RemoveItem(kFirstId + static_cast<int32_t>(i), false);
  Step();
  ASSERT_TRUE(world->builds.empty());
  // A loaded game's counter stands where the island's generation left it, below the saved builds' ids.
  ResourceManager::globalId = kFirstId;

  builder->StartRoutine(builder->LoadBuilds(*data.buildList));
  Step();
  EXPECT_LT(world->builds.size(), std::size(yaws)) << "one build per frame";
  Step(static_cast<int>(std::size(yaws)));
  ASSERT_EQ(world->builds.size(), std::size(yaws));
  for (size_t i = 0; i < std::size(yaws); ++i) {
    engine::Object& rebuilt = world->builds[kFirstId + static_cast<int32_t>(i)].Get();
    glm::quat expected = engine::Euler(0, static_cast<float>(yaws[i]), 0);
    EXPECT_NEAR(std::abs(glm::dot(rebuilt.transform().Rotation(), expected)), 1.0f, 1e-6f) << yaws[i];
    EXPECT_EQ(rebuilt.Get<BuildInfo>()->ownerId, 1);
  }

  // The next build a player asks for takes an id no rebuilt build holds.
  Send(0, ClientPackets::requestBuild, IdOf("Wood Floor"), glm::vec3(0, 3, 30), 0);
  const int32_t next = kFirstId + static_cast<int32_t>(std::size(yaws));
  ASSERT_EQ(world->builds.size(), std::size(yaws) + 1);
  EXPECT_EQ(world->builds.count(next), 1u);
}

// A stored yaw is cut to its whole degree, except where it lies a hair below one: the float the engine gave back.
TEST(SavedBuildYaw, IsCutTowardZeroButAHairBelowADegreeIsThatDegree) {
  struct Case {
    float stored;
    int32_t rebuilt;
  };
  const Case cases[] = {{359.7f, 359}, {45.5f, 45}, {89.99998f, 90}, {-89.99998f, -90},
                        {-0.4f, 0},    {0, 0},      {270, 270},      {359.995f, 360}};
  for (const Case& c : cases) EXPECT_EQ(BuildManager::SavedYaw(c.stored), c.rebuilt) << c.stored;
}

}  // namespace
}  // namespace borl
