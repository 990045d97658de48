// A fixture for the match networking: a fresh engine, every static of the networking set back, the relay's
// online send captured, and helpers to seat a lobby and to watch what the host's own client handles.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/scene/Time.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/client/ThreadManagerClient.h"
#include "net/lan/ThreadManagerServer.h"
#include "net/lobby/SteamLobby.h"
#include "net/protocol/PacketIds.h"
#include "net/relay/SteamPacketManager.h"
#include "net/server/Server.h"
#include "net/server/ServerSend.h"
#include "support/EngineTest.h"

namespace borl::test {

class NetTest : public EngineTest {
 public:
  using Bytes = Packet::Bytes;

  /// One relay message that left for the online service.
  struct Relayed {
    uint64_t account;
    int32_t channel;
    Bytes info;
  };

  void SetUp() override {
    EngineTest::SetUp();
    ResetStatics();
    SteamPacketManager::sendBrocastMsg = [this](uint64_t account, int32_t channel, const Bytes& info) {
      relayed.push_back({account, channel, info});
    };
  }
  void TearDown() override {
    Server::Stop();
    LocalClient::TCP::Disconnect();
    ResetStatics();
    EngineTest::TearDown();
  }

  static void ResetStatics() {
    Server::clients.clear();
    Server::InitializeServerPackets();
    Server::ipAddress = "127.0.0.1";
    Server::MaxPlayers = 0;
    Server::Port = 0;
    LocalClient::serverOwner = false;
    LocalClient::serverHost = 0;
    LocalClient::myId = 0;
    LocalClient::InitializeClientData();
    ClientSend::packetsSent = 0;
    ClientSend::bytesSent = 0;
    SteamLobby::steamIdToClientId.clear();
    SteamLobby::ownAccountId = 0;
    SteamPacketManager::sendBrocastMsg = {};
    GameManager::gameSettings = GameSettings();
    GameManager::state = GameManager::GameState::Loading;
    ThreadManagerServer::Clear();
    ThreadManagerClient::Clear();
    LocalClient::byteDown = 0;
    LocalClient::packetsReceived = 0;
  }

  /// The persistent lobby, made once.
  SteamLobby& Lobby() {
    if (!SteamLobby::Instance) engine::Object::Create("SteamLobby").Add<SteamLobby>();
    return *SteamLobby::Instance;
  }

  /// Seats a lobby whose owner, this peer, has account `accounts[0]`; the others join in order.
  SteamLobby& SeatLobby(std::vector<uint64_t> accounts) {
    GameLobby lobby;
    lobby.Id = accounts.at(0);
    lobby.Owner = Member(accounts[0]);
    for (auto account : accounts) lobby.AddMembers(Member(account));
    auto& steamLobby = Lobby();
    steamLobby.StartLobby(accounts[0], lobby);
    for (size_t i = 1; i < accounts.size(); ++i) steamLobby.AddPlayerToLobby(Member(accounts[i]));
    return steamLobby;
  }
  static GameFriend Member(uint64_t account) {
    GameFriend member(account);
    member.Name = "member" + std::to_string(account);
    return member;
  }

  /// This peer hosts the match of the seated lobby, as after the start.
  void BecomeHost() {
    LocalClient::serverOwner = true;
    LocalClient::serverHost = SteamLobby::ownAccountId;
    LocalClient::myId = 0;
  }

  /// The match hub of the running match.
  GameManager& Hub() {
    if (!GameManager::instance) engine::Object::Create("GameManager").Add<GameManager>();
    return *GameManager::instance;
  }

  /// Records every packet of id `id` that this peer's client handles, as the bytes after its id.
  void WatchClient(ServerPackets id) {
    LocalClient::packetHandlers.Add(static_cast<int32_t>(id), [this, id](Packet& p) {
      Bytes fields;
      if (p.UnreadLength() > 0) fields = p.ReadBytes(p.UnreadLength());
      handled[static_cast<int32_t>(id)].push_back(fields);
    });
  }
  size_t Handled(ServerPackets id) { return handled[static_cast<int32_t>(id)].size(); }

  /// The relayed messages for one account.
  std::vector<Relayed> RelayedTo(uint64_t account) const {
    std::vector<Relayed> out;
    for (auto& r : relayed) {
      if (r.account == account) out.push_back(r);
    }
    return out;
  }

  /// A writer of one packet and the frame it must put on the wire.
  struct FrameCase {
    const char* what;
    void (*write)();
    Bytes frame;
  };
  /// Runs each writer and expects exactly its frame to leave: for anyone, or for `account` alone.
  void ExpectFrames(std::span<const FrameCase> cases, std::optional<uint64_t> account = std::nullopt) {
    for (const FrameCase& c : cases) {
      relayed.clear();
      c.write();
      std::vector<Relayed> sent = account ? RelayedTo(*account) : relayed;
      ASSERT_EQ(sent.size(), 1u) << c.what;
      EXPECT_EQ(sent[0].info, c.frame) << c.what;
    }
  }

  size_t CountLogged(const std::string& fragment) const {
    size_t n = 0;
    for (auto& line : LogLines()) n += line.find(fragment) != std::string::npos;
    return n;
  }

  std::vector<Relayed> relayed;
  std::map<int32_t, std::vector<Bytes>> handled;
};

}  // namespace borl::test
