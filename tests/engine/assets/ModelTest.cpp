/*
 * Checks model files from JSON text to scene objects, along with the palette and primitives they
 * are made of. The ModelFiles fixture writes a palette and then a model into its directory and
 * loads both, so a test supplies only the model's text. Bad texts must end in an AssetError that
 * names file, key and reason. Shapes are tested without files, by building a primitive, flattening
 * it to a mesh and examining every triangle. The last tests load whole models and compare bone
 * meshes, the merged mesh, the built objects and the baked colours.
 */
#include "engine/assets/Model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/Palette.h"
#include "engine/assets/Primitive.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "support/EngineTest.h"

namespace {

using borl::test::TempDir;
using engine::assets::AssetError;
using engine::assets::Model;
using engine::assets::Palette;
using engine::assets::Primitive;
using engine::assets::Shape;

// The temporary stream closes before the function returns, so the file is complete when a loader
// opens it.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

class ModelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(dir.path() / "palette.json", R"({"colors": {"bark": "#804020", "leaf": "#20a040"}})");
    palette = Palette::Load(dir.path() / "palette.json");
  }
  // Overwrites the same model.json on each call; the error tests compare against that fixed name.
  Model Load(const std::string& text) {
    Write(dir.path() / "model.json", text);
    return Model::Load(dir.path() / "model.json", palette);
  }
  TempDir dir;
  Palette palette;
};

struct BadModel {
  const char* text;
  const char* key;
  const char* reason;
};

// ModelFiles already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BadModels : public ModelFiles, public ::testing::WithParamInterface<BadModel> {};

TEST_P(BadModels, StopTheLoadNamingFileKeyAndReason) {
  const BadModel& c = GetParam();
  try {
    Load(c.text);
    FAIL() << "loaded: " << c.text;
  } catch (const AssetError& e) {
    EXPECT_EQ(e.File(), (dir.path() / "model.json").string());
    EXPECT_EQ(e.Key(), c.key);
    EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
    // The text of what() must carry all three parts too, since that is what a log shows when
    // nobody takes the error apart.
    std::string what = e.what();
    EXPECT_NE(what.find("model.json"), std::string::npos);
    EXPECT_NE(what.find(c.key), std::string::npos);
    EXPECT_NE(what.find(c.reason), std::string::npos);
  }
}

// The inside of a part without its braces; the test that uses it adds them, and could append more
// keys.
constexpr const char* kBox = R"("shape": "box", "size": [1, 1, 1], "color": "bark")";

// Rows with a bone fault and an empty part list expect the bone error, so bones must be checked
// before parts. A parent must come earlier in the list than its child, which is why "Hand" before
// "Arm" is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadModels,
    ::testing::Values(
        BadModel{R"({"parts": [)", "", "not valid JSON"}, BadModel{R"({"parts": []})", "parts", "at least one part"},
        BadModel{R"({"parts": [{"shape": "blob", "size": 1, "color": "bark"}]})", "parts[0].shape", "unknown shape"},
        BadModel{R"({"parts": [{"shape": "box", "color": "bark"}]})", "parts[0].size", "missing"},
        BadModel{R"({"parts": [{"shape": "box", "size": [1, 0, 1], "color": "bark"}]})", "parts[0].size", "above 0"},
        BadModel{R"({"parts": [{"shape": "box", "size": [1, 1], "color": "bark"}]})", "parts[0].size", "[x, y, z]"},
        BadModel{R"({"parts": [{"shape": "box", "size": 1, "color": "moss"}]})", "parts[0].color", "no colour"},
        BadModel{R"({"parts": [{"shape": "box", "size": 1, "colour": "bark"}]})", "parts[0].colour", "unknown key"},
        BadModel{R"({"parts": [{"shape": "box", "size": 1, "color": "bark", "jitter": 0.5}]})", "parts[0].jitter",
                 "must lie in"},
        BadModel{R"({"parts": [{"shape": "prism", "size": 1, "color": "bark", "sides": 2}]})", "parts[0].sides",
                 "must lie in"},
        BadModel{R"({"parts": [{"shape": "box", "size": 1, "color": "bark", "bone": "Arm"}]})", "parts[0].bone",
                 "no bones"},
        BadModel{R"({"bones": [{"name": "Arm"}], "parts": [{"shape": "box", "size": 1, "color": "bark"}]})",
                 "parts[0].bone", "missing"},
        BadModel{R"({"bones": [{"name": "Arm"}], "parts": [{"shape": "box", "size": 1, "color": "bark",
                   "bone": "Leg"}]})",
                 "parts[0].bone", "no bone \"Leg\""},
        BadModel{R"({"bones": [{"name": "Hand", "parent": "Arm"}, {"name": "Arm"}], "parts": []})", "bones[0].parent",
                 "listed before"},
        BadModel{R"({"bones": [{"name": "Arm"}, {"name": "Arm"}], "parts": []})", "bones[1].name", "another bone"}));

TEST(PaletteTest, ParsesSrgbHexIntoLinearColour) {
  auto white = Palette::ParseHex("#ffffff");
  ASSERT_TRUE(white);
  EXPECT_FLOAT_EQ(white->r, 1);
  auto grey = Palette::ParseHex("#808080");
  ASSERT_TRUE(grey);
  // 0x80 is 128 / 255 = 0.502 in sRGB, and ((0.502 + 0.055) / 1.055) ^ 2.4 gives about 0.2158.
  EXPECT_NEAR(grey->g, 0.2158f, 1e-4f);  // mid-grey on screen is about a fifth of the light
  EXPECT_FLOAT_EQ(grey->a, 1);
  auto half = Palette::ParseHex("#FF000080");
  ASSERT_TRUE(half);
  // Alpha is a plain fraction and does not go through the sRGB curve.
  EXPECT_NEAR(half->a, 128.0f / 255.0f, 1e-6f);
  // Malformed text gives an empty result, not an exception: wrong digit counts, no leading #,
  // digits that are not hex, and nothing at all.
  for (const char* bad : {"#12345", "123456", "#gg0000", "#1234567", ""}) EXPECT_FALSE(Palette::ParseHex(bad)) << bad;
}

TEST_F(ModelFiles, PaletteLookupsAndItsOwnErrors) {
  EXPECT_TRUE(palette.Has("leaf"));
  EXPECT_FALSE(palette.Find("moss"));
  EXPECT_NEAR(palette.Color("bark").r, 0.2158f, 1e-4f);
  // Find reports an unknown name by an empty result, while Color throws for it.
  EXPECT_THROW(palette.Color("moss"), std::out_of_range);

  Write(dir.path() / "bad.json", R"({"colors": {"bark": "#804020", "leaf": "green"}})");
  try {
    Palette::Load(dir.path() / "bad.json");
    FAIL();
  } catch (const AssetError& e) {
    EXPECT_EQ(e.Key(), "colors.leaf");
  }
}

// --- shapes ---

/// Every triangle's front, cross(b - a, c - a), must point away from the middle of the shape, and the surface
/// must be closed: the area vectors of a closed surface add up to nothing.
void ExpectOutwardAndClosed(const engine::render::Mesh& mesh, glm::vec3 middle, const std::string& label) {
  // No closed solid has fewer than four triangles. A failed ASSERT leaves only this helper, and
  // the calling test goes on.
  ASSERT_GT(mesh.TriangleCount(), 3u) << label;
  glm::vec3 total(0);
  float area = 0;
  std::set<uint32_t> used;
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    glm::vec3 a = mesh.positions[mesh.indices[t]];
    glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
    glm::vec3 c = mesh.positions[mesh.indices[t + 2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    // The strict comparison also catches a triangle with no area, whose cross product is zero.
    EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - middle), 0) << label << ": triangle " << t / 3 << " faces inwards";
    total += n;
    area += glm::length(n);
    // No index may occur twice, so each triangle owns its three vertices and can have its own flat
    // normal and colour.
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(used.insert(mesh.indices[t + static_cast<size_t>(k)]).second) << label << ": shared vertex";
    }
  }
  // Both sums use cross products, twice the triangle areas, so the factor cancels out. Measuring
  // against the total area keeps the tolerance independent of the shape's size.
  EXPECT_LT(glm::length(total), area * 1e-4f) << label << ": the surface has a hole";
}

class Shapes : public ::testing::TestWithParam<const char*> {};

TEST_P(Shapes, FrontsFaceOutwardAndStayClosedWhenShaped) {
  Primitive p;
  p.shape = *Primitive::ParseShape(GetParam());
  p.size = glm::vec3(1.2f, 2.0f, 0.8f);
  p.taper = Primitive::DefaultTaper(p.shape);
  p.detail = 2;
  // The first pass takes the plain shape; the second adds taper, bend, jitter and placement to the
  // same primitive, so the order matters.
  for (bool shaped : {false, true}) {
    if (shaped) {
      p.taper *= 0.7f;
      p.bend = glm::vec2(0.1f, -0.05f);
      p.jitter = 0.04f;
      p.seed = 12;
      p.position = glm::vec3(3, -1, 2);
      p.rotation = glm::vec3(20, 45, 10);
    }
    engine::assets::Polyhedron shape = p.Build();
    glm::vec3 middle(0);  // the mean of the corners lies inside every one of these shapes
    // Taken from the built points, because the shaped pass moves the shape away from the origin.
    for (auto q : shape.points) middle += q / static_cast<float>(shape.points.size());
    engine::render::Mesh mesh;
    shape.Flatten(mesh, [](size_t) { return glm::vec4(1); });
    ExpectOutwardAndClosed(mesh, middle, std::string(GetParam()) + (shaped ? " shaped" : ""));
  }
}

INSTANTIATE_TEST_SUITE_P(Every, Shapes,
                         ::testing::Values("box", "frustum", "cylinder", "cone", "sphere", "capsule", "wedge", "prism"),
                         [](const auto& info) { return std::string(info.param); });

TEST(PrimitiveTest, MirroredPlacementKeepsFrontsOutward) {
  engine::assets::Polyhedron box = engine::assets::Polyhedron::Box(glm::vec3(1));
  // A scale of -1 on one axis reverses the winding of every triangle, so Transform has to turn the
  // faces back for their fronts to stay outside.
  box.Transform(glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)));
  engine::render::Mesh mesh;
  box.Flatten(mesh, [](size_t) { return glm::vec4(1); });
  ExpectOutwardAndClosed(mesh, glm::vec3(0), "mirrored box");
}

TEST(PrimitiveTest, VariationChangesFacesWithinItsRangeAndRepeatsForASeed) {
  Primitive p;
  p.shape = Shape::Sphere;
  p.color = glm::vec4(0.5f, 0.4f, 0.3f, 1);
  p.variation = 0.1f;
  p.seed = 5;
  std::set<float> seen;
  for (size_t f = 0; f < 20; ++f) {
    glm::vec4 c = p.FaceColor(f);
    EXPECT_EQ(c, p.FaceColor(f));
    // Allows 0.5 * 0.1 * 1.4 = 0.07 either way, so red must stay within 0.43 and 0.57.
    EXPECT_NEAR(c.r, 0.5f, 0.5f * 0.1f * 1.4f);
    EXPECT_EQ(c.a, 1);
    seen.insert(c.r);
  }
  // Leaves room for a few equal shades among the 20 faces, but not for a colour that hardly
  // varies.
  EXPECT_GT(seen.size(), 15u);
  p.variation = 0;
  EXPECT_EQ(p.FaceColor(3), p.color);
}

// --- models ---

TEST_F(ModelFiles, BonedModelsGiveEachBoneItsMeshInItsOwnSpace) {
  Model m = Load(R"({
    "bones": [{"name": "Body", "position": [0, 5, 0]},
              {"name": "Arm", "parent": "Body", "position": [2, 0, 0], "rotation": [0, 90, 0]},
              {"name": "Spare", "parent": "Body", "active": false}],
    "parts": [{"shape": "box", "size": [1, 2, 1], "color": "bark", "bone": "Body"},
              {"shape": "box", "size": [1, 1, 3], "position": [0, 0, 1.5], "color": "leaf", "bone": "Arm"}]})");
  ASSERT_EQ(m.Bones().size(), 3u);
  EXPECT_EQ(m.BonePath(1), "Body/Arm");
  const auto& arm = *m.Bones()[1].mesh;
  EXPECT_NEAR(arm.boundsMin.z, 0, 1e-5f);  // bone space: the arm starts at its joint...
  EXPECT_NEAR(arm.boundsMax.z, 3, 1e-5f);
  // No part names "Spare", so it has no mesh, and Build gives it no "Mesh" child further down.
  EXPECT_FALSE(m.Bones()[2].mesh);
  const auto& all = *m.MergedMesh();
  // The arm's joint is at (0, 5, 0) + (2, 0, 0). A turn of 90 degrees about y takes +z to +x, so
  // the 3 long box ends at x = 2 + 3 = 5.
  EXPECT_NEAR(all.boundsMax.x, 5, 1e-5f);  // ...and in the model it reaches along +x, turned by the bone
  // The body's box is 2 high around y = 5, so it starts at 4; the arm's lowest point is 4.5.
  EXPECT_NEAR(all.boundsMin.y, 4, 1e-5f);

  engine::Runtime runtime;
  engine::Object& root = engine::Object::Create("Tree");
  m.Build(root);
  engine::Object* armObject = root.Find("Body/Arm");
  ASSERT_NE(armObject, nullptr);
  EXPECT_EQ(armObject->transform().LocalPosition(), glm::vec3(2, 0, 0));
  auto* holder = root.Find("Body/Arm/Mesh")->Get<engine::MeshRenderer>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->mesh, m.Bones()[1].mesh);  // shared by every instance
  EXPECT_FALSE(root.Find("Body/Spare")->ActiveSelf());
  EXPECT_EQ(root.Find("Body/Spare/Mesh"), nullptr);
}

TEST_F(ModelFiles, StaticModelsMergeIntoOneMeshUnderTheRoot) {
  Model m = Load(std::string(R"({"parts": [{)") + kBox + R"(}, {"shape": "cone", "size": 1, "position": [0, 1, 0],
                 "color": "leaf"}]})");
  EXPECT_TRUE(m.IsStatic());
  engine::Runtime runtime;
  engine::Object& root = engine::Object::Create("Rock");
  m.Build(root);
  ASSERT_EQ(root.ChildCount(), 1u);
  EXPECT_EQ(root.Child(0).Name(), "Mesh");
  EXPECT_EQ(root.Child(0).Get<engine::MeshRenderer>()->mesh, m.MergedMesh());
  // The cone is 1 high and centred on y = 1, so its tip is at 1.5, above the box's top at 0.5.
  EXPECT_NEAR(m.MergedMesh()->boundsMax.y, 1.5f, 1e-5f);
}

TEST_F(ModelFiles, DarkeningIsBakedTowardsTheBottomAndUndersides) {
  // Variation is 0 in both parts, so that any difference from the palette colour comes from the
  // shading alone.
  Model m = Load(R"({"shading": {"bottom": 0.5, "underside": 0.3, "inner": 0},
    "parts": [{"shape": "box", "size": [1, 4, 1], "color": "leaf", "variation": 0},
              {"shape": "box", "size": 1, "position": [5, 0, 0], "color": "leaf", "variation": 0, "shade": 0}]})");
  const auto& mesh = *m.MergedMesh();
  glm::vec4 leaf = palette.Color("leaf");
  // Each starts at the far end of its expected value, so if no vertex matches below, the final
  // checks fail.
  float lowest = 1, highest = 0;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    float g = mesh.colors[i].g / leaf.g;
    // The second box spans x from 4.5 to 5.5 and the first ends at 0.5, so this test separates the
    // two parts.
    if (mesh.positions[i].x > 4) {
      EXPECT_FLOAT_EQ(g, 1) << "a part with shade 0 keeps its colour";
      continue;
    }
    // The tall box runs from y = -2 to 2. Downward faces are left out, because they lose the
    // underside share as well and would pull the minimum below 0.5.
    if (mesh.normals[i].y > -0.5f && mesh.positions[i].y < -1.99f) lowest = std::min(lowest, g);
    if (mesh.normals[i].y > -0.5f && mesh.positions[i].y > 1.99f) highest = std::max(highest, g);
    if (mesh.normals[i].y < -0.99f) {
      EXPECT_NEAR(g, 1 - 0.5f - 0.3f, 1e-4f) << "the bottom face looks down";
    }
  }
  EXPECT_NEAR(lowest, 0.5f, 1e-4f);
  EXPECT_NEAR(highest, 1.0f, 1e-4f);
}

}  // namespace
