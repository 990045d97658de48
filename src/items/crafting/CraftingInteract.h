// The interactable of a crafting station in the world: using it opens the bag with the station's window.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "items/Interactable.h"

namespace borl {

class CraftingInteract : public engine::Component, public Interactable {
 public:
  /// The view of the in-match panel, by OtherInput::CraftingState's number.
  int32_t state = 0;

  void Interact() override;
  std::string GetName() override;
  bool IsStarted() override { return false; }
  // A station is used only locally; the network roads never reach it.
  void LocalExecute() override {}
  void AllExecute() override {}
  void ServerExecute(int32_t /*fromClient*/) override {}
  void RemoveObject() override {}
};

}  // namespace borl
