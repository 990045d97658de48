// The island's loose things that go straight into the bag when the player uses them: rocks and flint on the
// ground, berries, mushrooms. Using one takes the use road; the confirmed use puts a copy of its item into the
// user's bag and removes it on every peer.
//
// LootContainerInteract is a paid loot container: the player pays its scaled price in coins, and the host drops
// one random powerup where it stood. It opens once.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/Interactable.h"
#include "items/SharedObject.h"

namespace engine {
class Animator;
}

namespace borl {

class InventoryItem;
class LootDrop;
struct Powerup;

class PickupInteract : public engine::Component, public Interactable, public SharedObject {
 public:
  static constexpr const char* kTakeText = "\n<size=10>(点击“互动”按钮获取)</size>";
  static constexpr float kScaleEase = 15;

  const InventoryItem* item = nullptr;  // a definition; the bag receives a copy
  int32_t amount = 1;
  int32_t id = 0;
  engine::Vec3 defaultScale{1};
  engine::Vec3 desiredScale{1};

  void Interact() override;
  void LocalExecute() override;
  void AllExecute() override { RemoveObject(); }
  void ServerExecute(int32_t /*fromClient*/) override {}
  void RemoveObject() override;
  std::string GetName() override;
  bool IsStarted() override { return false; }
  void SetId(int32_t newId) override { id = newId; }
  int32_t GetId() override { return id; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool requested_ = false;
};

class LootContainerInteract : public engine::Component, public Interactable, public SharedObject {
 public:
  static constexpr const char* kFreeText = "打开宝箱";
  static constexpr const char* kPriceText = "花费{}金币\n<size=15>打开宝箱</size>";
  static constexpr const char* kOpenState = "OpenChest";
  static inline int32_t totalId = 69420;

  int32_t price = 0;
  int32_t basePrice = 0;
  int32_t id = 0;
  bool ready = true;
  bool opened = false;
  engine::Ref<engine::Animator> animator;
  float white = 0.7f;
  float blue = 0.25f;
  float gold = 0.05f;
  bool testPowerup = false;
  const Powerup* powerupToTest = nullptr;
  const LootDrop* lootTable = nullptr;

  void Interact() override;
  void LocalExecute() override;
  void AllExecute() override { OpenContainer(); }
  void ServerExecute(int32_t fromClient) override;
  void RemoveObject() override {}
  std::string GetName() override;
  bool IsStarted() override { return false; }
  void SetId(int32_t newId) override { id = newId; }
  int32_t GetId() override { return id; }
  void OpenContainer();
  void GetReady() { ready = true; }
  void TestSpawn();

 protected:
  void OnStart() override;
  void OnEnable() override;
};

}  // namespace borl
