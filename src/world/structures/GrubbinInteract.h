// The rare figure that stands somewhere on the island's grass. Using it opens an outside web page in the
// player's browser; the address is the launch setting "figure.address", and with none set nothing opens. It
// takes no road through the host: nothing changes in the match, and it stays where it is.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "items/Interactable.h"
#include "items/SharedObject.h"

namespace borl {

class GrubbinInteract : public engine::Component, public Interactable, public SharedObject {
 public:
  static constexpr const char* kAddressSetting = "figure.address";
  static constexpr const char* kPrompt = "点击“互动”按钮";

  int32_t id = 0;

  void SetId(int32_t value) override { id = value; }
  int32_t GetId() override { return id; }
  /// Opens the page of the setting, if there is one.
  void Interact() override;
  void LocalExecute() override {}
  void AllExecute() override {}
  void ServerExecute(int32_t /*fromClient*/) override {}
  void RemoveObject() override {}
  std::string GetName() override { return kPrompt; }
  bool IsStarted() override { return false; }
};

}  // namespace borl
