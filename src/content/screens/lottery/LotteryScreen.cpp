/*
 * Builds the prize wheel's screen and its button on the HUD; it lays out objects and wires clicks,
 * and holds no drawing logic of its own. BuildLotteryScreen makes the UIMenuLottery first, because
 * the builders of the wheel and of the side column write into it the parts it works with: the rect
 * that turns, the items in cell order, the count and the draw caption. Clicks travel the other
 * way, through listeners that hold a Ref to the component they call. The HUD button knows nothing
 * of the screen and goes through InputCancasRoot.
 */
#include "content/screens/lottery/LotteryScreen.h"

#include <cmath>
#include <string>

#include "content/screens/ScreenKit.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "player/panel/InputCancasRoot.h"
#include "ui/lottery/UILotteryItem.h"
#include "ui/lottery/UIMenuLottery.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr const char* kTitle = "幸运转盘";
constexpr const char* kCounterCaption = "已观看视频";
constexpr const char* kNote = "转盘停在哪一格，就获得哪一格的奖励";
// Has to agree with UIMenuLottery::kCellDegrees: the wedges are cut as 1/kCells of a circle but
// turned by kCellDegrees, and 8 x 45 = 360 closes the wheel without gaps or overlaps.
constexpr int kCells = 8;

constexpr Vec2 kPanelSize(800, 540);
constexpr float kTitleBand = 72;
constexpr float kWheel = 420;
constexpr float kRim = 14;
// With cells 86 high this spans radii 85 to 171, between the hub's edge at 37 and the wheel's edge
// at 196.
constexpr float kCellRadius = 128;  // from the centre to a cell's middle
constexpr Vec2 kCellSize(96, 86);
constexpr float kHub = 74;
constexpr float kPointer = 44;
constexpr float kSideWidth = 270;
constexpr float kDrawButton = 150;

// Cells alternate between two faces so that neighbours read apart.
constexpr Color kFaces[2] = {Rgb(0xFFE3A3), Rgb(0xFFF8EF)};
constexpr Color kRimColour = Rgb(0xE4572E);
constexpr Color kCounterPill(0.05f, 0.07f, 0.11f, 0.8f);

// The HUD's button: on the top row, left of the match facts (300 wide) beside the pause button.
constexpr float kButtonSize = 56;
constexpr float kInset = 24;
// Pause button, gap, facts, gap: 372 in all, so with the inset the button starts 396 from the
// right edge.
constexpr float kFactsAndPause = 56 + 8 + 300 + 8;

// A centred circle that takes no presses. The Image is returned so that a caller can swap its
// sprite, as the rim does, or hang children on its object.
Image& Disc(Object& parent, const char* name, float size, Color colour) {
  Object& o = kit::Element(parent, name);
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(size));
  Image& image = o.Add<Image>();
  image.sprite = Theme::Get().Circle();
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

/// The wedge of cell i: a clockwise wipe of one eighth from the top, turned to its place.
void BuildWedge(Object& wheel, int i) {
  Object& wedge = kit::Element(wheel, "Wedge" + std::to_string(i));
  RectTransform::Of(wedge).Fill();
  // Positive angles turn anticlockwise, hence the minus. Wedge 2 starts at 90 degrees and ends at
  // 135, so its middle, 112.5, is the angle at which BuildCell puts cell 2.
  wedge.transform().SetLocalEulerAngles(glm::vec3(0, 0, -UIMenuLottery::kCellDegrees * static_cast<float>(i)));
  Image& slice = wedge.Add<Image>();
  slice.sprite = Theme::Get().Circle();
  // Alternating works all the way round only with an even number of cells: cell 7 takes the second
  // face and meets cell 0 with the first.
  slice.color = kFaces[i % 2];
  slice.fillMethod = FillMethod::Radial360;
  slice.fillOrigin = FillOrigin::Top;
  slice.fillClockwise = true;
  slice.fillAmount = 1.0f / kCells;
  slice.raycastTarget = false;
}

/// Cell i sits clockwise from the top by 45 x (i + 0.5) degrees, so that turning the wheel by that angle brings
/// it under the pointer.
void BuildCell(Object& wheel, UIMenuLottery& menu, int i) {
  float degrees = UIMenuLottery::kCellDegrees * (static_cast<float>(i) + 0.5f);
  float radians = glm::radians(degrees);
  Object& o = kit::Element(wheel, "Cell" + std::to_string(i));
  // The angle runs clockwise from the top, so sine gives x and cosine gives y, the reverse of the
  // usual order. Cell 0, at 22.5 degrees, lands at about (49, 118).
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(std::sin(radians), std::cos(radians)) * kCellRadius, kCellSize);
  // The cell leans with its place, its top facing outwards. When the wheel has turned by the same
  // angle the two rotations cancel, and the winning cell stands upright.
  o.transform().SetLocalEulerAngles(glm::vec3(0, 0, -degrees));
  auto& item = o.Add<UILotteryItem>();
  Object& picture = kit::Element(o, "Picture");
  // The picture takes the outer end of the cell, where the wedge is widest; the prize text goes to
  // the inner end.
  RectTransform::Of(picture).Place(Vec2(0.5f, 1), Vec2(0), Vec2(52));
  Image& image = picture.Add<Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  item.image = &image;
  Text& text = kit::Label(o, "", type::kCaption, palette::kInk, TextAlign::Center);
  text.GetObject().SetName("Prize");
  text.bold = true;
  text.wrap = false;
  RectTransform::Of(text.GetObject()).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(0, space::kTiny), Vec2(0, 30));
  item.text = &text;
  // Cells are built in rising order, so the index in `items` is also the cell's place on the
  // wheel. Adding them in another order would pair prizes with the wrong wedges.
  menu.items.emplace_back(&item);
}

// Only the "Wheel" object turns. The rim, hub and pointer are its siblings under the stand and
// keep still while it spins.
void BuildWheel(Object& panel, UIMenuLottery& menu) {
  Object& stand = kit::Element(panel, "WheelStand");
  // Half the title band down and 6 back up, -36 + 6 = -30, centres the wheel roughly in the space
  // below the band.
  RectTransform::Of(stand).Place(Vec2(0, 0.5f), Vec2(space::kLarge, -kTitleBand / 2 + 6), Vec2(kWheel));
  // The rim is a rounded square as round as it is wide: sharper than a stretched circle at this size.
  Image& rim = Disc(stand, "Rim", kWheel, kRimColour);
  rim.sprite = Theme::Get().RoundedRect(kWheel / 2);
  rim.type = ImageType::Sliced;
  Object& wheel = kit::Element(stand, "Wheel");
  // Leaves the rim visible as a ring 14 wide: 420 - 2 x 14 = 392.
  RectTransform::Of(wheel).Place(Vec2(0.5f), Vec2(0), Vec2(kWheel - 2 * kRim));
  Image& plate = wheel.Add<Image>();
  plate.sprite = Theme::Get().Circle();
  plate.color = palette::kSurface;
  plate.raycastTarget = false;
  // Two loops, so that all the wedges lie beneath all the cells. A cell is wider than its wedge
  // near the hub, and in a single loop the next wedge would cover its corner.
  for (int i = 0; i < kCells; ++i) BuildWedge(wheel, i);
  for (int i = 0; i < kCells; ++i) BuildCell(wheel, menu, i);
  menu.rotateObj = RectTransform::Of(wheel);
  Image& hub = Disc(stand, "Hub", kHub, kRimColour);
  Image& star = kit::Element(hub.GetObject(), "Dice").Add<Image>();
  // An inset of about 16 on each side leaves a picture about 41 wide in the hub of 74.
  RectTransform::Of(star.GetObject()).Fill(kHub * 0.22f);
  star.sprite = IconSet::Get().Of(Icon::Dice);
  star.color = palette::kOnColor;
  star.raycastTarget = false;

  // The pointer over the top of the wheel, pointing down at the cell that wins.
  Object& pointer = kit::Element(stand, "Pointer");
  // Raised by half its height, so that the pointer straddles the top edge of the rim.
  RectTransform::Of(pointer).Place(Vec2(0.5f, 1), Vec2(0, kPointer / 2), Vec2(kPointer));
  Image& shadow = Disc(pointer, "Back", kPointer, palette::kInk);
  Image& arrow = kit::Element(pointer, "Arrow").Add<Image>();
  RectTransform::Of(arrow.GetObject()).Fill(6);
  arrow.sprite = Theme::Get().ChevronDown();
  arrow.color = palette::kSun;
  arrow.raycastTarget = false;
  (void)shadow;
}

void BuildSide(Object& panel, UIMenuLottery& menu) {
  Object& side = kit::Element(panel, "Side");
  RectTransform::Of(side).Stretch(Vec2(1, 0), Vec2(1, 1), Vec2(-kSideWidth - space::kLarge, space::kLarge),
                                  Vec2(-space::kLarge, -kTitleBand - space::kLarge));
  Text& note = kit::Label(side, kNote, type::kBody, palette::kInkMuted, TextAlign::Center);
  note.GetObject().SetName("Note");
  RectTransform::Of(note.GetObject()).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(0, -84), Vec2(0));

  Object& counter = kit::Panel(side, "Counter", kCounterPill, radius::kMedium);
  // Runs from 100 to 170 below the column's top, leaving 16 under the note, which ends at 84.
  RectTransform::Of(counter).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(0, -170), Vec2(0, -100));
  Text& caption = kit::Label(counter, kCounterCaption, type::kCaption, palette::kOnColor, TextAlign::Left);
  caption.wrap = false;
  // Caption and count share the pill's whole area and are kept apart by their alignment, left and
  // right, so neither may wrap.
  RectTransform::Of(caption.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(space::kMedium, 0), Vec2(0));
  Text& count = kit::Label(counter, "", type::kTitle, palette::kOnColor, TextAlign::Right);
  count.GetObject().SetName("Count");
  count.bold = true;
  count.wrap = false;
  RectTransform::Of(count.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(0), Vec2(-space::kMedium, 0));
  menu.text = &count;

  // The draw button: round, with the video or the draw caption.
  Object& draw = kit::Element(side, "Draw");
  RectTransform::Of(draw).Place(Vec2(0.5f, 0), Vec2(0, space::kMedium), Vec2(kDrawButton));
  Image& face = draw.Add<Image>();
  face.sprite = Theme::Get().Circle();
  face.color = kit::ToneColor(kit::Tone::Primary);
  Button& button = draw.Add<Button>();
  button.targetGraphic = &face;
  // The listener outlives this function, so it captures a Ref by value and none of the locals.
  engine::Ref<UIMenuLottery> screen = &menu;
  button.onClick.AddListener([screen] { screen->OnClickStart(); });
  Image& video = kit::Element(draw, "Video").Add<Image>();
  RectTransform::Of(video.GetObject()).Place(Vec2(0.5f, 1), Vec2(0, -34), Vec2(30));
  video.sprite = IconSet::Get().Of(Icon::Video);
  video.color = palette::kOnColor;
  video.raycastTarget = false;
  Text& label = kit::Label(draw, UIMenuLottery::kWatch, type::kLabel, palette::kOnColor, TextAlign::Center);
  label.GetObject().SetName("Caption");
  label.bold = true;
  // The uneven insets, 16 below and 44 above, push the caption's middle under the video picture.
  RectTransform::Of(label.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(0, 16), Vec2(0, -44));
  menu.textUI = &label;
}

}  // namespace

UIMenuLottery& BuildLotteryScreen(Object& shakeRoot) {
  UIMenuLottery& menu = MakeScreen<UIMenuLottery>(shakeRoot, "Lottery", UIMenuBase::MenuType::Lottery);
  Object& root = menu.GetObject();
  kit::Scrim(root).GetObject().SetName("Background");
  Object& wrapper = kit::Element(root, "Wrapper");
  RectTransform::Of(wrapper).Fill();
  Object& panel = kit::Panel(wrapper, "LotteryPanel");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kPanelSize);
  kit::TitleBand(panel, kTitle, palette::kCoral);
  engine::Ref<UIMenuLottery> screen = &menu;
  Button& close = kit::IconButton(panel, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Quiet);
  // Half of what the button leaves of the title band, used on both axes, centres it in the band's
  // height and gives it the same margin on the right.
  RectTransform::Of(close.GetObject())
      .Place(Vec2(1, 1), Vec2(-(kTitleBand - size::kCompact) / 2), Vec2(size::kCompact));
  close.onClick.AddListener([screen] { screen->UIResponse_Close(); });
  BuildWheel(panel, menu);
  BuildSide(panel, menu);
  return menu;
}

void BuildLotteryButton(Object& layer, InputCancasRoot& root) {
  Button& button = kit::IconButton(layer, "Lottery", IconSet::Get().Of(Icon::Dice), kit::Tone::Accent);
  RectTransform::Of(button.GetObject()).Place(Vec2(1, 1), Vec2(-kInset - kFactsAndPause, -kInset), Vec2(kButtonSize));
  engine::Ref<InputCancasRoot> owner = &root;
  button.onClick.AddListener([owner] { owner->onClickLottery(); });
  // The panel gets the whole object and not the Button, so it can show or hide it.
  root.lottery = &button.GetObject();
}

}  // namespace borl::content
