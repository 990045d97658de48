/*
 * Builds the touch controls of the HUD under one layer object and ties them to the InputCancasRoot
 * component on it. BuildTouchLayer lays down the look area, adds the root, then adds the stick,
 * the buttons, the status discs and the pause button as later siblings. Disc and Glyph make the
 * visible parts, and the constant look tables give names, pictures and places. TouchButton puts a
 * control component on a disc, while TapButton and the status discs run a callback. Callbacks that
 * call the root hold it by reference, so it must exist before they are made and live as long as
 * the buttons do.
 */
#include "content/screens/hud/TouchLayer.h"

#include <functional>
#include <utility>

#include "content/screens/Icons.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/hud/HudPictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Theme.h"
#include "player/controls/TouchControls.h"
#include "player/panel/InputCancasRoot.h"
#include "player/panel/UIStatusItem.h"
#include "presentation/map/PingController.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;

// Canvas units at the reference width of 1136.
constexpr Vec2 kStickRest(170, 160);
// The ring shares this size and the knob is 76 across, so a centred knob leaves (170 - 76) / 2 =
// 47 units of the disc showing on each side.
constexpr float kStickBase = 170;
constexpr float kStickKnob = 76;
// The stick's area covers the left of the screen below the vitals; the look area the rest.
constexpr float kStickAreaWidth = 0.42f;
// Both are fractions of the layer, not canvas units: at the reference width the area is 0.42 *
// 1136, about 477 units wide.
constexpr float kStickAreaHeight = 0.72f;
constexpr glm::vec4 kButtonFace(0.06f, 0.09f, 0.14f, 0.42f);
constexpr glm::vec4 kGlyph(1, 1, 1, 0.92f);
constexpr glm::vec4 kStickFace(0.06f, 0.09f, 0.14f, 0.32f);
constexpr glm::vec4 kKnobFace(1, 1, 1, 0.78f);

// The image keeps its default raycastTarget, so a caller whose disc is only decoration has to
// switch it off.
Image& Disc(Object& parent, std::string name, Vec2 anchor, Vec2 position, float size, glm::vec4 color) {
  Object& o = kit::Element(parent, std::move(name));
  RectTransform::Of(o).Place(anchor, position, Vec2(size));
  Image& image = o.Add<Image>();
  image.sprite = engine::ui::Theme::Get().Circle();
  image.color = color;
  return image;
}

void Glyph(Object& parent, const engine::ui::Sprite& picture, float size) {
  Object& o = kit::Element(parent, "Glyph");
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(size));
  Image& image = o.Add<Image>();
  image.sprite = picture;
  image.color = kGlyph;
  // The glyph covers the middle of its button; without this it would take the touch meant for the
  // face below, which carries the control.
  image.raycastTarget = false;
}

// The picture is a function and not a sprite, because sprites exist only at run time while these
// tables are compile-time constants. It is called when the button is built.
struct ButtonLook {
  const char* name;
  const engine::ui::Sprite& (*picture)();
  Vec2 position;  // from the bottom right
  float size;
};

const engine::ui::Sprite& UsePicture() {
  return IconSet::Get().Of(Icon::Sword);
}
// Turns a glyph into a function without arguments, the form the look tables store. Each glyph used
// this way gets a function of its own.
template <HudGlyph glyph>
const engine::ui::Sprite& Picture() {
  return HudPicture(glyph);
}

constexpr ButtonLook kUse{kUseButton, UsePicture, {-120, 150}, 124};
constexpr ButtonLook kJump{kJumpButton, Picture<HudGlyph::Jump>, {-250, 88}, 96};
constexpr ButtonLook kSprint{kSprintButton, Picture<HudGlyph::Sprint>, {-268, 210}, 84};
constexpr ButtonLook kBag{kBagButton, Picture<HudGlyph::Bag>, {-90, 300}, 72};
constexpr ButtonLook kMap{kMapButton, Picture<HudGlyph::Map>, {-180, 330}, 64};
// Above the map button: a ping marks the point in view for the others.
constexpr ButtonLook kPing{kPingButton, Picture<HudGlyph::Pin>, {-180, 420}, 64};
// Shares the sword with the main use button; its name, place and smaller size tell them apart.
constexpr ButtonLook kSecondUse{"副手", UsePicture, {-380, 110}, 64};
const engine::ui::Sprite& PlacePicture() {
  return IconSet::Get().Of(Icon::Hammer);
}
// The build controls stand above the use button while a build preview is held.
constexpr ButtonLook kRotate{"旋转", Picture<HudGlyph::Rotate>, {-300, 330}, 72};
constexpr ButtonLook kPlace{"放置", PlacePicture, {-380, 250}, 84};

template <class Control>
Control& TouchButton(Object& parent, const ButtonLook& look) {
  Image& face = Disc(parent, look.name, Vec2(1, 0), look.position, look.size, kButtonFace);
  // The glyph scales with its disc: the 124 unit use button gets one of 74.4 units.
  Glyph(face.GetObject(), look.picture(), look.size * 0.6f);
  // Returns the control and not the disc; callers that need the object ask the control for it.
  return face.GetObject().template Add<Control>();
}

/// A touch button that runs `click` once for each tap.
Object& TapButton(Object& parent, const ButtonLook& look, std::function<void()> click) {
  Image& face = Disc(parent, look.name, Vec2(1, 0), look.position, look.size, kButtonFace);
  Glyph(face.GetObject(), look.picture(), look.size * 0.6f);
  auto& button = face.GetObject().Add<engine::ui::Button>();
  // The face is the graphic the button works on, so it stays the raycast target while the glyph
  // lets touches through.
  button.targetGraphic = &face;
  button.onClick.AddListener(std::move(click));
  return face.GetObject();
}

// The area catches the finger, the base is the visible stick inside it, and the ring and knob are
// children of the base so that they travel with it. ActionBars sits on the area and InputJoyStick
// on the base, and the two are linked at the end.
void BuildStick(Object& layer, InputCancasRoot& root) {
  Object& area = kit::Element(layer, "ActionBars");
  RectTransform::Of(area).Stretch(Vec2(0), Vec2(kStickAreaWidth, kStickAreaHeight));
  // An invisible surface that catches fingers.
  area.Add<Image>().color = glm::vec4(0);
  // A point of 1 by 1 unit at the same spot as the base. It is a sibling of the base, so it stays
  // put when the base moves.
  Object& rest = kit::Element(area, "StartPoint");
  RectTransform::Of(rest).Place(Vec2(0), kStickRest, Vec2(1));

  Image& base = Disc(area, "JoyStick", Vec2(0), kStickRest, kStickBase, kStickFace);
  // Base, ring and knob all let touches through, so a finger on the stick still reaches the area
  // behind it.
  base.raycastTarget = false;
  Image& ring = Disc(base.GetObject(), "Ring", Vec2(0.5f), Vec2(0), kStickBase, glm::vec4(1, 1, 1, 0.5f));
  // Replaces the filled circle that Disc has just set.
  ring.sprite = HudPicture(HudGlyph::Ring);
  ring.raycastTarget = false;
  Image& knob = Disc(base.GetObject(), "Knob", Vec2(0.5f), Vec2(0), kStickKnob, kKnobFace);
  knob.raycastTarget = false;

  auto& stick = base.GetObject().Add<InputJoyStick>();
  stick.mImgBg = RectTransform::Of(base.GetObject());
  stick.mImgCenter = RectTransform::Of(knob.GetObject());
  stick.criticalValue = 0.1f;
  auto& bars = area.Add<ActionBars>();
  bars.joyStick = RectTransform::Of(base.GetObject());
  bars.startPoint = RectTransform::Of(rest);
  bars.joy = stick;
  // The root gets the base and not the area, so switching the stick off leaves the surface that
  // catches fingers alone.
  root.Joystick = base.GetObject();
}

struct StatusLook {
  const char* name;
  const engine::ui::Sprite& (*picture)();
};

const engine::ui::Sprite& ShieldPicture() {
  return IconSet::Get().Of(Icon::Shield);
}

// The four timed items by index: invincibility, jump, attack, speed.
constexpr StatusLook kStatusLooks[InputCancasRoot::kStatusItems] = {
    {"无敌", ShieldPicture},
    {"跳跃", Picture<HudGlyph::Jump>},
    {"攻击", UsePicture},
    {"速度", Picture<HudGlyph::Sprint>},
};
constexpr float kStatusSize = 52;
constexpr Vec2 kStatusTop(24, -170);
constexpr float kStatusLabelGap = 8;
constexpr Vec2 kStatusLabel(64, 44);
constexpr glm::vec4 kStatusGauge(1.0f, 0.82f, 0.3f, 0.55f);

void BuildStatusItems(Object& layer, InputCancasRoot& root) {
  for (int i = 0; i < InputCancasRoot::kStatusItems; ++i) {
    // The index i picks the look and the row, and is also passed to the item, the click and the
    // root's slot. Reordering the table therefore changes which status a picture stands for.
    const StatusLook& look = kStatusLooks[i];
    // Rows are 52 + 12 = 64 units apart, going down: -170, -234, -298, -362.
    Vec2 at = kStatusTop + Vec2(0, -static_cast<float>(i) * (kStatusSize + 12));
    Image& face = Disc(layer, std::string("Status ") + look.name, Vec2(0, 1), at, kStatusSize, kButtonFace);
    // The time left of a running boost wipes round the disc, under its picture.
    Image& gauge = Disc(face.GetObject(), "Gauge", Vec2(0.5f), Vec2(0), kStatusSize, kStatusGauge);
    gauge.fillMethod = engine::ui::FillMethod::Radial360;
    gauge.fillOrigin = engine::ui::FillOrigin::Top;
    gauge.fillAmount = 0;
    gauge.raycastTarget = false;
    // Added after the gauge so that it is drawn over it.
    Glyph(face.GetObject(), look.picture(), kStatusSize * 0.55f);
    auto& button = face.GetObject().Add<engine::ui::Button>();
    button.targetGraphic = &face;
    // i is copied because the loop variable is gone by the time of a click; the root is on the
    // parent layer and is held by reference.
    button.onClick.AddListener([&root, i] { root.OnClickAddStatus(i); });
    auto& item = face.GetObject().Add<UIStatusItem>();
    item.Index = i;
    item.Name = look.name;
    item.fillImage = gauge;
    auto& label = kit::Label(face.GetObject(), "", engine::ui::type::kCaption, kGlyph, engine::ui::TextAlign::Left);
    // Beside the disc, to its right.
    RectTransform& beside =
        RectTransform::Of(label.GetObject()).Place(Vec2(1, 0.5f), Vec2(kStatusLabelGap, 0), kStatusLabel);
    beside.pivot = Vec2(0, 0.5f);
    label.bold = true;
    label.wrap = false;
    item.text = label;
    // Comes after the index, the name and the label are set, so the item is complete when it first
    // writes its text.
    item.SetTextNum();
    root.statusItems[static_cast<size_t>(i)] = item;
  }
}

}  // namespace

InputCancasRoot& BuildTouchLayer(Object& hud) {
  Object& layer = kit::Element(hud, "InputCanvasRoot");
  RectTransform::Of(layer).Fill();

  // The look area lies under everything else of the layer, so buttons and the stick take their fingers first.
  Object& look = kit::Element(layer, "LookArea");
  RectTransform::Of(look).Fill();
  look.Add<Image>().color = glm::vec4(0);
  look.Add<InputDrag>();

  auto& root = layer.Add<InputCancasRoot>();
  BuildStick(layer, root);

  Object& buttons = kit::Element(layer, "Buttons");
  RectTransform::Of(buttons).Fill();
  // Holds the action buttons only. The stick, the status discs and the pause button are outside
  // it, so hiding this object does not hide them.
  root.touchControls = buttons;
  root.Attack = TouchButton<InputAttack>(buttons, kUse).GetObject();
  root.Dash = TouchButton<InputDash>(buttons, kJump).GetObject();
  root.Throw = TouchButton<InputThrow>(buttons, kSprint).GetObject();
  TouchButton<InputEquip>(buttons, kBag);
  TouchButton<InputSkill>(buttons, kMap);
  TapButton(buttons, kPing, [] {
    // Without a ping controller the tap does nothing.
    if (auto* pings = PingController::Instance.TryGet()) pings->LocalPing();
  });
  TouchButton<InputLeftAttack>(buttons, kSecondUse);
  root.RotateObj = TapButton(buttons, kRotate, [&root] { root.SetRotate(); });
  root.PlaceObj = TapButton(buttons, kPlace, [&root] { root.SetPlace(); });
  // Keep this after the two assignments above, so that the root already holds both build controls
  // when it runs.
  root.SetRotateObj(false);

  BuildStatusItems(layer, root);

  // The pause button shows for keys and fingers alike.
  auto& pause = kit::IconButton(layer, kPauseButton, HudPicture(HudGlyph::Pause), kit::Tone::Secondary);
  RectTransform::Of(pause.GetObject()).Place(Vec2(1, 1), Vec2(-24, -24), Vec2(56));
  pause.onClick.AddListener([&root] { root.onClickPause(); });
  return root;
}

}  // namespace borl::content
