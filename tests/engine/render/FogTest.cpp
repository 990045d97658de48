// Exponential fog: the farther a surface, the nearer its colour comes to the fog's.
#include <gtest/gtest.h>

#include "engine/render/RenderTest.h"

namespace borl::test {
namespace {

class FogTest : public RenderTest {};

TEST_F(FogTest, ColourTendsToTheFogWithDistanceAndModeOffLeavesIt) {
  auto& camera = AddCamera();
  auto white = engine::Material::Create("Unlit");  // fog on
  auto& near = AddRenderer(engine::render::Shapes::Box(), white, {-0.6f, 0, 4});
  auto& far = AddRenderer(engine::render::Shapes::Box(glm::vec3(20)), white, {12, 0, 80});
  renderer().environment.fogMode = engine::FogMode::Exponential;
  renderer().environment.fogColor = {1, 0, 0};
  renderer().environment.fogDensity = 0.02f;
  Draw();
  auto at = [&](engine::MeshRenderer& r) {
    engine::Vec3 p = camera.WorldToScreenPoint(r.transform().Position());
    return Pixel(int(p.x), int(p.y));
  };
  auto n = at(near);
  auto f = at(far);
  // Red stays full; green and blue fade towards the fog's zero.
  EXPECT_GT(n[0], 240);
  EXPECT_GT(f[0], 240);
  EXPECT_GT(n[1], 200) << "exp(-0.02 * 3.5) leaves most of the white";
  EXPECT_LT(f[1], n[1] - 60) << "exp(-0.02 * 70) leaves a quarter";
  EXPECT_GT(f[1], 60);

  renderer().environment.fogMode = engine::FogMode::ExponentialSquared;
  Draw();
  EXPECT_LT(at(far)[1], f[1]) << "squared fog is thicker at that distance";

  renderer().environment.fogMode = engine::FogMode::Off;
  Draw();
  EXPECT_GT(at(far)[1], 240);
}

}  // namespace
}  // namespace borl::test
