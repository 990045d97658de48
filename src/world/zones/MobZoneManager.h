// The zone registry of a match: every spawn zone (mob zones, camp zones and food zones alike) by its zone id.
// Zone ids come from one counter in generation order, so a zone has the same id on every peer, and the host can
// name it in packets 37 to 39. One per match scene; the registry holds references, the scene owns the zones.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class SpawnZone;

class MobZoneManager : public engine::Component {
 public:
  static inline engine::Ref<MobZoneManager> Instance;
  /// The next zone id; back to 0 when a match scene's registry is created.
  static inline int32_t zoneId = 0;

  std::map<int32_t, engine::Ref<SpawnZone>> zones;
  bool attatchDebug = false;
  /// A label made a child of every registered zone while `attatchDebug` is set; it carries a WorldLabel.
  ObjectTemplate debug;

  /// The current id, then the counter moves on.
  static int32_t GetNextId();
  /// Gives `zone` the id and registers it. Throws std::invalid_argument for an id registered already, which
  /// leaves the registry as it was.
  void AddZone(SpawnZone& zone, int32_t id);
  /// AddZone for each zone of the list, in order, under the zone's own id.
  void AddZones(const std::vector<engine::Ref<SpawnZone>>& list);
  void RemoveZone(int32_t id) { zones.erase(id); }
  /// The registered zone of `id` that still exists; none otherwise.
  SpawnZone* Find(int32_t id) const;

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
