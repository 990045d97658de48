// The packets of dropped items, pickups, chests and interactables on the wire, byte for byte.
#include "net/NetTest.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

constexpr uint64_t kHost = 100;
constexpr uint64_t kMe = 7;
constexpr uint64_t kClient = 11;

class ItemPacketBytes : public NetTest {};

// A frame is a 4-byte length that doesn't count itself, a 4-byte packet id and the fields, all
// little-endian. DropItem(3, 2) has three 4-byte numbers after the length, 10, 3 and 2, so the
// length is 0x0c. The number in each label is the packet id.
TEST_F(ItemPacketBytes, ClientPacketsAsTheHostReceivesThem) {
  SeatLobby({kMe, kHost});
  LocalClient::serverHost = kHost;
  const FrameCase cases[] = {
      {"10 dropItem", [] { ClientSend::DropItem(3, 2); }, {0x0c, 0, 0, 0, 10, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0}},
      {"11 dropItemAtPosition",
       [] {
         // A position is three 32-bit floats: 1 is 00 00 80 3f and -2 is 00 00 00 c0. With the id
         // and two numbers that makes 24 bytes, 0x18.
         ClientSend::DropItemAtPosition(3, 2, {1, 0, -2});
       },
       {0x18, 0, 0, 0, 11, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0, 0, 0, 0, 0xc0}},
      {"12 pickupItem", [] { ClientSend::PickupItem(258); }, {0x08, 0, 0, 0, 12, 0, 0, 0, 0x02, 0x01, 0, 0}},
      {"17 requestChest",
       [] { ClientSend::RequestChest(10000, true); },
       {0x09, 0, 0, 0, 17, 0, 0, 0, 0x10, 0x27, 0, 0, 1}},
      {"18 updateChest (empty cell)",
       [] { ClientSend::ChestUpdate(10000, 4, -1, 0); },
       {0x14, 0, 0, 0, 18, 0, 0, 0, 0x10, 0x27, 0, 0, 4, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0}},
      {"19 pickupInteract", [] { ClientSend::PickupInteract(42); }, {0x08, 0, 0, 0, 19, 0, 0, 0, 42, 0, 0, 0}},
      {"32 interact", [] { ClientSend::Interact(42); }, {0x08, 0, 0, 0, 32, 0, 0, 0, 42, 0, 0, 0}},
  };
  ExpectFrames(cases);
}

// An id has its own meaning in each direction: 18 is updateChest from a client but dropItem from
// the host.
TEST_F(ItemPacketBytes, HostPacketsAsAClientReceivesThem) {
  SeatLobby({0, kClient});
  BecomeHost();
  // Fields follow the order of the call's arguments, which differs between similar packets:
  // PickupInteract puts 1 before 42, Interact puts it after. A bool takes one byte, so openChest
  // has length 13, 0x0d: the id, two numbers and the flag.
  const FrameCase cases[] = {
      {"18 dropItem", [] { ServerSend::DropItem(1, 3, 2, 9); }, {0x14, 0, 0, 0, 18, 0, 0, 0, 1, 0, 0, 0,
                                                                 3,    0, 0, 0, 2,  0, 0, 0, 9, 0, 0, 0}},
      {"19 pickupItem (despawn)",
       [] { ServerSend::PickupItem(-1, 9); },
       {0x0c, 0, 0, 0, 19, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 9, 0, 0, 0}},
      {"22 dropResources", [] { ServerSend::DropResources(1, 2, 9); }, {0x10, 0, 0, 0, 22, 0, 0, 0, 1, 0,
                                                                        0,    0, 2, 0, 0,  0, 9, 0, 0, 0}},
      {"25 openChest",
       [] { ServerSend::OpenChest(1, 10000, false); },
       {0x0d, 0, 0, 0, 25, 0, 0, 0, 1, 0, 0, 0, 0x10, 0x27, 0, 0, 0}},
      {"26 updateChest",
       [] { ServerSend::UpdateChest(1, 10000, 4, 3, 5); },
       {0x18, 0, 0, 0, 26, 0, 0, 0, 1, 0, 0, 0, 0x10, 0x27, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0}},
      {"27 pickupInteract",
       [] { ServerSend::PickupInteract(1, 42); },
       {0x0c, 0, 0, 0, 27, 0, 0, 0, 1, 0, 0, 0, 42, 0, 0, 0}},
      {"28 dropItemAtPosition",
       [] {
         // Three numbers precede the position here, against two in the client's packet, so the
         // length grows from 0x18 to 0x1c.
         ServerSend::DropItemAtPosition(3, 2, 9, {1, 0, -2});
       },
       {0x1c, 0, 0, 0, 28, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0, 0, 0, 0, 0xc0}},
      {"36 dropPowerupAtPosition",
       [] {
         ServerSend::DropPowerupAtPosition(5, 9, {0, 1, 0});
       },
       {0x18, 0, 0, 0, 36, 0, 0, 0, 5, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0}},
      {"54 interact", [] { ServerSend::Interact(42, 1); }, {0x0c, 0, 0, 0, 54, 0, 0, 0, 42, 0, 0, 0, 1, 0, 0, 0}},
  };
  ExpectFrames(cases, kClient);
}

}  // namespace
}  // namespace borl
