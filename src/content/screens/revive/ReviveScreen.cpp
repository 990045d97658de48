/*
 * Builds the screen offered to a fallen player: a panel to revive by video or give up, and above
 * it a row of boosts that are also earned by video. BuildReviveScreen makes the root and a
 * full-size wrapper; BuildBoosts and BuildPanel hang their parts under it and store in the menu
 * the references it may change later. Clicks go to the menu as UIResponse_Close, OnClickBtn, or
 * OnClickStatusAd with a boost's index. That index ties a card to its entry in kBoosts and to its
 * count in menu.texts.
 */
#include "content/screens/revive/ReviveScreen.h"

#include <array>

#include "content/screens/ScreenKit.h"
#include "content/screens/hud/HudPictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "ui/revive/UIMenuRevive.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr const char* kTitle = "你倒下了";
constexpr const char* kMessage = "观看一段视频即可原地复活，背包和装备都会保留。";
constexpr const char* kReviveLabel = "看视频复活";
constexpr const char* kCountdownNote = "倒计时结束后将自动放弃";
constexpr const char* kNetTips = "队友已全部倒下，只有你复活才能继续冒险！";
constexpr const char* kBoostsTitle = "道具补给";
// The 3 in this sentence and the "+3" on the cards are plain text, so both need changing if a
// video is to grant another number of uses.
constexpr const char* kBoostsNote = "看视频获得3次使用机会，在屏幕左侧使用";

constexpr Vec2 kPanelSize(600, 300);
constexpr float kTitleBand = 72;
constexpr float kNoteHeight = 28;
// The boosts' row above the panel.
constexpr float kCardWidth = 124;
constexpr float kCardHeight = 124;
constexpr float kRowTop = -24;
constexpr float kRowTitle = 34;
constexpr float kDiscSize = 56;

// How one boost's card looks. The picture is a function rather than a sprite, so filling the table
// calls neither IconSet nor HudPicture; that happens when the card is built.
struct BoostLook {
  const char* name;
  const Sprite& (*picture)();
  Color face;
};

// This and the next three functions give two picture sources one signature, so that kBoosts can
// mix icons from IconSet with HUD glyphs.
const Sprite& Shield() {
  return IconSet::Get().Of(Icon::Shield);
}
const Sprite& Jump() {
  return HudPicture(HudGlyph::Jump);
}
const Sprite& Sword() {
  return IconSet::Get().Of(Icon::Sword);
}
const Sprite& Sprint() {
  return HudPicture(HudGlyph::Sprint);
}

// By boost index: invincibility, jump, attack, speed.
const std::array<BoostLook, UIMenuRevive::kStatusItems> kBoosts = {{
    {"无敌", Shield, palette::kSea},
    {"跳跃", Jump, palette::kLeaf},
    {"攻击", Sword, palette::kCoral},
    {"速度", Sprint, palette::kSun},
}};

// Makes a single line of centred caption text. Wrapping is off, so a longer string doesn't take a
// second line, and the caller still has to set the rectangle.
Text& Note(Object& parent, const char* name, const char* words, Color color) {
  Text& note = kit::Label(parent, words, type::kCaption, color, TextAlign::Center);
  note.GetObject().SetName(name);
  note.wrap = false;
  return note;
}

void BuildPanel(Object& wrapper, UIMenuRevive& menu) {
  Object& panel = kit::Panel(wrapper, "RevivePanel");
  // The panel stands off the centre by the menu's kPanelHeight, and the menu keeps the rect so
  // that it can move it. The message, countdown, buttons and hint are children and move along.
  auto& rect = RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0, UIMenuRevive::kPanelHeight), kPanelSize);
  menu.rectRevive = rect;
  kit::TitleBand(panel, kTitle, palette::kCoral);

  Text& message = kit::Label(panel, kMessage, type::kBody, palette::kInk, TextAlign::Center);
  message.GetObject().SetName("Message");
  // Runs from 72 + 12 = 84 to 72 + 84 = 156 below the panel's top, a box 72 tall under the title
  // band.
  RectTransform::Of(message.GetObject())
      .Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(space::kLarge, -kTitleBand - 84), Vec2(-space::kLarge, -kTitleBand - 12));

  Text& countdown = Note(panel, "CountdownNote", kCountdownNote, palette::kInkMuted);
  // The button row's top edge lies at one large gap plus the control height; the note stands a
  // small gap above that, so the two move together if the control size changes.
  RectTransform::Of(countdown.GetObject())
      .Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, size::kControl + space::kLarge + space::kSmall),
               Vec2(-space::kLarge, size::kControl + space::kLarge + space::kSmall + kNoteHeight));
  menu.item2 = countdown.GetObject();

  Object& row = kit::Element(panel, "Buttons");
  RectTransform::Of(row).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge),
                                 Vec2(-space::kLarge, space::kLarge + size::kControl));
  RowLayout& layout = row.Add<RowLayout>();
  layout.spacing = space::kMedium;
  layout.expandWidth = true;
  layout.expandHeight = true;
  engine::Ref<UIMenuRevive> screen = &menu;
  Button& giveUp = IconTextButton(row, UIMenuRevive::kGiveUp, Icon::Cross, kit::Tone::Quiet);
  giveUp.GetObject().SetName("GiveUp");
  Flexible(giveUp.GetObject());
  giveUp.onClick.AddListener([screen] { screen->UIResponse_Close(); });
  // The label starts as the menu's own kGiveUp and is handed back to the menu, which can then
  // change the words on the button.
  menu.text = giveUp.GetObject().GetInChildren<Text>(true);
  Button& revive = IconTextButton(row, kReviveLabel, Icon::Video, kit::Tone::Primary);
  revive.GetObject().SetName("Revive");
  Flexible(revive.GetObject());
  revive.onClick.AddListener([screen] { screen->OnClickBtn(); });

  // Below the panel, which rises to make room for it.
  Text& tips = Note(panel, "NetTips", kNetTips, palette::kSun);
  tips.bold = true;
  // Negative offsets from the panel's bottom edge hang the hint outside the panel, 28 tall, while
  // it stays a child and follows the panel.
  RectTransform::Of(tips.GetObject())
      .Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(0, -space::kMedium - kNoteHeight), Vec2(0, -space::kMedium));
  tips.GetObject().SetActive(false);
  menu.netTips = tips.GetObject();
}

void BuildBoostCard(Object& row, UIMenuRevive& menu, int index) {
  // `index` must lie between 0 and kStatusItems - 1, as the array accesses aren't checked. If
  // kStatusItems grew without a new line in kBoosts, the added entry would hold a null `picture`,
  // which must not be called below.
  const BoostLook& look = kBoosts[static_cast<size_t>(index)];
  Object& card = kit::Panel(row, look.name);
  card.Add<LayoutElement>().preferredWidth = kCardWidth;
  Button& button = card.Add<Button>();
  // The card's own image is the button's graphic. The disc and the glyph on it turn their raycasts
  // off, so a press there still lands on the card.
  button.targetGraphic = card.Get<Image>();
  engine::Ref<UIMenuRevive> screen = &menu;
  button.onClick.AddListener([screen, index] { screen->OnClickStatusAd(index); });

  Object& disc = kit::Element(card, "Disc");
  RectTransform::Of(disc).Place(Vec2(0.5f, 1), Vec2(0, -space::kSmall), Vec2(kDiscSize));
  Image& face = disc.Add<Image>();
  face.sprite = Theme::Get().Circle();
  face.color = look.face;
  face.raycastTarget = false;
  Object& mark = kit::Element(disc, "Icon");
  // A margin of 0.2 × 56 = 11.2 on each side leaves the glyph 33.6 wide.
  RectTransform::Of(mark).Fill(kDiscSize * 0.2f);
  Image& glyph = mark.Add<Image>();
  glyph.sprite = look.picture();
  glyph.color = palette::kOnColor;
  glyph.raycastTarget = false;

  Text& name = Note(card, "Name", look.name, palette::kInk);
  name.bold = true;
  // Name and count share the band from 34 to 62 above the card's bottom: the name's box ends at
  // 0.62 of the width and the count's begins at 0.55.
  RectTransform::Of(name.GetObject())
      .Stretch(Vec2(0, 0), Vec2(0.62f, 0), Vec2(space::kSmall, 34), Vec2(0, 34 + kNoteHeight));
  Text& count = Note(card, "Count", "x0", palette::kSea);
  count.bold = true;
  RectTransform::Of(count.GetObject())
      .Stretch(Vec2(0.55f, 0), Vec2(1, 0), Vec2(0, 34), Vec2(-space::kSmall, 34 + kNoteHeight));
  // Filed under the same index the click sends, so a count and its card stay matched.
  menu.texts[static_cast<size_t>(index)] = count;

  Object& offer = kit::Element(card, "Offer");
  RectTransform::Of(offer).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kSmall, space::kSmall),
                                   Vec2(-space::kSmall, space::kSmall + 26));
  Image& video = kit::Element(offer, "Video").Add<Image>();
  RectTransform::Of(video.GetObject()).Place(Vec2(0, 0.5f), Vec2(14, 0), Vec2(22));
  video.sprite = IconSet::Get().Of(Icon::Video);
  video.color = palette::kLeaf;
  video.raycastTarget = false;
  Text& plus = Note(offer, "Plus", "+3", palette::kLeaf);
  plus.bold = true;
  RectTransform::Of(plus.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(28, 0), Vec2(0));
}

void BuildBoosts(Object& wrapper, UIMenuRevive& menu) {
  Object& boosts = kit::Element(wrapper, "Boosts");
  // The last card has no gap after it: four cards take 4 × 124 = 496 plus three gaps, which is
  // just what the row layout fills.
  float width = UIMenuRevive::kStatusItems * (kCardWidth + space::kMedium) - space::kMedium;
  // The box is 124 + 34 = 158 tall; the title takes the top 34 and the cards the bottom 124.
  RectTransform::Of(boosts).Place(Vec2(0.5f, 1), Vec2(0, kRowTop), Vec2(width, kCardHeight + kRowTitle));
  Text& title = Note(boosts, "Title", kBoostsTitle, palette::kOnColor);
  title.fontSize = type::kLabel;
  title.bold = true;
  RectTransform::Of(title.GetObject()).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(0, -kRowTitle), Vec2(0));
  Object& row = kit::Element(boosts, "Row");
  RectTransform::Of(row).Stretch(Vec2(0), Vec2(1, 0), Vec2(0), Vec2(0, kCardHeight));
  RowLayout& layout = row.Add<RowLayout>();
  layout.spacing = space::kMedium;
  // Just the height is stretched. The width of a card comes from its preferredWidth.
  layout.expandHeight = true;
  for (int i = 0; i < UIMenuRevive::kStatusItems; ++i) BuildBoostCard(row, menu, i);
  menu.item1 = boosts;

  // This note is a child of the wrapper and not of `boosts`, so hiding the row doesn't hide it;
  // the menu gets a reference to both. Its offset from the top is 24 + 124 + 34 = 182 plus a small
  // gap, just under the cards.
  Text& note = Note(wrapper, "BoostsNote", kBoostsNote, palette::kOnColor);
  RectTransform::Of(note.GetObject())
      .Place(Vec2(0.5f, 1), Vec2(0, kRowTop - kCardHeight - kRowTitle - space::kSmall), Vec2(600, kNoteHeight));
  menu.itemBottom = note.GetObject();
}

}  // namespace

UIMenuRevive& BuildReviveScreen(Object& shakeRoot) {
  UIMenuRevive& menu = MakeScreen<UIMenuRevive>(shakeRoot, "Revive", UIMenuBase::MenuType::Revive);
  Object& root = menu.GetObject();
  kit::Scrim(root).GetObject().SetName("Background");
  Object& wrapper = kit::Element(root, "Wrapper");
  RectTransform::Of(wrapper).Fill();
  BuildBoosts(wrapper, menu);
  BuildPanel(wrapper, menu);
  return menu;
}

}  // namespace borl::content
