#include "content/screens/chest/ChestWindows.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestUI.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
namespace kit = engine::ui::kit;
namespace palette = engine::ui::palette;
namespace type = engine::ui::type;
namespace space = engine::ui::space;
namespace radius = engine::ui::radius;

constexpr float kCell = 64;
constexpr float kCellGap = 8;
constexpr float kIconInset = 6;
constexpr float kTitleBand = 72;
constexpr float kCaptionHeight = 26;
constexpr int kChestColumns = 7;
// The windows keep to the right edge of the screen, where the bag leaves room.
constexpr Vec2 kWindowAnchor{1, 0.5f};
constexpr Vec2 kWindowOffset{-24, 0};
constexpr float kFurnaceWidth = 420;
constexpr float kCauldronWidth = 440;
constexpr float kBarHeight = 14;
constexpr glm::vec4 kSlotColour(0.05f, 0.07f, 0.11f, 0.18f);

ChestCellView Cell(Object& parent, std::string name) {
  Object& slot = kit::Element(parent, std::move(name));
  RectTransform::Of(slot).SetSize(Vec2(kCell));
  Image& back = slot.Add<Image>();
  back.sprite = engine::ui::Theme::Get().RoundedRect(radius::kSmall);
  back.type = engine::ui::ImageType::Sliced;
  back.color = kSlotColour;

  Object& iconObject = kit::Element(slot, "Icon");
  RectTransform::Of(iconObject).Fill(kIconInset);
  Image& icon = iconObject.Add<Image>();
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  icon.SetEnabled(false);

  Text& amount = kit::Label(slot, "", type::kCaption, palette::kInk, engine::ui::TextAlign::Right);
  RectTransform::Of(amount.GetObject()).Stretch(Vec2(0), Vec2(1, 0.4f), Vec2(0, 2), Vec2(-kIconInset, 0));
  amount.bold = true;

  ChestCellView view;
  view.root = slot;
  view.icon = icon;
  view.amount = amount;
  return view;
}

// A cell with its caption above it; `at` is the holder's top left corner in the body.
ChestCellView CaptionedCell(Object& body, std::string caption, Vec2 at) {
  Object& holder = kit::Element(body, caption);
  RectTransform::Of(holder).Place(Vec2(0, 1), at, Vec2(kCell, kCell + kCaptionHeight));
  Text& label = kit::Label(holder, caption, type::kCaption, palette::kInkMuted, engine::ui::TextAlign::Center);
  RectTransform::Of(label.GetObject()).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(0, -kCaptionHeight), Vec2(0));
  ChestCellView view = Cell(holder, "Cell");
  RectTransform::Of(view.root.Get()).Place(Vec2(0.5f, 0), Vec2(0), Vec2(kCell));
  return view;
}

Object& Window(Object& canvas, std::string name, std::string title, Vec2 size) {
  Object& panel = kit::Panel(canvas, std::move(name));
  RectTransform::Of(panel).Place(kWindowAnchor, kWindowOffset, size);
  kit::TitleBand(panel, std::move(title), palette::kSea);
  Object& body = kit::Element(panel, "Body");
  RectTransform::Of(body).Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge), Vec2(-space::kLarge, -kTitleBand));
  return body;
}

void ChestWindow(Object& canvas) {
  int rows = (Chest::kDefaultSize + kChestColumns - 1) / kChestColumns;
  Vec2 size(kChestColumns * (kCell + kCellGap) - kCellGap + 2 * space::kLarge,
            rows * (kCell + kCellGap) - kCellGap + kTitleBand + space::kLarge);
  Object& body = Window(canvas, "ChestUI", kChestTitle, size);
  auto& grid = body.Add<engine::ui::GridLayout>();
  grid.cellSize = Vec2(kCell);
  grid.cellSpacing = Vec2(kCellGap);
  grid.columns = kChestColumns;
  auto& ui = body.Parent()->Add<ChestUI>();
  for (int i = 0; i < Chest::kDefaultSize; ++i) ui.cells.push_back(Cell(body, "Cell" + std::to_string(i)));
  ui.GetObject().SetActive(false);
}

// The bar at a place of the body (its top left corner), vertically centred on a cell row at `rowTop`.
Image& Bar(Object& body, float x, float rowTop, float width) {
  Object& holder = kit::Element(body, "Progress");
  float y = rowTop - kCaptionHeight - (kCell - kBarHeight) / 2;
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
  return kTitleBand + space::kSmall + static_cast<float>(rows) * (kCaptionHeight + kCell + kCellGap) + space::kLarge;
}

void FurnaceWindow(Object& canvas) {
  Object& body = Window(canvas, "FurnaceUI", kFurnaceTitle, Vec2(kFurnaceWidth, StationHeight(1)));
  auto& ui = body.Parent()->Add<FurnaceUI>();
  float inner = kFurnaceWidth - 2 * space::kLarge;
  float top = -space::kSmall;
  // Fuel and material, the bar, then the result at the right.
  ui.cells.push_back(CaptionedCell(body, kFuelCaption, Vec2(0, top)));
  ui.cells.push_back(CaptionedCell(body, kMaterialCaption, Vec2(kCell + kCellGap, top)));
  ui.cells.push_back(CaptionedCell(body, kResultCaption, Vec2(inner - kCell, top)));
  float barLeft = 2 * (kCell + kCellGap) + space::kSmall;
  ui.processBar = Bar(body, barLeft, top, inner - kCell - space::kSmall - barLeft);
}

void CauldronWindow(Object& canvas) {
  Object& body = Window(canvas, "CauldronUI", kCauldronTitle, Vec2(kCauldronWidth, StationHeight(2)));
  auto& ui = body.Parent()->Add<CauldronUI>();
  float inner = kCauldronWidth - 2 * space::kLarge;
  float top = -space::kSmall;
  float lower = top - kCaptionHeight - kCell - kCellGap;
  // The fuel and the four ingredients in a row; below them the bar and the result.
  ui.cells.push_back(CaptionedCell(body, kFuelCaption, Vec2(0, top)));
  for (int i = 0; i < 4; ++i) {
    float x = static_cast<float>(i + 1) * (kCell + kCellGap) + space::kSmall;
    ui.cells.push_back(CaptionedCell(body, kIngredientCaption + std::to_string(i + 1), Vec2(x, top)));
  }
  ui.cells.push_back(CaptionedCell(body, kResultCaption, Vec2(inner - kCell, lower)));
  float barLeft = kCell + kCellGap + space::kSmall;
  ui.processBar = Bar(body, barLeft, lower, inner - kCell - space::kSmall - barLeft);
}

}  // namespace

Object& BuildChestWindows(int sortOrder) {
  Object& root = Object::Create("ChestWindows");
  root.Add<engine::ui::Canvas>().sortOrder = sortOrder;
  BuildChestWindowsInto(root);
  return root;
}

void BuildChestWindowsInto(Object& canvas) {
  ChestWindow(canvas);
  FurnaceWindow(canvas);
  CauldronWindow(canvas);
}

}  // namespace borl::content
