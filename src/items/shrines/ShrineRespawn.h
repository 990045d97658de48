// The respawn totem: a statue that opens, on the peer of the player who uses it, the panel that buys dead
// team-mates back for coins. It never wears out, so it can be used again and again.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "items/Interactable.h"
#include "items/SharedObject.h"

namespace borl {

class ShrineRespawn : public engine::Component, public Interactable, public SharedObject {
 public:
  static constexpr const char* kPrompt = "复活雕像";

  int32_t id = 0;

  void Interact() override;
  void LocalExecute() override {}
  void AllExecute() override {}
  void ServerExecute(int32_t /*fromClient*/) override {}
  void RemoveObject() override;
  std::string GetName() override { return kPrompt; }
  bool IsStarted() override { return false; }
  void SetId(int32_t newId) override { id = newId; }
  int32_t GetId() override { return id; }
};

}  // namespace borl
