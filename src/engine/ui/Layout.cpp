/*
 * Measures the children of rows, columns and grids and writes their rectangles. The two free
 * functions give an element's wanted size and recurse through nested groups, and each Arrange
 * turns those sizes into positions that PlaceChild stores on the child. Widths are settled before
 * heights, since the height of text or of a nested group can depend on its width. Arrange sets
 * direct children and does not arrange groups inside them, so an outer group has to run before an
 * inner one reads its own size.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Gives -1 both for a missing LayoutElement and for an unset share, so Arrange can tell "not set"
// from a deliberate 0.
float FlexOf(RectTransform& child, bool vertical) {
  auto* e = child.GetObject().Get<LayoutElement>();
  if (e == nullptr) return -1;
  return vertical ? e->flexibleHeight : e->flexibleWidth;
}

}  // namespace

float PreferredWidthOf(Object& o) {
  // A preferred size of 0 counts as set; a negative one falls through to the next source.
  if (auto* e = o.Get<LayoutElement>(); e && e->preferredWidth >= 0) return e->preferredWidth;
  if (auto* g = o.Get<LayoutGroup>(); g && g->Enabled()) return g->PreferredWidth();
  // Rounded up so that the text never gets a fraction of a unit less than it needs.
  if (auto* t = o.Get<Text>(); t && t->Enabled()) return std::ceil(t->PreferredWidth());
  return RectTransform::Of(o).Size().x;
}

// The width matters to groups and text; a stated height or the present size is returned whatever
// the width.
float PreferredHeightOf(Object& o, float width) {
  if (auto* e = o.Get<LayoutElement>(); e && e->preferredHeight >= 0) return e->preferredHeight;
  if (auto* g = o.Get<LayoutGroup>(); g && g->Enabled()) return g->PreferredHeight(width);
  if (auto* t = o.Get<Text>(); t && t->Enabled()) return std::ceil(t->PreferredHeight(width));
  return RectTransform::Of(o).Size().y;
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  Object& self = GetObject();
  for (size_t i = 0; i < self.ChildCount(); ++i) {
    Object& child = self.Child(i);
    if (!child.ActiveSelf()) continue;
    if (auto* e = child.Get<LayoutElement>(); e && e->ignoreLayout) continue;
    // Of adds a RectTransform to a child that lacks one, so each child returned can be placed.
    out.push_back(&RectTransform::Of(child));
  }
  return out;
}

// Both anchors sit at the parent's top left, which makes sizeDelta the plain size. Anchored y
// grows upwards, hence the minus sign, and the position is that of the pivot. With x 10, width
// 100, yFromTop 20, height 40 and a central pivot, the position is (60, -40).
void LayoutGroup::PlaceChild(RectTransform& child, float x, float yFromTop, float width, float height) {
  child.anchorMin = child.anchorMax = Vec2(0, 1);
  child.sizeDelta = Vec2(width, height);
  child.anchoredPosition = Vec2(x + width * child.pivot.x, -(yFromTop + height * (1 - child.pivot.y)));
}

// --- rows and columns ---

float LinearLayout::CrossSizeOf(RectTransform& child, float available) {
  Object& o = child.GetObject();
  if (vertical_) {
    if (!controlWidth) return child.Size().x;
    // A child that wants more than the room across is cut to it: 300 wanted in a column 200 wide
    // gives 200, and text is then measured at that width.
    return expandWidth ? available : std::min(PreferredWidthOf(o), available);
  }
  if (!controlHeight) return child.Size().y;
  return expandHeight ? available : std::min(PreferredHeightOf(o, child.Size().x), available);
}

// Works in main and cross axes so that rows and columns share the code: it measures every child,
// shares out the room left over or lacking, then places the children in order.
void LinearLayout::Arrange() {
  auto children = LaidOutChildren();
  if (children.empty()) return;
  RectTransform& rect = RectTransform::Of(GetObject());
  Vec2 size = rect.Size();
  float innerW = size.x - padding.left - padding.right;
  float innerH = size.y - padding.top - padding.bottom;
  float innerMain = vertical_ ? innerH : innerW;
  float innerCross = vertical_ ? innerW : innerH;
  bool controlMain = vertical_ ? controlHeight : controlWidth;
  bool expandMain = vertical_ ? expandHeight : expandWidth;

  struct Slot {
    float main, cross, flex;
  };
  std::vector<Slot> slots;
  // There is one gap fewer than children. The early return above keeps size() - 1 from wrapping
  // round on an empty group.
  float total = spacing * static_cast<float>(children.size() - 1);
  float flexSum = 0;
  for (RectTransform* c : children) {
    Object& o = c->GetObject();
    // The cross size comes first because a column child's height is measured at this width.
    float cross = CrossSizeOf(*c, innerCross);
    float main;
    if (!controlMain) {
      main = vertical_ ? c->Size().y : c->Size().x;
    } else {
      main = vertical_ ? PreferredHeightOf(o, cross) : PreferredWidthOf(o);
    }
    float flex = FlexOf(*c, vertical_);
    // A share of 0 set on the child stays 0 even when the group expands.
    if (flex < 0) flex = expandMain ? 1.0f : 0.0f;
    slots.push_back({main, cross, flex});
    total += main;
    flexSum += flex;
  }
  float extra = innerMain - total;
  if (extra != 0 && flexSum > 0 && controlMain) {
    // Flexible children share the spare room, and give up room when the rest would not fit.
    float shrinkable = 0;
    for (auto& s : slots) shrinkable += s.flex > 0 ? s.main : 0;
    for (auto& s : slots) {
      if (extra > 0) {
        // Spare room is split by share. With 300 inside, children of 50 and 100 and a gap of 10,
        // 140 is spare; shares of 1 and 3 add 35 and 105, giving 85 and 205.
        s.main += extra * s.flex / flexSum;
      } else if (s.flex > 0 && shrinkable > 0) {
        // Shrinking goes by size, not by share: 60 too much over flexible children of 100 and 200
        // leaves 80 and 160. At a size of 0 a child stops giving way, and what remains runs past
        // the end.
        s.main = std::max(0.0f, s.main + extra * s.main / shrinkable);
      }
    }
    // The flexible children have taken up the difference, so alignment must not shift the line as
    // well.
    extra = 0;
  }
  Vec2 align = AlignFactor(childAlignment);
  float alignMain = vertical_ ? align.y : align.x;
  float alignCross = vertical_ ? align.x : align.y;
  // Content that is too long starts at the leading edge whatever the alignment.
  float cursor = std::max(extra, 0.0f) * alignMain;
  for (size_t i = 0; i < children.size(); ++i) {
    const Slot& s = slots[i];
    float crossAt = (innerCross - s.cross) * alignCross;
    if (vertical_) {
      PlaceChild(*children[i], padding.left + crossAt, padding.top + cursor, s.cross, s.main);
    } else {
      PlaceChild(*children[i], padding.left + cursor, padding.top + crossAt, s.main, s.cross);
    }
    cursor += s.main + spacing;
  }
}

float LinearLayout::PreferredWidth() {
  auto children = LaidOutChildren();
  float w = 0;
  for (RectTransform* c : children) {
    float cw = PreferredWidthOf(c->GetObject());
    w = vertical_ ? std::max(w, cw) : w + cw;
  }
  if (!vertical_ && !children.empty()) w += spacing * static_cast<float>(children.size() - 1);
  return w + padding.left + padding.right;
}

// A column adds its children's heights, each measured at the width Arrange would give it; a row
// takes the tallest. A width of 220 with 10 of padding on each side measures a column's children
// against 200.
float LinearLayout::PreferredHeight(float width) {
  auto children = LaidOutChildren();
  float inner = width - padding.left - padding.right;
  float h = 0;
  for (RectTransform* c : children) {
    float cw = vertical_ ? CrossSizeOf(*c, inner) : c->Size().x;
    float ch = PreferredHeightOf(c->GetObject(), cw);
    h = vertical_ ? h + ch : std::max(h, ch);
  }
  if (vertical_ && !children.empty()) h += spacing * static_cast<float>(children.size() - 1);
  return h + padding.top + padding.bottom;
}

// --- grids ---

int GridLayout::ColumnsFor(float width, size_t count) const {
  if (columns > 0) return columns;
  float inner = width - padding.left - padding.right;
  // n columns need n cells and n - 1 gaps, so adding one gap to the room makes the division exact:
  // 320 inside with cells of 100 and gaps of 10 gives 330 / 110 = 3. The clamp keeps at least one
  // column in a narrow grid, and no more than there are children.
  int fit = static_cast<int>(std::floor((inner + cellSpacing.x) / (cellSize.x + cellSpacing.x)));
  return std::clamp(fit, 1, std::max(1, static_cast<int>(count)));
}

void GridLayout::Arrange() {
  auto children = LaidOutChildren();
  if (children.empty()) return;
  Vec2 size = RectTransform::Of(GetObject()).Size();
  int cols = ColumnsFor(size.x, children.size());
  // Division rounded up: 7 children in 3 columns take 3 rows.
  int rows = static_cast<int>((children.size() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
  // With 5 fixed columns and 3 children, the block is 3 cells wide, so alignment centres what is
  // really there.
  int usedCols = std::min(cols, static_cast<int>(children.size()));
  Vec2 block(static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * cellSpacing.x,
             static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * cellSpacing.y);
  Vec2 inner(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
  Vec2 align = AlignFactor(childAlignment);
  Vec2 start(padding.left + std::max(0.0f, inner.x - block.x) * align.x,
             padding.top + std::max(0.0f, inner.y - block.y) * align.y);
  for (size_t i = 0; i < children.size(); ++i) {
    int col = static_cast<int>(i) % cols;
    int row = static_cast<int>(i) / cols;
    PlaceChild(*children[i], start.x + static_cast<float>(col) * (cellSize.x + cellSpacing.x),
               start.y + static_cast<float>(row) * (cellSize.y + cellSpacing.y), cellSize.x, cellSize.y);
  }
}

float GridLayout::PreferredWidth() {
  auto n = LaidOutChildren().size();
  // Without a fixed count, the wanted width is that of all children in a single row.
  int cols = columns > 0 ? std::min(columns, static_cast<int>(n)) : static_cast<int>(n);
  if (cols <= 0) return padding.left + padding.right;
  return padding.left + padding.right + static_cast<float>(cols) * cellSize.x +
         static_cast<float>(cols - 1) * cellSpacing.x;
}

float GridLayout::PreferredHeight(float width) {
  auto n = LaidOutChildren().size();
  if (n == 0) return padding.top + padding.bottom;
  int cols = ColumnsFor(width, n);
  int rows = static_cast<int>((n + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
  return padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
         static_cast<float>(rows - 1) * cellSpacing.y;
}

// --- fitting ---

void ContentFitter::Fit() {
  RectTransform& rect = RectTransform::Of(GetObject());
  Vec2 size = rect.Size();
  // Width goes first, because the height is measured at the new width.
  if (fitWidth) size.x = PreferredWidthOf(GetObject());
  if (fitHeight) size.y = PreferredHeightOf(GetObject(), size.x);
  rect.SetSize(size);
}

}  // namespace engine::ui
