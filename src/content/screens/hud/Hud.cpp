/*
 * Builds a match's interface into the current scene. BuildMatchHud creates one object for the
 * components that read keys and hold panel state and another for the canvas, then calls the
 * builders in turn. A typical builder here makes its objects, adds the component that drives them
 * and stores references to the parts in that component's fields. Later siblings lie over earlier
 * ones, so the order of the calls is also the order of the layers: the view's own parts, then the
 * screens, the message box and the fade.
 */
#include "content/screens/hud/Hud.h"

#include <tuple>
#include <utility>

#include "content/screens/Icons.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ToastScreen.h"
#include "content/screens/chat/ChatScreen.h"
#include "content/screens/chat/OnlineChatScreen.h"
#include "content/screens/gameover/ResultScreen.h"
#include "content/screens/help/HelpScreens.h"
#include "content/screens/hud/HudPictures.h"
#include "content/screens/hud/TouchLayer.h"
#include "content/screens/inventory/InventoryWindow.h"
#include "content/screens/lottery/LotteryScreen.h"
#include "content/screens/map/MapScreen.h"
#include "content/screens/pets/PetScreens.h"
#include "content/screens/powerups/PowerupScreens.h"
#include "content/screens/revive/ReviveScreen.h"
#include "content/screens/save/SaveScreens.h"
#include "content/screens/settings/SettingsScreen.h"
#include "content/screens/unlocks/UnlockScreens.h"
#include "content/versus/VersusZone.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Theme.h"
#include "items/powerups/PowerupInventory.h"
#include "platform/voice/MicrophoneAndVoice.h"
#include "player/bindings/InputManager.h"
#include "player/controls/DesktopControls.h"
#include "player/input/PlayerOperation.h"
#include "player/panel/InputCancasRoot.h"
#include "player/panel/OtherInput.h"
#include "presentation/audio/AudioFreqController.h"
#include "ui/hub/UIManager.h"
#include "ui/hud/CooldownBar.h"
#include "ui/hud/DamageVignette.h"
#include "ui/hud/ExtraUI.h"
#include "ui/hud/HudMessages.h"
#include "ui/hud/SpectateBar.h"
#include "ui/hud/StatusUI.h"
#include "ui/hud/UIShipWrecks.h"
#include "ui/hud/UiController.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

// Over the world, under the loading cover.
constexpr int kHudSortOrder = 10;
// The top corners' pills sit this far in, level with the pause button.
constexpr float kTopInset = 24;
// BuildFacts and BuildSpectateBar leave room by this size, so it has to agree with the pause
// button they keep clear of.
constexpr float kPauseSize = 56;
constexpr float kBarWidth = 250;
constexpr float kHpBarHeight = 26;
constexpr float kBarHeight = 14;
constexpr float kRowGap = 8;
constexpr float kVitalsPad = 10;
constexpr float kIconSize = 22;
// The six children of the facts row take 22 + 64 + 22 + 40 + 22 + 64 = 234 of this width; five
// gaps and the side paddings share the remaining 66.
constexpr float kFactsWidth = 300;
constexpr float kPauseWidth = 360;
constexpr float kSpectateWidth = 520;
constexpr float kSpectateHeight = 56;
constexpr float kSpectateButton = 120;
constexpr const char* kPreviousText = "上一个";
constexpr const char* kNextText = "下一个";
constexpr float kMessageWidth = 520;
constexpr float kMessageHeight = 240;
constexpr float kMessageButtonWidth = 200;
constexpr const char* kOkText = "确定";
// The height of the kit's title band.
constexpr float kTitleBand = 72;
constexpr glm::vec4 kPill(0.05f, 0.07f, 0.11f, 0.5f);
constexpr glm::vec4 kTrack(0.05f, 0.07f, 0.11f, 0.55f);
constexpr glm::vec4 kHpColour = engine::ui::Rgb(0xE0413A);
constexpr glm::vec4 kShieldColour = engine::ui::Rgb(0x5CC8F0);
constexpr glm::vec4 kStaminaColour = engine::ui::Rgb(0xF4C542);
constexpr glm::vec4 kHungerColour = engine::ui::Rgb(0xE8893A);
constexpr glm::vec4 kArmourColour = engine::ui::Rgb(0xA9B7C6);
constexpr glm::vec4 kLight(1, 1, 1, 0.95f);

// Makes the coloured part of a bar at full size, as a child that covers its parent. Callers store
// the image's object, not the image, in the field of the component that drives the bar.
Image& Fill(Object& parent, std::string name, glm::vec4 color) {
  Object& o = kit::Element(parent, std::move(name));
  auto& rect = RectTransform::Of(o);
  // Fills grow from their left edge: the pivot is set before the stretch places the rectangle.
  rect.pivot = Vec2(0, 0.5f);
  rect.Stretch(Vec2(0), Vec2(1));
  Image& image = o.Add<Image>();
  image.sprite = engine::ui::Theme::Get().RoundedRect(engine::ui::radius::kSmall);
  image.type = engine::ui::ImageType::Sliced;
  image.color = color;
  // The HUD's pictures take no pointer hits, so a press over a bar still reaches whatever lies
  // beneath it.
  image.raycastTarget = false;
  return image;
}

// Makes the dark groove of a bar, into which Fill then puts the coloured part. `y` is the bar's
// top edge relative to the parent's, negative going down; the left offset keeps a column free for
// RowIcon.
Image& Track(Object& parent, std::string name, float y, float height) {
  Object& o = kit::Element(parent, std::move(name));
  RectTransform::Of(o).Place(Vec2(0, 1), Vec2(kIconSize + space::kSmall, y), Vec2(kBarWidth, height));
  Image& image = o.Add<Image>();
  image.sprite = engine::ui::Theme::Get().RoundedRect(engine::ui::radius::kSmall);
  image.type = engine::ui::ImageType::Sliced;
  image.color = kTrack;
  image.raycastTarget = false;
  return image;
}

// Centres the icon on a bar whose top is at `y`. Beside the 26 high hp bar it drops by (26 - 22) /
// 2 = 2; beside a 14 high bar the result is -4, so it starts 4 above the bar and ends 4 below it.
void RowIcon(Object& parent, HudGlyph glyph, float y, float height, glm::vec4 color) {
  Object& o = kit::Element(parent, "Icon");
  RectTransform::Of(o).Place(Vec2(0, 1), Vec2(0, y - (height - kIconSize) / 2), Vec2(kIconSize));
  Image& image = o.Add<Image>();
  image.sprite = HudPicture(glyph);
  image.color = color;
  image.raycastTarget = false;
}

void BuildVitals(Object& hud) {
  // One hp row and three thin rows with a gap above them: 26 + 3 * (14 + 8) = 92. A further entry
  // in `rows` needs the 3 raised as well, or it runs out of the backing.
  float height = kHpBarHeight + 3 * (kBarHeight + kRowGap);
  Vec2 size(kIconSize + space::kSmall + kBarWidth, height);
  // A backing like the match facts', so the icons read over bright sky and sand alike.
  Object& back = kit::Element(hud, "VitalsBack");
  RectTransform::Of(back).Place(Vec2(0, 1), Vec2(kTopInset, -kTopInset), size + 2 * kVitalsPad);
  Image& backing = back.Add<Image>();
  backing.sprite = engine::ui::Theme::Get().RoundedRect(engine::ui::radius::kSmall);
  backing.type = engine::ui::ImageType::Sliced;
  backing.color = kPill;
  backing.raycastTarget = false;

  // A sibling made after the backing, so the bars lie over it. The shift by the padding leaves 10
  // on every side, which also takes up the 4 by which the last icon hangs below its bar.
  Object& vitals = kit::Element(hud, "Vitals");
  RectTransform::Of(vitals).Place(Vec2(0, 1), Vec2(kTopInset + kVitalsPad, -(kTopInset + kVitalsPad)), size);
  auto& status = vitals.Add<StatusUI>();

  float y = 0;
  RowIcon(vitals, HudGlyph::Heart, y, kHpBarHeight, kHpColour);
  Image& hpTrack = Track(vitals, "HpBar", y, kHpBarHeight);
  status.hpBar = Fill(hpTrack.GetObject(), "Hp", kHpColour).GetObject();
  // The shield is a band along the top of the hp bar, filled from the left like hp.
  Object& shieldSpan = kit::Element(hpTrack.GetObject(), "ShieldSpan");
  // Fill covers its whole parent, so this span is what limits the shield to the upper 0.4 of the
  // bar, 10.4 of the 26. Without it the shield would hide the hp.
  RectTransform::Of(shieldSpan).Stretch(Vec2(0, 0.6f), Vec2(1, 1));
  status.shieldBar = Fill(shieldSpan, "Shield", kShieldColour).GetObject();
  // Made after both fills so that the number stays readable on top of them.
  Text& hpText = kit::Label(hpTrack.GetObject(), "", type::kCaption, kLight, engine::ui::TextAlign::Center);
  RectTransform::Of(hpText.GetObject()).Fill();
  hpText.bold = true;
  status.hpText = hpText;

  // One thin bar. `bar` points to the StatusUI field that receives the fill, which lets a single
  // loop wire three different fields.
  struct Row {
    const char* name;
    HudGlyph glyph;
    glm::vec4 color;
    engine::Ref<Object> StatusUI::*bar;
  };
  const Row rows[] = {
      {"StaminaBar", HudGlyph::Bolt, kStaminaColour, &StatusUI::staminaBar},
      {"HungerBar", HudGlyph::Drumstick, kHungerColour, &StatusUI::hungerBar},
      {"ArmorBar", HudGlyph::Armour, kArmourColour, &StatusUI::armorBar},
  };
  // The thin rows start at -(26 + 8) = -34 and step down by 22, to -56 and -78. The step equals
  // the icon's size, so the icons of neighbouring rows meet without overlapping.
  y = -(kHpBarHeight + kRowGap);
  for (const Row& row : rows) {
    RowIcon(vitals, row.glyph, y, kBarHeight, row.color);
    Image& track = Track(vitals, row.name, y, kBarHeight);
    status.*row.bar = Fill(track.GetObject(), "Fill", row.color).GetObject();
    // Just the hunger row carries a text. It is anchored to the track's right end and pushed out
    // by its own width of 40 plus a gap, so it stands beside the bar and not over the fill.
    if (row.bar == &StatusUI::hungerBar) {
      Text& starving = kit::Label(track.GetObject(), "", type::kCaption, kHungerColour);
      RectTransform::Of(starving.GetObject()).Place(Vec2(1, 0.5f), Vec2(space::kSmall + 40, 0), Vec2(40, 24));
      starving.bold = true;
      status.hungerText = starving;
    }
    y -= kBarHeight + kRowGap;
  }
}

// Adds an icon and then a label to the row, whose layout sets them side by side in that order. The
// label is returned because the caller wires it to ExtraUI; `start` shows until something writes a
// new text.
Text& Fact(Object& row, HudGlyph glyph, const char* start) {
  Object& icon = kit::Element(row, "Icon");
  RectTransform::Of(icon).sizeDelta = Vec2(kIconSize);
  Image& image = icon.Add<Image>();
  image.sprite = HudPicture(glyph);
  image.color = palette::kSun;
  image.raycastTarget = false;
  Text& text = kit::Label(row, start, type::kBody, kLight, engine::ui::TextAlign::Left);
  text.bold = true;
  text.wrap = false;
  RectTransform::Of(text.GetObject()).sizeDelta = Vec2(64, 28);
  return text;
}

void BuildFacts(Object& hud) {
  Object& pill = kit::Element(hud, "MatchFacts");
  // Left of the pause button.
  RectTransform::Of(pill).Place(Vec2(1, 1), Vec2(-(kTopInset + kPauseSize + space::kSmall), -kTopInset),
                                Vec2(kFactsWidth, kPauseSize));
  Image& back = pill.Add<Image>();
  back.sprite = engine::ui::Theme::Get().RoundedRect(engine::ui::radius::kSmall);
  back.type = engine::ui::ImageType::Sliced;
  back.color = kPill;
  back.raycastTarget = false;
  auto& row = pill.Add<engine::ui::RowLayout>();
  row.childAlignment = engine::ui::TextAlign::Center;
  row.spacing = space::kSmall;
  row.padding = {space::kMedium, space::kMedium, 0, 0};
  // With both controls off the children keep the sizeDelta they are given, so whatever joins this
  // row has to set its own size.
  row.controlWidth = false;
  row.controlHeight = false;
  auto& facts = pill.Add<ExtraUI>();
  facts.clockText = Fact(pill, HudGlyph::Sun, "06:00");
  // Aligned right, while the number after it is aligned left: the two meet at the gap between
  // their boxes and read as one fact, although they are separate labels.
  Text& dayLabel = kit::Label(pill, "天", type::kCaption, palette::kSun, engine::ui::TextAlign::Right);
  RectTransform::Of(dayLabel.GetObject()).sizeDelta = Vec2(22, 28);
  Text& day = kit::Label(pill, "1", type::kBody, kLight, engine::ui::TextAlign::Left);
  day.bold = true;
  RectTransform::Of(day.GetObject()).sizeDelta = Vec2(40, 28);
  facts.dayText = day;
  facts.money = Fact(pill, HudGlyph::Coin, "0");
}

void BuildVignette(Object& hud) {
  Object& o = kit::Element(hud, "DamageVignette");
  RectTransform::Of(o).Fill();
  Image& image = o.Add<Image>();
  image.sprite = VignettePicture();
  // The picture brings its own red, so the tint stays white and its alpha alone sets the strength.
  // At 0 nothing shows.
  image.color = glm::vec4(1, 1, 1, 0);
  image.raycastTarget = false;
  o.Add<DamageVignette>().vignette = image;
}

// Returns the dot's object because OtherInput, which keeps it as `crosshair`, is known to
// BuildMatchHud and not here.
Object& BuildCrosshair(Object& hud) {
  Object& o = kit::Element(hud, "Crosshair");
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(8));
  Image& dot = o.Add<Image>();
  dot.sprite = engine::ui::Theme::Get().Circle();
  dot.color = glm::vec4(1, 1, 1, 0.85f);
  dot.raycastTarget = false;
  return o;
}

void BuildCooldownBar(Object& hud) {
  Object& bar = kit::Element(hud, "CooldownBar");
  RectTransform::Of(bar).Place(Vec2(0.5f), Vec2(0, -60), Vec2(160, 10));
  Image& track = bar.Add<Image>();
  track.sprite = engine::ui::Theme::Get().RoundedRect(engine::ui::radius::kSmall);
  track.type = engine::ui::ImageType::Sliced;
  track.color = kTrack;
  track.raycastTarget = false;
  // The component goes on `hud`, not on the bar, so it stays active even while the bar's object is
  // switched off.
  auto& cooldown = hud.Add<CooldownBar>();
  cooldown.bar = bar;
  cooldown.cooldownBar = Fill(bar, "Fill", palette::kOnColor).GetObject();
}

// Builds the pause panel and gives OtherInput the whole panel and the save button to switch. The
// click handlers hold `panels` by reference, so that component must live as long as the buttons
// do.
void BuildPausePanel(Object& shakeRoot, OtherInput& panels) {
  Object& pause = kit::Element(shakeRoot, "PausePanel");
  RectTransform::Of(pause).Fill();
  kit::Scrim(pause);
  Object& panel = kit::Panel(pause, "Wrapper");
  // The height is 0 because the ContentFitter below sizes the panel from the column's padding and
  // buttons.
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), Vec2(kPauseWidth, 0));
  kit::TitleBand(panel, kPausedTitle);
  // The panel fits its buttons, so it closes up when the save button is not offered.
  auto& layout = panel.Add<engine::ui::ColumnLayout>();
  // The top padding includes the title band, or the first button would lie under the title.
  layout.padding = {space::kLarge, space::kLarge, kTitleBand + space::kLarge, space::kLarge};
  layout.spacing = space::kMedium;
  layout.childAlignment = engine::ui::TextAlign::Top;
  layout.controlWidth = false;
  layout.controlHeight = false;
  panel.Add<engine::ui::ContentFitter>();

  // Adds a button at the bottom of the column, so the order of the calls is the order on the
  // screen. The width is the panel's less both side paddings. The button is returned for the one
  // caller that has to keep it.
  auto add = [&panel](const char* text, Icon icon, kit::Tone tone, auto&& click) -> engine::ui::Button& {
    auto& button = IconTextButton(panel, text, icon, tone);
    RectTransform::Of(button.GetObject()).sizeDelta = Vec2(kPauseWidth - 2 * space::kLarge, engine::ui::size::kControl);
    button.onClick.AddListener(click);
    return button;
  };
  add(kResumeText, Icon::Play, kit::Tone::Primary, [&panels] { panels.Unpause(); });
  add(kSettingsText, Icon::Gear, kit::Tone::Secondary, [&panels] { panels.OnClickSettings(); });
  // The touch controls are looked up at the tap, not captured, and without an instance the tap
  // does nothing.
  add(kHelpText, Icon::Help, kit::Tone::Secondary, [] {
    if (auto* controls = InputCancasRoot::Instance()) controls->onClickIntroduction();
  });
  auto& save = add(kSaveText, Icon::Folder, kit::Tone::Secondary, [&panels] { panels.OnClickSaveGame(); });
  add(kLeaveText, Icon::Power, kit::Tone::Danger, [&panels] { panels.OnClickLeaveGame(); });
  panels.pauseUi = pause;
  panels.pauseUiSaveBtn = save.GetObject();
  // Switched off once its parts are built and wired; pauseUi keeps the reference by which the
  // closed panel can be found again.
  pause.SetActive(false);
}

// The ship's marker: a small ship, kept inside the screen's edges.
void BuildShipMarker(Object& hud, engine::ui::Canvas& canvas) {
  constexpr float kMarkerSize = 40;
  Object& o = kit::Element(hud, "ShipMarker");
  // Anchored to the lower left corner, so the marker's position is an offset from the corner of
  // its parent.
  RectTransform::Of(o).Place(Vec2(0), Vec2(0), Vec2(kMarkerSize));
  Image& glyph = o.Add<Image>();
  glyph.sprite = HudPicture(HudGlyph::Ship);
  glyph.color = glm::vec4(1.0f, 0.86f, 0.45f, 1);
  glyph.raycastTarget = false;
  // Off until the marker knows where the ship and the view are; it turns itself on while the ship is far.
  glyph.SetEnabled(false);
  // The image is disabled and not the object, so this component stays active and is able to turn
  // the image back on.
  o.Add<UIShipWrecks>().canvas = canvas;
}

// Over everything: the black of a fade starts clear.
void BuildFade(Object& shakeRoot) {
  Object& o = kit::Element(shakeRoot, "FadeScreen");
  RectTransform::Of(o).Fill();
  Image& black = o.Add<Image>();
  black.color = glm::vec4(0, 0, 0, 1);
  // This image covers the whole screen above the rest of the interface; if it took pointer hits,
  // no button below it could be pressed.
  black.raycastTarget = false;
  o.Add<FadeScreen>().blackImg = black;
}

}  // namespace

// Along the top middle, over the crosshair's empty view: whom a dead player watches, and the buttons that switch.
void BuildSpectateBar(engine::Object& hud) {
  // The bar's offset adds the inset, the pause button's height and a gap, which puts it below the
  // row of the match facts.
  Object& bar = kit::Element(hud, "SpectateBar");
  RectTransform::Of(bar).Place(Vec2(0.5f, 1), Vec2(0, -(kTopInset + kPauseSize + space::kMedium)),
                               Vec2(kSpectateWidth, kSpectateHeight));
  Image& back = bar.Add<Image>();
  back.sprite = engine::ui::Theme::Get().RoundedRect(engine::ui::radius::kSmall);
  back.type = engine::ui::ImageType::Sliced;
  back.color = kPill;
  back.raycastTarget = false;
  // On `hud` and not on the bar, since the bar is switched off at the end and a component on it
  // would go inactive with it.
  auto& watch = hud.Add<SpectateBar>();
  watch.bar = bar;
  // The label spans the whole bar, which centres the name on the bar. The buttons come later and
  // lie over its two ends.
  Text& name = kit::Label(bar, SpectateBar::kWatching, type::kBody, kLight, engine::ui::TextAlign::Center);
  RectTransform::Of(name.GetObject()).Stretch(Vec2(0), Vec2(1));
  name.bold = true;
  name.wrap = false;
  watch.nameText = name;
  // `anchorX` picks the end of the bar, 0 for left and 1 for right, and `x` is the gap from it.
  // The gap therefore has to be positive on the left and negative on the right.
  auto side = [&bar](const char* label, float anchorX, float x) -> engine::ui::Button& {
    auto& button = kit::MakeButton(bar, label, kit::Tone::Secondary);
    RectTransform::Of(button.GetObject()).Place(Vec2(anchorX, 0.5f), Vec2(x, 0), Vec2(kSpectateButton, 40));
    return button;
  };
  // A raw pointer is captured, so the component must outlive the buttons. It sits on `hud`, the
  // parent of their bar.
  SpectateBar* owner = &watch;
  side(kPreviousText, 0, space::kSmall).onClick.AddListener([owner] { owner->Previous(); });
  side(kNextText, 1, -space::kSmall).onClick.AddListener([owner] { owner->Next(); });
  bar.SetActive(false);
}

// The pop-up message box over the HUD, hidden until a message comes; its OK button closes it.
void BuildStatusMessage(engine::Object& shakeRoot) {
  Object& holder = kit::Element(shakeRoot, "StatusMessage");
  RectTransform::Of(holder).Fill();
  // The backdrop comes before the box so that it lies behind it and darkens the rest of the
  // interface.
  kit::Scrim(holder);
  Object& box = kit::Panel(holder, "Box");
  RectTransform::Of(box).Place(Vec2(0.5f), Vec2(0), Vec2(kMessageWidth, kMessageHeight));
  Text& text = kit::Label(box, "", type::kBody, palette::kInk, engine::ui::TextAlign::Center);
  // The strip kept for the OK button: its height with a large gap below and above. The text's
  // lower edge stops there, so a message is laid out clear of the button.
  float buttonBand = engine::ui::size::kControl + 2 * space::kLarge;
  RectTransform::Of(text.GetObject())
      .Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, buttonBand), Vec2(-space::kLarge, -space::kLarge));
  // The component is on the root, outside the holder, and so stays active while the holder is
  // switched off.
  auto& message = shakeRoot.Add<StatusMessage>();
  message.status = box;
  message.statusText = text;
  auto& ok = kit::MakeButton(box, kOkText, kit::Tone::Primary);
  RectTransform::Of(ok.GetObject())
      .Place(Vec2(0.5f, 0), Vec2(0, space::kLarge), Vec2(kMessageButtonWidth, engine::ui::size::kControl));
  StatusMessage* owner = &message;
  ok.onClick.AddListener([owner] { owner->OkayDokay(); });
  holder.SetActive(false);
}

/// The voice and microphone buttons at the right edge, each with its crossed-out mark; authored hidden, since
/// nothing in a match talks yet.
void BuildVoiceButtons(Object& hud) {
  constexpr float kButton = engine::ui::size::kControl;
  // Just high enough for two buttons and the gap between them, centred on the right edge.
  Object& holder = kit::Element(hud, "MicrophoneAndVoice");
  RectTransform::Of(holder).Place(Vec2(1, 0.5f), Vec2(-space::kHuge - kButton / 2, 0),
                                  Vec2(kButton, 2 * kButton + space::kSmall));
  auto& buttons = holder.Add<MicrophoneAndVoice>();
  // The handlers hold this Ref and test it at the press, so a press that comes after the component
  // is gone does nothing.
  engine::Ref<MicrophoneAndVoice> owner = buttons;
  // Makes one button with its mark and returns both. `press` is the member function to run, which
  // lets the two buttons share this code.
  auto make = [&](const char* name, Icon icon, float y, void (MicrophoneAndVoice::*press)()) {
    engine::ui::Button& button = kit::IconButton(holder, name, IconSet::Get().Of(icon), kit::Tone::Secondary);
    RectTransform::Of(button.GetObject()).Place(Vec2(0.5f), Vec2(0, y), Vec2(kButton));
    button.onClick.AddListener([owner, press] {
      if (auto* b = owner.TryGet()) (b->*press)();
    });
    // A child of the button, so it shows only while the button does. It takes no pointer hits,
    // since it covers most of the button and would otherwise catch the presses.
    Object& mark = kit::Element(button.GetObject(), "Closed");
    RectTransform::Of(mark).Fill(space::kSmall);
    Image& cross = mark.Add<Image>();
    cross.sprite = IconSet::Get().Of(Icon::Cross);
    cross.color = kit::ToneColor(kit::Tone::Danger);
    cross.raycastTarget = false;
    mark.SetActive(false);
    // The button and its mark are hidden separately: showing the button leaves the mark off until
    // that is switched too.
    button.GetObject().SetActive(false);
    return std::pair<engine::Ref<engine::ui::Button>, engine::Ref<Object>>(&button, &mark);
  };
  // The buttons' centres lie this far above and below the middle, so they are kButton + kSmall
  // apart and kSmall stays free between them.
  float half = (kButton + space::kSmall) / 2;
  std::tie(buttons.voiceBtn, buttons.closeVoice) =
      make("Voice", Icon::Speaker, half, &MicrophoneAndVoice::OnClickToCloseOrOpenVoice);
  std::tie(buttons.microphoneBtn, buttons.closeMicrophone) =
      make("Microphone", Icon::Chat, -half, &MicrophoneAndVoice::OnClickToCloseOrOpenMicrophone);
}

// Components come before the builders that take them: `powerups`, `panels` and `canvas` are all
// passed on further down. Keep that order when adding a part, and choose the place of its call by
// what it should cover.
void BuildMatchHud() {
  // The components that read keys and hold the match's panel state; one set per match.
  Object& controls = Object::Create("MatchControls");
  auto& powerups = controls.Add<PowerupInventory>();
  controls.Add<PlayerOperation>();
  controls.Add<InputManager>();
  auto& panels = controls.Add<OtherInput>();
  controls.Add<DesktopControls>();
  // The world heard muffled under water and at low health.
  controls.Add<AudioFreqController>();

  Object& ui = Object::Create("HUD");
  auto& canvas = ui.Add<engine::ui::Canvas>();
  canvas.sortOrder = kHudSortOrder;
  auto& hub = ui.Add<UIManager>();
  Object& shakeRoot = kit::Element(ui, "Shake Root");
  RectTransform::Of(shakeRoot).Fill();
  // The HUD and the screens hang under this one transform, so moving it shifts them together while
  // the canvas stays put.
  hub.shakeRoot = RectTransform::Of(shakeRoot);

  Object& hud = kit::Element(shakeRoot, "Hud");
  RectTransform::Of(hud).Fill();
  // UiController gets the Hud object and not the canvas's, so switching it off would leave the
  // pause panel and the other screens, its siblings, untouched.
  controls.Add<UiController>().canvas = hud;
  // The vignettes come first so that the bars, buttons and texts lie over them.
  BuildVignette(hud);
  BuildZoneVignette(hud);
  panels.crosshair = BuildCrosshair(hud);
  BuildCooldownBar(hud);
  InputCancasRoot& touch = BuildTouchLayer(hud);
  // The button hangs under the touch layer's object and so shows and hides along with it.
  BuildLotteryButton(touch.GetObject(), touch);
  BuildVitals(hud);
  BuildFacts(hud);
  BuildSpectateBar(hud);
  BuildShipMarker(hud, canvas);
  BuildBagAndHotbar(hud, shakeRoot, panels);
  BuildPowerupHud(hud, powerups);
  BuildPetPanel(hud);
  BuildPetFoodNote(hud);
  BuildUnlockNotices(controls, hud);
  BuildChatBox(hud);
  BuildVoiceButtons(hud);

  // From here on the parts are siblings after Hud, not children of it, so an open screen covers
  // the HUD.
  BuildMapScreen(shakeRoot);
  BuildPausePanel(shakeRoot, panels);
  BuildSaveScreen(shakeRoot);
  BuildSettingsScreen(shakeRoot);
  BuildReviveScreen(shakeRoot);
  BuildLotteryScreen(shakeRoot);
  BuildResultScreen(shakeRoot);
  // The party's online chat, which an online match opens over the HUD.
  BuildOnlineChatScreen(shakeRoot);
  BuildHelpScreen(shakeRoot);
  BuildToastScreen(shakeRoot);
  BuildStatusMessage(shakeRoot);
  BuildFade(shakeRoot);
}

}  // namespace borl::content
