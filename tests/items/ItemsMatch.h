// A hosted relay match with the registries that world items live in: the item registry with a pickup template,
// the chest registry and the world-object registry; helpers to hand packets to the host as a given slot.
#pragma once

#include <span>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "items/chests/ChestManager.h"
#include "items/pickups/Item.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "net/NetTest.h"
#include "world/registry/ResourceManager.h"

namespace borl::test {

class ItemsMatch : public NetTest {
 public:
  static constexpr uint64_t kHost = 0;

  void SetUp() override {
    NetTest::SetUp();
    ItemManager::currentId = 0;
  }

  /// A relay match of `members` players, this peer hosting as slot 0.
  void StartMatch(int members) {
    std::vector<uint64_t> accounts;
    for (int m = 0; m < members; ++m) accounts.push_back(kHost + static_cast<uint64_t>(m) * 10);
    SeatLobby(accounts).StartGame(false);
    Hub();
    items = &engine::Object::Create("ItemManager").Add<ItemManager>();
    items->dropItem = [](engine::Object& root) {
      root.Add<engine::Rigidbody>().SetUseGravity(false);
      root.Add<engine::BoxCollider>().SetTrigger(true);
      root.Add<Item>();
    };
    chests = &engine::Object::Create("ChestManager").Add<ChestManager>();
    world = &engine::Object::Create("ResourceManager").Add<ResourceManager>();
  }

  /// Client packet `id` with `fields` from slot `from`, through the host's table.
  void From(int32_t from, ClientPackets id, const Packet& fields) {
    Packet p(static_cast<int32_t>(id));
    Bytes bytes = fields.CloneBytes();
    p.Write(std::span<const uint8_t>(bytes));
    Packet received(p.ToArray());
    Server::HandleFrame(from, received);
  }
  template <class... Fields>
  void Send(int32_t from, ClientPackets id, Fields... fields) {
    Packet p;
    (p.Write(fields), ...);
    From(from, id, p);
  }

  /// The host packets of id `id` relayed to `account`, as their fields after the id.
  std::vector<Bytes> Relayed(uint64_t account, ServerPackets id) const {
    std::vector<Bytes> out;
    for (const auto& r : RelayedTo(account)) {
      Packet p(r.info);
      p.ReadInt();  // length
      if (p.ReadInt() != static_cast<int32_t>(id)) continue;
      out.push_back(p.UnreadLength() > 0 ? p.ReadBytes(p.UnreadLength()) : Bytes{});
    }
    return out;
  }

  static int32_t IdOf(const char* name) { return ItemTable::Get().Named(name).id; }

  ItemManager* items = nullptr;
  ChestManager* chests = nullptr;
  ResourceManager* world = nullptr;
};

}  // namespace borl::test
