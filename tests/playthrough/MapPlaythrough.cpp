// The island map in the real game: its key opens it over the match with the island's picture and the first
// task, the player walks on while it is open, Escape and the key close it; a gem dropped on the island shows
// on the map where it lies.
#include <gtest/gtest.h>

#include "content/screens/map/MapScreen.h"
#include "core/match/NetworkController.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "player/movement/PlayerMovement.h"
#include "presentation/map/Map.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

TEST(Playthrough, TheMapOpensWithItsKeyLetsThePlayerWalkOnAndMarksAGemLyingAbout) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  ASSERT_TRUE(Map::Instance);
  EXPECT_FALSE(play.Shows(content::kTaskTitle));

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
}

}  // namespace
}  // namespace borl
