/*
 * Builds the lobby of the main menu as a tree of interface objects, with the run's settings at the
 * right and the players' stands at the bottom left. BuildLobbyPanel makes the root and hands it to
 * BuildSettings and BuildPlayers, which lay out the widgets and store pointers to them in the
 * menu, settings and visuals controllers. Names, descriptions and the lobby id start empty and are
 * reached later through those pointers. Presses travel the other way, through references that the
 * button listeners keep. The stands are appended to parallel lists, so they must be built in place
 * order.
 */
#include "content/scenes/menu/LobbyPanel.h"

#include "content/screens/ScreenKit.h"
#include "content/screens/pets/PetScreens.h"
#include "net/lobby/OnlyActivateForHost.h"
#include "ui/lobby/LobbySettings.h"
#include "ui/lobby/LobbyVisuals.h"
#include "ui/menu/MenuUI.h"
#include "ui/pets/LobbyPet.h"
#include "ui/pets/PetKinds.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

// The gap to the lobby's border: the settings panel keeps it at the right, the players panel at
// the left and the bottom.
constexpr float kEdge = 28;
constexpr Vec2 kSettingsSize{520, 584};
constexpr Vec2 kPlayersSize{520, 300};
constexpr Vec2 kChip{112, size::kCompact};
constexpr float kChipIcon = 26;
constexpr Vec2 kStand{96, 96};
// Five stands of 96 with four gaps of 6 take 504 of the players panel's 520 width, and the two
// rows that ten places need take 198 of its 300 height. Check both sums when changing a stand, the
// gap or the number of columns.
constexpr float kStandSpacing = 6;
constexpr int kStandColumns = 5;
constexpr int kPlaces = 10;  // the lobby's size
constexpr float kHeadSize = 48;
constexpr float kKickSize = 28;
constexpr float kPetBadgeSize = 22;
constexpr float kStandPet = 38;
constexpr int kSeedLimit = 16;  // characters
constexpr float kHeaderHeight = 56;

/// One option: a chip with an icon and a label, whose background follows the choice.
void OptionChip(Object& o) {
  // UiSettings gets this function as its chip builder, so everything set here must hold for a chip
  // of any row; the icon and the label text stay blank.
  RectTransform::Of(o).sizeDelta = kChip;
  Image& bg = o.Add<Image>();
  bg.sprite = Theme::Get().RoundedRect(radius::kMedium);
  bg.type = ImageType::Sliced;
  bg.color = palette::kSurfaceSunk;
  Button& button = o.Add<Button>();
  button.targetGraphic = &bg;
  auto& look = o.Add<UISelectButton>();
  look.bg = &bg;
  // The first colour matches the background set above, so a fresh chip already looks like one that
  // is not chosen.
  look.colorBg = {palette::kSurfaceSunk, palette::kSea};

  Object& content = kit::Element(o, "Content");
  RectTransform::Of(content).Fill();
  RowLayout& row = content.Add<RowLayout>();
  row.childAlignment = TextAlign::Center;
  row.spacing = space::kTiny + 2;
  Object& icon = kit::Element(content, "Icon");
  RectTransform::Of(icon).sizeDelta = Vec2(kChipIcon);
  Image& picture = icon.Add<Image>();
  picture.preserveAspect = true;
  // The picture lets the pointer through, so a press on it lands on the chip behind.
  picture.raycastTarget = false;
  Text& label = kit::Label(content, "", type::kBody, palette::kInkMuted, TextAlign::Center);
  label.bold = true;
  label.wrap = false;
}

// What differs between two option rows; the rest of a row's look is fixed in OptionRow.
struct RowLook {
  const char* label;
  std::vector<Icon> icons;  // by option index
};

// Makes a labelled row whose choices are drawn by OptionChip. The returned reference is to a
// component owned by the row's object, which is why BuildSettings may keep its address.
UiSettings& OptionRow(Object& column, const RowLook& look) {
  Object& row = LabelledRow(column, look.label, size::kCompact);
  UiSettings& options = row.Add<UiSettings>();
  // The builder function itself is handed over, not a finished chip; no chip is made here.
  options.settingButton = OptionChip;
  options.selected = palette::kOnColor;
  options.deselected = palette::kInkMuted;
  for (Icon icon : look.icons) options.icons.push_back(IconSet::Get().Of(icon));
  return options;
}

// Fills the settings panel from top to bottom in the order of the calls, since the body is a
// column. It writes the rows, texts and seed field into the settings controller and the start
// button into both controllers.
void BuildSettings(Object& parent, MenuUI& menu, LobbySettings& settings) {
  Object& panel = kit::Panel(parent, "Lobby Settings");
  RectTransform::Of(panel).Place(Vec2(1, 0.5f), Vec2(-kEdge, 0), kSettingsSize);
  kit::TitleBand(panel, "新游戏");

  Object& body = kit::Element(panel, "Body");
  // The bottom inset is the height of the action buttons with a large space below and above them,
  // and the top inset clears the title band. Without them the column would run under either one.
  RectTransform::Of(body).Fill().SetOffsets(Vec2(space::kLarge, space::kLarge + size::kControl + space::kLarge),
                                            Vec2(-space::kLarge, -72 - space::kMedium));
  ColumnLayout& column = body.Add<ColumnLayout>();
  column.spacing = space::kSmall + 2;
  column.expandWidth = true;

  // Icons by option index, as the rows store their values.
  settings.gamemodeSetting = &OptionRow(body, {"模式", {Icon::Flame, Icon::Crown, Icon::Hammer}});
  settings.difficultySetting = &OptionRow(body, {"难度", {Icon::Sprout, Icon::Sword, Icon::Skull}});
  settings.friendlyFireSetting = &OptionRow(body, {"友伤", {Icon::Shield, Icon::Sword}});
  UiSettings& saves = OptionRow(body, {"存档", {Icon::Folder, Icon::Cross}});
  // The save row is stored twice, as its options and as its whole object, so the row can be
  // handled as one piece.
  settings.saveModeSetting = &saves;
  settings.saveModeObjs = {&saves.GetObject()};

  Text& desc = kit::Label(body, "", type::kBody, palette::kInk);
  desc.GetObject().SetName("Mode Description");
  // A fixed height keeps the seed row in place whether this text is empty or filled; the hint
  // below does the same.
  desc.GetObject().Add<LayoutElement>().preferredHeight = 32;
  settings.textDesc = &desc;
  Text& hint = kit::Label(body, "", type::kCaption, palette::kCoral);
  hint.GetObject().SetName("Difficulty Hint");
  hint.bold = true;
  hint.GetObject().Add<LayoutElement>().preferredHeight = 26;
  settings.textDiffDesc = &hint;

  Object& seedRow = LabelledRow(body, "种子", size::kControl);
  TextField& seed = kit::MakeTextField(seedRow, "留空则随机");
  seed.characterLimit = kSeedLimit;
  Flexible(seed.GetObject());
  settings.seed = &seed;

  Object& actions = kit::Element(panel, "Actions");
  // Both anchors lie on the bottom edge, so the height is the difference of the two vertical
  // offsets: exactly one control.
  RectTransform::Of(actions).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge),
                                     Vec2(-space::kLarge, space::kLarge + size::kControl));
  RowLayout& row = actions.Add<RowLayout>();
  row.spacing = space::kMedium;
  row.expandWidth = true;
  row.expandHeight = true;
  // The listeners run long after this function has returned, so they copy this reference instead
  // of capturing the parameter.
  engine::Ref<MenuUI> m = &menu;
  Button& back = IconTextButton(actions, "返回", Icon::Back, kit::Tone::Quiet);
  Flexible(back.GetObject());
  back.onClick.AddListener([m] { m->LeaveGame(); });
  Button& start = IconTextButton(actions, "开始游戏", Icon::Play, kit::Tone::Primary);
  Flexible(start.GetObject(), 1.6f);
  start.onClick.AddListener([m] { m->OnClickLobbyStart(); });
  // BuildMainMenu dereferences this pointer once the panels are built, to give the button to the
  // network lobby, so it must be set here.
  settings.startButton = &start.GetObject();
  menu.startBtn = &start.GetObject();
}

// Builds the card of one place, counted from 0 but named from 1, and appends its parts to the
// visuals' lists. Call it once for each place in rising order, or an index into those lists no
// longer means the place.
void Stand(Object& grid, LobbyVisuals& visuals, int place) {
  Object& stand = kit::Element(grid, "Place " + std::to_string(place + 1));
  Image& card = stand.Add<Image>();
  card.sprite = Theme::Get().RoundedRect(radius::kMedium);
  card.type = ImageType::Sliced;
  card.color = palette::kSurfaceSunk;

  Object& head = kit::Element(stand, "Head");
  RectTransform::Of(head).Place(Vec2(0.5f, 1), Vec2(0, -space::kSmall), Vec2(kHeadSize));
  Image& picture = head.Add<Image>();
  // The remainder wraps the place round the set of heads, so there may be more places than heads.
  picture.sprite = IconSet::Get().Heads()[static_cast<size_t>(place) % IconSet::kHeadCount];
  picture.raycastTarget = false;

  Text& name = kit::Label(stand, "", type::kCaption, palette::kInk, TextAlign::Center);
  name.GetObject().SetName("Name");
  name.bold = true;
  // The name has a strip of 26 units at the foot of the card, too low for a second line.
  name.clipLines = true;
  RectTransform::Of(name.GetObject())
      .Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kTiny, space::kSmall), Vec2(-space::kTiny, space::kSmall + 26));

  // The name plate holds the owner's kick button.
  Object& plate = kit::Element(stand, "Plate");
  // The plate covers the whole card but draws nothing itself, so its corner button can sit at the
  // card's top right.
  RectTransform::Of(plate).Fill();
  Button& kick = kit::IconButton(plate, "Kick", IconSet::Get().Of(Icon::Cross), kit::Tone::Danger);
  RectTransform::Of(kick.GetObject()).Place(Vec2(1, 1), Vec2(-space::kTiny, -space::kTiny), Vec2(kKickSize));
  auto& kicker = plate.Add<OnlyActivateForHost>();
  kicker.kickBtn = kick.GetObject();
  engine::Ref<OnlyActivateForHost> row = kicker;
  kick.onClick.AddListener([row] {
    // The press asks whether the component still exists before using it, so a press after it has
    // gone does nothing.
    if (auto* member = row.TryGet()) member->Kick();
  });

  // Pet markers, shown by the stand's pet display.
  for (const char* marker : {"Pet Badge", "Pet Ring"}) {
    Object& badge = kit::Element(stand, marker);
    RectTransform::Of(badge).Place(Vec2(0, 1), Vec2(space::kTiny, -space::kTiny), Vec2(kPetBadgeSize));
    Image& paw = badge.Add<Image>();
    // Wrapping the literal in a string compares the characters; two plain literals would be
    // compared by address.
    paw.sprite = IconSet::Get().Of(marker == std::string("Pet Badge") ? Icon::Paw : Icon::Spinner);
    paw.color = palette::kSun;
    paw.raycastTarget = false;
    badge.SetActive(false);
    // Each place adds two entries, badge then ring. With the list empty at the start, place 3 owns
    // entries 6 and 7, unlike the other lists, which take one entry for each place.
    visuals.TypePet.emplace_back(&badge);
  }

  // The member's pet beside its head: nothing for no pet, else the pet's picture.
  Object& pets = kit::Element(stand, "Pet");
  RectTransform::Of(pets).Place(Vec2(1, 0.5f), Vec2(-space::kTiny, space::kSmall), Vec2(kStandPet));
  auto& shown = pets.Add<LobbyPet>();
  // Entry 0 is an empty object standing for no pet, and later entries hold portraits numbered one
  // higher: entry 1 is named Pet2 and shows portrait 2. All start hidden, and their order is their
  // index in PetList.
  for (int entry = 0; entry < PetKinds::kDisplayEntries; ++entry) {
    Object& picture = kit::Element(pets, entry == 0 ? "NoPet" : "Pet" + std::to_string(entry + 1));
    RectTransform::Of(picture).Fill();
    if (entry > 0) PetPortrait(picture, entry + 1);
    picture.SetActive(false);
    shown.PetList.emplace_back(&picture);
  }

  // These four lists grow together, so one index gives the card, name, plate and kick button of
  // the same place. Note that lobbyPlayerNames takes the plate, while playerNames takes the text.
  visuals.lobbyPlayers.emplace_back(&stand);
  visuals.playerNames.emplace_back(&name);
  visuals.lobbyPlayerNames.emplace_back(&plate);
  visuals.kickButtons.emplace_back(&kick.GetObject());
}

// Builds the header with its title, id and copy button, then the grid of stands below it.
void BuildPlayers(Object& parent, LobbyVisuals& visuals) {
  Object& panel = kit::Panel(parent, "Lobby Players");
  RectTransform::Of(panel).Place(Vec2(0, 0), Vec2(kEdge, kEdge), kPlayersSize);

  Text& title = kit::Label(panel, "玩家", type::kTitle, palette::kInk);
  title.bold = true;
  title.wrap = false;
  RectTransform::Of(title.GetObject())
      .Place(Vec2(0, 1), Vec2(space::kLarge, -space::kMedium), Vec2(160, kHeaderHeight - space::kSmall));
  Text& id = kit::Label(panel, "", type::kCaption, palette::kInkMuted, TextAlign::Right);
  id.GetObject().SetName("Lobby Id");
  // The id ends one compact button and a small space further left than the copy button's right
  // edge, so the two do not overlap.
  RectTransform::Of(id.GetObject())
      .Place(Vec2(1, 1), Vec2(-space::kLarge - size::kCompact - space::kSmall, -space::kSmall),
             Vec2(240, kHeaderHeight));
  visuals.lobbyId = &id;
  engine::Ref<LobbyVisuals> v = &visuals;
  Button& copy = kit::IconButton(panel, "Copy", IconSet::Get().Of(Icon::Copy), kit::Tone::Quiet);
  RectTransform::Of(copy.GetObject()).Place(Vec2(1, 1), Vec2(-space::kLarge, -space::kMedium), Vec2(size::kCompact));
  copy.onClick.AddListener([v] { v->CopyLobbyId(); });

  Object& grid = kit::Element(panel, "Stands");
  // The top inset starts the grid below the header, whose height the title and the id share.
  RectTransform::Of(grid).Fill().SetOffsets(Vec2(space::kSmall, space::kMedium),
                                            Vec2(-space::kSmall, -kHeaderHeight - space::kMedium));
  GridLayout& layout = grid.Add<GridLayout>();
  layout.cellSize = kStand;
  layout.cellSpacing = Vec2(kStandSpacing);
  layout.columns = kStandColumns;
  layout.childAlignment = TextAlign::Top;
  for (int place = 0; place < kPlaces; ++place) Stand(grid, visuals, place);
}

}  // namespace

// The three controllers must exist before this call and are filled by it. The root is stored in
// the menu as one object, so both panels can be shown or hidden together.
void BuildLobbyPanel(Object& parent, MenuUI& menu, LobbySettings& settings, LobbyVisuals& visuals) {
  Object& lobby = kit::Element(parent, "Lobby");
  RectTransform::Of(lobby).Fill();
  menu.lobbyUi = &lobby;
  visuals.menuUi = &menu;
  BuildSettings(lobby, menu, settings);
  BuildPlayers(lobby, visuals);
}

}  // namespace borl::content
