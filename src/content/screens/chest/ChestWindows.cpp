#include "content/screens/chest/ChestWindows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/screens/ScreenKit.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestUI.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "player/panel/OtherInput.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using CraftingState = OtherInput::CraftingState;

// The width of the crafting window, which these windows take the place of.
constexpr float kDefaultWidth = 380;
constexpr float kPad = 16;
constexpr float kStationCell = 56;
constexpr float kStationGap = 8;
// The chest's cells are as large as seven of them in a row allow, and never larger than a station's.
constexpr int kChestColumns = 7;
constexpr float kChestGap = 4;
constexpr float kIconInset = 0.1f;  // of the cell's edge
constexpr float kTitleBand = 72;
constexpr float kTopGap = 12;  // between the title band and the first row
constexpr float kCaptionHeight = 24;
constexpr float kBarHeight = 14;
constexpr int kIngredients = 4;
constexpr glm::vec4 kCellFace = palette::kSurfaceSunk;

/// A cell of the bag's kind: its face takes the pointer, the icon and the amount lie on it.
InventoryCell& Cell(Object& parent, std::string name, float edge) {
  Object& slot = kit::Element(parent, std::move(name));
  RectTransform::Of(slot).SetSize(Vec2(edge));
  Image& face = slot.Add<Image>();
  face.sprite = engine::ui::Theme::Get().RoundedRect(radius::kSmall);
  face.type = engine::ui::ImageType::Sliced;
  face.color = kCellFace;

  Object& iconObject = kit::Element(slot, "Icon");
  RectTransform::Of(iconObject).Fill(edge * kIconInset);
  Image& icon = iconObject.Add<Image>();
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  icon.color = glm::vec4(1, 1, 1, 0);  // empty until the cell is drawn

  // The amount keeps to the corner of a small cell, so the icon still shows.
  float amountSize = type::kCaption * std::min(1.0f, edge / kStationCell);
  Text& amount = kit::Label(slot, "", amountSize, palette::kInk, engine::ui::TextAlign::BottomRight);
  amount.wrap = false;
  amount.bold = true;
  RectTransform::Of(amount.GetObject()).Fill(space::kTiny);

  auto& cell = slot.Add<InventoryCell>();
  cell.cellType = InventoryCell::CellType::Chest;
  cell.slot = face;
  cell.itemImage = icon;
  cell.amount = amount;
  cell.idle = kCellFace;
  cell.hover = kCellFace;
  return cell;
}

// A station cell with its caption above it; `at` is the holder's top left corner in the body.
InventoryCell& CaptionedCell(Object& body, std::string caption, Vec2 at) {
  Object& holder = kit::Element(body, caption);
  RectTransform::Of(holder).Place(Vec2(0, 1), at, Vec2(kStationCell, kStationCell + kCaptionHeight));
  Text& label = kit::Label(holder, caption, type::kCaption, palette::kInkMuted, engine::ui::TextAlign::Center);
  label.wrap = false;
  RectTransform::Of(label.GetObject()).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(0, -kCaptionHeight), Vec2(0));
  InventoryCell& cell = Cell(holder, "Cell", kStationCell);
  RectTransform::Of(cell.GetObject()).Place(Vec2(0.5f, 0), Vec2(0), Vec2(kStationCell));
  return cell;
}

struct Placement {
  Vec2 centre{0};
  float width = kDefaultWidth;
};

// A panel with its title; returns the body inside the padding.
Object& Window(Object& parent, std::string name, std::string title, Placement at, float height) {
  Object& panel = kit::Panel(parent, std::move(name));
  RectTransform::Of(panel).Place(Vec2(0.5f), at.centre, Vec2(at.width, height));
  kit::TitleBand(panel, std::move(title), palette::kSea);
  Object& body = kit::Element(panel, "Body");
  RectTransform::Of(body).Stretch(Vec2(0), Vec2(1), Vec2(kPad), Vec2(-kPad, -(kTitleBand + kTopGap)));
  return body;
}

ChestUI& ChestWindow(Object& parent, Placement at) {
  float inner = at.width - 2 * kPad;
  float edge = std::min(kStationCell, std::floor((inner - (kChestColumns - 1) * kChestGap) / kChestColumns));
  int rows = (Chest::kDefaultSize + kChestColumns - 1) / kChestColumns;
  float height = kTitleBand + kTopGap + static_cast<float>(rows) * (edge + kChestGap) - kChestGap + kPad;
  Object& body = Window(parent, "ChestUI", kChestTitle, at, height);
  auto& grid = body.Add<engine::ui::GridLayout>();
  grid.cellSize = Vec2(edge);
  grid.cellSpacing = Vec2(kChestGap);
  grid.columns = kChestColumns;
  auto& ui = body.Parent()->Add<ChestUI>();
  for (int i = 0; i < Chest::kDefaultSize; ++i) ui.cells.push_back(Cell(body, "Cell" + std::to_string(i), edge));
  ui.GetObject().SetActive(false);
  return ui;
}

// The bar at a place of the body (its top left corner), vertically centred on a cell row at `rowTop`.
Image& Bar(Object& body, float x, float rowTop, float width) {
  Object& holder = kit::Element(body, "Progress");
  float y = rowTop - kCaptionHeight - (kStationCell - kBarHeight) / 2;
  RectTransform::Of(holder).Place(Vec2(0, 1), Vec2(x, y), Vec2(width, kBarHeight));
  Image& fill = kit::ProgressBar(holder, palette::kSun);
  if (Object* track = fill.GetObject().Parent(); track != nullptr && track != &holder) {
    RectTransform::Of(*track).Fill();
  }
  fill.fillAmount = 0;
  return fill;
}

// The height of a station window with `rows` rows of captioned cells.
float StationHeight(int rows) {
  return kTitleBand + kTopGap + static_cast<float>(rows) * (kCaptionHeight + kStationCell + kStationGap) - kStationGap +
         kPad;
}

FurnaceUI& FurnaceWindow(Object& parent, Placement at) {
  Object& body = Window(parent, "FurnaceUI", kFurnaceTitle, at, StationHeight(1));
  auto& ui = body.Parent()->Add<FurnaceUI>();
  float inner = at.width - 2 * kPad;
  // Fuel and material, the bar, then the result at the right.
  ui.cells.push_back(CaptionedCell(body, kFuelCaption, Vec2(0)));
  ui.cells.push_back(CaptionedCell(body, kMaterialCaption, Vec2(kStationCell + kStationGap, 0)));
  ui.cells.push_back(CaptionedCell(body, kResultCaption, Vec2(inner - kStationCell, 0)));
  float barLeft = 2 * (kStationCell + kStationGap) + space::kSmall;
  ui.processBar = Bar(body, barLeft, 0, inner - kStationCell - space::kSmall - barLeft);
  return ui;
}

CauldronUI& CauldronWindow(Object& parent, Placement at) {
  Object& body = Window(parent, "CauldronUI", kCauldronTitle, at, StationHeight(2));
  auto& ui = body.Parent()->Add<CauldronUI>();
  float inner = at.width - 2 * kPad;
  float lower = -(kCaptionHeight + kStationCell + kStationGap);
  // The fuel and the four ingredients in a row; below them the bar and the result.
  ui.cells.push_back(CaptionedCell(body, kFuelCaption, Vec2(0)));
  for (int i = 0; i < kIngredients; ++i) {
    float x = static_cast<float>(i + 1) * (kStationCell + kStationGap) + space::kSmall;
    ui.cells.push_back(CaptionedCell(body, kIngredientCaption + std::to_string(i + 1), Vec2(x, 0)));
  }
  ui.cells.push_back(CaptionedCell(body, kResultCaption, Vec2(inner - kStationCell, lower)));
  float barLeft = kStationCell + kStationGap + space::kSmall;
  ui.processBar = Bar(body, barLeft, lower, inner - kStationCell - space::kSmall - barLeft);
  return ui;
}

}  // namespace

void BuildChestWindowsBeside(Object& parent, InventoryUI& bag, Vec2 centre, float width) {
  Placement at{centre, std::min(width, kDefaultWidth)};
  bag.craftingPanels[static_cast<size_t>(CraftingState::Chest)] = ChestWindow(parent, at);
  bag.craftingPanels[static_cast<size_t>(CraftingState::Furnace)] = FurnaceWindow(parent, at);
  bag.craftingPanels[static_cast<size_t>(CraftingState::Cauldron)] = CauldronWindow(parent, at);
}

}  // namespace borl::content
