/*
 * Builds three popups around starting a game: the save slot picker, the start bonuses unlocked by
 * video, and the notice for a locked mode. They share a skeleton of scrim, full-size wrapper,
 * centred panel, title band and bottom button row, made with common helpers. The builders store in
 * their menu the texts that may change later, and bind clicks to the menu's methods, passing a
 * slot or bonus index where there is a choice. That index links a row, its texts and its click, so
 * the numbers used here must agree with the menu's.
 */
#include "content/screens/save/SaveScreens.h"

#include <array>

#include "content/screens/ScreenKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "ui/save/UIMenuBornAd.h"
#include "ui/save/UIMenuLockTips.h"
#include "ui/save/UIMenuSave.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

// The slot cards are dark, so that the selected label reads white and the others gray.
constexpr Color kSlotCard = Rgb(0x22384A);
constexpr Vec2 kSavePanel(620, 470);
constexpr float kSlotHeight = 84;
constexpr float kTitleBand = 72;
constexpr float kButtonRowHeight = size::kControl;

constexpr Vec2 kBonusPanel(680, 500);
constexpr float kNoteHeight = 30;
constexpr float kBonusRowHeight = 82;
// Also sets where the bonus texts stop: 190 plus a large gap from the row's right edge.
constexpr Vec2 kAdButton(190, 46);
constexpr float kBonusIcon = 52;

constexpr Vec2 kLockPanel(560, 340);
/// A contest starts even: its mode has no bonuses.
constexpr const char* kNoBonusText = "竞争模式没有开局奖励，所有人公平开局";

/// The bonuses by index, as a new run grants them; index 0 is none.
struct BonusLook {
  // Serves as the value sent to OnClickAdButton and as the position in the menu's text lists.
  int index;
  const char* name;
  // Words for the player; editing them changes the label and not what a run grants.
  const char* contents;
  Icon icon;
  Color face;
};

// Both tables use the indexes 1 to 3, so an index names a pack only together with its mode: 1
// reads 150 coins here and 1000 in the creative table.
constexpr std::array<BonusLook, 3> kSurvivalBonuses = {{
    {1, "金币礼包", "开局获得 150 金币", Icon::Coin, palette::kSun},
    {2, "工具礼包", "钢斧、钢镐和 5 个面包", Icon::Hammer, palette::kLeaf},
    {3, "武器礼包", "钢剑和一整套钢甲", Icon::Sword, palette::kCoral},
}};
constexpr std::array<BonusLook, 3> kCreativeBonuses = {{
    {1, "金币礼包", "开局获得 1000 金币", Icon::Coin, palette::kSun},
    {2, "工具礼包", "精金斧、精金镐和 69 份熟肉", Icon::Hammer, palette::kLeaf},
    {3, "武器礼包", "酋长之矛和一整套泽尔金甲", Icon::Sword, palette::kCoral},
}};

/// A flat rounded face on an object of its own, which takes presses.
Image& Face(Object& o, Color color, float cornerRadius) {
  // The raycast setting stays as the image is created. Callers that want a mere background turn it
  // off on the returned image, as the bonus rows and panels do.
  Image& image = o.Add<Image>();
  image.sprite = Theme::Get().RoundedRect(cornerRadius);
  image.type = ImageType::Sliced;
  image.color = color;
  return image;
}

Object& Centred(Object& wrapper, const char* name, Vec2 size) {
  Object& panel = kit::Panel(wrapper, name);
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), size);
  return panel;
}

/// The close and confirm buttons along the bottom of a panel.
Object& ButtonRow(Object& panel) {
  // The row stands one large gap above the panel's bottom. What lies above it therefore starts at
  // two large gaps plus the button height, the sum repeated for the slots, the bonuses and the ad
  // row.
  Object& row = kit::Element(panel, "Buttons");
  RectTransform::Of(row).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge),
                                 Vec2(-space::kLarge, space::kLarge + kButtonRowHeight));
  RowLayout& layout = row.Add<RowLayout>();
  layout.spacing = space::kMedium;
  layout.expandWidth = true;
  layout.expandHeight = true;
  return row;
}

// `Menu` is deduced from both `menu` and `press`, and the two must agree. The method therefore has
// to be declared in the menu class itself: a pointer to an inherited one has the base's type, and
// the call wouldn't compile.
template <class Menu>
Button& RowButton(Object& row, const char* label, Icon icon, kit::Tone tone, Menu& menu, void (Menu::*press)()) {
  Button& button = IconTextButton(row, label, icon, tone);
  Flexible(button.GetObject());
  engine::Ref<Menu> screen = &menu;
  // The handler can outlive this call, so it copies the Ref and the method pointer, and it checks
  // the Ref at the moment of the click.
  button.onClick.AddListener([screen, press] {
    if (screen) (screen.TryGet()->*press)();
  });
  return button;
}

// A round badge at the left of a row. The glyph's margin scales with the disc: 48 gives 9.6 a side
// and a glyph of 28.8, 52 gives 10.4 and 31.2. Neither image takes raycasts, so a press on the
// badge reaches the card beneath.
Image& Disc(Object& parent, Icon icon, Color face, float size) {
  Object& disc = kit::Element(parent, "Disc");
  RectTransform::Of(disc).Place(Vec2(0, 0.5f), Vec2(space::kMedium, 0), Vec2(size));
  Image& round = disc.Add<Image>();
  round.sprite = Theme::Get().Circle();
  round.color = face;
  round.raycastTarget = false;
  Object& mark = kit::Element(disc, "Icon");
  RectTransform::Of(mark).Fill(size * 0.2f);
  Image& glyph = mark.Add<Image>();
  glyph.sprite = IconSet::Get().Of(icon);
  glyph.color = palette::kOnColor;
  glyph.raycastTarget = false;
  return round;
}

// --- save slots ---

void BuildSlot(Object& column, UIMenuSave& menu, int index) {
  // Objects are named from 1, but clicks and texts count from 0: the card "Slot1" reports index 0.
  Object& card = kit::Element(column, std::string("Slot") + std::to_string(index + 1));
  card.Add<LayoutElement>().preferredHeight = kSlotHeight;
  Image& face = Face(card, kSlotCard, radius::kMedium);
  Button& button = card.Add<Button>();
  button.targetGraphic = &face;
  engine::Ref<UIMenuSave> screen = &menu;
  button.onClick.AddListener([screen, index] {
    if (screen) screen->OnClickButton(index);
  });
  // Slot 0 gets an icon and a colour of its own, which set it apart from the rest.
  Disc(card, index == 0 ? Icon::Spinner : Icon::Folder, index == 0 ? palette::kSea : palette::kLeaf, 48);
  Text& label = kit::Label(card, UIMenuSave::kSlotNames[static_cast<size_t>(index)], type::kBody, palette::kOnColor,
                           TextAlign::Left);
  label.GetObject().SetName("Label");
  label.wrap = false;
  RectTransform::Of(label.GetObject())
      .Stretch(Vec2(0), Vec2(1), Vec2(84, space::kSmall), Vec2(-space::kMedium, -space::kSmall));
  // Kept by slot index, so the menu can recolour the label of the chosen slot.
  menu.texts[static_cast<size_t>(index)] = label;
}

// --- start bonuses ---

/// A rewarded-video button whose label is its direct child, so the screen finds the button from the label.
Text& AdButton(Object& parent) {
  // Callers go one step up from the returned label with Parent() to reach the button. An object
  // placed between the two would break that in BuildBonusRow and BuildLockTipsScreen.
  Object& o = kit::Element(parent, "AdButton");
  RectTransform::Of(o).Place(Vec2(1, 0.5f), Vec2(-space::kMedium, 0), kAdButton);
  Image& face = Face(o, kit::ToneColor(kit::Tone::Accent), radius::kMedium);
  Button& button = o.Add<Button>();
  button.targetGraphic = &face;
  // Created empty; the words on the button are for the menu to write.
  Text& counter = kit::Label(o, "", type::kLabel, palette::kOnColor, TextAlign::Center);
  counter.GetObject().SetName("Counter");
  counter.bold = true;
  counter.wrap = false;
  RectTransform::Of(counter.GetObject()).Fill();
  return counter;
}

// Adds one pack's row and files its two state texts, the earned marker and the button's counter,
// in the lists of the mode being built.
void BuildBonusRow(Object& column, UIMenuBornAd& menu, const BonusLook& look, std::vector<engine::Ref<Text>>& markers,
                   std::vector<engine::Ref<Text>>& counters) {
  Object& row = kit::Element(column, look.name);
  row.Add<LayoutElement>().preferredHeight = kBonusRowHeight;
  Face(row, palette::kSurfaceSunk, radius::kMedium).raycastTarget = false;
  Disc(row, look.icon, look.face, kBonusIcon);
  // The disc has a medium gap on both sides, so the texts start at two gaps + 52.
  float textLeft = space::kMedium * 2 + kBonusIcon;
  Text& name = kit::Label(row, look.name, type::kLabel, palette::kInk, TextAlign::Left);
  name.bold = true;
  name.wrap = false;
  RectTransform::Of(name.GetObject())
      .Stretch(Vec2(0, 0.5f), Vec2(1, 1), Vec2(textLeft, 0), Vec2(-kAdButton.x - space::kLarge, -space::kSmall));
  Text& contents = kit::Label(row, look.contents, type::kCaption, palette::kInkMuted, TextAlign::Left);
  contents.wrap = false;
  RectTransform::Of(contents.GetObject())
      .Stretch(Vec2(0, 0), Vec2(1, 0.5f), Vec2(textLeft, space::kSmall), Vec2(-kAdButton.x - space::kLarge, 0));

  Text& counter = AdButton(row);
  engine::Ref<UIMenuBornAd> screen = &menu;
  int index = look.index;
  // The click sends the pack's index but not its mode, so the menu has to know by itself which
  // mode's rows are on show.
  counter.GetObject().Parent()->Get<Button>()->onClick.AddListener([screen, index] {
    if (screen) screen->OnClickAdButton(index);
  });
  Text& earned = kit::Label(row, "已获得 ✓", type::kLabel, palette::kLeaf, TextAlign::Center);
  earned.GetObject().SetName("Earned");
  earned.bold = true;
  earned.wrap = false;
  // The same spot and size as the ad button, because the marker takes its place once the pack is
  // earned. It starts hidden, with the button visible.
  RectTransform::Of(earned.GetObject()).Place(Vec2(1, 0.5f), Vec2(-space::kMedium, 0), kAdButton);
  earned.GetObject().SetActive(false);

  size_t at = static_cast<size_t>(look.index);
  // Grows the lists to fit the index: 1 makes two entries, 2 makes three, 3 makes four. The tables
  // have no index 0, so entry 0 stays an empty Ref, and a loop over these lists must allow for it.
  // The size check keeps a lower index from cutting off entries made earlier.
  if (markers.size() <= at) markers.resize(at + 1);
  if (counters.size() <= at) counters.resize(at + 1);
  markers[at] = earned;
  counters[at] = counter;
}

/// The bonus rows of one mode, on that mode's background.
void BuildBonusPanel(Object& background, const char* name, Color tint, UIMenuBornAd& menu,
                     const std::array<BonusLook, 3>& bonuses, std::vector<engine::Ref<Text>>& markers,
                     std::vector<engine::Ref<Text>>& counters) {
  // The tinted image covers the whole panel, so the column inside has to leave the room: at the
  // top 72 for the title band and 30 for the note, 102 plus a gap, and at the bottom the button
  // row with its gaps.
  Object& image = kit::Element(background, name);
  RectTransform::Of(image).Fill();
  Face(image, tint, radius::kLarge).raycastTarget = false;
  Object& column = kit::Element(image, "Bonuses");
  RectTransform::Of(column).Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, space::kLarge * 2 + kButtonRowHeight),
                                    Vec2(-space::kLarge, -kTitleBand - kNoteHeight - space::kMedium));
  ColumnLayout& layout = column.Add<ColumnLayout>();
  layout.spacing = space::kMedium;
  layout.expandWidth = true;
  for (const BonusLook& look : bonuses) BuildBonusRow(column, menu, look, markers, counters);
}

}  // namespace

UIMenuSave& BuildSaveScreen(Object& shakeRoot) {
  UIMenuSave& menu = MakeScreen<UIMenuSave>(shakeRoot, "Save", UIMenuBase::MenuType::Save);
  Object& root = menu.GetObject();
  kit::Scrim(root).GetObject().SetName("Background");
  Object& wrapper = kit::Element(root, "Wrapper");
  RectTransform::Of(wrapper).Fill();
  Object& panel = Centred(wrapper, "SavePanel", kSavePanel);
  kit::TitleBand(panel, "存档", palette::kSea);

  Object& column = kit::Element(panel, "Slots");
  RectTransform::Of(column).Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, space::kLarge * 2 + kButtonRowHeight),
                                    Vec2(-space::kLarge, -kTitleBand - space::kMedium));
  ColumnLayout& layout = column.Add<ColumnLayout>();
  layout.spacing = space::kMedium;
  layout.expandWidth = true;
  // kSlotNames and menu.texts are read and written at i, so both need at least kSlots entries.
  for (int i = 0; i < UIMenuSave::kSlots; ++i) BuildSlot(column, menu, i);

  Object& row = ButtonRow(panel);
  RowButton(row, "关闭", Icon::Cross, kit::Tone::Quiet, menu, &UIMenuSave::UIResponse_Close);
  RowButton(row, "确定", Icon::Check, kit::Tone::Primary, menu, &UIMenuSave::OnClickOK);
  return menu;
}

UIMenuBornAd& BuildBornAdScreen(Object& shakeRoot) {
  UIMenuBornAd& menu = MakeScreen<UIMenuBornAd>(shakeRoot, "BornAd", UIMenuBase::MenuType::BornAd);
  Object& root = menu.GetObject();
  kit::Scrim(root).GetObject().SetName("Scrim");
  Object& wrapper = kit::Element(root, "Wrapper");
  RectTransform::Of(wrapper).Fill();
  Object& panel = Centred(wrapper, "BackGround", kBonusPanel);
  // The two modes' panels cover the same area, and both are active when this function returns.
  // Their texts go into separate lists, since each mode has its own packs 1 to 3.
  BuildBonusPanel(panel, "Image", WithAlpha(palette::kLeaf, 0.12f), menu, kSurvivalBonuses, menu.texts, menu.adTexts);
  BuildBonusPanel(panel, "Image2", WithAlpha(palette::kSun, 0.16f), menu, kCreativeBonuses, menu.texts2, menu.adTexts2);
  Text& none = kit::Label(panel, kNoBonusText, type::kBody, palette::kInkMuted, TextAlign::Center);
  none.GetObject().SetName("NoBonus");
  RectTransform::Of(none.GetObject()).Fill(space::kLarge);
  none.GetObject().SetActive(false);
  // The third alternative for the same area, for a mode without bonuses; hidden until the menu
  // asks for it.
  menu.noBonus = &none.GetObject();
  // Added after the tinted images, which reach up to the panel's top edge where the band lies;
  // keep this order of children.
  kit::TitleBand(panel, "开局奖励", palette::kLeaf);
  Text& note = kit::Label(panel, "看视频永久解锁礼包，之后每次开新局都会获得", type::kCaption, palette::kInkMuted,
                          TextAlign::Center);
  note.wrap = false;
  // Takes the 30 that BuildBonusPanel leaves free: from 72 to 102 below the top, shifted down by a
  // tiny gap.
  RectTransform::Of(note.GetObject())
      .Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(space::kLarge, -kTitleBand - kNoteHeight - space::kTiny),
               Vec2(-space::kLarge, -kTitleBand - space::kTiny));

  Object& row = ButtonRow(panel);
  RowButton(row, "关闭", Icon::Cross, kit::Tone::Quiet, menu, &UIMenuBornAd::UIResponse_Close);
  RowButton(row, "开始游戏", Icon::Play, kit::Tone::Primary, menu, &UIMenuBornAd::OnClickOK);
  return menu;
}

UIMenuLockTips& BuildLockTipsScreen(Object& shakeRoot) {
  UIMenuLockTips& menu = MakeScreen<UIMenuLockTips>(shakeRoot, "LockTips", UIMenuBase::MenuType::LockTips);
  Object& root = menu.GetObject();
  // On the root, the group covers the scrim and the panel alike, so its alpha applies to the popup
  // as a whole.
  root.Add<CanvasGroup>();
  kit::Scrim(root).GetObject().SetName("Background");
  Object& wrapper = kit::Element(root, "Wrapper");
  RectTransform::Of(wrapper).Fill();
  Object& panel = Centred(wrapper, "LockPanel", kLockPanel);
  kit::TitleBand(panel, "模式未解锁", palette::kCoral);

  Text& tips = kit::Label(panel, "", type::kBody, palette::kInk, TextAlign::Center);
  tips.GetObject().SetName("Tips");
  // From the bottom up the panel holds a large gap, the buttons, a gap, the ad row of 46, a gap,
  // and then this text; hence three gaps plus both heights.
  RectTransform::Of(tips.GetObject())
      .Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, space::kLarge * 3 + kButtonRowHeight + kAdButton.y),
               Vec2(-space::kLarge, -kTitleBand - space::kMedium));
  menu.Txt_tips = tips;

  Object& adRow = kit::Element(panel, "AdRow");
  RectTransform::Of(adRow).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge * 2 + kButtonRowHeight),
                                   Vec2(-space::kLarge, space::kLarge * 2 + kButtonRowHeight + kAdButton.y));
  Text& counter = AdButton(adRow);
  // Replaces the right-hand place and width of 190 that AdButton gave: here the button has the row
  // to itself, centred and 320 wide.
  RectTransform::Of(*counter.GetObject().Parent()).Place(Vec2(0.5f), Vec2(0), Vec2(320, kAdButton.y));
  engine::Ref<UIMenuLockTips> screen = &menu;
  counter.GetObject().Parent()->Get<Button>()->onClick.AddListener([screen] {
    if (screen) screen->OnClickAdButton();
  });
  // The menu gets the label and can reach the button as the label's parent.
  menu.Txt_btn = counter;
  Text& unlocked = kit::Label(adRow, "已解锁，请再次点击该模式", type::kLabel, palette::kLeaf, TextAlign::Center);
  unlocked.GetObject().SetName("Unlocked");
  unlocked.bold = true;
  unlocked.wrap = false;
  RectTransform::Of(unlocked.GetObject()).Fill();
  // Fills the same row as the ad button and is its other state, so it stays hidden until the mode
  // is unlocked.
  unlocked.GetObject().SetActive(false);
  menu.Txt_locked = unlocked;

  Object& row = ButtonRow(panel);
  // There is nothing to confirm here; with a single flexible child, the close button takes the
  // row's full width.
  RowButton(row, "关闭", Icon::Cross, kit::Tone::Quiet, menu, &UIMenuLockTips::UIResponse_Close);
  return menu;
}

}  // namespace borl::content
