/*
 * Carries match frames between accounts over the relay and passes each one that arrives to the
 * host or the client side, chosen by its channel. Frames for this player's own account skip the
 * relay and enter HandlePacket directly, where pushed frames also end up by way of RelayPushed and
 * Actor_Brocast. The bus listener is held from OnEnable to OnDisable.
 */
#include "net/relay/SteamPacketManager.h"

#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "net/server/Server.h"
#include "online/bus/MsgListener.h"
#include "online/login/LoginHelper.h"
#include "online/protocol/Outer.pb.h"

namespace borl {

void SteamPacketManager::SendPacket(uint64_t steamId, const Packet& p, GameP2PSend, NetworkChannel channel) {
  Packet::Bytes frame = p.CloneBytes();
  if (steamId == SteamLobby::ownAccountId) {
    // The handler runs inside this call, so its effects are in place before SendPacket returns.
    HandlePacket(GameP2Packet{steamId, std::move(frame)}, static_cast<int32_t>(channel));
    return;
  }
  // When set, this callback takes the place of the login connection.
  if (sendBrocastMsg) {
    sendBrocastMsg(steamId, static_cast<int32_t>(channel), frame);
  } else {
    LoginHelper::ins().SendBrocastMsg(static_cast<int64_t>(steamId), frame, static_cast<int32_t>(channel));
  }
}

void SteamPacketManager::Actor_Brocast(uint64_t accountID, int32_t channel, const Packet::Bytes& info) {
  HandlePacket(GameP2Packet{accountID, info}, channel);
}

void SteamPacketManager::HandlePacket(const std::optional<GameP2Packet>& received, int32_t channel) {
  if (!received) return;
  uint64_t sender = received->SteamId;
  // Every channel other than ToClient counts as meant for the host.
  bool toServer = channel != static_cast<int32_t>(NetworkChannel::ToClient);
  if (!LocalClient::serverOwner) {
    // A client takes frames from its host only, and has no host handlers to run.
    if (sender != LocalClient::serverHost || toServer) return;
  }

  Packet packet;
  packet.SetBytes(received->Data);
  try {
    int32_t length = packet.ReadInt();
    // The length leaves out its own four bytes, so a 12-byte frame announces 8. A mismatch is only
    // logged, and the frame still goes on.
    if (packet.Length() != length + 4) engine::log::Error("didnt read entire packet");
  } catch (const std::exception&) {
    engine::log::Error("Frame from {} without a length dropped", sender);
    return;
  }

  if (toServer) {
    // The slot is looked up from the sending account, not read from the frame.
    auto seat = SteamLobby::steamIdToClientId.find(sender);
    if (seat == SteamLobby::steamIdToClientId.end()) {
      engine::log::Error("Frame from {}, who has no slot, dropped", sender);
      return;
    }
    // The length has been consumed, so the read position stands at the packet id.
    Server::HandleFrame(seat->second, packet);
    return;
  }
  // On the host too, client frames count only from the host's account; others are dropped without
  // a log line.
  if (sender == LocalClient::serverHost) LocalClient::HandleFrame(packet);
}

void SteamPacketManager::RelayPushed(const BusArg& message) {
  const auto* relayed = PushedMessage<proto::C2C_Actor_Brocast>(message);
  if (relayed == nullptr) return;
  const std::string& info = relayed->info();
  Actor_Brocast(static_cast<uint64_t>(relayed->accountid()), relayed->channel(),
                Packet::Bytes(info.begin(), info.end()));
}

void SteamPacketManager::OnStart() {
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
  Server::InitializeServerPackets();
  LocalClient::InitializeClientData();
}

void SteamPacketManager::OnEnable() {
  MsgListener::AddListener(ListenerType::C2C_Actor_Brocast,
                           EventCallBack<BusArg>(*this, &SteamPacketManager::RelayPushed));
}

void SteamPacketManager::OnDisable() {
  MsgListener::RemoveListener(ListenerType::C2C_Actor_Brocast,
                              EventCallBack<BusArg>(*this, &SteamPacketManager::RelayPushed));
}

}  // namespace borl
