// The grave of a dead player. Once its waiting time has run out, and only by day, a living team-mate who uses it
// and stays beside it while the bar fills revives the dead player for free. Every peer counts its copy's
// waiting time down by itself; the wait grows with the dead player's deaths and is set when the grave is made.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "items/Interactable.h"
#include "items/SharedObject.h"

namespace borl {

class GraveInteract : public engine::Component, public Interactable, public SharedObject {
 public:
  static constexpr const char* kWaitPrompt = "等待{0}秒才能复活{1}";
  static constexpr const char* kDayPrompt = "点击“互动”按钮复活";
  static constexpr const char* kNightPrompt = "只能在白天复活";
  /// A hold ends when the reviver goes farther than this from the grave.
  static constexpr float kReviveRange = 6;
  /// Names are cut to this many characters.
  static constexpr size_t kMaxNameLength = 15;
  /// The waiting time is the template's time x (deaths - 1) x 2, kept within these seconds.
  static constexpr float kMinWait = 30;
  static constexpr float kMaxWait = 300;

  int32_t id = 0;
  bool holding = false;
  float holdTime = 0;
  /// Seconds a hold must last.
  float requiredHoldTime = 3;
  int32_t playerId = -1;
  std::string username;
  /// Seconds until the grave can be used; the template's value is the base of the wait.
  float timeLeft = 30;

  void Interact() override;
  void LocalExecute() override {}
  /// Every peer, once the dead player is revived here: the grave leaves the registry and the island.
  void AllExecute() override;
  void ServerExecute(int32_t /*fromClient*/) override {}
  void RemoveObject() override;
  std::string GetName() override;
  bool IsStarted() override { return false; }
  void SetId(int32_t newId) override { id = newId; }
  int32_t GetId() override { return id; }

  /// By day: the day clock's time lies strictly between sunrise and sunset.
  static bool IsDay();
  /// The wait of a grave for a player's `deaths`-th death (this one included), from the template's `base`.
  static float WaitFor(float base, int deaths);
  void StartHolding();
  void StopHolding();
  void SetTime(float time) { timeLeft = time; }
  /// What the match hub gives a new grave: its world-object id, the dead player and his name (cut to length),
  /// and the wait for his `deaths`-th death from the template's time; the label shows it at once.
  void Prepare(int32_t objectId, int32_t deadPlayerId, const std::string& name, int deaths);
  /// The name as the grave shows it.
  static std::string ShortName(const std::string& name);

 protected:
  void OnUpdate() override;

 private:
  /// The local player can go on holding: it exists, lives and stands within reach.
  bool ReviverStays() const;
  void SendReviveRequest();
};

}  // namespace borl
