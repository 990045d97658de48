/*
 * Writes message, head and name into the panel's widgets, skipping a widget that is not set.
 */
#include "ui/toast/UIToastItem.h"

#include "ui/profile/Heads.h"

namespace borl {

void UIToastItem::SetText(const std::string& title) {
  if (text) text->text = title;
}

void UIToastItem::SetHead(int headIndex) {
  if (!imgHead) return;
  // When no sprite is returned the picture stays as it was.
  if (const engine::ui::Sprite* head = Heads::Of(headIndex)) imgHead->sprite = *head;
}

void UIToastItem::SetPlayerName(const std::string& Name) {
  if (txtName) txtName->text = Name;
}

}  // namespace borl
