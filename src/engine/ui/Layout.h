// Automatic layout: rows, columns and grids that place their active children, elements that state the size
// they want, and a fitter that sizes an element to its content (a scroll list's content grows with its rows).
//
// Inactive children, and children whose LayoutElement says ignoreLayout, take no room. A child's wanted size
// is, in order: its LayoutElement's preferred size, its own layout group's, its text's, else its present
// size, so a fixed-size element keeps its size inside a row.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;  // below 0: not set
  float preferredHeight = -1;
  float flexibleWidth = -1;  // share of spare room; below 0: not set
  float flexibleHeight = -1;
};

/// The wanted width of an element, and its wanted height at a given width.
float PreferredWidthOf(Object& object);
float PreferredHeightOf(Object& object, float width);

/// Space inside a group's rectangle: left, right, top, bottom.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  TextAlign childAlignment = TextAlign::TopLeft;

  virtual void Arrange() = 0;
  virtual float PreferredWidth() = 0;
  virtual float PreferredHeight(float width) = 0;

 protected:
  /// The children that take part, in order.
  std::vector<RectTransform*> LaidOutChildren() const;
  /// Puts a child at (x, y) from this rectangle's top left, y downwards, with a size.
  static void PlaceChild(RectTransform& child, float x, float yFromTop, float width, float height);
};

/// Children one after another, left to right (a row) or top to bottom (a column).
class LinearLayout : public LayoutGroup {
 public:
  bool controlWidth = true;  // sets the children's widths
  bool controlHeight = true;
  bool expandWidth = false;  // children share spare width (rows) or take the full width (columns)
  bool expandHeight = false;

  void Arrange() override;
  float PreferredWidth() override;
  float PreferredHeight(float width) override;

 protected:
  explicit LinearLayout(bool vertical) : vertical_(vertical) {}

 private:
  float CrossSizeOf(RectTransform& child, float available);
  bool vertical_;
};

class RowLayout final : public LinearLayout {
 public:
  RowLayout() : LinearLayout(false) {}
};

class ColumnLayout final : public LinearLayout {
 public:
  ColumnLayout() : LinearLayout(true) {}
};

/// Cells of one size in rows, left to right and top to bottom.
class GridLayout final : public LayoutGroup {
 public:
  Vec2 cellSize{100};
  Vec2 cellSpacing{0};
  int columns = 0;  // 0: as many as fit the width

  void Arrange() override;
  float PreferredWidth() override;
  float PreferredHeight(float width) override;

 private:
  int ColumnsFor(float width, size_t count) const;
};

/// Sizes its element to the preferred size of its content, on either axis.
class ContentFitter final : public Component {
 public:
  bool fitWidth = false;
  bool fitHeight = true;
  void Fit();
};

}  // namespace engine::ui
