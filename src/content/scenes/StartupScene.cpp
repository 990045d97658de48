/*
 * Builds a canvas with a sea-coloured backdrop and a hidden spinner, then a separate object whose
 * Startup component is handed that spinner. The ring is a circle filled for three quarters with a
 * smaller circle in the backdrop's colour over its middle, so the two read as an open arc. A small
 * component on the ring turns it a little further each frame.
 */
#include "content/scenes/StartupScene.h"

#include "core/startup/Startup.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"

namespace borl {

namespace {

using engine::Vec2;
using namespace engine::ui;

constexpr float kSpinnerSize = 96;
constexpr float kSpinnerArc = 0.75f;      // the share of the ring drawn
constexpr float kRingHole = 0.64f;        // the hole's share of the ring's width
constexpr float kDegreesPerSecond = 300;  // real time, so it turns while the game is paused
constexpr Vec2 kSpinnerPlace{0, 24};
constexpr Vec2 kLabelPlace{0, -64};

/// Turns its element about its centre.
class Spin : public engine::Component {
 protected:
  void OnUpdate() override {
    // The angle keeps falling and is not wrapped; at 300 degrees a second a full turn takes 1.2
    // seconds.
    angle_ -= kDegreesPerSecond * engine::Time::UnscaledDeltaTime();
    transform().SetLocalEulerAngles(engine::Vec3(0, 0, angle_));
  }

 private:
  float angle_ = 0;
};

}  // namespace

void BuildStartupScene() {
  engine::Object& canvas = engine::Object::Create("Canvas");
  canvas.Add<Canvas>();
  engine::Object& backdrop = kit::Element(canvas, "Backdrop");
  RectTransform::Of(backdrop).Fill();
  backdrop.Add<Image>().color = palette::kSea;

  // Shown by the loader when it starts.
  engine::Object& spinner = kit::Element(canvas, "Spinner");
  // Ring, hole and label all hang under this object, so one switch shows or hides them together.
  spinner.SetActive(false);
  RectTransform::Of(spinner).Fill();
  engine::Object& ring = kit::Element(spinner, "Ring");
  RectTransform::Of(ring).Place(Vec2(0.5f), kSpinnerPlace, Vec2(kSpinnerSize));
  Image& arc = ring.Add<Image>();
  arc.sprite = Theme::Get().Circle();
  arc.fillMethod = FillMethod::Radial360;
  arc.fillAmount = kSpinnerArc;
  arc.color = palette::kSun;
  ring.Add<Spin>();
  engine::Object& hole = kit::Element(ring, "Hole");
  // The hole is 96 * 0.64 = 61.44 wide, which leaves a band of 17.28 on each side.
  RectTransform::Of(hole).Place(Vec2(0.5f), Vec2(0), Vec2(kSpinnerSize * kRingHole));
  Image& holeImage = hole.Add<Image>();
  holeImage.sprite = Theme::Get().Circle();
  // Must stay the backdrop's colour, or the hole shows as a disc.
  holeImage.color = palette::kSea;
  Text& label = kit::Label(spinner, "加载中……", type::kLabel, palette::kOnColor, TextAlign::Center);
  RectTransform::Of(label.GetObject()).Place(Vec2(0.5f), kLabelPlace, Vec2(320, 40));

  engine::Object::Create("Startup").Add<Startup>().spinner = spinner;
}

}  // namespace borl
