// The mind of a woodman of the camps. A woodman starts peaceful: on the host it wanders with the neutral AI at
// half speed, and a draw seeded by the match and its mob id (so every peer draws alike) makes about three in
// five of them traders of one of five kinds, standing still with a trade interaction and dressed for the trade.
// Once one is hurt, it and every woodman of its camp turn hostile for good: the trades vanish, their speed
// returns, and the host gives them the hostile AI. The component then removes itself.
//
// Camp mates are the woodmen of the live-mob registry that share its zone id; every peer knows the zone id of
// each woodman, so every peer finds the same camp.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class ConsistentRandom;
class HitableMob;
class Mob;
class MobServerNeutral;

class WoodmanBehaviour : public engine::Component {
 public:
  enum class WoodmanType : int32_t { None = 0, Archer = 1, Smith = 2, Woodcutter = 3, Chef = 4, Wildcard = 5 };
  /// The number of kinds, None included: the upper bound of the role draw.
  static constexpr int32_t kTypeCount = 6;
  /// Seconds between the checks for damage.
  static constexpr float kSlowUpdateRate = 0.25f;
  /// Below this role draw a woodman stays plain.
  static constexpr double kPlainShare = 0.4;
  /// A peaceful woodman walks at this share of its type's speed.
  static constexpr float kPeacefulSpeed = 0.5f;
  /// The zone id of a woodman that belongs to no camp.
  static constexpr int32_t kNoZone = -1;

  /// What players read for each kind; None is empty.
  static const std::map<WoodmanType, std::string>& WoodmanName();

  engine::Ref<Mob> mob;
  engine::Ref<HitableMob> hitable;
  /// The neutral AI added on the host; none elsewhere, and none once it trades or turns hostile.
  engine::Ref<MobServerNeutral> neutral;
  /// The camp's mob zone; set by the zone that spawns it, on every peer, before it starts.
  int32_t mobZoneId = kNoZone;
  /// The child that receives the trade interaction; taken from the outfit when created.
  engine::Ref<engine::Object> interactObject;
  bool aggressive = false;

  /// The seeded role draw: skin tone, then plain or one of the five traders.
  void AssignRole(ConsistentRandom& rand);
  /// Turns hostile once; `first` spreads it to every woodman of the camp.
  void MakeAggressive(bool first);
  /// Turns hostile at the first damage.
  void SlowUpdate();

  /// Turns the woodman `mob`, when it still is a peaceful one, hostile without spreading: the host told this
  /// peer that it targets or attacks a player.
  static void TurnHostile(Mob& mob);
  /// Turns every peaceful woodman of camp `zoneId` hostile; a zone of no woodman does nothing.
  static void MakeCampAggressive(int32_t zoneId);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  /// Takes the body's parts; a packet may turn a woodman hostile before it has started.
  void TakeBody();
};

}  // namespace borl
