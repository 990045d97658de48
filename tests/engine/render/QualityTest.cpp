// Every quality switch changes the picture: one scene is drawn with the switch's base value and again with
// it changed, and the two frames must differ. The scene has what each switch acts on: sun shadows near
// and far, a finely textured ground, a bright spot, particles on the ground and a moving camera.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderTest.h"
#include "engine/render/Texture.h"

namespace borl::test {
namespace {

using engine::PostProcessProfile;
using engine::QualitySettings;
using engine::ShadowQuality;

// `change` is applied on top of `base` with no reset between them, so it names just the setting
// under test and inherits the rest.
struct QualityCase {
  const char* name;
  std::function<void(QualitySettings&, PostProcessProfile&)> base;
  std::function<void(QualitySettings&, PostProcessProfile&)> change;
};

// GoogleTest finds this by its name and argument type when it prints a parameter. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const QualityCase& c, std::ostream* out) {
  *out << c.name;
}

void Nothing(QualitySettings&, PostProcessProfile&) {}
// Serves as the change in one case and as the base of the other shadow cases, which would have
// nothing to act on with shadows off. The distance of 80 takes in the far box, about 53 units in
// front of the camera along z.
void HardShadows(QualitySettings& q, PostProcessProfile&) {
  q.shadows = ShadowQuality::Hard;
  q.shadowDistance = 80;
}

class QualityTest : public RenderTest, public ::testing::WithParamInterface<QualityCase> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip inside the base SetUp returns from that function alone. Without this check the scene
    // would be built although no window exists.
    if (IsSkipped()) return;
    auto checker = std::make_shared<engine::render::Texture>(64, 64);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        // Neighbouring texels alternate between 255 and 40, so a coarser mip averages them towards
        // one grey and the picture visibly changes.
        uint8_t v = ((x + y) % 2) ? 255 : 40;
        const uint8_t px[4] = {v, v, v, 255};
        checker->Write(x, y, 1, 1, px);
      }
    }
    checker->filter = engine::render::TextureFilter::Mipmapped;
    checker->repeat = true;
    auto ground = engine::Material::Create("Lit");
    ground->SetMainTexture(checker);
    ground->SetTextureScale("_MainTex", {4, 4});
    ground->SetFloat("_FaceVariation", 0);
    AddRenderer(engine::render::Shapes::Plane(200, 4), ground, {0, 0, 0}, "Ground");
    auto grey = engine::Material::Create("Lit");
    AddRenderer(engine::render::Shapes::Box({3, 3, 3}), grey, {0, 1.5f, 6}, "Near box");
    AddRenderer(engine::render::Shapes::Box({6, 12, 6}), grey, {8, 6, 45}, "Far box");
    auto& glow = AddRenderer(engine::render::Shapes::Sphere(0.8f), engine::Material::Create("Unlit"), {-4, 2, 8});
    glow.emission = {4, 4, 4};

    auto& sun = engine::Object::Create("Sun").Add<engine::Light>();
    sun.type = engine::LightType::Sun;
    sun.transform().SetEulerAngles({40, 30, 0});
    sun.shadowStrength = 1.0f;

    auto& ps = engine::Object::Create("Dust").Add<engine::ParticleSystem>();
    ps.transform().SetPosition({2, 0, 3});
    // One explicit Emit replaces emission over time. With no speed and a life of 100 s, the same
    // 12 particles stay in place for each picture.
    ps.playOnAwake = false;
    ps.startSpeed = {0, 0};
    ps.startSize = {3, 3};
    ps.startLifetime = {100, 100};
    ps.shape.type = engine::EmitShape::Box;
    // The box is thin and centred on the ground at y = 0, while the particles are 3 units in size.
    // They therefore cut through the ground, and soft particles have an edge to fade.
    ps.shape.boxSize = {2, 0.2f, 2};
    ps.startColor = ps.startColorB = {0.9f, 0.5f, 0.2f, 0.9f};
    ps.Emit(12);
    runtime().SetTimeScale(0);  // particles hold still between the two pictures

    camera_ = &AddCamera({0, 5, -8}, {0, -0.4f, 1}, {0.5f, 0.6f, 0.7f, 1});
    volume_ = &engine::Object::Create("Post").Add<engine::PostProcessVolume>();
  }

  // The same two frames every time: the camera moves between them, so motion blur has something to show.
  std::vector<uint8_t> Picture() {
    // Going back to x = 0 first gives each picture the same last movement, from 0 to 0.6, whatever
    // was drawn before it.
    camera_->transform().SetPosition({0, 5, -8});
    Draw();
    camera_->transform().SetPosition({0.6f, 5, -8});
    Draw();
    // The frame is returned as a copy, because the next Draw replaces the fixture's stored screen
    // while the test still needs the earlier picture.
    return Screen();
  }

  // Both pointers are set at the end of SetUp. They stay null when the test is skipped, and
  // GoogleTest then does not run the test body.
  engine::Camera* camera_ = nullptr;
  engine::PostProcessVolume* volume_ = nullptr;
};

TEST_P(QualityTest, ChangesThePicture) {
  const QualityCase& c = GetParam();
  QualitySettings& q = renderer().quality;
  c.base(q, volume_->profile);
  auto before = Picture();
  // This is the control: if two pictures with equal settings differed, the comparison after the
  // change would prove nothing about the switch.
  EXPECT_EQ(Difference(before, Picture()), 0) << "the scene draws the same twice";
  c.change(q, volume_->profile);
  auto after = Picture();
  // Deterministic frames: any difference is the switch's doing; a few hundred is a handful of pixels.
  EXPECT_GT(Difference(before, after), 500) << c.name;
}

// The last argument builds the test names from the case names, so these must be unique and made of
// letters and digits, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Settings, QualityTest,
    ::testing::Values(QualityCase{"HardShadows", Nothing, HardShadows},
                      QualityCase{"SoftShadows", HardShadows, [](auto& q, auto&) { q.shadows = ShadowQuality::Soft; }},
                      QualityCase{"ShadowResolution",
                                  [](auto& q, auto& p) {
                                    HardShadows(q, p);
                                    q.shadowResolution = 0;
                                  },
                                  [](auto& q, auto&) { q.shadowResolution = 3; }},
                      QualityCase{"ShadowDistance",
                                  [](auto& q, auto& p) {
                                    // HardShadows sets the distance to 80, so it has to run before
                                    // the line that lowers it to 20. The far box then lies beyond
                                    // the base's reach and inside the changed reach of 120.
                                    HardShadows(q, p);
                                    q.shadowDistance = 20;
                                  },
                                  [](auto& q, auto&) { q.shadowDistance = 120; }},
                      QualityCase{"ShadowCascades", HardShadows, [](auto& q, auto&) { q.shadowCascades = 4; }},
                      QualityCase{"Multisampling", Nothing, [](auto& q, auto&) { q.multisampling = 4; }},
                      QualityCase{"MipLimit", Nothing, [](auto& q, auto&) { q.textureMipLimit = 3; }},
                      QualityCase{"SoftParticles", Nothing, [](auto& q, auto&) { q.softParticles = true; }},
                      QualityCase{"Bloom", Nothing, [](auto&, auto& p) { p.bloom.enabled = true; }},
                      QualityCase{"BloomFastMode", [](auto&, auto& p) { p.bloom.enabled = true; },
                                  [](auto&, auto& p) { p.bloom.fastMode = true; }},
                      QualityCase{"MotionBlur", Nothing, [](auto&, auto& p) { p.motionBlur.enabled = true; }},
                      QualityCase{"AmbientOcclusion", Nothing,
                                  [](auto&, auto& p) { p.ambientOcclusion.enabled = true; }},
                      QualityCase{"ChromaticAberration", Nothing,
                                  [](auto&, auto& p) {
                                    // The effect is switched on and given its strength together,
                                    // so this case does not depend on the profile's default
                                    // intensity.
                                    p.chromaticAberration.enabled = true;
                                    p.chromaticAberration.intensity = 1;
                                  }}),
    [](const ::testing::TestParamInfo<QualityCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace borl::test
