// The small widgets: state looks, press feedback, the spinner and the head picker's cell.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"
#include "ui/widgets/PlayerIcon.h"
#include "ui/widgets/UIButtonScale.h"
#include "ui/widgets/UIRotateContinuous.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::test {
namespace {

using namespace engine::ui;
using engine::Vec2;
using engine::Vec3;

// Each sprite is a single pixel whose red byte is its index, so that Number() can tell which one
// an image shows. The byte holds indices up to 255.
std::vector<Sprite> NumberedSprites(int count) {
  std::vector<Sprite> out;
  for (int i = 0; i < count; ++i) {
    uint8_t px[4] = {static_cast<uint8_t>(i), 0, 0, 255};
    out.push_back(Sprite::Whole(engine::render::Texture::FromPixels(1, 1, px)));
  }
  return out;
}

// Reads the red byte back. The image must already have a sprite with a texture.
int Number(const Image& image) {
  return image.sprite.texture->Pixels()[0];
}

class WidgetsTest : public EngineTest {};

TEST_F(WidgetsTest, ASelectButtonShowsTheSpritesAndColoursOfItsState) {
  auto& o = engine::Object::Create("Tab");
  auto& look = o.Add<UISelectButton>();
  auto& bg = o.Add<Image>();
  auto& first = o.AddChild("Icon").Add<Image>();
  auto& second = o.AddChild("Badge").Add<Image>();
  look.bg = &bg;
  look.colorBg = {Rgb(0x111111), Rgb(0x222222)};
  look.images = {&first, &second};
  // The sprites lie in runs, one run per image with one sprite per state. With two images and four
  // sprites, state 1 picks 0 * 2 + 1 = 1 for the first image and 1 * 2 + 1 = 3 for the second.
  look.sprites = NumberedSprites(4);
  look.SetState(1);
  EXPECT_EQ(Number(first), 1);
  EXPECT_EQ(Number(second), 3);
  EXPECT_EQ(bg.color, Rgb(0x222222));

  look.images = {&first};
  // Going through state 0 first makes the return to state 1 a visible change.
  look.SetState(0);
  EXPECT_EQ(Number(first), 0);
  look.SetState(1);
  EXPECT_EQ(Number(first), 1);
  look.SetState(7);  // no such state: left as it is
  EXPECT_EQ(Number(first), 1);
  EXPECT_EQ(bg.color, Rgb(0x222222));
}

TEST_F(WidgetsTest, APressedControlShrinksAndReturnsToItsNormalScale) {
  engine::Input::Get().SetScreenSize(Vec2(1136, 640));
  auto& canvas = engine::Object::Create("Canvas").Add<Canvas>();
  engine::Object& button = canvas.GetObject().AddChild("Button");
  RectTransform::Of(button).Place(Vec2(0.5f), Vec2(0), Vec2(200, 60));
  button.Add<Image>();
  // The odd scale tells absolute values from relative ones: pressed must be 0.9, not 1.3 * 0.9 =
  // 1.17, and released must be 1, not the authored 1.3.
  button.transform().SetLocalScale(Vec3(1.3f));  // authored at another scale
  button.Add<UIButtonScale>();
  Step();
  Vec2 at = RectTransform::Of(button).ScreenCenter();
  // The pointer has to be over the button when the press arrives, so the move is injected first.
  engine::Input::Get().InjectMouseMove(at);
  engine::Input::Get().InjectMouseButton(0, true);
  Step();
  EXPECT_EQ(button.transform().LocalScale(), Vec3(0.9f));
  engine::Input::Get().InjectMouseButton(0, false);
  Step();
  EXPECT_EQ(button.transform().LocalScale(), Vec3(1));
}

TEST_F(WidgetsTest, ASpinnerTurnsClockwiseOnRealTimeUnlessItsGroupIsInvisible) {
  auto& group = engine::Object::Create("Group").Add<CanvasGroup>();
  engine::Object& spinner = group.GetObject().AddChild("Spinner");
  spinner.Add<UIRotateContinuous>().clockwiseSpeed = 90;
  Step();
  runtime().SetTimeScale(0);  // paused: it still turns
  // 90 degrees a second for half a second is about 45 degrees, which takes the right vector to
  // roughly (0.71, -0.71). The limits of 0.5 leave room for the frame that ran before.
  Advance(0.5f);
  Vec3 right = spinner.transform().Right();
  EXPECT_LT(right.y, -0.5f);  // clockwise on screen: the right side heads down
  EXPECT_GT(right.x, 0.5f);

  group.alpha = 0;
  Vec3 before = spinner.transform().Right();
  // The same half second would turn it another 45 degrees, so an unchanged vector means that it
  // stood still.
  Advance(0.5f);
  EXPECT_EQ(spinner.transform().Right(), before);
}

TEST_F(WidgetsTest, AHeadCellIsNeverLockedOnceShown) {
  auto& o = engine::Object::Create("Cell");
  // The cell is put together while inactive, so its default of locked can be read and the lock
  // circle assigned before activation unlocks it and hides the circle.
  o.SetActive(false);
  auto& cell = o.Add<PlayerIcon>();
  engine::Object& lock = o.AddChild("Lock");
  cell.lockCircle = &lock;
  EXPECT_TRUE(cell.isLocked);
  o.SetActive(true);
  EXPECT_FALSE(cell.isLocked);
  EXPECT_FALSE(lock.ActiveSelf());
}

}  // namespace
}  // namespace borl::test
