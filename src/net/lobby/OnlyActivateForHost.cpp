/*
 * Sends the kick packet straight to an online account instead of a slot; the seating itself is not
 * changed here.
 */
#include "net/lobby/OnlyActivateForHost.h"

#include "engine/system/Log.h"
#include "net/protocol/Packet.h"
#include "net/protocol/PacketIds.h"
#include "net/server/ServerSend.h"

namespace borl {

void OnlyActivateForHost::Kick() {
  if (steamId == 0) return;
  engine::log::Info("kicking lobby member {}", steamId);
  Packet packet = Packet::Of(ServerPackets::playerKick);
  ServerSend::SendTCPDataToSteamId(steamId, packet);
}

}  // namespace borl
