// The grass objects laid out around their holder, and the chunk grid that follows its object.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "support/EngineTest.h"
#include "world/culling/Grass.h"
#include "world/culling/GrassChunks.h"

namespace borl {
namespace {

class GrassPoolTest : public test::EngineTest {};

TEST_F(GrassPoolTest, BladesStandOnTheGroundBelowAndHideWhereThereIsNone) {
  auto& ground = engine::Object::Create("Ground");
  ground.transform().SetPosition({4.5f, 2.5f, 0});  // covers x from -1 to 10
  ground.Add<engine::BoxCollider>().SetSize({11, 1, 40});
  auto* grass = engine::Object::Instantiate(
                    [](engine::Object& o) {
                      auto& g = o.Add<Grass>();
                      g.length = 8;
                      g.thicc = 4;
                      g.grass = [](engine::Object& blade) { blade.SetName("blade"); };
                    },
                    {0.5f, 4, 0.5f})
                    .Get<Grass>();
  ASSERT_EQ(grass->grassPool.size(), 16u);
  Step();
  int shown = 0;
  for (const auto& blade : grass->grassPool) {
    if (!blade->ActiveSelf()) continue;
    ++shown;
    EXPECT_GE(blade->transform().Position().x, 0.0f);
    EXPECT_NEAR(blade->transform().Position().y, 3.0f, 1e-4f);
    float s = blade->transform().LocalScale().x;
    EXPECT_GE(s, 0.85f);
    EXPECT_LE(s, 1.4f);
  }
  EXPECT_EQ(shown, 8);  // the columns at x 0 and 2 stand on the ground, -4 and -2 do not
}

TEST_F(GrassPoolTest, TheChunkGridKeepsTheRecordsOfCentresItStillCovers) {
  auto& chunks = engine::Object::Create("Grass chunks").Add<GrassChunks>();
  ASSERT_EQ(chunks.chunks.size(), 25u);
  EXPECT_EQ(chunks.topLeftX, -12.5f);
  EXPECT_EQ(chunks.topLeftZ, 12.5f);
  EXPECT_TRUE(chunks.chunks.contains(glm::vec3(-10, 0, 10)));
  // Off the middle the snapped position sits half a chunk further out, so the first step east moves the grid by
  // a chunk and a half and keeps nothing; the next one moves it by a chunk.
  chunks.transform().SetPosition({5.5f, 0, 0});
  Step();
  EXPECT_TRUE(chunks.chunks.contains(glm::vec3(-2.5f, 0, 10)));
  for (auto& [centre, chunk] : chunks.chunks) chunk.lod = 7;
  chunks.transform().SetPosition({10.5f, 0, 0});
  Step();
  ASSERT_EQ(chunks.chunks.size(), 25u);
  int kept = 0;
  for (const auto& [centre, chunk] : chunks.chunks) kept += chunk.lod == 7 ? 1 : 0;
  EXPECT_EQ(kept, 20);  // four columns still covered, one new
  EXPECT_EQ(chunks.FindLOD(7), 1);
  EXPECT_EQ(chunks.FindLOD(8), 4);
}

}  // namespace
}  // namespace borl
