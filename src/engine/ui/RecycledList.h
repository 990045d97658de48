// A long list in a scroll view that keeps only the rows in sight: rows of one height are made from a template
// as needed, and a row that scrolls out of sight is bound to an item coming into sight, so a list of
// thousands of entries costs a screenful of rows.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class RecycledList : public Component {
 public:
  Ref<ScrollView> scroll;
  float rowHeight = 64;
  float spacing = 8;
  /// Builds one row's content; the row is already an element stretched across the list.
  std::function<void(Object& row)> makeRow;
  /// Shows item `index` in a row.
  std::function<void(Object& row, int index)> bindRow;

  void SetCount(int count);
  int Count() const { return count_; }
  /// Binds every row in sight again (the items changed).
  void Refresh();
  /// Scrolls so that item `index` is at the top, or as near as the list allows.
  void ScrollTo(int index);
  /// Rows that exist, in sight or spare.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  /// The row showing item `index`, or nullptr when it is out of sight.
  Object* RowFor(int index) const;

 protected:
  void OnLateUpdate() override { Sync(false); }

 private:
  struct Row {
    Ref<Object> object;
    int index = -1;
  };
  void Sync(bool rebindAll);
  std::vector<Row> rows_;
  int count_ = 0;
};

}  // namespace engine::ui
