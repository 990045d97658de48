/*
 * Hands its view number to the panel as a CraftingState, and builds its prompt from the panel's
 * name for that view.
 */
#include "items/crafting/CraftingInteract.h"

#include "player/panel/OtherInput.h"

namespace borl {

void CraftingInteract::Interact() {
  if (OtherInput::Instance) OtherInput::Instance->ToggleInventory(static_cast<OtherInput::CraftingState>(state));
}

std::string CraftingInteract::GetName() {
  std::string name;
  if (OtherInput::Instance) {
    auto found = OtherInput::Instance->CraftingName.find(static_cast<OtherInput::CraftingState>(state));
    if (found != OtherInput::Instance->CraftingName.end()) name = found->second;
  }
  // Without a panel or a matching entry, only the hint line follows an empty name.
  return name + "\n<size=10>(点击“互动”按钮获取)</size>";
}

}  // namespace borl
