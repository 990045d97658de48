#include "ui/toast/UIToastItem.h"

#include "ui/hub/UIManager.h"

namespace borl {

void UIToastItem::SetText(const std::string& title) {
  if (text) text->text = title;
}

void UIToastItem::SetHead(int headIndex) {
  auto hub = UIManager::Instance();
  if (!imgHead || !hub || headIndex < 0 || headIndex >= static_cast<int>(hub->heads.size())) return;
  imgHead->sprite = hub->heads[static_cast<size_t>(headIndex)];
}

void UIToastItem::SetPlayerName(const std::string& Name) {
  if (txtName) txtName->text = Name;
}

}  // namespace borl
