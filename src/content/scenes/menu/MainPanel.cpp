/*
 * Builds the front page of the main menu: a tinted band at the left, the title, a column of play
 * buttons, a bar of shortcuts and the player's own card. The buttons come from two tables, and an
 * entry is skipped when the screen it needs is not in the scene. The column and the bar are then
 * sized from the number of buttons kept. Each press runs the table's function on the menu or lobby
 * controller, while the menu receives pointers to the parts it has to reach later.
 */
#include "content/scenes/menu/MainPanel.h"

#include <stdexcept>

#include "content/screens/ScreenKit.h"
#include "content/screens/profile/HeadPicture.h"
#include "ui/lobby/LobbyVisuals.h"
#include "ui/menu/MenuUI.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;
using MenuType = UIMenuBase::MenuType;

// The play column starts 48 from the left and is 332 wide, so it ends at 380, inside the band.
constexpr float kBandWidth = 440;
constexpr float kEdge = 48;
// Six buttons stand between the tagline and the bottom edge of the smallest screen.
constexpr Vec2 kPlayButton{332, 56};
constexpr float kPlaySpacing = 12;
constexpr float kTitleSize = 76;
constexpr Color kBand = Color(0.09f, 0.2f, 0.3f, 0.38f);
constexpr Vec2 kMyCardSize{230, 72};
// Nine shortcuts fit between the play buttons and the right edge of the smallest screen.
constexpr float kShortcutWidth = kTileSize + space::kSmall;
// On a card 72 high, a centred head of 56 leaves 8 above and below.
constexpr float kMyHeadSize = 56;

// One button of the play column. The function takes the menu as an argument because the table
// exists before any menu does.
struct PlayEntry {
  const char* label;
  Icon icon;
  kit::Tone tone;
  MenuType needs;  // None: always there
  std::function<void(MenuUI&)> press;
};

// One tile of the shortcut bar. Its function also gets the lobby visuals, which the exit entry
// uses to leave the game.
struct Shortcut {
  const char* label;
  Icon icon;
  kit::Tone tone;
  MenuType needs;
  std::function<void(MenuUI&, LobbyVisuals&)> press;
  bool signIn;  // the button that the menu presses for the daily sign-in popup
};

// Table order is the order on screen. The numbers passed to OnClickModeStart follow the mode row
// of the lobby instead, where flame is 0, crown is 1 and hammer is 2, so they do not rise down the
// column.
const PlayEntry kPlay[] = {
    {"生存", Icon::Flame, kit::Tone::Primary, MenuType::None, [](MenuUI& m) { m.OnClickModeStart(0); }},
    {"创造", Icon::Hammer, kit::Tone::Accent, MenuType::None, [](MenuUI& m) { m.OnClickModeStart(2); }},
    {"竞争", Icon::Crown, kit::Tone::Secondary, MenuType::None, [](MenuUI& m) { m.OnClickModeStart(1); }},
    {"新游戏", Icon::Plus, kit::Tone::Secondary, MenuType::None, [](MenuUI& m) { m.OnClickNewGame(); }},
    {"继续", Icon::Folder, kit::Tone::Secondary, MenuType::Save, [](MenuUI& m) { m.ContinueLobby(); }},
    {"联机", Icon::Globe, kit::Tone::Secondary, MenuType::Room, [](MenuUI& m) { m.OnClickNetWork(); }},
};

// Shown from left to right in this order. One entry sets the sign-in flag; if several did, the
// last one built would be the one the menu keeps.
const Shortcut kShortcuts[] = {
    {"签到", Icon::Calendar, kit::Tone::Accent, MenuType::DailyAttendance,
     [](MenuUI& m, LobbyVisuals&) { m.OnClickDailyAttendance(); }, true},
    {"宠物", Icon::Paw, kit::Tone::Secondary, MenuType::Pet, [](MenuUI& m, LobbyVisuals&) { m.OnClickPet(); }, false},
    {"好友", Icon::Friends, kit::Tone::Secondary, MenuType::Friend, [](MenuUI& m, LobbyVisuals&) { m.OnClickFriend(); },
     false},
    {"排行", Icon::Trophy, kit::Tone::Secondary, MenuType::Rank, [](MenuUI& m, LobbyVisuals&) { m.OnClickRank(); },
     false},
    {"成就", Icon::Medal, kit::Tone::Secondary, MenuType::Achievement,
     [](MenuUI& m, LobbyVisuals&) { m.OnClickAchievement(); }, false},
    {"反馈", Icon::Chat, kit::Tone::Secondary, MenuType::Feedback,
     [](MenuUI& m, LobbyVisuals&) { m.OnClickFeedback(); }, false},
    {"设置", Icon::Gear, kit::Tone::Secondary, MenuType::Setting, [](MenuUI& m, LobbyVisuals&) { m.OnClickSettings(); },
     false},
    {"隐私", Icon::Shield, kit::Tone::Quiet, MenuType::None, [](MenuUI& m, LobbyVisuals&) { m.OnClickPrivacy(); },
     false},
    {"退出", Icon::Power, kit::Tone::Danger, MenuType::None, [](MenuUI&, LobbyVisuals& l) { l.ExitGame(); }, false},
};

// The player's own head and name at the top right: the button of the own card.
void MyHead(Object& main, MenuUI& menu) {
  // Copied into the listener below, which outlives this call.
  engine::Ref<MenuUI> m = &menu;
  Object& corner = kit::Panel(main, "MyCard", palette::kSurface, radius::kLarge);
  RectTransform::Of(corner).Place(Vec2(1, 1), Vec2(-space::kHuge, -space::kHuge), kMyCardSize);
  // The panel's image is on its surface, a child: that is what the press tints.
  Object* surface = corner.FindChild("Surface");
  Image* faceImage = surface ? surface->Get<Image>() : nullptr;
  // A panel without that image stops the build with an exception, since the button would have
  // nothing to tint.
  if (faceImage == nullptr) throw std::logic_error("the own card's panel has no surface image");
  Image& face = *faceImage;
  Button& button = corner.Add<Button>();
  button.targetGraphic = &face;
  button.onClick.AddListener([m] { m->OnClickMyCard(); });
  Image& head = HeadPicture(corner, kMyHeadSize);
  // HeadPicture returns the inner image, so its parent is what gets placed; moving the image alone
  // would leave the surrounding object behind.
  RectTransform::Of(*head.GetObject().Parent()).Place(Vec2(0, 0.5f), Vec2(space::kSmall, 0), Vec2(kMyHeadSize));
  menu.myHead = head;
  Text& name = kit::Label(corner, "", type::kLabel, palette::kInk, TextAlign::Left);
  name.bold = true;
  name.wrap = false;
  // The name starts after the head's left inset, the head itself and a medium space, so it has to
  // follow kMyHeadSize.
  float left = space::kSmall + kMyHeadSize + space::kMedium;
  RectTransform::Of(name.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(left, 0), Vec2(-space::kMedium, 0));
  menu.myName = name;
}

// Entries that need no screen pass without asking the scene, which would not find a screen of type
// None and would drop buttons such as exit.
bool Present(MenuType needs, const HasScreen& hasScreen) {
  return needs == MenuType::None || hasScreen(needs);
}

void Title(Object& band) {
  Text& title = kit::Label(band, "Borl", kTitleSize, palette::kOnColor, TextAlign::Left);
  title.bold = true;
  title.wrap = false;
  title.GetObject().SetName("Title");
  // The box is 392 wide, the band's 440 less the left edge of 48, so the text ends with the band
  // although it is laid out in the parent given here.
  RectTransform::Of(title.GetObject()).Place(Vec2(0, 1), Vec2(kEdge, -kEdge + 12), Vec2(kBandWidth - kEdge, 108));
  Text& tagline = kit::Label(band, "和朋友一起，在荒岛上活下去", type::kLabel, palette::kOnColor, TextAlign::Left);
  tagline.wrap = false;
  tagline.GetObject().SetName("Tagline");
  RectTransform::Of(tagline.GetObject()).Place(Vec2(0, 1), Vec2(kEdge, -kEdge - 88), Vec2(kBandWidth - kEdge, 36));
}

}  // namespace

// The predicate is asked only during this call and is not kept. BuildMainMenu answers it from its
// table of screens, so this panel can be built before the screens themselves.
void BuildMainPanel(Object& parent, MenuUI& menu, LobbyVisuals& lobby, const HasScreen& hasScreen) {
  engine::Ref<MenuUI> m = &menu;
  engine::Ref<LobbyVisuals> l = &lobby;

  Object& band = kit::Element(parent, "Main Background");
  // The band and the main object are siblings, stored separately in the menu; the band comes first
  // so that the title and buttons are drawn over it.
  RectTransform::Of(band).Stretch(Vec2(0, 0), Vec2(0, 1), Vec2(0), Vec2(kBandWidth, 0));
  band.Add<Image>().color = kBand;
  menu.mainUiBg = &band;

  Object& main = kit::Element(parent, "Main");
  RectTransform::Of(main).Fill();
  menu.mainUi = &main;
  Title(main);
  // The card opens the own player card, so without that screen it is left out, and myHead and
  // myName are not set here.
  if (hasScreen(MenuType::MyPlayerCard)) MyHead(main, menu);

  Object& play = kit::Element(main, "Play");
  ColumnLayout& column = play.Add<ColumnLayout>();
  column.spacing = kPlaySpacing;
  column.expandWidth = true;
  int buttons = 0;
  for (const PlayEntry& entry : kPlay) {
    if (!Present(entry.needs, hasScreen)) continue;
    Button& button = IconTextButton(play, entry.label, entry.icon, entry.tone);
    button.GetObject().Add<LayoutElement>().preferredHeight = kPlayButton.y;
    // The table's function is copied into the listener with the reference, so nothing in it
    // depends on the loop variable.
    button.onClick.AddListener([m, press = entry.press] { press(*m); });
    ++buttons;
  }
  // One height for each button and one gap fewer: all six give 6 * 56 + 5 * 12 = 396, and without
  // the save and room screens four give 260. Four entries need no screen, so the count never
  // reaches zero and the height stays positive.
  float height = static_cast<float>(buttons) * kPlayButton.y + static_cast<float>(buttons - 1) * kPlaySpacing;
  RectTransform::Of(play).Place(Vec2(0, 0.5f), Vec2(kEdge, -72), Vec2(kPlayButton.x, height));

  // The shortcuts sit on a bar of their own at the bottom right, so their captions read over the sea.
  Object& bar = kit::Panel(main, "Shortcuts", palette::kSurface, radius::kLarge);
  RowLayout& row = bar.Add<RowLayout>();
  row.padding = {space::kMedium, space::kMedium, space::kMedium, space::kSmall};
  row.spacing = space::kTiny;
  // The row only positions the tiles and leaves their sizes alone, which lets the width set on
  // each tile below stand.
  row.controlWidth = false;
  row.controlHeight = false;
  int tiles = 0;
  for (const Shortcut& shortcut : kShortcuts) {
    if (!Present(shortcut.needs, hasScreen)) continue;
    Button& tile = Tile(bar, shortcut.label, shortcut.icon, shortcut.tone);
    RectTransform::Of(tile.GetObject()).sizeDelta.x = kShortcutWidth;
    tile.onClick.AddListener([m, l, press = shortcut.press] { press(*m, *l); });
    // Without the daily sign-in screen this entry is skipped and the pointer is not set here.
    if (shortcut.signIn) menu.QianDaoBtn = &tile;
    ++tiles;
  }
  Vec2 tile(kShortcutWidth, kTileSize + kTileCaptionHeight);
  // The bar is measured by hand from the same tile width, spacing and padding that the row uses,
  // so a change to one must be made in both. Nine tiles need nine widths, eight gaps and the two
  // side paddings. Two entries need no screen, so there is at least one gap.
  Vec2 barSize(static_cast<float>(tiles) * tile.x + static_cast<float>(tiles - 1) * space::kTiny + 2 * space::kMedium,
               tile.y + space::kMedium + space::kSmall);
  RectTransform::Of(bar).Place(Vec2(1, 0), Vec2(-space::kHuge, space::kHuge), barSize);

  // The version text belongs to the band, not to the main object, so hiding the main object alone
  // leaves it visible. It is empty until something writes through the menu's pointer.
  Text& version = kit::Label(band, "", type::kCaption, WithAlpha(palette::kOnColor, 0.85f), TextAlign::Left);
  version.wrap = false;
  version.GetObject().SetName("Version");
  RectTransform::Of(version.GetObject()).Place(Vec2(0, 0), Vec2(kEdge, space::kLarge), Vec2(kBandWidth - kEdge, 26));
  menu.version = &version;
}

}  // namespace borl::content
