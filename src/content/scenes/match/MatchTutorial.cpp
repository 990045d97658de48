#include "content/scenes/match/MatchTutorial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/screens/ScreenKit.h"
#include "core/tutorial/Tutorial.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemTable.h"
#include "ui/hub/UIManager.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;
using State = Tutorial::TutorialState;

struct StepEntry {
  State state;
  const char* item;  // a name of the item table; empty for none
  const char* text;
  bool pointsAtHotbar;
};

// The steps of the first match. The bag starts with the wood and rocks of a workbench, so the tutorial begins
// with the bag, puts a rock in hand, makes and places the workbench, then sends the player out for flint.
const StepEntry kSteps[] = {
    {State::Inventory, "", "按 [inv] 打开背包", false},
    {State::Hotbar, "Rock", "把石头拖进下方的快捷栏", true},
    {State::Workbench, "Workbench", "用木材和石头制作工作台，放进快捷栏", false},
    {State::Build, "Workbench", "选中工作台，按 [m2] 把它放在地上", false},
    {State::Unlock, "Flint", "捡起地上的燧石，它能敲开岩石", false},
};

constexpr Vec2 kTaskListSize(380, 240);
constexpr Vec2 kTaskListAnchor(1, 0.72f);
constexpr float kTaskHeight = 64;
constexpr float kBoxSize = 30;
constexpr Color kTaskBack = Color(0.07f, 0.12f, 0.17f, 0.78f);
constexpr float kArrowSize = 84;
constexpr int kArrowPixels = 128;
constexpr Color kArrowColor = palette::kSun;

/// The arrow's picture: a reticle of three wedges pointing in at a ring, which reads as "here" at any turn.
Sprite ArrowPicture() {
  const int n = kArrowPixels;
  std::vector<uint8_t> rgba(static_cast<size_t>(n * n) * 4, 0);
  constexpr float kPi = 3.14159265f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      Vec2 p((static_cast<float>(x) + 0.5f) / n * 2 - 1, (static_cast<float>(y) + 0.5f) / n * 2 - 1);
      float r = glm::length(p);
      // The ring.
      float ring = std::clamp(1.0f - std::abs(r - 0.42f) / 0.06f, 0.0f, 1.0f);
      // Three wedges outside it, each narrowing towards the middle.
      float angle = std::atan2(p.y, p.x);
      float sector = std::fmod(angle + 2 * kPi, 2 * kPi / 3) - kPi / 3;
      float halfWidth = 0.34f * std::clamp((r - 0.55f) / 0.4f, 0.0f, 1.0f);
      float wedge = r > 0.55f && r < 0.96f && std::abs(sector) < halfWidth ? 1.0f : 0.0f;
      float fill = std::max(ring, wedge);
      // A dark rim, so the arrow reads over sand and sky alike.
      float rim = std::clamp(1.0f - std::abs(r - 0.42f) / 0.1f, 0.0f, 1.0f);
      rim = std::max(rim, r > 0.5f && r < 0.99f && std::abs(sector) < halfWidth + 0.08f ? 1.0f : 0.0f);
      uint8_t* px = &rgba[static_cast<size_t>(y * n + x) * 4];
      float light = fill > 0.5f ? 1.0f : 0.15f;
      px[0] = static_cast<uint8_t>(std::lround(255 * light));
      px[1] = static_cast<uint8_t>(std::lround(255 * light));
      px[2] = static_cast<uint8_t>(std::lround(255 * light));
      px[3] = static_cast<uint8_t>(std::lround(255 * std::max(fill, rim * 0.85f)));
    }
  }
  auto texture = engine::render::Texture::FromPixels(n, n, rgba.data());
  texture->filter = engine::render::TextureFilter::Mipmapped;
  return Sprite::Whole(texture);
}

/// A task label: a slot in the list with a dark panel that slides in from the right.
void TaskLabel(Object& o) {
  o.SetName("Task");
  RectTransform::Of(o).sizeDelta = Vec2(kTaskListSize.x, kTaskHeight);
  o.Add<LayoutElement>().preferredHeight = kTaskHeight;
  Object& panel = kit::Element(o, "Panel");
  auto& rect = RectTransform::Of(panel).Fill();
  Image& back = panel.Add<Image>();
  back.sprite = Theme::Get().RoundedRect(radius::kMedium);
  back.type = ImageType::Sliced;
  back.color = kTaskBack;
  back.raycastTarget = false;

  Object& box = kit::Element(panel, "Box");
  RectTransform::Of(box).Place(Vec2(0, 0.5f), Vec2(space::kMedium, 0), Vec2(kBoxSize));
  Image& icon = box.Add<Image>();
  icon.sprite = Theme::Get().RoundedOutline(radius::kSmall, 3);
  icon.type = ImageType::Sliced;
  icon.color = palette::kOnColor;
  icon.raycastTarget = false;

  Text& text = kit::Label(panel, "", type::kLabel, palette::kOnColor, TextAlign::Left);
  text.GetObject().SetName("Text");
  text.bold = true;
  RectTransform::Of(text.GetObject())
      .Stretch(Vec2(0), Vec2(1), Vec2(space::kMedium * 2 + kBoxSize, space::kTiny),
               Vec2(-space::kMedium, -space::kTiny));

  auto& ui = o.Add<TutorialTaskUI>();
  ui.overlay = back;
  ui.icon = icon;
  ui.item = text;
  ui.checkedBox = Theme::Get().CheckMark();
  ui.rect = rect;
}

/// The HUD's hub. The scene is still being built, so no hub has started yet, and a menu's may still be on its
/// way out.
UIManager* MatchHub() {
  for (UIManager* hub : engine::Runtime::Current().FindAll<UIManager>(true)) {
    if (!hub->GetObject().IsDestroying() && hub->shakeRoot && hub->shakeRoot->GetObject().FindChild("Hud")) return hub;
  }
  return nullptr;
}

engine::Ref<RectTransform> FirstHotbarCell() {
  InventoryUI* bag = nullptr;
  for (InventoryUI* found : engine::Runtime::Current().FindAll<InventoryUI>(true)) {
    if (!found->GetObject().IsDestroying()) bag = found;
  }
  if (bag == nullptr || bag->hotkeyCells.empty() || !bag->hotkeyCells.front()) return {};
  return bag->hotkeyCells.front()->GetObject().Get<RectTransform>();
}

}  // namespace

void BuildTutorialOfMatch() {
  UIManager* hub = MatchHub();
  if (hub == nullptr) {
    engine::log::Error("the tutorial finds no HUD");
    return;
  }
  Object& shakeRoot = hub->shakeRoot->GetObject();
  Object* hud = shakeRoot.FindChild("Hud");
  if (hud == nullptr) {
    engine::log::Error("the tutorial finds no HUD panel");
    return;
  }

  Object& list = kit::Element(*hud, "TutorialTasks");
  RectTransform::Of(list).Place(kTaskListAnchor, Vec2(-space::kHuge, 0), kTaskListSize);
  ColumnLayout& column = list.Add<ColumnLayout>();
  column.spacing = space::kSmall;
  column.expandWidth = true;
  column.controlHeight = false;

  Object& arrow = kit::Element(shakeRoot, "TutorialArrow");
  RectTransform& arrowRect = RectTransform::Of(arrow).Place(Vec2(0.5f), Vec2(0), Vec2(kArrowSize));
  Image& picture = arrow.Add<Image>();
  picture.sprite = ArrowPicture();
  picture.color = kArrowColor;
  picture.raycastTarget = false;
  arrow.Add<TutorialArrow>();
  arrow.SetActive(false);

  Object& o = Object::Create("Tutorial");
  o.SetActive(false);
  auto& tutorial = o.Add<Tutorial>();
  tutorial.tutorialArrow = arrowRect;
  tutorial.canvasRect = RectTransform::Of(hub->GetObject());
  tutorial.taskParent = list;
  tutorial.taskPrefab = TaskLabel;
  for (const StepEntry& entry : kSteps) {
    Tutorial::TutorialStep step;
    step.state = entry.state;
    step.text = entry.text;
    if (*entry.item != '\0') {
      step.item = ItemTable::Get().Find(entry.item);
      if (step.item == nullptr) engine::log::Error("the tutorial names no item {}", entry.item);
    }
    if (entry.pointsAtHotbar) step.arrowTargetPos = FirstHotbarCell();
    tutorial.steps.push_back(std::move(step));
  }
  o.SetActive(true);
}

}  // namespace borl::content
