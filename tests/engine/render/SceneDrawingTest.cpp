// What a scene draws: instanced batches and culling, per-renderer tint, translucency and outline, named
// material values and globals, texture arrays, a second camera over the first, and drawing into a texture.
#include <gtest/gtest.h>

#include "engine/render/RenderTest.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace borl::test {
namespace {

using engine::Vec3;
using engine::Vec4;

class SceneDrawingTest : public RenderTest {
 protected:
  // Projects a world point through the camera and reads that pixel from the last drawn frame, so
  // Draw must come first. The point has to be on the screen, because Pixel turns the coordinates
  // straight into an index.
  std::array<int, 4> At(engine::Camera& camera, Vec3 world) {
    Vec3 p = camera.WorldToScreenPoint(world);
    return Pixel(int(p.x), int(p.y));
  }
};

TEST_F(SceneDrawingTest, SharedMeshAndMaterialDrawInOneCallWithEachTint) {
  auto& camera = AddCamera({0, 0, -10});
  auto box = engine::render::Shapes::Box();
  auto white = Unlit({1, 1, 1, 1});
  std::vector<engine::MeshRenderer*> boxes;
  for (int i = 0; i < 20; ++i) {
    // Five columns run from x = -5 to 5 and four rows from y = -2 to 2.2. Box 7, for example, is
    // in column 2 of row 1, at (0, -0.6). The whole grid has to be in view for the count of 20 to
    // hold.
    boxes.push_back(&AddRenderer(box, white, {-5.0f + float(i % 5) * 2.5f, -2.0f + float(i / 5) * 1.4f, 0}));
  }
  boxes[0]->tint = {1, 0, 0, 1};
  boxes[19]->tint = {0, 0, 1, 1};
  Draw();
  // Tints differ between the boxes, yet one call is expected: the tint belongs to the instance and
  // must not split the batch. A box has six faces of two triangles, hence 12 for each instance.
  EXPECT_EQ(renderer().Stats().drawCalls, 1);
  EXPECT_EQ(renderer().Stats().instances, 20);
  EXPECT_EQ(renderer().Stats().triangles, 20 * 12);
  auto red = At(camera, boxes[0]->transform().Position());
  auto blue = At(camera, boxes[19]->transform().Position());
  auto plain = At(camera, boxes[7]->transform().Position());
  EXPECT_GT(red[0], 200);
  EXPECT_LT(red[2], 20);
  EXPECT_GT(blue[2], 200);
  EXPECT_LT(blue[0], 20);
  EXPECT_GT(plain[1], 200);
}

TEST_F(SceneDrawingTest, OutOfViewMaskedAndHiddenRenderersAreNotDrawn) {
  auto& camera = AddCamera();
  auto box = engine::render::Shapes::Box();
  auto white = Unlit({1, 1, 1, 1});
  AddRenderer(box, white, {0, 0, 5});
  AddRenderer(box, white, {0, 0, -5});  // behind
  AddRenderer(box, white, {50, 0, 5});  // far to the side
  auto& masked = AddRenderer(box, white, {1, 0, 5});
  masked.GetObject().SetLayer(7);
  auto& hidden = AddRenderer(box, white, {-1, 0, 5});
  hidden.GetObject().SetActive(false);
  // Clears bit 7 alone, so the camera skips layer 7 and still sees the others. The masked box
  // counts as culled, together with the one behind and the one to the side.
  camera.cullingMask = ~(1u << 7);
  Draw();
  EXPECT_EQ(renderer().Stats().instances, 1);
  EXPECT_EQ(renderer().Stats().culled, 3) << "hidden objects are not even looked at";
  EXPECT_FALSE(masked.WasVisible());
  camera.cullingMask = ~0u;
  Draw();
  EXPECT_TRUE(masked.WasVisible());
}

TEST_F(SceneDrawingTest, TranslucentTintBlendsAndAnOutlineRingsTheShape) {
  auto& camera = AddCamera({0, 0, 0}, {0, 0, 1}, {0, 0, 1, 1});
  auto& glass = AddRenderer(engine::render::Shapes::Box({2, 2, 2}), Unlit({1, 0, 0, 1}), {-2, 0, 8});
  glass.tint = {1, 1, 1, 0.5f};
  auto& outlined = AddRenderer(engine::render::Shapes::Sphere(1.0f), Unlit({1, 1, 1, 1}), {2, 0, 8});
  outlined.outline.enabled = true;
  outlined.outline.color = {0, 1, 0, 1};
  outlined.outline.width = 3;
  Draw();
  auto mixed = At(camera, glass.transform().Position());
  // With an alpha of 0.5, red is 0.5 * 255 from the glass and blue is 0.5 * 255 from the
  // background, both about 128.
  EXPECT_NEAR(mixed[0], 128, 4) << "half red over blue";
  EXPECT_NEAR(mixed[2], 128, 4);
  // Just outside the sphere's silhouette the outline shows.
  Vec3 edge = camera.WorldToScreenPoint({3.0f, 0, 8});
  // The edge point is the sphere's side, at x = 2 + 1 = 3. One pixel further right is off the
  // shape but still within an outline of width 3, and the low blue below rules out the background.
  auto ring = Pixel(int(edge.x) + 1, int(edge.y));
  EXPECT_GT(ring[1], 200);
  EXPECT_LT(ring[2], 60);
  EXPECT_GT(At(camera, outlined.transform().Position())[0], 200) << "the shape itself stays in front";
}

TEST_F(SceneDrawingTest, NamedValuesArraysTextureArraysAndGlobalsReachTheShader) {
  engine::ShaderSource source;
  source.name = "TestPalette";
  // The source uses u_ViewProj, InstanceModel and a_Position without declaring them, so it relies
  // on declarations put in front of it before it is compiled.
  source.vertex = R"(
    void main() { gl_Position = u_ViewProj * InstanceModel() * vec4(a_Position, 1.0); }
  )";
  // `pick` chooses the source of the colour: below 0.5 it is a layer of the texture array,
  // otherwise the palette entry of that number. One shader thus covers both kinds of value.
  source.fragment = R"(
    uniform vec4 palette[3];
    uniform float pick;
    uniform sampler2DArray layers;
    uniform float layer;
    uniform vec4 _Tone;
    void main() {
      vec4 c = pick < 0.5 ? texture(layers, vec3(0.5, 0.5, layer)) : palette[int(pick)];
      o_Color = c * _Tone;
    }
  )";
  // White leaves the colour as it is. This default is the weakest of three sources: further down a
  // global replaces it, and the material's own value then replaces the global.
  source.defaults.SetColor("_Tone", {1, 1, 1, 1});
  engine::ShaderLibrary::Register(source);

  auto layers = std::make_shared<engine::render::Texture>(1, 1, 3);
  const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255}, blue[4] = {0, 0, 255, 255};
  // The last argument is the layer. Each layer gets its own pure colour, so the pixel drawn tells
  // which one was sampled.
  layers->Write(0, 0, 1, 1, red, 0);
  layers->Write(0, 0, 1, 1, green, 1);
  layers->Write(0, 0, 1, 1, blue, 2);

  auto& camera = AddCamera();
  auto material = engine::Material::Create("TestPalette");
  material->SetColorArray("palette", {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}});
  // A pick of 2 selects the third palette entry, yellow, which explains the 255, 255, 0 expected
  // below. Reaching the last entry shows that the array arrives beyond its first element.
  material->SetFloat("pick", 2);
  auto& r = AddRenderer(engine::render::Shapes::Quad(2), material, {0, 0, 3});
  Draw();
  EXPECT_EQ(At(camera, r.transform().Position())[0], 255);
  EXPECT_EQ(At(camera, r.transform().Position())[1], 255);
  EXPECT_EQ(At(camera, r.transform().Position())[2], 0);

  material->SetFloat("pick", 0);
  material->SetTexture("layers", layers);
  material->SetFloat("layer", 2);
  Draw();
  EXPECT_EQ(At(camera, r.transform().Position())[2], 255) << "layer 2 of the array";

  // A global applies where the material has no value of that name, and the material's own wins.
  renderer().globals.SetColor("_Tone", {0, 0, 0.5f, 1});
  Draw();
  // The sampled layer is full blue, and the global tone halves it: 0.5 * 255 is about 128.
  EXPECT_NEAR(At(camera, r.transform().Position())[2], 128, 2);
  material->SetColor("_Tone", {1, 1, 1, 1});
  Draw();
  EXPECT_EQ(At(camera, r.transform().Position())[2], 255);
}

TEST_F(SceneDrawingTest, AnUnknownOrBrokenShaderIsReportedOnceAndDrawsNothing) {
  AddCamera();
  AddRenderer(engine::render::Shapes::Quad(2), engine::Material::Create("NoSuchShader"), {0, 0, 3});
  engine::ShaderSource broken;
  broken.name = "TestBroken";
  // `undefinedThing` is declared nowhere, so the vertex stage fails to compile, while the fragment
  // stage has no such fault.
  broken.vertex = "void main() { gl_Position = vec4(undefinedThing); }";
  broken.fragment = "void main() { o_Color = vec4(1.0); }";
  engine::ShaderLibrary::Register(broken);
  AddRenderer(engine::render::Shapes::Quad(2), engine::Material::Create("TestBroken"), {0, 0, 3});
  Draw();
  // The second frame matters: a report made on each frame would appear twice in the log, and the
  // count below must be 1.
  Draw();
  EXPECT_LT(Centre()[0], 20);
  int reports = 0;
  for (const auto& line : LogLines()) reports += line.find("NoSuchShader") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(Logged("TestBroken"));
}

TEST_F(SceneDrawingTest, AHeldItemCameraDrawsOverTheSceneWhateverIsInFront) {
  constexpr int kHeldLayer = 9;
  auto& main = AddCamera({0, 0, 0}, {0, 0, 1}, {0, 0, 0, 1});
  // The two masks are complements, so each object is seen by exactly one of the cameras.
  main.cullingMask = ~(1u << kHeldLayer);
  main.depth = 0;
  auto& held = AddCamera();
  // Clearing depth alone keeps the main camera's picture but forgets how near the wall was. The
  // item at z = 3 can then cover the wall at z = 1. The higher `depth` value makes this camera
  // draw second.
  held.clear = engine::CameraClear::Depth;
  held.cullingMask = 1u << kHeldLayer;
  held.depth = 1;
  AddRenderer(engine::render::Shapes::Quad(20), Unlit({1, 0, 0, 1}), {0, 0, 1.0f}, "Wall");
  auto& item = AddRenderer(engine::render::Shapes::Box({0.5f, 0.5f, 0.5f}), Unlit({0, 1, 0, 1}), {0, 0, 3}, "Item");
  item.GetObject().SetLayer(kHeldLayer);
  Draw();
  EXPECT_GT(Centre()[1], 200) << "the item, though behind the wall for the main camera";
  EXPECT_GT(Pixel(5, 5)[0], 200) << "the wall around it";
}

TEST_F(SceneDrawingTest, RunTimeMeshesAndTexturesUploadAgainAfterTheyChange) {
  AddCamera();
  auto pixel = std::make_shared<engine::render::Texture>(1, 1);
  const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
  pixel->Write(0, 0, 1, 1, red);
  auto material = Unlit({1, 1, 1, 1});
  material->SetMainTexture(pixel);
  auto mesh = engine::render::Shapes::Quad(0.5f);
  AddRenderer(mesh, material, {0, 0, 3});
  Draw();
  EXPECT_GT(Centre()[0], 200);
  // Writing to a texture that has already been drawn must be enough to send it again; unlike the
  // mesh below, it gets no separate call to mark it changed.
  pixel->Write(0, 0, 1, 1, green);
  Draw();
  EXPECT_GT(Centre()[1], 200);
  EXPECT_LT(Centre()[0], 20);
  // Moving every corner off to the left empties the centre once the mesh is marked changed.
  for (auto& p : mesh->positions) p.x -= 2;
  mesh->RecalculateBounds();
  // The positions were edited in place, which the mesh cannot notice by itself, so it has to be
  // told. The bounds are refreshed first so that they match the moved corners.
  mesh->MarkDirty();
  Draw();
  EXPECT_LT(Centre()[1], 20);
}

TEST_F(SceneDrawingTest, ACameraDrawsIntoATextureThatAnotherCameraShows) {
  // The icon's scene lies 100 units to the side, so neither camera has the other's quad in view.
  auto& icon = AddCamera({100, 0, 0}, {0, 0, 1}, {0, 0, 1, 1});
  icon.targetTexture = engine::RenderTexture::Create(16, 16);
  AddRenderer(engine::render::Shapes::Quad(1), Unlit({1, 1, 0, 1}), {100, 0, 3});
  auto screen = engine::Material::Create("Unlit");
  screen->SetFloat("_Fog", 0);
  screen->SetMainTexture(icon.targetTexture->Color());
  auto& main = AddCamera();
  AddRenderer(engine::render::Shapes::Quad(2), screen, {0, 0, 2});
  // One frame is drawn before the check, so the icon camera must have filled its texture before
  // the main camera shows it.
  Draw();
  EXPECT_GT(Centre()[0], 200) << "yellow in the middle of the shown picture";
  EXPECT_GT(Centre()[1], 200);
  Vec3 corner = main.WorldToScreenPoint({-0.9f, -0.9f, 2});
  EXPECT_GT(Pixel(int(corner.x), int(corner.y))[2], 200) << "its blue background at the corner";
}

TEST_F(SceneDrawingTest, APictureKeepsWhatWasDrawnAfterItsRenderTextureIsGone) {
  // An icon's picture lives on in the interface after its render texture is released; a new render texture,
  // likely at the same address, must not take the picture's device texture over.
  auto& painter = AddCamera({100, 0, 0}, {0, 0, 1}, {1, 0, 0, 1});
  // With no layer visible, the painter draws nothing but its background, and each texture becomes
  // one flat colour: red first, blue later.
  painter.cullingMask = 0;
  auto first = engine::RenderTexture::Create(16, 16);
  const void* firstAddress = first.get();
  painter.targetTexture = first;
  painter.Render();
  std::shared_ptr<engine::render::Texture> picture = first->Color();
  // Both references have to go, the camera's and the local one, or the render texture would stay
  // alive and its address could not be used again. `picture` still holds the colour texture.
  painter.targetTexture.reset();
  first.reset();
  auto second = engine::RenderTexture::Create(16, 16);
  // The old address is compared and never dereferenced. If it was not reused, the situation under
  // test has not arisen, so the test skips instead of passing for no reason.
  if (second.get() != firstAddress) GTEST_SKIP() << "the allocator did not reuse the address";
  painter.targetTexture = second;
  painter.backgroundColor = {0, 0, 1, 1};
  painter.Render();
  // Keeps the painter from rendering again during the Draw below, which is meant to show the
  // overlay.
  painter.SetEnabled(false);

  // The kept picture over the whole screen.
  engine::render::DrawList2D list;
  const float w = kWidth, h = kHeight;
  list.vertices = {{{0, 0}, {0, 0}, 0xFFFFFFFF},
                   {{w, 0}, {1, 0}, 0xFFFFFFFF},
                   {{w, h}, {1, 1}, 0xFFFFFFFF},
                   {{0, h}, {0, 1}, 0xFFFFFFFF}};
  list.indices = {0, 1, 2, 0, 2, 3};
  list.commands.push_back({picture, 0, 6});
  renderer().SubmitOverlay(list, {w, h});
  Draw();
  EXPECT_GT(Centre()[0], 200) << "still the first picture's red";
  EXPECT_LT(Centre()[2], 50);
}

}  // namespace
}  // namespace borl::test
