/*
 * Seats, greets and empties one slot of the host's table. On the LAN a connection is seated and
 * welcomed first, and the player record follows once the client answers. Both socket halves stay
 * null on the relay, so code shared by the transports must test them.
 */
#include "net/server/Client.h"

#include "core/match/NetworkController.h"
#include "engine/system/Log.h"
#include "net/server/Server.h"
#include "net/server/ServerHandle.h"
#include "net/server/ServerSend.h"

namespace borl {
namespace {

constexpr const char* kWelcomeText = "Weclome to the server";

}  // namespace

Client::Client(int32_t id) : id(id) {
  if (NetworkController::CurrentType() == NetworkController::NetworkType::Classic) {
    tcp = std::make_unique<TCP>(id);
    udp = std::make_unique<UDP>(id);
  }
}

void Client::TCP::Connect(std::shared_ptr<LanConnection> connection) {
  socket = std::move(connection);
  // The slot number goes onto the connection before reading starts, because Server::SeatOf finds
  // the owner of a frame by it.
  socket->slot = id;
  socket->StartReading(id);
  ServerSend::Welcome(id, kWelcomeText);
}

void Client::TCP::SendData(Packet& packet) {
  if (socket) socket->Send(packet.ToArray());
}

void Client::TCP::Disconnect() {
  if (!socket) return;
  socket->Close();
  socket.reset();
}

void Client::UDP::SendData(Packet& packet) {
  if (endPoint) Server::SendUDPData(*endPoint, packet);
}

void Client::UDP::HandleData(Packet& packetData) {
  // The slot id is already consumed; what remains is a length and that many bytes, which begin
  // with the packet id.
  int32_t length = packetData.ReadInt();
  auto frame = packetData.ReadBytes(length);
  Packet packet(frame);
  Server::HandleFrame(id, packet);
}

void Client::StartClient(std::string name, glm::vec4 colour) {
  player = std::make_shared<Player>(id, std::move(name), colour);
}

void Client::Disconnect() {
  // Only a welcomed player has been seen by the others; a connection that never got that far leaves quietly.
  if (player) {
    try {
      ServerSend::DisconnectPlayer(player->id);
    } catch (const std::exception& e) {
      engine::log::Info("Handled an error in Client's disconnect method on server...'\n{}", e.what());
    }
    player.reset();
  }
  engine::log::Info("player{} has disconnected", id);
  if (tcp) tcp->Disconnect();
  if (udp) udp->endPoint.reset();
  // The record is gone by now, so the count covers only those who stay.
  ServerHandle::SendPlayersIntoGameWhenReady();
}

}  // namespace borl
