/*
 * Files zones by id in a map of references and looks them up again, treating a reference whose
 * zone is gone as no zone.
 */
#include "world/zones/MobZoneManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "world/zones/SpawnZone.h"

namespace borl {

void MobZoneManager::OnCreate() {
  Instance = *this;
  // The counter is static and outlives the component, so without this reset a second match would
  // continue the old numbering.
  zoneId = 0;
  zones.clear();
}

void MobZoneManager::OnDestroy(engine::DestroyReason /*reason*/) {
  // Instance is cleared only while it still points here, so a newer registry is not unset.
  if (Instance.TryGet() == this) Instance.Reset();
}

int32_t MobZoneManager::GetNextId() {
  return zoneId++;
}

void MobZoneManager::AddZone(SpawnZone& zone, int32_t id) {
  auto found = zones.find(id);
  // An id whose former zone no longer exists may be reused.
  if (found != zones.end() && found->second) throw std::invalid_argument(fmt::format("zone {} is filed twice", id));
  zone.id = id;
  zones[id] = zone;
  if (attatchDebug && debug) {
    engine::Object& label =
        engine::Object::Instantiate(debug, zone.transform().Position(), engine::Quat(1, 0, 0, 0), &zone.GetObject());
    if (auto* text = label.GetInChildren<engine::ui::WorldLabel>(true)) text->text = fmt::format("id{}", id);
  }
}

void MobZoneManager::AddZones(const std::vector<engine::Ref<SpawnZone>>& list) {
  for (const auto& zone : list) {
    if (SpawnZone* z = zone.TryGet()) AddZone(*z, z->id);
  }
}

SpawnZone* MobZoneManager::Find(int32_t id) const {
  auto found = zones.find(id);
  return found == zones.end() ? nullptr : found->second.TryGet();
}

}  // namespace borl
