// One door leaf of a door build. A confirmed use toggles it on every peer, so two players using it in quick
// succession leave it as it was; its hinge eases to 90 degrees open or back to closed, measured from the build's
// own turn, so a door built at any angle is closed when it says so. It stays registered after each use.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/Interactable.h"
#include "items/SharedObject.h"

namespace engine {
class AudioSource;
}

namespace borl {

class DoorInteractable : public engine::Component, public Interactable, public SharedObject {
 public:
  static constexpr float kOpenYaw = 90;
  static constexpr float kSwingEase = 5;
  static constexpr const char* kCloseText = "关门";
  static constexpr const char* kOpenText = "开门";

  int32_t id = 0;
  bool opened = false;
  float desiredYRotation = 0;
  /// The hinge that turns; the door's own object when none is authored.
  engine::Ref<engine::Object> pivot;
  /// Plays as the door swings either way; none is silent.
  engine::Ref<engine::AudioSource> swingSound;

  void Interact() override;
  void LocalExecute() override {}
  void AllExecute() override;
  void ServerExecute(int32_t /*fromClient*/) override {}
  void RemoveObject() override {}
  std::string GetName() override { return opened ? kCloseText : kOpenText; }
  bool IsStarted() override { return false; }
  bool RemainsAfterUse() const override { return true; }
  void SetId(int32_t newId) override { id = newId; }
  int32_t GetId() override { return id; }

 protected:
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
