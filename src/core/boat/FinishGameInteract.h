// The repaired ship's wheel, woken once every repair is done: when every connected player stands on the deck, any
// of them uses it and every peer sets sail. The deck's trigger volume counts who is aboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/Interactable.h"
#include "items/SharedObject.h"

namespace borl {

class PlayerManager;

class FinishGameInteract : public engine::Component, public Interactable, public SharedObject {
 public:
  static constexpr const char* kAllAboard = "所有玩家上船!";
  static constexpr const char* kLeave = "点击“互动”按钮离开BORL世界!";

  int32_t id = 0;

  /// The prompt with `aboard` players on the deck and `connected` in the match.
  static std::string Prompt(int32_t aboard, int32_t connected);

  void Interact() override;
  void LocalExecute() override {}
  void AllExecute() override;
  void ServerExecute(int32_t /*fromClient*/) override {}
  void RemoveObject() override {}
  std::string GetName() override;
  bool IsStarted() override { return false; }
  void SetId(int32_t newId) override { id = newId; }
  int32_t GetId() override { return id; }

 protected:
  void OnCreate() override;
};

/// The deck's trigger volume: the players whose bodies stand in it.
class CountPlayersOnBoat : public engine::Component {
 public:
  std::vector<engine::Ref<PlayerManager>> players;

  /// Distinct players aboard who are still in the match: one who left, or whose body was replaced at a revive,
  /// is not counted, nor anyone twice.
  int32_t CountAboard() const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace borl
