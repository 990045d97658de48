/*
 * SetCount, Refresh, ScrollTo and the late update all end in Sync, which sizes the content for the
 * whole list, works out from the scroll offset which items are in view, and gives each one a row.
 * rows_ is a pool: a row with index -1 is spare and is taken before a new one is made.
 */
#include "engine/ui/RecycledList.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::ui {

void RecycledList::SetCount(int count) {
  count_ = std::max(count, 0);
  Sync(true);
}

void RecycledList::Refresh() {
  Sync(true);
}

void RecycledList::ScrollTo(int index) {
  if (!scroll) return;
  scroll->SetOffset(Vec2(0, static_cast<float>(std::clamp(index, 0, std::max(count_ - 1, 0))) * (rowHeight + spacing)));
  Sync(false);
}

Object* RecycledList::RowFor(int index) const {
  for (const auto& r : rows_) {
    if (r.index == index && r.object && r.object->ActiveSelf()) return r.object.TryGet();
  }
  return nullptr;
}

void RecycledList::Sync(bool rebindAll) {
  if (!scroll || !scroll->content) return;
  RectTransform& content = *scroll->content;
  float pitch = rowHeight + spacing;
  // The last row has no gap after it: 10 rows of 64 with spacing 8 give 10 * 72 - 8 = 712.
  float total = count_ > 0 ? static_cast<float>(count_) * pitch - spacing : 0;
  content.SetHeight(total);
  scroll->SetOffset(scroll->Offset());  // the list may have shrunk

  float view = RectTransform::Of(scroll->GetObject()).Size().y;
  float top = scroll->Offset().y;
  // With a pitch of 72, an offset of 100 and a view of 360, first is 1 and last is floor(460 / 72)
  // = 6. An empty list gives last = -1, so wanted is 0.
  int first = std::max(0, static_cast<int>(std::floor(top / pitch)));
  int last = std::min(count_ - 1, static_cast<int>(std::floor((top + view) / pitch)));
  int wanted = std::max(0, last - first + 1);

  // Free the rows that went out of sight, then give each item in sight a row.
  for (auto& r : rows_) {
    if (r.index < first || r.index > last) r.index = -1;
  }
  for (int i = first; i <= last && wanted > 0; ++i) {
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.index == i && r.object; });
    bool fresh = false;
    if (it == rows_.end()) {
      it = std::find_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.index < 0 && r.object; });
      if (it == rows_.end()) {
        Object& row = content.GetObject().AddChild("Row " + std::to_string(rows_.size()));
        RectTransform::Of(row).Stretch(Vec2(0, 1), Vec2(1, 1));
        if (makeRow) makeRow(row);
        rows_.push_back(Row{&row, -1});
        // push_back may move the vector's storage, so the iterator is taken again.
        it = rows_.end() - 1;
      }
      it->index = i;
      fresh = true;
    }
    Object& row = *it->object;
    RectTransform& rect = RectTransform::Of(row);
    rect.anchorMin = Vec2(0, 1);
    rect.anchorMax = Vec2(1, 1);
    rect.pivot = Vec2(0.5f, 1);
    rect.anchoredPosition = Vec2(0, -static_cast<float>(i) * pitch);
    rect.sizeDelta = Vec2(0, rowHeight);
    if (!row.ActiveSelf()) row.SetActive(true);
    // A plain scroll binds only rows that changed item.
    if ((fresh || rebindAll) && bindRow) bindRow(row, i);
  }
  std::erase_if(rows_, [](const Row& r) { return !r.object; });
  // Spares are hidden last, so a row freed and reused in one pass is never switched off in
  // between.
  for (auto& r : rows_) {
    if (r.index < 0 && r.object->ActiveSelf()) r.object->SetActive(false);
  }
}

}  // namespace engine::ui
