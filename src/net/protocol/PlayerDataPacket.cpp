/*
 * Turns an optional player record into packet fields and back. The wire has no field names, so
 * Write and Read must go through the same fields in the same order, and a change to one needs the
 * same change to the other. Counted lists pass through ReadCount before their vectors are sized; a
 * list that was absent is written as count 0 and comes back present but empty. PowerupCount must
 * give the same number on both ends, or every field after the powerups is read from the wrong
 * place.
 */
#include "net/protocol/PlayerDataPacket.h"

#include <string>

#include "items/registry/ItemManager.h"

namespace borl {
namespace {

constexpr int32_t kNoData = 0;
constexpr int32_t kHasData = 1;
// Bytes of one entry of each list.
constexpr int32_t kIntBytes = 4;
constexpr int32_t kCellBytes = 3 * kIntBytes;
// Owner, item, key and rotation, then a position of three floats: 28 bytes.
constexpr int32_t kBuildBytes = 4 * kIntBytes + 3 * kIntBytes;
// The least a chest can take: its id and the count of its cells. The cells themselves are checked
// by their own ReadCount.
constexpr int32_t kChestHeadBytes = 2 * kIntBytes;

void WriteCells(Packet& packet, const std::optional<std::vector<ItemData>>& cells) {
  packet.Write(static_cast<int32_t>(cells ? cells->size() : 0));
  if (!cells) return;
  for (const auto& cell : *cells) {
    packet.Write(cell.cellId);
    packet.Write(cell.id);
    packet.Write(cell.num);
  }
}

void WriteIds(Packet& packet, const std::optional<std::vector<int32_t>>& ids) {
  packet.Write(static_cast<int32_t>(ids ? ids->size() : 0));
  if (!ids) return;
  for (int32_t id : *ids) packet.Write(id);
}

/// A list's count, refused when its entries of `entryBytes` each could not all be in the packet.
size_t ReadCount(Packet& packet, int32_t entryBytes) {
  int32_t count = packet.ReadInt();
  // Multiplied in 64 bits so that a large count cannot overflow and slip under the limit. With 24
  // bytes unread, 2 cells of 12 fit and 3 are refused. Throwing here keeps a bad count from sizing
  // the caller's vector.
  if (count < 0 || static_cast<int64_t>(count) * entryBytes > packet.UnreadLength()) {
    throw PacketReadError("Count " + std::to_string(count) + " does not fit the packet");
  }
  return static_cast<size_t>(count);
}

std::vector<ItemData> ReadCells(Packet& packet) {
  std::vector<ItemData> cells(ReadCount(packet, kCellBytes));
  for (auto& cell : cells) {
    cell.cellId = packet.ReadInt();
    cell.id = packet.ReadInt();
    cell.num = packet.ReadInt();
  }
  return cells;
}

std::vector<int32_t> ReadIds(Packet& packet) {
  std::vector<int32_t> ids(ReadCount(packet, kIntBytes));
  for (auto& id : ids) id = packet.ReadInt();
  return ids;
}

}  // namespace

size_t PlayerDataPacket::PowerupCount() {
  // Without a registry the count is 0, and the record then carries no powerup fields at all.
  return ItemManager::Instance ? ItemManager::Instance->allPowerups.size() : 0;
}

void PlayerDataPacket::Write(Packet& packet, const std::optional<PlayerData>& data) {
  if (!data) {
    // The flag is the whole record here; Read stops after it too.
    packet.Write(kNoData);
    return;
  }
  const PlayerData& d = *data;
  packet.Write(kHasData);
  packet.Write(d.position);
  packet.Write(d.hp);
  packet.Write(d.draculaStacks);
  packet.Write(d.shield);
  packet.Write(d.hunger);
  packet.Write(d.stamina);
  packet.Write(d.curTime);
  packet.Write(d.totalTime);
  packet.Write(d.adTimes);
  packet.Write(d.Deaths);
  packet.Write(d.boatState);
  WriteCells(packet, d.bagList);
  // Exactly as many counts as the reader expects; a record without counts has none of any powerup.
  for (size_t i = 0; i < PowerupCount(); ++i) {
    // With three known powerups, a stored list of just 2 goes out as 2, 0, 0. Counts beyond the
    // known powerups are not sent.
    packet.Write(d.powerups && i < d.powerups->size() ? (*d.powerups)[i] : 0);
  }
  WriteIds(packet, d.deadList);
  WriteIds(packet, d.boatRepairList);
  packet.Write(static_cast<int32_t>(d.buildList ? d.buildList->size() : 0));
  if (d.buildList) {
    for (const auto& build : *d.buildList) {
      packet.Write(build.ownerId);
      packet.Write(build.itemID);
      packet.Write(build.key);
      packet.Write(build.yRotation);
      packet.Write(build.position);
    }
  }
  packet.Write(static_cast<int32_t>(d.chestList ? d.chestList->size() : 0));
  if (d.chestList) {
    for (const auto& chest : *d.chestList) {
      packet.Write(chest.id);
      WriteCells(packet, chest.cells);
    }
  }
}

std::optional<PlayerData> PlayerDataPacket::Read(Packet& packet) {
  // Any flag other than 0 is taken to mean that a record follows.
  if (packet.ReadInt() == kNoData) return std::nullopt;
  PlayerData d;
  d.position = packet.ReadVector3();
  d.hp = packet.ReadFloat();
  d.draculaStacks = packet.ReadInt();
  d.shield = packet.ReadFloat();
  d.hunger = packet.ReadFloat();
  d.stamina = packet.ReadFloat();
  d.curTime = packet.ReadFloat();
  d.totalTime = packet.ReadFloat();
  d.adTimes = packet.ReadInt();
  d.Deaths = packet.ReadInt();
  d.boatState = packet.ReadInt();
  d.bagList = ReadCells(packet);
  // Sized from the registry, as no count is on the wire; if the packet is too short, the reads
  // below throw.
  d.powerups.emplace(PowerupCount());
  for (auto& count : *d.powerups) count = packet.ReadInt();
  d.deadList = ReadIds(packet);
  d.boatRepairList = ReadIds(packet);
  d.buildList.emplace(ReadCount(packet, kBuildBytes));
  for (auto& build : *d.buildList) {
    build.ownerId = packet.ReadInt();
    build.itemID = packet.ReadInt();
    build.key = packet.ReadInt();
    build.yRotation = packet.ReadFloat();
    build.position = packet.ReadVector3();
  }
  d.chestList.emplace(ReadCount(packet, kChestHeadBytes));
  for (auto& chest : *d.chestList) {
    chest.id = packet.ReadInt();
    chest.cells = ReadCells(packet);
  }
  // Reached only when every field was read. A throw on the way discards the partly filled record,
  // but the packet's read position has already moved.
  return d;
}

}  // namespace borl
