/*
 * Looks heads up in the hub's own list; the pointer returned leads into that list and must not
 * outlive it.
 */
#include "ui/profile/Heads.h"

#include "ui/hub/UIManager.h"

namespace borl {

const engine::ui::Sprite* Heads::Of(int64_t index) {
  auto hub = UIManager::Instance();
  if (!hub || hub->heads.empty()) return nullptr;
  if (index < 0 || index >= static_cast<int64_t>(hub->heads.size())) index = 0;
  return &hub->heads[static_cast<size_t>(index)];
}

int Heads::Count() {
  auto hub = UIManager::Instance();
  return hub ? static_cast<int>(hub->heads.size()) : 0;
}

}  // namespace borl
