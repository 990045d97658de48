/*
 * Builds the end-of-match panel as a hidden tree and wires it to a GameoverUI on the full-screen
 * object, which takes the header, the name, the statistics area and the arrows. No statistics rows
 * are made during the build: the component gets MakeStatRow as `statPrefab`, to turn an object
 * into a row when one is needed. The arrows call FlipPage with -1 or 1, and the leave button calls
 * Close. MakeGameoverCanvas wraps the same build in a canvas of its own.
 */
#include "content/screens/gameover/GameoverScreen.h"

#include "content/screens/ScreenKit.h"
#include "engine/ui/Canvas.h"
#include "ui/gameover/GameoverUI.h"
#include "ui/hud/HudMessages.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

// The panel: the statistics in a column at the left, the player and the buttons at the right.
constexpr Vec2 kPanelSize{780, 528};
constexpr float kTitleHeight = 72;
constexpr float kHeaderSize = 40;
// Room for nine rows at the step GameoverUI uses. A row is 6 shorter than the step, which leaves
// that much between neighbours.
constexpr Vec2 kStatsSize{420, 9 * GameoverUI::kRowStep};
constexpr float kRowHeight = GameoverUI::kRowStep - 6;
// What remains beside the statistics after three large gaps, left, middle and right: 780 - 420 - 3
// * space::kLarge.
constexpr float kSideWidth = kPanelSize.x - kStatsSize.x - 3 * space::kLarge;
constexpr float kNameHeight = 48;
constexpr Vec2 kLeaveSize{kSideWidth, size::kControl};

constexpr const char* kLeaveText = "返回菜单";

// An arrow at one end of the name's row, `edge` 0 for the left and 1 for the right.
Button& Arrow(Object& parent, GameoverUI& panel, const char* name, Icon icon, int dir, float edge) {
  Button& button = kit::IconButton(parent, name, IconSet::Get().Of(icon), kit::Tone::Secondary);
  float inward = (0.5f - edge) * size::kCompact;
  RectTransform::Of(button.GetObject()).Place(Vec2(edge, 0.5f), Vec2(inward, 0), Vec2(size::kCompact));
  engine::Ref<GameoverUI> owner = panel;
  button.onClick.AddListener([owner, dir] {
    if (auto* ui = owner.TryGet()) ui->FlipPage(dir);
  });
  return button;
}

}  // namespace

// Gives `row` a sunken plate, a name at the left, a value at the right and a StatPrefab that holds
// both texts. The two texts stretch over the same width and do not wrap, so name and value must
// fit together into 420 less the margins.
void MakeStatRow(Object& row) {
  row.SetName("Stat");
  // The panel places each row by its middle.
  auto& rect = RectTransform::Of(row).Place(Vec2(0.5f, 1), Vec2(0), Vec2(kStatsSize.x, kRowHeight));
  rect.pivot = Vec2(0.5f);
  Image& face = row.Add<Image>();
  face.sprite = Theme::Get().RoundedRect(radius::kSmall);
  face.type = ImageType::Sliced;
  face.color = palette::kSurfaceSunk;
  face.raycastTarget = false;
  Text& name = kit::Label(row, "", type::kBody, palette::kInkMuted, TextAlign::Left);
  name.wrap = false;
  RectTransform::Of(name.GetObject()).Fill().SetOffsets(Vec2(space::kMedium, 0), Vec2(-space::kMedium, 0));
  Text& value = kit::Label(row, "", type::kLabel, palette::kInk, TextAlign::Right);
  value.bold = true;
  value.wrap = false;
  RectTransform::Of(value.GetObject()).Fill().SetOffsets(Vec2(space::kMedium, 0), Vec2(-space::kMedium, 0));
  auto& stat = row.Add<StatPrefab>();
  stat.statName = name;
  stat.statValue = value;
}

GameoverUI& BuildGameoverScreen(Object& parent) {
  Object& screen = kit::Element(parent, "Gameover");
  RectTransform::Of(screen).Fill();
  kit::Scrim(screen);

  Object& panel = kit::Panel(screen, "Wrapper");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kPanelSize);
  Text& header = kit::TitleBand(panel, "");
  header.fontSize = kHeaderSize;

  Object& stats = kit::Element(panel, "Stats");
  RectTransform::Of(stats).Place(Vec2(0, 1), Vec2(space::kLarge, -kTitleHeight - space::kLarge), kStatsSize);
  RectTransform::Of(stats).pivot = Vec2(0, 1);

  // The player of the page between the arrows, and the way out beneath.
  Object& side = kit::Element(panel, "Side");
  RectTransform::Of(side).Stretch(Vec2(1, 0), Vec2(1, 1), Vec2(-kSideWidth - space::kLarge, space::kLarge),
                                  Vec2(-space::kLarge, -kTitleHeight - space::kLarge));
  Object& player = kit::Element(side, "Player");
  RectTransform::Of(player).Place(Vec2(0.5f, 1), Vec2(0), Vec2(kSideWidth, kNameHeight));
  Text& name = kit::Label(player, "", type::kTitle, palette::kInk, TextAlign::Center);
  name.bold = true;
  name.wrap = false;
  // The arrows stand at the two ends of this row, so the name gives up a button's width and a
  // small gap on either side.
  RectTransform::Of(name.GetObject())
      .Fill()
      .SetOffsets(Vec2(size::kCompact + space::kSmall, 0), Vec2(-size::kCompact - space::kSmall, 0));

  Button& leave = IconTextButton(side, kLeaveText, Icon::Power, kit::Tone::Primary);
  RectTransform::Of(leave.GetObject()).Place(Vec2(0.5f, 0), Vec2(0), kLeaveSize);

  // Added before the arrows are made, since their listeners need the component to call.
  auto& ui = screen.Add<GameoverUI>();
  ui.header = header;
  ui.nameText = name;
  ui.statsParent = stats;
  ui.statPrefab = MakeStatRow;
  ui.previousButton = Arrow(player, ui, "Previous", Icon::Back, -1, 0);
  ui.nextButton = Arrow(player, ui, "Next", Icon::Play, 1, 1);
  engine::Ref<GameoverUI> owner = ui;
  leave.onClick.AddListener([owner] {
    if (auto* panelUi = owner.TryGet()) panelUi->Close();
  });
  // Only the screen's object is switched off; the parent, such as the canvas made below, stays
  // active.
  screen.SetActive(false);
  return ui;
}

// The canvas's root is created without a parent, apart from other interface objects. The returned
// component sits on the inactive child, so showing the panel means activating that child and not
// the canvas.
GameoverUI& MakeGameoverCanvas(int sortOrder) {
  Object& root = Object::Create("GameoverCanvas");
  root.Add<Canvas>().sortOrder = sortOrder;
  return BuildGameoverScreen(root);
}

}  // namespace borl::content
