// The boss shrine and the guardian shrine: using one summons its boss. The host spawns the boss a moment after
// the use, shows the summoning in everyone's chat, and every peer lets the shrine crumble just after. The
// guardian shrine summons a guardian of its own colour, wears the gem of that colour, and is one of the boat's
// guardians, which the gem map marks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/Interactable.h"
#include "items/SharedObject.h"
#include "world/WorldTemplate.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace borl {

class MobType;

class ShrineBoss : public engine::Component, public Interactable, public SharedObject {
 public:
  static constexpr const char* kPrompt = "挑战BOSS： ";
  /// Seconds from the use to the boss, and to the shrine's removal just after it.
  static constexpr float kSpawnDelay = 1.3f;
  static constexpr float kRemoveDelay = 1.33f;
  static constexpr float kBossMultiplier = 1.5f;
  /// The boss's hit points grow with the players alive: base + step x players.
  static constexpr float kBossScaleBase = 0.9f;
  static constexpr float kBossScalePerPlayer = 0.1f;

  bool started = false;
  int32_t id = 0;
  /// The kinds this shrine may summon, by mob table name; the shrine's id picks one, the same on every peer.
  std::vector<std::string> bossNames;
  ObjectTemplate destroyShrineFx;

  void Interact() override;
  void LocalExecute() override {}
  void AllExecute() override;
  void ServerExecute(int32_t fromClient) override;
  void RemoveObject() override;
  std::string GetName() override;
  bool IsStarted() override { return started; }
  void SetId(int32_t newId) override { id = newId; }
  int32_t GetId() override { return id; }

  /// The summoned kind from the match's mob table; none when the table lacks every named kind.
  const MobType* Boss() const;
  /// The boss's hit point factor for this many living players.
  static float BossMultiplierFor(int playersAlive);

 protected:
  /// The guardian colour passed to the spawner; -1 for a plain boss.
  virtual int32_t GuardianType() const { return -1; }
  virtual std::string Prompt() const { return kPrompt; }

 private:
  void SpawnBoss();
  void RemoveFromResources();
  void SpawnDestroyFx();
};

class ShrineGuardian : public ShrineBoss {
 public:
  static constexpr const char* kGuardianPrompt = "挑战 ";
  /// The colours of the guardian types, from Red (1) to Pink (5); 0 is the plain guardian.
  static constexpr int32_t kFirstColour = 1;
  static constexpr int32_t kColourCount = 5;

  /// The guardian type, given by the world generation in placement order.
  int32_t type = kFirstColour;
  engine::Ref<engine::MeshRenderer> gemRend;
  /// One per colour from Red on.
  std::vector<std::shared_ptr<engine::Material>> gemMats;

  /// Gives the shrine its colour and dresses the gem in it.
  void SetType(int32_t guardianType);

 protected:
  void OnStart() override;
  int32_t GuardianType() const override { return type; }
  std::string Prompt() const override { return kGuardianPrompt; }

 private:
  void ShowGem();
};

}  // namespace borl
