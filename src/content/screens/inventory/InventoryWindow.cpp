/*
 * Builds the bag window, the crafting windows beside it and the hotbar, and fills in the
 * references their components work through. BuildBagAndHotbar is the entry that makes both and
 * hands them to the in-match panels; the bag comes first because the hotbar needs it.
 * BuildInventoryWindow puts InventoryUI on a root object, and the builders below it append their
 * cells and panels to that component. Cell ids run on from the bag grid to the hotkeys, the armour
 * and the arrows, so the order and counts of the cells belong together. Sizes derive from the
 * constants at the top, which keep both windows equally high.
 */
#include "content/screens/inventory/InventoryWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/player/Wearables.h"
#include "content/screens/Icons.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/chest/ChestWindows.h"
#include "content/screens/hud/HudPictures.h"
#include "content/screens/trader/TraderWindow.h"
#include "content/screens/unlocks/UnlockScreens.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/assets/ModelIcon.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "items/crafting/CraftingUI.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryStats.h"
#include "items/inventory/InventoryUI.h"
#include "items/inventory/ItemInfo.h"
#include "items/inventory/UpdateArmor.h"
#include "items/registry/ItemIcons.h"
#include "items/registry/ItemNames.h"
#include "items/registry/ItemTable.h"
#include "items/unlocks/UnlockNotices.h"
#include "player/PreviewPlayer.h"
#include "player/panel/OtherInput.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAlign;
using CellType = InventoryCell::CellType;
using CellPosType = InventoryCell::CellPosType;
using ItemTag = InventoryItem::ItemTag;

// --- the bag's shape, in canvas units ---
constexpr int kBagColumns = 7;
// Together with the columns this gives 28 cells, and the ids of the hotkey and equipment cells
// start after them, so a change here shifts those ids.
constexpr int kBagRows = 4;
constexpr int kHotkeys = 7;
constexpr float kCell = 56;
constexpr float kCellGap = 6;
constexpr float kPad = 20;
constexpr float kTitleBand = 72;
constexpr float kColumnGap = 16;
constexpr float kStatsWidth = 150;
constexpr float kCaptionHeight = 24;
// 7 cells of 56 and 6 gaps of 6 make 392 + 36 = 428; the height is 4 * 56 + 3 * 6 = 242.
constexpr float kGridWidth = kBagColumns * kCell + (kBagColumns - 1) * kCellGap;
constexpr float kGridHeight = kBagRows * kCell + (kBagRows - 1) * kCellGap;
constexpr float kCellsHeight = kGridHeight + space::kMedium + kCaptionHeight + kCell;
// The left column: the figure over the stats, whose eight lines it is sized for.
constexpr int kStatLines = 8;
constexpr float kStatLineSpacing = 1.25f;
// A caption line's height, as the font sets it, before the spacing.
constexpr float kCaptionLine = 1.35f * type::kCaption;
// The caption, a medium margin above and below the lines, and eight lines at their spaced height.
// BuildStats takes the same caption and margins off again, which leaves exactly the eight lines.
constexpr float kStatsHeight = kCaptionHeight + 2 * space::kMedium + kStatLines * kCaptionLine * kStatLineSpacing;
constexpr float kPreviewHeight = 150;
// The taller of the two columns decides. If the figure and stats win, the extra height falls
// between the grid and the hotkey caption, as the hotkeys are placed from the bottom.
constexpr float kBodyHeight = std::max(kCellsHeight, kPreviewHeight + kColumnGap + kStatsHeight);
// 40 + 150 + 16 + 56 + 16 + 428 = 706: padding, stats, gap, equipment column, gap, grid.
constexpr float kBagWidth = 2 * kPad + kStatsWidth + kColumnGap + kCell + kColumnGap + kGridWidth;
constexpr float kBagHeight = kTitleBand + 2 * kPad + kBodyHeight;
// --- the crafting window beside it ---
constexpr float kCraftWidth = 380;
constexpr float kTabWidth = 92;
constexpr float kTabHeight = 44;
constexpr float kRecipeHeight = 64;
constexpr float kRequirementIcon = 22;
constexpr float kRequirementHeight = 24;
constexpr float kWindowsGap = 16;
// --- the hotbar ---
constexpr float kHotbarCell = 60;
constexpr float kHotbarGap = 6;
constexpr float kHotbarBottom = 14;

constexpr glm::vec4 kCellFace = palette::kSurfaceSunk;
constexpr glm::vec4 kHotkeyFace = engine::ui::Rgb(0xE6D5BD);
constexpr glm::vec4 kSlotIdle(0.05f, 0.07f, 0.11f, 0.55f);
const glm::vec4 kSlotSelected = engine::ui::WithAlpha(palette::kSun, 0.95f);
constexpr glm::vec4 kTooltipFace(0.08f, 0.1f, 0.14f, 0.92f);
constexpr glm::vec4 kLight(1, 1, 1, 0.95f);
// --- the figure in the bag ---
// Far below the island, beyond every game camera's far plane, and apart from where icons are drawn.
constexpr glm::vec3 kPreviewStage(0, -40000, 0);
constexpr const char* kBodyModel = "player";
constexpr const char* kBodyHand = "Hips/Spine/Chest/Arm.R/Forearm.R/Hand.R";
// Seen from the front, a little from its right and from above; pixels per canvas unit of the picture.
constexpr glm::vec3 kPreviewView(-0.35f, -0.18f, -1.0f);
constexpr float kPreviewMargin = 0.04f;
// The box the castaway stands in, from the soles to the hat, around the model's origin.
constexpr glm::vec3 kFigureLow(-0.8f, -2.2f, -0.5f);
// Larger gear does not widen this box: only these two corners set the framing.
constexpr glm::vec3 kFigureHigh(0.8f, 1.75f, 0.5f);
constexpr float kPreviewPixels = 2;
// The tooltip's text is drawn this much larger than its own units, so its small lines stay readable.
constexpr float kTooltipScale = 1.6f;

// The armour cells in slot order, with the tag each takes and its caption.
struct ArmourSlot {
  // The one tag put on the cell's list. The row's position in the table becomes the cell's
  // curIndex, from 0 for the helmet to 3 for the boots.
  ItemTag tag;
  const char* caption;
};
constexpr ArmourSlot kArmourSlots[] = {
    {ItemTag::Helmet, "头盔"}, {ItemTag::Torso, "胸甲"}, {ItemTag::Legs, "护腿"}, {ItemTag::Feet, "靴子"}};
constexpr const char* kArrowCaption = "箭";

// What the bag holds when a new run starts: enough for the first workbench.
struct StartingStack {
  // Stacks go into the first cells of the grid in table order, one per cell, so the table may not
  // be longer than the 28 cells if all of it is to be placed.
  const char* item;
  int amount;
};
constexpr StartingStack kStartingStacks[] = {{item_names::kWood, 10}, {item_names::kRock, 4}};

// The crafting windows by the view of the in-match panel that shows them.
struct CraftingWindow {
  // Also the index into InventoryUI::craftingPanels and the key for the title in TitleOf; a new
  // row needs a case there or its window has no title.
  OtherInput::CraftingState view;
  std::string_view station;  // as recipes.json names it
};
constexpr CraftingWindow kCraftingWindows[] = {
    {OtherInput::CraftingState::Inventory, ItemTable::kHand},
    {OtherInput::CraftingState::Workbench, item_names::kWorkbench},
    {OtherInput::CraftingState::Anvil, item_names::kAnvil},
    {OtherInput::CraftingState::Fletch, item_names::kFletchingTable},
};

// Sliced, so the corners keep their radius whatever size the object is given.
Image& Rounded(Object& o, glm::vec4 color, float r = radius::kSmall) {
  Image& image = o.Add<Image>();
  image.sprite = engine::ui::Theme::Get().RoundedRect(r);
  image.type = engine::ui::ImageType::Sliced;
  image.color = color;
  return image;
}

Text& Caption(Object& parent, std::string text, float size, glm::vec4 color, TextAlign align) {
  Text& t = kit::Label(parent, std::move(text), size, color, align);
  // Captions sit in narrow boxes with fixed heights, where a second line would run out of place.
  t.wrap = false;
  return t;
}

/// A cell: its face takes the pointer; the icon and the amount lie on it.
InventoryCell& MakeCell(Object& parent, std::string name, float size, glm::vec4 face, CellType type) {
  Object& o = kit::Element(parent, std::move(name));
  RectTransform::Of(o).sizeDelta = Vec2(size);
  Image& slot = Rounded(o, face);
  Object& icon = kit::Element(o, "Icon");
  // A tenth of the cell on each side: 5.6 units in a 56 unit cell, 6 in the hotbar's 60.
  RectTransform::Of(icon).Fill(size * 0.1f);
  Image& iconImage = icon.Add<Image>();
  iconImage.preserveAspect = true;
  // The icon covers most of the face, which must get the pointer itself.
  iconImage.raycastTarget = false;
  iconImage.color = glm::vec4(1, 1, 1, 0);  // empty until the cell is drawn
  Text& amount = Caption(o, "", type::kCaption, palette::kInk, TextAlign::BottomRight);
  RectTransform::Of(amount.GetObject()).Fill(space::kTiny);
  amount.bold = true;
  auto& cell = o.Add<InventoryCell>();
  cell.cellType = type;
  cell.slot = slot;
  cell.itemImage = iconImage;
  cell.amount = amount;
  cell.idle = face;
  // Idle and hover start equal, so hovering changes no colour unless the caller sets another, as
  // the hotbar does.
  cell.hover = face;
  return cell;
}

/// Places `o` by its top left corner, `at` from the top left of its parent.
void Place(Object& o, Vec2 at, Vec2 size) {
  auto& rect = RectTransform::Of(o);
  // y grows upwards, so anything below the parent's top has a negative y: the bag's content starts
  // at (20, -92).
  rect.Place(Vec2(0, 1), at, size);
  // With the default pivot left in place, `at` would not name the top left corner.
  rect.pivot = Vec2(0, 1);
}

Object& Grid(Object& parent, std::string name, int columns, Vec2 at, Vec2 size) {
  Object& o = kit::Element(parent, std::move(name));
  Place(o, at, size);
  // The layout fixes each cell at kCell with kCellGap between, so `size` has to fit the columns:
  // 428 for seven.
  auto& grid = o.Add<engine::ui::GridLayout>();
  grid.cellSize = Vec2(kCell);
  grid.cellSpacing = Vec2(kCellGap);
  grid.columns = columns;
  return o;
}

// --- the bag ---

void BuildStats(Object& panel, Vec2 at) {
  Object& stats = kit::Element(panel, "Stats");
  Place(stats, at, Vec2(kStatsWidth, kStatsHeight));
  Rounded(stats, kCellFace, radius::kMedium).raycastTarget = false;
  Text& title = Caption(stats, kStatsTitle, type::kCaption, palette::kInkMuted, TextAlign::Center);
  Place(title.GetObject(), Vec2(0, -space::kSmall), Vec2(kStatsWidth, kCaptionHeight));
  auto& panelStats = stats.Add<InventoryStats>();
  Vec2 lines(kStatsWidth - 2 * space::kMedium, kStatsHeight - kCaptionHeight - 2 * space::kMedium);
  // Labels and numbers are two texts over the same rectangle, one aligned left and one right.
  // Equal font size and line spacing keep each number on the line of its label, so change both
  // together.
  Text& labels = Caption(stats, InventoryStats::kLabels, type::kCaption, palette::kInkMuted, TextAlign::TopLeft);
  Place(labels.GetObject(), Vec2(space::kMedium, -kCaptionHeight - space::kMedium), lines);
  labels.lineSpacing = kStatLineSpacing;
  Text& numbers = Caption(stats, "", type::kCaption, palette::kInk, TextAlign::TopRight);
  Place(numbers.GetObject(), Vec2(space::kMedium, -kCaptionHeight - space::kMedium), lines);
  numbers.lineSpacing = kStatLineSpacing;
  numbers.bold = true;
  panelStats.text = labels;
  panelStats.numbersText = numbers;
}

/// The castaway on a stage of its own, drawn by its own camera into the picture the bag shows beside the
/// armour cells, wearing what they hold.
void BuildPreview(Object& panel, Vec2 at) {
  Object& frame = kit::Element(panel, "Preview");
  Place(frame, at, Vec2(kStatsWidth, kPreviewHeight));
  Rounded(frame, kCellFace, radius::kMedium).raycastTarget = false;
  Object& picture = kit::Element(frame, "Figure");
  RectTransform::Of(picture).Fill(space::kSmall);
  Image& image = picture.Add<Image>();
  image.raycastTarget = false;
  image.preserveAspect = true;

  // Made as a root object, not as a child of the panel, so hiding or moving the bag does not hide
  // or move the stage.
  Object& stage = Object::Create("PreviewStage");
  Object& body = stage.AddChild("Body");
  engine::assets::AssetLibrary::Get().GetModel(kBodyModel)->Build(body);
  auto& camera = stage.AddChild("Camera").Add<engine::Camera>();
  // The same inset as the picture's Fill, so the texture has the picture's proportions: two pixels
  // for each canvas unit, with fractions cut off.
  Vec2 size = Vec2(kStatsWidth, kPreviewHeight) - Vec2(2 * space::kSmall);
  camera.targetTexture = engine::RenderTexture::Create(static_cast<int>(size.x * kPreviewPixels),
                                                       static_cast<int>(size.y * kPreviewPixels));
  camera.clear = engine::CameraClear::Color;
  camera.backgroundColor = glm::vec4(0);
  // Framed on the box the body stands in, so that putting things on never moves the figure; framed where the
  // stage was made, then the stage and its camera go down together.
  constexpr int kCorners = 8;
  std::vector<glm::vec3> corners;
  corners.reserve(kCorners);
  for (int i = 0; i < kCorners; ++i) {
    // Each bit of i picks low or high for one axis, which yields all eight corners. For i = 5,
    // binary 101, it is high x, low y, high z.
    corners.emplace_back(i & 1 ? kFigureHigh.x : kFigureLow.x, i & 2 ? kFigureHigh.y : kFigureLow.y,
                         i & 4 ? kFigureHigh.z : kFigureLow.z);
  }
  // The corners are given around the origin, so this must come before the stage moves. Framing
  // after the move would aim the camera at the origin, far from the figure.
  engine::assets::ModelIcon::Frame(camera, corners, kPreviewView, kPreviewMargin);
  stage.transform().SetPosition(kPreviewStage);
  // Drawn on demand, never with the frame's cameras.
  camera.SetEnabled(false);
  // The sprite shows the camera's own colour texture, so whatever is drawn into that texture later
  // appears in the bag without setting the sprite again.
  image.sprite = engine::ui::Sprite::Whole(camera.targetTexture->Color());

  auto& preview = picture.Add<PreviewPlayer>();
  preview.armor = AddArmourAnchors(body);
  preview.coveredBy[0] = HatOf(body);
  Object* hand = body.Find(kBodyHand);
  // If the model has no bone at that path, the preview is left without a place for a held weapon
  // and the rest still works.
  if (hand != nullptr) preview.weapon = hand->AddChild("Held");
  preview.view = camera;
}

// Fills one column, 5 * 56 + 4 * 6 = 304 units high, with the four armour cells and the arrow cell
// below them. With 28 bag cells and 7 hotkeys firstCellId is 35, so the armour has 35 to 38 and
// the arrows 39.
void BuildEquipment(Object& panel, InventoryUI& bag, Vec2 at, int firstCellId) {
  Object& column = kit::Element(panel, "Equipment");
  Place(column, at, Vec2(kCell, 5 * kCell + 4 * kCellGap));
  auto& layout = column.Add<engine::ui::ColumnLayout>();
  layout.spacing = kCellGap;
  // The cells keep the size MakeCell gave them; the layout only stacks them.
  layout.controlWidth = false;
  layout.controlHeight = false;
  int cellId = firstCellId;
  int slot = 0;
  for (const ArmourSlot& armour : kArmourSlots) {
    InventoryCell& cell = MakeCell(column, armour.caption, kCell, kCellFace, CellType::Inventory);
    cell.cellPosType = CellPosType::Equip;
    cell.curIndex = slot++;
    cell.tags = {armour.tag};
    cell.cellId = cellId++;
    // The slot's name shows while it is empty.
    Text& hint = Caption(cell.GetObject(), armour.caption, type::kCaption, palette::kInkMuted, TextAlign::Center);
    RectTransform::Of(hint.GetObject()).Fill();
    // Moved in front of the icon in the child order, so it is drawn beneath it and an item covers
    // it.
    hint.GetObject().SetSiblingIndex(0);
    cell.emptyHint = hint.GetObject();
    cell.GetObject().Add<UpdateArmor>();
    // Armour cells are in two lists: armorCells in slot order, and allCells with every other cell
    // of the bag.
    bag.armorCells.emplace_back(cell);
    bag.allCells.emplace_back(cell);
  }
  InventoryCell& arrows = MakeCell(column, "Arrows", kCell, kCellFace, CellType::Inventory);
  arrows.tags = {ItemTag::Arrow};
  // The arrow cell takes the next id but is no armour: it gets no Equip position, no UpdateArmor
  // and no place in armorCells.
  arrows.cellId = cellId;
  Text& hint = Caption(arrows.GetObject(), kArrowCaption, type::kCaption, palette::kInkMuted, TextAlign::Center);
  RectTransform::Of(hint.GetObject()).Fill();
  hint.GetObject().SetSiblingIndex(0);
  arrows.emptyHint = hint.GetObject();
  bag.arrows = arrows;
  bag.allCells.emplace_back(arrows);
}

// Makes the grid with ids 0 to 27, then the hotkey row with 28 to 34. It runs before
// BuildEquipment, so these cells come into allCells in the order of their ids.
void BuildCells(Object& panel, InventoryUI& bag, Vec2 at) {
  const ItemTable& table = ItemTable::Get();
  Object& grid = Grid(panel, "Cells", kBagColumns, at, Vec2(kGridWidth, kGridHeight));
  int cellId = 0;
  for (int i = 0; i < kBagColumns * kBagRows; ++i) {
    InventoryCell& cell = MakeCell(grid, "Cell", kCell, kCellFace, CellType::Inventory);
    cell.cellId = cellId++;
    // Only the first cells get a starting stack: wood in cell 0 and rock in cell 1. The others
    // keep the default of no spawn item.
    if (static_cast<size_t>(i) < std::size(kStartingStacks)) {
      cell.spawnItem = table.Find(kStartingStacks[i].item);
      cell.spawnAmount = kStartingStacks[i].amount;
    }
    bag.allCells.emplace_back(cell);
  }
  bag.inventoryParent = grid;

  // The hotkey row sits at the bottom, nearest the hotbar it stands for.
  float hotkeysTop = at.y - kBodyHeight + kCell + kCaptionHeight;
  Text& caption = Caption(panel, kHotkeysTitle, type::kCaption, palette::kInkMuted, TextAlign::Left);
  Place(caption.GetObject(), Vec2(at.x, hotkeysTop), Vec2(kGridWidth, kCaptionHeight));
  Object& hotkeys = Grid(panel, "Hotkeys", kHotkeys, Vec2(at.x, hotkeysTop - kCaptionHeight), Vec2(kGridWidth, kCell));
  for (int i = 0; i < kHotkeys; ++i) {
    InventoryCell& cell = MakeCell(hotkeys, "Hotkey", kCell, kHotkeyFace, CellType::Inventory);
    cell.cellId = cellId++;
    // Hotkey cells are in both lists, so code that walks allCells meets them too and must not add
    // hotkeyCells again.
    bag.hotkeyCells.emplace_back(cell);
    bag.allCells.emplace_back(cell);
  }
  bag.hotkeysTransform = hotkeys;
}

Object& BuildBagPanel(Object& windows, InventoryUI& bag, float x) {
  Object& panel = kit::Panel(windows, "Bag");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(x, 0), Vec2(kBagWidth, kBagHeight));
  kit::TitleBand(panel, kBagTitle);
  auto& close = kit::IconButton(panel, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Danger);
  // Centred on the title band's height: 72 / 2 = 36 units in from the right and down from the top.
  RectTransform::Of(close.GetObject())
      .Place(Vec2(1, 1), Vec2(-kTitleBand / 2, -kTitleBand / 2), Vec2(engine::ui::size::kCompact));
  close.onClick.AddListener([] {
    // The click goes through the panel controller, so its own state follows the closing; without
    // an instance nothing happens.
    if (OtherInput::Instance) OtherInput::Instance->CloseButton();
  });
  // The content begins 72 + 20 = 92 units below the panel's top edge.
  float top = -(kTitleBand + kPad);
  BuildPreview(panel, Vec2(kPad, top));
  BuildStats(panel, Vec2(kPad, top - kPreviewHeight - kColumnGap));
  float equipX = kPad + kStatsWidth + kColumnGap;
  // Cells before equipment, though the equipment stands to their left: the ids and the order of
  // allCells depend on it.
  BuildCells(panel, bag, Vec2(equipX + kCell + kColumnGap, top));
  BuildEquipment(panel, bag, Vec2(equipX, top), kBagColumns * kBagRows + kHotkeys);
  return panel;
}

// --- the crafting windows ---

void RecipeCell(Object& o) {
  // The same width as the list in BuildCraftingPanel: 380 - 40 - 92 = 248, less one small space.
  // The column does not stretch its rows, so the two must be kept equal by hand.
  RectTransform::Of(o).sizeDelta = Vec2(kCraftWidth - 2 * kPad - kTabWidth - space::kSmall, kRecipeHeight);
  Image& face = Rounded(o, kCellFace);
  Object& icon = kit::Element(o, "Icon");
  Place(icon, Vec2(space::kTiny, -space::kTiny), Vec2(kRecipeHeight - 2 * space::kTiny));
  Image& iconImage = icon.Add<Image>();
  iconImage.preserveAspect = true;
  iconImage.raycastTarget = false;
  Text& amount = Caption(o, "", type::kCaption, palette::kInk, TextAlign::BottomRight);
  // The box ends at the icon's lower right corner, which puts the amount on the icon.
  Place(amount.GetObject(), Vec2(0, 0), Vec2(kRecipeHeight - space::kTiny, kRecipeHeight - space::kTiny));
  amount.bold = true;
  Text& name = Caption(o, "", type::kCaption, palette::kInk, TextAlign::Left);
  name.bold = true;
  Place(name.GetObject(), Vec2(kRecipeHeight + space::kSmall, -space::kSmall), Vec2(170, kCaptionHeight));
  // Before the requirement row, which stays the second-to-last child.
  UnlockedAlert& alert = AddUnlockedAlert(o);
  Object& requirements = kit::Element(o, "Requirements");
  // Starts at half the row's height, so the requirements fill 32 to 56 of the 64 units, under the
  // name.
  Place(requirements, Vec2(kRecipeHeight + space::kSmall, -kRecipeHeight / 2), Vec2(170, kRequirementHeight));
  auto& row = requirements.Add<engine::ui::RowLayout>();
  row.spacing = space::kSmall;
  row.childAlignment = TextAlign::Left;
  row.controlWidth = false;
  row.controlHeight = false;
  // Must stay the last child: it covers the whole recipe, and the requirement row is found by its
  // place just before it.
  Object& overlay = kit::Element(o, "Overlay");
  RectTransform::Of(overlay).Fill();
  Image& shade = Rounded(overlay, glm::vec4(0));
  // The shade lies over everything, so it must let the pointer through to the face.
  shade.raycastTarget = false;

  auto& cell = o.Add<InventoryCell>();
  cell.cellType = CellType::Crafting;
  cell.slot = face;
  cell.itemImage = iconImage;
  cell.amount = amount;
  cell.overlay = shade;
  cell.nameText = name;
  // Set only now because the alert is made earlier, for the sake of the child order, than the cell
  // it refers to.
  alert.cell = cell;
}

// Builds one ingredient: icon and amount. The item must not be null, as its name and picture are
// read straight away.
void Requirement(Object& row, const CraftRequirement& requirement) {
  Object& o = kit::Element(row, requirement.item->name);
  // 22 for the icon and 36 for the rest, of which 2 are a gap and 34 the amount.
  RectTransform::Of(o).sizeDelta = Vec2(kRequirementIcon + 36, kRequirementHeight);
  Object& icon = kit::Element(o, "Icon");
  RectTransform::Of(icon).Place(Vec2(0, 0.5f), Vec2(0), Vec2(kRequirementIcon));
  Image& image = icon.Add<Image>();
  image.sprite = ItemIcons::Current().Of(*requirement.item);
  image.preserveAspect = true;
  image.raycastTarget = false;
  Text& amount = Caption(o, std::to_string(requirement.amount), type::kCaption, palette::kInkMuted, TextAlign::Left);
  RectTransform::Of(amount.GetObject())
      .Place(Vec2(0, 0.5f), Vec2(kRequirementIcon + 2, 0), Vec2(34, kRequirementHeight));
}

// One window for one station: tabs at the left, a scrolling recipe list beside them and a hint
// line below. The recipe rows are not made here; CraftingUI gets two functions that fill an empty
// object as a recipe or as a requirement.
CraftingUI& BuildCraftingPanel(Object& windows, const StationRecipes& recipes, const std::string& title, float x) {
  Object& panel = kit::Panel(windows, title);
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(x, 0), Vec2(kCraftWidth, kBagHeight));
  kit::TitleBand(panel, title, palette::kDeep);
  auto& crafting = panel.Add<CraftingUI>();
  // Recipes without a station are those made by hand.
  crafting.handCrafts = recipes.station == nullptr;
  crafting.cellPrefab = RecipeCell;
  crafting.requirementPrefab = Requirement;
  // Kept in the order of recipes.tabs, because the toggles below open a tab by its index in that
  // list.
  for (const CraftingTab& tab : recipes.tabs) crafting.tabs.push_back({tab.items});

  float top = -(kTitleBand + kPad);
  // What remains after the title band, both paddings, the hint line and one small space, so the
  // list ends just that space above the hint.
  float listHeight = kBagHeight - kTitleBand - 2 * kPad - kCaptionHeight - space::kSmall;
  Object& tabs = kit::Element(panel, "Tabs");
  Place(tabs, Vec2(kPad, top), Vec2(kTabWidth, listHeight));
  auto& column = tabs.Add<engine::ui::ColumnLayout>();
  column.spacing = kCellGap;
  column.controlWidth = false;
  column.controlHeight = false;
  auto& group = tabs.Add<engine::ui::ToggleGroup>();
  for (size_t i = 0; i < recipes.tabs.size(); ++i) {
    auto& toggle = kit::Tab(tabs, recipes.tabs[i].name, group);
    RectTransform::Of(toggle.GetObject()).sizeDelta = Vec2(kTabWidth, kTabHeight);
    // The first tab is marked as chosen without an event, so OpenTab does not run while the window
    // is still being put together.
    toggle.SetIsOnWithoutNotify(i == 0);
    auto index = static_cast<int32_t>(i);
    toggle.onValueChanged.AddListener([&crafting, index](bool on) {
      // Changing tabs also reports the one switched off; only the one switched on may open its
      // list.
      if (on) crafting.OpenTab(index);
    });
  }
  crafting.tabParent = tabs;
  crafting.selectedTabColor = palette::kSea;
  crafting.unselectedTabColor = palette::kSurfaceSunk;
  crafting.selectedTextColor = palette::kOnColor;
  crafting.unselectedTextColor = palette::kInkMuted;

  Object& list = kit::Element(panel, "Recipes");
  float listX = kPad + kTabWidth + space::kSmall;
  Place(list, Vec2(listX, top), Vec2(kCraftWidth - listX - kPad, listHeight));
  // Clear, yet still an image, so the list has a face of its own for the pointer between the rows.
  list.Add<Image>().color = glm::vec4(0);
  list.Add<engine::ui::Mask>();
  auto& scroll = list.Add<engine::ui::ScrollView>();
  Object& content = kit::Element(list, "Content");
  auto& rect = RectTransform::Of(content);
  // Held to the list's top edge at full width with the pivot at the top, so the content grows
  // downwards as rows are added and the first recipe stays at the top.
  rect.Stretch(Vec2(0, 1), Vec2(1, 1));
  rect.pivot = Vec2(0, 1);
  auto& recipesColumn = content.Add<engine::ui::ColumnLayout>();
  recipesColumn.spacing = kCellGap;
  recipesColumn.controlWidth = false;
  recipesColumn.controlHeight = false;
  // Sizes the content to its rows, which is what tells the scroll view how far it can go.
  content.Add<engine::ui::ContentFitter>();
  scroll.content = &rect;
  crafting.cellsParent = content;

  Text& hint = Caption(panel, kCraftingHint, type::kCaption, palette::kInkMuted, TextAlign::Center);
  Place(hint.GetObject(), Vec2(kPad, -(kBagHeight - kPad - kCaptionHeight)),
        Vec2(kCraftWidth - 2 * kPad, kCaptionHeight));
  crafting.CellTips = hint.GetObject();
  // Windows for different stations share one place, so each starts closed until its view is
  // opened.
  panel.SetActive(false);
  return crafting;
}

// Covers the views listed in kCraftingWindows; other views get an empty title.
std::string TitleOf(OtherInput::CraftingState view) {
  switch (view) {
    case OtherInput::CraftingState::Inventory:
      return kHandCraftingTitle;
    case OtherInput::CraftingState::Workbench:
      return "工作台";
    case OtherInput::CraftingState::Anvil:
      return "铁砧";
    case OtherInput::CraftingState::Fletch:
      return "制羽桌";
    default:
      return {};
  }
}

// Makes a window for each listed station that has recipes, all at the same x, and files it under
// its view.
void BuildCraftingPanels(Object& windows, InventoryUI& bag, float x) {
  const ItemTable& table = ItemTable::Get();
  for (const CraftingWindow& window : kCraftingWindows) {
    // Hand crafting has no station item, so it is looked up with null; the other names are turned
    // into their items.
    const InventoryItem* station = window.station == ItemTable::kHand ? nullptr : &table.Named(window.station);
    const StationRecipes* recipes = table.RecipesAt(station);
    // A station without recipes gets no window, and its entry in craftingPanels is left as it was,
    // so readers must allow for an empty one.
    if (recipes == nullptr) continue;
    CraftingUI& panel = BuildCraftingPanel(windows, *recipes, TitleOf(window.view), x);
    bag.craftingPanels[static_cast<size_t>(window.view)] = panel;
  }
}

// --- what lies over the windows ---

void BuildTooltip(Object& root) {
  Object& o = kit::Element(root, "ItemInfo");
  // The root object has no size of its own; the face and the text are placed around this point.
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(0));
  o.transform().SetLocalScale(glm::vec3(kTooltipScale, kTooltipScale, 1));
  Object& back = kit::Element(o, "Background");
  Image& face = Rounded(back, kTooltipFace);
  // The tooltip lies over the cells; if it took the pointer, the cell under it would lose its
  // hover.
  face.raycastTarget = false;
  // Size 12 under the 1.6 scale is drawn as 19.2 canvas units. Positions and padding in here are
  // scaled the same way.
  Text& text = kit::Label(o, "", 12, kLight, TextAlign::TopLeft);
  RectTransform::Of(text.GetObject()).Place(Vec2(0.5f), Vec2(14, -10), Vec2(200, 20));
  // Closed until the first tooltip.
  face.SetFadeAlpha(0);
  text.SetFadeAlpha(0);
  auto& info = o.Add<ItemInfo>();
  info.text = text;
  info.image = face;
  info.padding = 12;
}

// The item carried by the pointer. It is built after the tooltip and the windows, so it is drawn
// over both.
void BuildCursor(Object& root, InventoryUI& bag) {
  Object& o = kit::Element(root, "MouseItem");
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(kCell));
  Image& icon = o.Add<Image>();
  icon.preserveAspect = true;
  // The icon follows the pointer, so it must not catch the click meant for the cell below.
  icon.raycastTarget = false;
  Text& amount = Caption(o, "", type::kCaption, kLight, TextAlign::BottomRight);
  amount.bold = true;
  RectTransform::Of(amount.GetObject()).Fill();
  bag.mouseItemSprite = icon;
  bag.mouseItemText = amount;
}

}  // namespace

// InventoryUI sits on the root, while the windows hang under the backdrop. Hiding the backdrop
// therefore hides the bag and its neighbours but leaves the component, the tooltip and the carried
// item active.
InventoryUI& BuildInventoryWindow(Object& parent) {
  Object& root = kit::Element(parent, "Inventory");
  RectTransform::Of(root).Fill();
  auto& bag = root.Add<InventoryUI>();

  Object& backdrop = kit::Element(root, "Backdrop");
  RectTransform::Of(backdrop).Fill();
  backdrop.Add<Image>().color = palette::kScrim;
  backdrop.Add<InventoryBackdrop>();
  bag.backDrop = backdrop;

  // The two windows side by side, centred together.
  float total = kBagWidth + kWindowsGap + kCraftWidth;
  // The total is 706 + 16 + 380 = 1102. The bag is centred at -551 + 353 = -198 and the crafting
  // windows at 551 - 190 = 361, so they meet with the gap of 16 between 155 and 171.
  BuildBagPanel(backdrop, bag, -total / 2 + kBagWidth / 2);
  BuildCraftingPanels(backdrop, bag, total / 2 - kCraftWidth / 2);
  // Takes the place and width of the crafting windows, so the two kinds cannot be shown together
  // without overlapping.
  BuildChestWindowsBeside(backdrop, bag, Vec2(total / 2 - kCraftWidth / 2, 0), kCraftWidth);

  BuildTooltip(root);
  BuildCursor(root, bag);
  // Goes under the parent and not under the bag's root, at the same place and size as a crafting
  // window.
  BuildTraderWindow(parent, Vec2(total / 2 - kCraftWidth / 2, 0), Vec2(kCraftWidth, kBagHeight));
  return bag;
}

Hotbar& BuildHotbar(Object& hud, InventoryUI& bag) {
  Object& o = kit::Element(hud, "Hotbar");
  // 7 * 60 + 6 * 6 = 456.
  float width = kHotkeys * kHotbarCell + (kHotkeys - 1) * kHotbarGap;
  RectTransform::Of(o).Place(Vec2(0.5f, 0), Vec2(0, kHotbarBottom + kHotbarCell / 2), Vec2(width, kHotbarCell));
  auto& row = o.Add<engine::ui::RowLayout>();
  row.spacing = kHotbarGap;
  row.controlWidth = false;
  row.controlHeight = false;
  for (int i = 0; i < kHotkeys; ++i) {
    InventoryCell& cell = MakeCell(o, "Slot", kHotbarCell, kSlotIdle, CellType::Inventory);
    cell.cellPosType = CellPosType::Prop;
    // Hotbar ids count from 0 on their own and the cells are not put in the bag's lists. Slot 0
    // stands for the first hotkey cell, which has id 28 in the bag.
    cell.cellId = i;
    cell.idle = kSlotIdle;
    cell.hover = kSlotSelected;
    // MakeCell writes amounts in dark ink for the bag's light faces; the hotbar's dark slots need
    // light text.
    cell.amount->color = kLight;
    Text& digit = Caption(cell.GetObject(), std::to_string(i + 1), 14, kLight, TextAlign::TopLeft);
    RectTransform::Of(digit.GetObject()).Fill(space::kTiny);
  }
  auto& hotbar = o.Add<Hotbar>();
  // The bag and the hotbar refer to each other, so both links are set here, where both exist.
  hotbar.inventory = bag;
  hotbar.slotsParent = o;
  bag.hotbar = hotbar;
  return hotbar;
}

void BuildBagAndHotbar(Object& hud, Object& windows, OtherInput& panels) {
  InventoryUI& bag = BuildInventoryWindow(windows);
  Hotbar& hotbar = BuildHotbar(hud, bag);
  // The panels get the backdrop, not the root that carries InventoryUI, so opening and closing the
  // bag works on the visible part alone.
  panels.inventoryUi = bag.backDrop;
  panels.hotbar = hotbar.GetObject();
}

}  // namespace borl::content
