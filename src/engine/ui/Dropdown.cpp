/*
 * Holds an index into `options` and builds the open list anew each time it is shown. Show puts a
 * clear blocker and then the list under the canvas's root object, outside the dropdown's own
 * branch. Clicks on the blocker or on a row come back through a Ref to the dropdown and end in
 * Hide. `list_` doubles as the open flag, so Hide must reset it before Show will build again.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Theme.h"

namespace engine::ui {
namespace {
constexpr float kGap = 6;          // units between the control and its list
constexpr float kShadowBlur = 10;  // units
constexpr float kOutline = 2;      // units
}  // namespace

void Dropdown::SetValue(int value) {
  Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value) {
  Set(value, false);
}

// With 3 options, 7 becomes 2 and -1 becomes 0; with none the value is 0. The change is judged
// after clamping, so asking for 7 while 2 is chosen notifies nobody. Value and caption are updated
// before the event, so listeners see the new state.
void Dropdown::Set(int value, bool notify) {
  int top = std::max(0, static_cast<int>(options.size()) - 1);
  value = std::clamp(value, 0, top);
  bool changed = value != value_;
  value_ = value;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  if (!caption) return;
  caption->text = options.empty() ? std::string() : options[static_cast<size_t>(value_)];
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The list and blocker hang from the canvas's object, not from this one, so they have to be
  // taken down explicitly.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable() || !IsPrimary(e)) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

// Hide empties `rows_`, so a closed list gives nullptr for every index.
Object* Dropdown::OptionRow(int index) const {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return nullptr;
  return rows_[static_cast<size_t>(index)].TryGet();
}

void Dropdown::Show() {
  if (IsExpanded() || options.empty()) return;
  Canvas* canvas = GetObject().GetInParent<Canvas>();
  if (canvas == nullptr) return;
  Object& root = canvas->GetObject();
  Theme& theme = Theme::Get();
  // The callbacks below belong to objects elsewhere in the tree, so they hold a Ref and test it in
  // case the dropdown has gone.
  Ref<Dropdown> self = this;

  // A clear sheet over the whole canvas: a press anywhere else closes the list.
  Object& blocker = root.AddChild("Dropdown Blocker");
  RectTransform::Of(blocker).Fill();
  // Invisible, but it gives the button a graphic for the pointer to hit.
  blocker.Add<Image>().color = Color(0);
  blocker.Add<Button>().onClick.AddListener([self] {
    if (self) self->Hide();
  });
  blocker_ = &blocker;

  Rect bounds = RectTransform::Of(GetObject()).CanvasBounds();
  int shown = std::min(maxVisibleRows, static_cast<int>(options.size()));
  float pad = space::kTiny;
  // With 8 options, 5 visible rows and a row height of 48, this is 240 plus the padding at top and
  // bottom.
  float height = static_cast<float>(shown) * rowHeight + 2 * pad;
  // Opens above only when the list does not fit below and does fit above. On a canvas 600 high, a
  // control from 100 to 148 with a list of 250 would reach -156 below but only 404 above, so it
  // opens above. When neither side fits, it opens below.
  bool below = bounds.min.y - kGap - height >= 0 || bounds.Max().y + kGap + height > canvas->Size().y;

  Object& list = root.AddChild("Dropdown List");
  RectTransform& listRect = RectTransform::Of(list);
  // Anchoring to the canvas's bottom left corner lets canvas coordinates serve directly as the
  // position. The pivot sits on the edge facing the control, so the list grows away from it.
  listRect.anchorMin = listRect.anchorMax = Vec2(0);
  listRect.pivot = below ? Vec2(0, 1) : Vec2(0, 0);
  listRect.anchoredPosition =
      below ? Vec2(bounds.min.x, bounds.min.y - kGap) : Vec2(bounds.min.x, bounds.Max().y + kGap);
  listRect.sizeDelta = Vec2(bounds.size.x, height);
  list_ = &list;
  // Shadow, face and outline, so the list stands off whatever it opens over.
  Object& shadow = list.AddChild("Shadow");
  // The negative inset extends the shadow past the list by the blur width.
  RectTransform::Of(shadow).Fill(-kShadowBlur).anchoredPosition += Vec2(0, -3);
  Image& shade = shadow.Add<Image>();
  shade.sprite = theme.Shadow(radius::kMedium, kShadowBlur);
  shade.type = ImageType::Sliced;
  shade.color = palette::kShadow;
  // The shadow reaches outside the list; a press there must pass through to the blocker and close
  // it.
  shade.raycastTarget = false;
  Object& face = list.AddChild("Surface");
  RectTransform::Of(face).Fill();
  Image& panel = face.Add<Image>();
  panel.sprite = theme.RoundedRect(radius::kMedium);
  panel.type = ImageType::Sliced;
  panel.color = palette::kOnColor;
  Object& outline = face.AddChild("Outline");
  RectTransform::Of(outline).Fill();
  Image& ring = outline.Add<Image>();
  ring.sprite = theme.RoundedOutline(radius::kMedium, kOutline);
  ring.type = ImageType::Sliced;
  ring.color = palette::kEdge;
  ring.raycastTarget = false;

  Object& view = list.AddChild("Viewport");
  RectTransform::Of(view).Fill(pad);
  view.Add<Image>().color = Color(0);
  view.Add<Mask>();
  ScrollView& scroll = view.Add<ScrollView>();
  Object& content = view.AddChild("Content");
  RectTransform& contentRect = RectTransform::Of(content);
  contentRect.Stretch(Vec2(0, 1), Vec2(1, 1));
  contentRect.pivot = Vec2(0, 1);
  // Tall enough for every option, not just the visible ones; the excess over the viewport is what
  // scrolls.
  contentRect.sizeDelta = Vec2(0, static_cast<float>(options.size()) * rowHeight);
  scroll.content = &contentRect;

  rows_.clear();
  for (size_t i = 0; i < options.size(); ++i) {
    int index = static_cast<int>(i);
    Object& row = content.AddChild("Option " + std::to_string(i));
    RectTransform& r = RectTransform::Of(row);
    r.Stretch(Vec2(0, 1), Vec2(1, 1));
    r.pivot = Vec2(0.5f, 1);
    // Y points up and the anchor is the top edge, so row 2 at a height of 48 sits at -96.
    r.anchoredPosition = Vec2(0, -static_cast<float>(i) * rowHeight);
    r.sizeDelta = Vec2(0, rowHeight);
    Image& bg = row.Add<Image>();
    bg.sprite = theme.RoundedRect(radius::kSmall);
    bg.type = ImageType::Sliced;
    bg.color = index == value_ ? WithAlpha(palette::kSea, 0.16f) : Color(1, 1, 1, 0);
    Button& button = row.Add<Button>();
    button.pressedScale = 1;
    button.tints.highlighted = Color(0.94f, 0.94f, 0.94f, 1);
    button.onClick.AddListener([self, index] {
      if (!self) return;
      // Picking the row already chosen fires no event and merely closes the list.
      self->SetValue(index);
      self->Hide();
    });
    if (index == value_) {
      Object& mark = row.AddChild("Check");
      RectTransform::Of(mark).Place(Vec2(1, 0.5f), Vec2(-space::kSmall, 0), Vec2(size::kIcon));
      Image& check = mark.Add<Image>();
      check.sprite = theme.CheckMark();
      check.color = palette::kSea;
      check.raycastTarget = false;
    }
    Object& label = row.AddChild("Label");
    RectTransform::Of(label).Fill().SetOffsets(Vec2(space::kMedium, 0), Vec2(-space::kMedium - size::kIcon, 0));
    Text& t = label.Add<Text>();
    t.text = options[i];
    t.fontSize = type::kBody;
    t.color = palette::kInk;
    t.wrap = false;
    t.alignment = TextAlign::Left;
    rows_.emplace_back(&row);
  }
  // Scrolls just far enough to make the chosen row the last visible one. For value 7 with 5 rows
  // shown the offset is 3 rows, or 144 units at a height of 48, which shows rows 3 to 7.
  if (value_ >= shown) scroll.SetOffset(Vec2(0, static_cast<float>(value_ - shown + 1) * rowHeight));
}

// On a closed list both refs are empty and are only reset again, so OnDisable can call this
// without checking.
void Dropdown::Hide() {
  for (Ref<Object>* part : {&list_, &blocker_}) {
    if (*part) {
      (*part)->SetActive(false);
      (*part)->Destroy();
    }
    part->Reset();
  }
  rows_.clear();
}

}  // namespace engine::ui
