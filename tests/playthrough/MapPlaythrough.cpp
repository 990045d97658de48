// The island map in the real game: its key opens it over the match with the island's picture and the first
// task, the player walks on while it is open, the mouse drags and zooms it, Escape, the key and the close button
// close it; a gem dropped on the island shows on the map where it lies. The middle button pings the ground in
// view, once a second at most.
#include <gtest/gtest.h>

#include "content/screens/map/MapScreen.h"
#include "core/match/NetworkController.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldOverlay.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "player/movement/PlayerMovement.h"
#include "player/remote/PlayerPing.h"
#include "presentation/map/Map.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr int kLeftButton = 0;

TEST(Playthrough, TheMapOpensOverTheWalkingPlayerAndMarksAGemAndThePingMarksTheGround) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  ASSERT_TRUE(Map::Instance);
  EXPECT_FALSE(play.Shows(content::kTaskTitle));

  // Looking down at the ground, two presses of the middle button: one ping, labelled with the player's name.
  for (int i = 0; i < 30; ++i) {
    engine::Input::Get().InjectRelativeMotion(glm::vec2(0, -15));
    play.Play(Playthrough::kFrame);
  }
  play.Tap(engine::KeyCode::Mouse2);
  play.Tap(engine::KeyCode::Mouse2);
  play.Play(0.3f);
  auto pings = engine::Runtime::Current().FindAll<PlayerPing>(true);
  ASSERT_EQ(pings.size(), 1u);
  EXPECT_LT(glm::distance(pings[0]->GetObject().transform().Position(),
                          PlayerMovement::Instance->GetObject().transform().Position()),
            40)
      << "on the ground before the player";
  EXPECT_FALSE(pings[0]->pingText->text.empty());

  play.Tap(engine::KeyCode::M);
  play.Play(0.2f);
  ASSERT_TRUE(Map::Instance->active);
  EXPECT_TRUE(play.Shows(content::kTaskTitle));
  EXPECT_TRUE(play.Shows("寻找沉船")) << "the ship is not found yet";
  EXPECT_FALSE(Map::Instance->mapRender->sprite.Empty()) << "the island was painted while it loaded";
  EXPECT_GT(Map::Instance->mapRatio, 0);

  auto& body = PlayerMovement::Instance->GetObject();
  glm::vec3 before = body.transform().Position();
  engine::Input::Get().InjectKey(engine::KeyCode::W, true);
  play.Play(1);
  engine::Input::Get().InjectKey(engine::KeyCode::W, false);
  play.Play(0.1f);
  EXPECT_GT(glm::distance(before, body.transform().Position()), 1) << "walking with the map open";
  EXPECT_TRUE(Map::Instance->active);

  // The cursor is free over the map: a drag carries the picture with it, the wheel zooms.
  auto& input = engine::Input::Get();
  auto& picture = engine::ui::RectTransform::Of(Map::Instance->map.Get());
  glm::vec2 centre = engine::ui::RectTransform::Of(*engine::ui::Driver::FindByName("MapViewport")).ScreenCenter();
  input.InjectMouseMove(centre);
  play.Play(Playthrough::kFrame);
  input.InjectMouseButton(kLeftButton, true);
  play.Play(Playthrough::kFrame);
  for (int step = 1; step <= 4; ++step) {
    input.InjectMouseMove(centre + glm::vec2(10.0f * static_cast<float>(step), 0));
    play.Play(Playthrough::kFrame);
  }
  input.InjectMouseButton(kLeftButton, false);
  play.Play(Playthrough::kFrame);
  EXPECT_GT(picture.anchoredPosition.x, 10) << "dragged to the right";
  EXPECT_NEAR(picture.anchoredPosition.y, 0, 0.01f);
  input.InjectWheel(glm::vec2(0, 1));
  play.Play(Playthrough::kFrame * 2);
  EXPECT_NEAR(Map::Instance->Zoom(), 1.3f, 1e-4f);

  play.Tap(engine::KeyCode::Escape);
  play.Play(0.1f);
  EXPECT_FALSE(Map::Instance->active);
  EXPECT_FALSE(play.Shows(content::kTaskTitle));
  EXPECT_FALSE(play.Shows("暂停")) << "the Escape that closes the map does not pause";

  play.Tap(engine::KeyCode::M);
  play.Play(0.1f);
  EXPECT_TRUE(Map::Instance->active);
  play.Tap(engine::KeyCode::M);
  play.Play(0.1f);
  EXPECT_FALSE(Map::Instance->active) << "its key closes it too";

  const InventoryItem* gem = ItemManager::Instance->GetItemByName("Red Gem");
  ASSERT_NE(gem, nullptr);
  size_t markers = Map::Instance->mapMarkers.size();
  glm::vec3 at = body.transform().Position() + glm::vec3(4, 1, 0);
  engine::Object& pickup = ItemManager::Instance->DropItemAtPosition(gem->id, 1, at, ItemManager::GetNextId());
  play.Play(0.5f);
  ASSERT_EQ(Map::Instance->mapMarkers.size(), markers + 1) << "a gem lying about is marked";
  const Map::MapMarker& marker = Map::Instance->mapMarkers.back();
  EXPECT_EQ(marker.type, Map::MarkerType::Gem);
  EXPECT_EQ(marker.worldObject, &pickup);
  play.Tap(engine::KeyCode::M);
  play.Play(0.1f);
  glm::vec2 onMap = engine::ui::RectTransform::Of(marker.marker.Get()).anchoredPosition;
  glm::vec3 expected = Map::Instance->WorldPositionToMap(pickup.transform().Position());
  EXPECT_NEAR(onMap.x, expected.x, 0.01f);
  EXPECT_NEAR(onMap.y, expected.y, 0.01f);
  EXPECT_TRUE(marker.marker->ActiveInHierarchy());

  play.Click("Close");
  EXPECT_FALSE(Map::Instance->active) << "the close button";
}

}  // namespace
}  // namespace borl
