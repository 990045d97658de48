// The relay transport: every in-match frame travels whole inside one relay message of the online service,
// addressed to the receiver's online account, and a frame addressed to this peer's own account never leaves the
// process: it is handled at once, inside the send.
//
// That loopback is what lets the host be a client of its own match. The host's own client packets run the host
// handler before the writer returns; a host fan-out runs the host's own client handler in the middle of the
// fan-out; and a single-player match never touches the network. Delivery is synchronous and re-entrant.
//
// A frame's channel says which table handles it: ToServer frames come from clients and run host handlers, which
// only the host has; ToClient frames come from the host and run client handlers. A client accepts frames from
// its match host only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "net/protocol/GameP2PSend.h"
#include "net/protocol/Packet.h"
#include "online/bus/EventCallBack.h"

namespace borl {

class SteamPacketManager : public engine::Component {
 public:
  enum class NetworkChannel : int32_t {
    ToClient = 0,  ///< for the client handlers; comes from the host
    ToServer = 1,  ///< for the host handlers; comes from a client
  };

  /// The largest frame, length prefix included, that one relay message carries: the largest message body
  /// (65533 bytes) less the target account, the channel and the frame's own field header, at their longest.
  static constexpr int32_t kMaxFrameBytes = 65533 - 11 - 2 - 4;

  /// One received frame: the sender's account as the receiver sees it, and the frame with its length prefix.
  struct GameP2Packet {
    uint64_t SteamId = 0;
    Packet::Bytes Data;
  };

  /// Replaces the online connection's relay send (LoginHelper::SendBrocastMsg) when set: target account,
  /// channel, the frame. The online send drops frames without a word while the link is not usable.
  static inline std::function<void(uint64_t accountId, int32_t channel, const Packet::Bytes& info)> sendBrocastMsg;

  /// Sends a finished frame (length prefix included) to `steamId`; to this peer's own account it is handled
  /// before this returns. The relay carries every frame the same way, whatever `p2pSend` asks.
  static void SendPacket(uint64_t steamId, const Packet& p, GameP2PSend p2pSend, NetworkChannel channel);
  /// Runs one received frame through the sender and channel checks and the dispatch.
  static void HandlePacket(const std::optional<GameP2Packet>& packet, int32_t channel);
  /// A relay message from the online service: `accountID` is the sender's account.
  static void Actor_Brocast(uint64_t accountID, int32_t channel, const Packet::Bytes& info);

 protected:
  void OnStart() override;
  /// Active, it takes the relay messages of the online push bus.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RelayPushed(const BusArg& message);
};

}  // namespace borl
