// The island map screen (zoom, pan, markers, the task panel, the ad on opening, the island picture) and the
// pings (cooldown, the ray, the markers in the world, the objective labels).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/screens/map/MapScreen.h"
#include "content/world/WorldLayers.h"
#include "core/boat/Boat.h"
#include "core/boat/RepairInteract.h"
#include "core/config/ConfigDyncmicClient.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/PhoneBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldOverlay.h"
#include "net/NetTest.h"
#include "online/room/ServerGameConfig.h"
#include "player/movement/PlayerMovement.h"
#include "player/remote/PlayerPing.h"
#include "presentation/map/Map.h"
#include "presentation/map/ObjectivePing.h"
#include "presentation/map/PingController.h"
#include "support/EngineTest.h"
#include "world/map/MapGenerator.h"
#include "world/terrain/TextureData.h"

namespace borl {
namespace {

using engine::Object;
using engine::ui::RectTransform;

// The phone's side of the ad entry, noting the placement of every ad asked for.
class AdPhone : public engine::PhoneSide {
 public:
  std::vector<int> ads;
  bool HasClass(std::string_view) override { return true; }
  // Answers a static call with an activity; the ad request itself is looked for in CallActivity
  // below.
  engine::PhoneValue CallStatic(std::string_view, std::string_view, engine::PhoneArgs) override {
    return engine::PhoneActivity{};
  }
  engine::PhoneValue CallActivity(std::string_view method, engine::PhoneArgs args) override {
    if (method == "AD_Play" && !args.empty()) ads.push_back(args[0].AsInt());
    return {};
  }
};

// The real map screen on a canvas, closed, with a local body whose eye looks along +z from the origin.
class MapScreenTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Object& hud = Object::Create("HUD");
    hud.Add<engine::ui::Canvas>();
    content::BuildMapScreen(hud);
    map_ = Map::Instance.TryGet();
    body_ = &Object::Instantiate([](Object& o) { o.Add<PlayerMovement>(); });
    Object& rig = Object::Create("Rig");
    rig.AddChild("Eye").Add<engine::Camera>();
    body_->Get<PlayerMovement>()->playerCam = rig;
    rig_ = &rig;
    // Time left as a new player holds back the ad on opening, so the tests that open the map are
    // not disturbed by it. The config is a shared instance, which is why TearDown sets it back to
    // 0.
    ServerGameConfig::ins().mNewPlayerTime = 1000;
    Step();
  }
  void TearDown() override {
    ServerGameConfig::ins().mNewPlayerTime = 0;
    EngineTest::TearDown();
  }

  RectTransform& Picture() { return RectTransform::Of(map_->map.Get()); }
  void Open() {
    // ToggleMap flips the state, so calling it on an open map would close it.
    if (!map_->active) map_->ToggleMap();
  }

  Map* map_ = nullptr;
  Object* body_ = nullptr;
  Object* rig_ = nullptr;
};

TEST_F(MapScreenTest, TheWheelZoomsInStepsWithinItsLimits) {
  ASSERT_NE(map_, nullptr);
  struct Case {
    float start;
    int steps;  // positive: up
    float zoom;
  };
  // A step is 0.3 and the zoom is held to 0.2 to 6. Ten steps up from 1 give 4; 5.8 + 0.3 = 6.1
  // stops at 6; 0.35 - 0.3 = 0.05 stops at 0.2.
  const Case cases[] = {{1, 10, 4}, {5.8f, 1, 6}, {6, 3, 6}, {0.35f, -1, 0.2f}, {1, -10, 0.2f}, {2, 0, 2}};
  for (const Case& c : cases) {
    map_->map->transform().SetLocalScale(glm::vec3(c.start));
    for (int i = 0; i < std::abs(c.steps); ++i) map_->Scroll(c.steps > 0 ? 1.0f : -1.0f);
    // The loop above makes no call for zero steps, so a wheel that did not move needs its own
    // call.
    if (c.steps == 0) map_->Scroll(0);
    EXPECT_NEAR(map_->Zoom(), c.zoom, 1e-4f) << c.start << " by " << c.steps;
    glm::vec3 scale = map_->map->transform().LocalScale();
    EXPECT_TRUE(scale.x == scale.y && scale.y == scale.z) << "uniform";
  }
}

TEST_F(MapScreenTest, ADragCarriesThePictureAndStopsAtHalfItsSizeTimesTheZoom) {
  map_->mapSize = 540;
  // The limit at zoom 1, half of 540, is set by hand so that the numbers below do not depend on
  // the size of the built screen.
  map_->maxPos = glm::vec3(270, 270, 0);
  map_->BeginHold({100, 100});
  map_->HoldTo({130, 80});
  EXPECT_EQ(Picture().anchoredPosition, glm::vec2(30, -20)) << "the picture follows the pointer";
  // Measured from the hold's start at (100, 100) this is a move of (800, -1000), which stops at
  // 270 on each axis with its sign kept.
  map_->HoldTo({900, -900});
  EXPECT_EQ(Picture().anchoredPosition, glm::vec2(270, -270));

  map_->map->transform().SetLocalScale(glm::vec3(2));
  map_->BeginHold({0, 0});
  map_->HoldTo({-2000, 2000});
  EXPECT_EQ(Picture().anchoredPosition, glm::vec2(-540, 540)) << "at zoom 2 the limit doubles";
}

TEST_F(MapScreenTest, TheTaskPanelFollowsTheBoat) {
  Object& hull = Object::Create("Boat");
  Boat& boat = hull.Add<Boat>();
  hull.AddChild("Hole").Add<RepairInteract>();
  // The boat's list of repairs is read only after a frame has run with the repair point in place
  // beneath the hull.
  Step();
  ASSERT_EQ(boat.repairs.size(), 1u);
  struct Case {
    Boat::BoatStatus status;
    size_t step;
    bool list;  // the repairs left show under the step
  };
  // The boat's one point is repaired before the last found case.
  const Case cases[] = {{Boat::BoatStatus::Hidden, 0, false},
                        {Boat::BoatStatus::Marked, 0, false},
                        {Boat::BoatStatus::Found, 1, true},
                        {Boat::BoatStatus::Found, 2, false},
                        {Boat::BoatStatus::LeftIsland, 3, false}};
  for (const Case& c : cases) {
    // The repair is not undone, so the order of the cases matters: the Found case that still
    // expects a list has to come before this one.
    if (c.step == 2) boat.Repair(boat.repairs[0]->GetId());
    boat.status = c.status;
    // The status changes while the map is closed, so the panel must pick up the new one on
    // opening. The second toggle below closes it for the next case.
    map_->ToggleMap();
    ASSERT_TRUE(map_->active);
    EXPECT_TRUE(map_->mapParent->ActiveSelf());
    EXPECT_EQ(map_->mainTask->text, map_->steps[c.step].text) << static_cast<int>(c.status);
    EXPECT_EQ(map_->mainTaskContext->text, map_->steps[c.step].context);
    EXPECT_EQ(map_->mainTaskContext1->GetObject().ActiveSelf(), c.list) << static_cast<int>(c.status);
    if (c.list) {
      EXPECT_EQ(map_->mainTaskContext1->text, boat.GetRepairContext());
    }
    map_->ToggleMap();
    EXPECT_FALSE(map_->mapParent->ActiveSelf());
  }
  // The panel was compared with these same texts, so two empty strings would have matched; this
  // rules that out.
  for (size_t i = 0; i < Map::kSteps; ++i) EXPECT_FALSE(map_->steps[i].text.empty()) << "step " << i;
}

TEST_F(MapScreenTest, OpeningAsksForAnAdOnlyOnceTheNewPlayerTimeHasRunOut) {
  auto phone = std::make_shared<AdPhone>();
  runtime().Service<engine::PhoneBridge>().Register(phone);
  // The value doubles as the placement: the phone must receive this same 12 as the argument of
  // AD_Play. It is static, so the test sets it back to 0 at its end.
  ConfigDyncmicClient::ins.EnableADOpenMap = 12;
  map_->ToggleMap();
  // Well past the 0.1 s delay, so an ad that was only late would have arrived by now.
  Advance(0.5f);
  EXPECT_TRUE(phone->ads.empty()) << "a new player sees no ad";
  map_->ToggleMap();

  ServerGameConfig::ins().mNewPlayerTime = 0;
  // Two rounds show that the ad comes with each opening, not just the first. The count stays at
  // opening - 1 for a frame and reaches opening after the delay.
  for (int opening = 1; opening <= 2; ++opening) {
    map_->ToggleMap();
    Step();
    EXPECT_EQ(phone->ads.size(), static_cast<size_t>(opening - 1)) << "not before 0.1 s";
    Advance(0.2f);
    EXPECT_EQ(phone->ads.size(), static_cast<size_t>(opening));
    map_->ToggleMap();
    // Waits out the delay again, since an ad asked for on closing would also come late.
    Advance(0.2f);
    EXPECT_EQ(phone->ads.size(), static_cast<size_t>(opening)) << "closing asks for none";
  }
  EXPECT_EQ(phone->ads.back(), 12);
  ConfigDyncmicClient::ins.EnableADOpenMap = 0;
}

TEST_F(MapScreenTest, MarkersFollowTheirObjectsOnlyWhileTheMapIsOpen) {
  // World x and z times this ratio give the map position and height is ignored: (100, 5, -200)
  // lands at (10, -20).
  map_->mapRatio = 0.1f;
  Object& gem = Object::Create("Gem");
  gem.transform().SetPosition({100, 5, -200});
  Object& mate = Object::Create("Mate");
  engine::ui::Sprite own = engine::ui::Sprite::Whole(std::make_shared<engine::render::Texture>(4, 4));

  // The empty sprite makes the marker fall back on the picture for its type; the mate below brings
  // its own.
  Map::MapMarker gemMarker = map_->AddMarker(gem, Map::MarkerType::Gem, {}, glm::vec4(1, 0, 0, 1), "?", 2);
  Map::MapMarker mateMarker = map_->AddMarker(mate, Map::MarkerType::Player, own, glm::vec4(1), "Bob", 1);
  ASSERT_EQ(map_->mapMarkers.size(), 2u);
  // This reference serves until RemoveMarker; after that the element is gone, so the last check
  // asks the marker's handle instead.
  Object& g = gemMarker.marker.Get();
  EXPECT_EQ(RectTransform::Of(g).anchoredPosition, glm::vec2(10, -20));
  EXPECT_EQ(g.GetInChildren<engine::ui::Text>(true)->text, "?");
  auto* image = g.Get<engine::ui::Image>();
  EXPECT_EQ(image->sprite.texture, map_->markerTextures[2].texture) << "the type's picture";
  EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(mateMarker.marker->Get<engine::ui::Image>()->sprite.texture, own.texture) << "a given picture wins";
  EXPECT_EQ(mateMarker.marker->Parent(), &map_->playerMarkerParent.Get());
  EXPECT_EQ(g.Parent(), &map_->markerParent.Get());
  // The mate was added with scale 1, so its size is the template's own and the gem's 2 can be
  // measured against it.
  float templateScale = mateMarker.marker->transform().LocalScale().x;
  EXPECT_FLOAT_EQ(g.transform().LocalScale().x, 2 * templateScale);

  gem.transform().SetPosition({-50, 0, 30});
  Step();
  EXPECT_EQ(RectTransform::Of(g).anchoredPosition, glm::vec2(10, -20)) << "closed: nothing moves";
  Open();
  Step();
  EXPECT_EQ(RectTransform::Of(g).anchoredPosition, glm::vec2(-5, 3));
  gem.SetActive(false);
  Step();
  EXPECT_FALSE(g.ActiveSelf()) << "its object is hidden";
  gem.SetActive(true);
  Step();
  EXPECT_TRUE(g.ActiveSelf());
  gem.Destroy();
  // Losing the object hides the element but keeps both element and record; taking them away is
  // left to RemoveMarker.
  Step(2);
  EXPECT_FALSE(g.ActiveSelf()) << "its object is gone";
  EXPECT_EQ(map_->mapMarkers.size(), 2u) << "the record stays";

  map_->RemoveMarker(gemMarker);
  Step();
  EXPECT_EQ(map_->mapMarkers.size(), 1u);
  EXPECT_FALSE(gemMarker.marker) << "its element is destroyed";
}

TEST_F(MapScreenTest, AMarkerTypeWithoutAPictureIsRefused) {
  Object& thing = Object::Create("Thing");
  EXPECT_THROW(map_->AddMarker(thing, static_cast<Map::MarkerType>(4), {}, glm::vec4(1), "", 1), std::out_of_range);
  // The refusal must leave no half-made record behind in the list.
  EXPECT_TRUE(map_->mapMarkers.empty());
}

TEST_F(MapScreenTest, ThePlayersArrowStandsWhereItIsAndTurnsWithIt) {
  map_->mapRatio = 0.2f;
  Open();
  body_->transform().SetPosition({50, 3, 100});
  body_->transform().SetRotation(engine::Euler(0, 90, 0));
  Step();
  Object& icon = map_->playerIcon.Get();
  EXPECT_EQ(RectTransform::Of(icon).anchoredPosition, glm::vec2(10, 20));
  // Facing east (+x) the arrow, which points up at yaw 0, turns a quarter clockwise on the screen.
  glm::vec3 up = icon.transform().LocalRotation() * glm::vec3(0, 1, 0);
  EXPECT_NEAR(up.x, 1, 1e-4f);
  EXPECT_NEAR(up.y, 0, 1e-4f);
}

TEST_F(MapScreenTest, ThePictureIsTheIslandWithNorthAtTheTop) {
  Object& terrain = Object::Instantiate([](Object& o) {
    auto& generator = o.Add<MapGenerator>();
    auto layers = std::make_shared<TextureData>();
    layers->layers.resize(2);
    layers->layers[0].tint = glm::vec4(0, 0, 1, 1);
    layers->layers[1].tint = glm::vec4(0, 1, 0, 1);
    // Height 1 reaches this green layer, while height 0 stays below its start at 0.4 and takes the
    // blue one.
    layers->layers[1].startHeight = 0.4f;
    generator.textureData = layers;
  });
  auto& generator = *terrain.Get<MapGenerator>();
  generator.heightMap = HeightMap(MapGenerator::mapChunkSize, MapGenerator::mapChunkSize);
  // Land along the north edge only: the terrain puts map row 0 at world +z.
  for (int x = 0; x < MapGenerator::mapChunkSize; ++x) generator.heightMap(x, 0) = 1;

  // Has to come after the heights are filled in, as the picture is drawn from them. It also sets
  // the size, ratio and drag limit checked next.
  map_->GenerateMap();
  float size = RectTransform::Of(map_->mapRender->GetObject()).Size().x;
  EXPECT_EQ(map_->mapSize, size);
  // The island is 241 * 12 = 2892 world units across, and the ratio fits that width to the
  // picture.
  EXPECT_FLOAT_EQ(map_->mapRatio, size / (241.0f * 12.0f));
  EXPECT_EQ(map_->maxPos, glm::vec3(size / 2, size / 2, 0));
  const auto& texture = *map_->mapRender->sprite.texture;
  ASSERT_EQ(texture.Width(), MapGenerator::mapChunkSize);
  auto pixel = [&texture](int row, int channel) {
    // Pixels are four bytes each, stored row by row, so a row starts at row * width * 4 and the
    // channel is added to that.
    return texture.Pixels()[static_cast<size_t>(row * texture.Width()) * 4 + static_cast<size_t>(channel)];
  };
  constexpr int kGreen = 1, kBlue = 2;
  // Picture rows count from the bottom, so the last one is the top, while map row 0 is the north:
  // the drawing has to flip the rows.
  const int top = MapGenerator::mapChunkSize - 1;
  EXPECT_GT(pixel(top, kGreen), 100) << "the top row of the picture is the north, the land";
  EXPECT_EQ(pixel(top, kBlue), 0);
  EXPECT_GT(pixel(0, kBlue), 100) << "the rest is sea, blue over its sea floor's tint";
  // A point at the north edge of the island lies at the top of the picture.
  EXPECT_NEAR(map_->WorldPositionToMap({0, 0, 1440}).y, size / 2, 3);
}

// --- pings ---

class PingTest : public test::NetTest {
 protected:
  static constexpr uint64_t kHost = 100;
  static constexpr uint64_t kMe = 7;

  void SetUp() override {
    NetTest::SetUp();
    SeatLobby({kMe, kHost});
    // The host is the other seat, so the local player plays as an ordinary client here.
    LocalClient::serverHost = kHost;
    // Wall looks its layer up by name, so this call comes before any wall is built.
    WorldLayers::Name();
    Object& hud = Object::Create("HUD");
    hud.Add<engine::ui::Canvas>();
    content::BuildMapScreen(hud);
    pings_ = PingController::Instance.TryGet();
    Object& body = Object::Instantiate([](Object& o) { o.Add<PlayerMovement>(); });
    Object& rig = Object::Create("Rig");
    eye_ = &rig.AddChild("Eye");
    eye_->Add<engine::Camera>();
    body.Get<PlayerMovement>()->playerCam = rig;
    Step();
  }

  Object& Wall(const char* layer, glm::vec3 at) {
    Object& o = Object::Create("Wall");
    o.SetLayer(engine::Layers::NameToLayer(layer));
    o.transform().SetPosition(at);
    // The box is 1 deep around its centre, so a wall at z 30 meets the eye's ray at 29.5.
    o.Add<engine::BoxCollider>().SetSize(glm::vec3(20, 20, 1));
    return o;
  }
  size_t PingsSent() const {
    return static_cast<size_t>(std::count_if(relayed.begin(), relayed.end(), [](const Relayed& r) {
      // The packet's kind is read from the byte after the first four; the length check keeps
      // shorter packets from being read past their end.
      return r.info.size() > 4 && r.info[4] == static_cast<uint8_t>(ClientPackets::playerPing);
    }));
  }
  std::vector<PlayerPing*> Markers() { return engine::Runtime::Current().FindAll<PlayerPing>(true); }

  PingController* pings_ = nullptr;
  Object* eye_ = nullptr;
};

TEST_F(PingTest, OnePingACooldownAndNoneAtTheSky) {
  ASSERT_NE(pings_, nullptr);
  pings_->LocalPing();
  Step();
  EXPECT_TRUE(Markers().empty()) << "nothing ahead: no marker";
  EXPECT_EQ(PingsSent(), 0u) << "and nothing sent";
  Wall("Default", {0, 0, 30});
  pings_->LocalPing();
  EXPECT_TRUE(Markers().empty()) << "the cooldown began with the ping at the sky";

  // This wait ends the cooldown and the 0.5 s one below does not, so of the three pings only the
  // first makes a marker and is sent.
  Advance(1.1f);
  pings_->LocalPing();
  pings_->LocalPing();
  Advance(0.5f);
  pings_->LocalPing();
  Step();
  EXPECT_EQ(Markers().size(), 1u);
  EXPECT_EQ(PingsSent(), 1u);
}

TEST_F(PingTest, APingOnTheGroundStandsOffItAndOneOnARockDoesNot) {
  struct Case {
    const char* layer;
    glm::vec3 pos;
  };
  // Both rays hit at (0, 0, 29.5). On Default that is the answer; on Ground 1 is added on each
  // axis, giving (1, 1, 30.5).
  const Case cases[] = {{"Default", {0, 0, 29.5f}}, {"Ground", {1, 1, 30.5f}}};
  for (const Case& c : cases) {
    Object& wall = Wall(c.layer, {0, 0, 30});
    glm::vec3 pos = pings_->FindPingPos();
    EXPECT_NEAR(pos.x, c.pos.x, 1e-3f) << c.layer;
    EXPECT_NEAR(pos.y, c.pos.y, 1e-3f) << c.layer;
    EXPECT_NEAR(pos.z, c.pos.z, 1e-3f) << c.layer;
    // Removed at once, or the next case's ray could still hit this wall.
    wall.DestroyImmediate();
  }
  Wall("Default", {0, 0, 1600});
  // A ray that hits nothing within reach gives the zero vector, so the origin stands for no ping.
  EXPECT_EQ(pings_->FindPingPos(), glm::vec3(0)) << "beyond the ping's reach";
}

TEST_F(PingTest, APingFromAnotherPlayerIsNamedAndPopsInThenShrinksAway) {
  pings_->MakePing({0, 0, 50}, "Bob", "");
  Step();
  ASSERT_EQ(Markers().size(), 1u);
  // Valid only while the marker lives, so the last check counts the markers again instead of using
  // it.
  PlayerPing& ping = *Markers()[0];
  EXPECT_EQ(ping.pingText->text, "Bob");
  ping.SetPing("Bob", "铁矿");
  EXPECT_EQ(ping.pingText->text, "Bob\n<size=75%>铁矿") << "what was pinged, in smaller type below";
  EXPECT_EQ(ping.GetObject().transform().Position(), glm::vec3(0, 0, 50));
  Advance(1);
  EXPECT_NEAR(ping.localScale, 1, 0.01f);
  // The eye is at the origin, 50 away, and localScale is near 1 by now, so the scale comes to
  // about 50 * 1.
  EXPECT_NEAR(ping.GetObject().transform().LocalScale().x, 50, 1) << "its scale grows with the distance";
  // Brings the marker's age to 5.5 s, just into its shrinking.
  Advance(4.5f);
  EXPECT_LT(ping.localScale, 0.1f) << "shrunk after 5 s";
  EXPECT_FALSE(ping.pingText->Enabled());
  Advance(3);
  EXPECT_TRUE(Markers().empty()) << "and then removed";
}

TEST_F(PingTest, AnObjectiveLabelKeepsItsSizeOnScreenAndVanishesUpClose) {
  Object& ship = Object::Create("Ship");
  ship.transform().SetPosition({0, 0, 100});
  // The ship is passed to Instantiate, yet the marker must end up without a parent, so moving it
  // below sets its world position directly.
  Object& marker =
      Object::Instantiate(content::MakeObjectivePing, glm::vec3(0, 0, 100), engine::Quat(1, 0, 0, 0), &ship);
  auto& label = *marker.Get<ObjectivePing>();
  EXPECT_EQ(marker.Parent(), nullptr) << "it stands in the world on its own";
  label.SetText("?");
  EXPECT_EQ(label.text->text, "?");
  struct Case {
    float distance;
    float scale;
  };
  // The scale is 0.4 of the distance, so 100 gives 40. At 6000 that would be 2400 and is capped at
  // 2000; at 4.9 it is 0 and the text is switched off.
  const Case cases[] = {{100, 40}, {4.9f, 0}, {6000, 2000}};
  for (const Case& c : cases) {
    marker.transform().SetPosition({0, 0, c.distance});
    Step();
    EXPECT_NEAR(marker.transform().LocalScale().x, c.scale, 1e-2f) << c.distance;
    EXPECT_EQ(label.text->Enabled(), c.scale > 0) << c.distance;
  }
  Advance(2);
  EXPECT_TRUE(marker.ActiveSelf()) << "it lives until the boat removes it";
}

}  // namespace
}  // namespace borl
