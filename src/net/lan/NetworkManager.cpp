#include "net/lan/NetworkManager.h"

#include <asio.hpp>

#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "net/server/Server.h"

namespace borl {

void NetworkManager::StartServer(int32_t port) {
  // A LAN host seats no more players than a lobby: every slot must be a player id of the match.
  Server::Start(Server::kLanSlots, port);
}

std::optional<std::string> NetworkManager::LocalIPv4() {
  asio::io_context io;
  asio::ip::tcp::resolver resolver(io);
  asio::error_code ec;
  auto results = resolver.resolve(asio::ip::tcp::v4(), asio::ip::host_name(ec), "", ec);
  if (ec) return std::nullopt;
  for (const auto& entry : results) {
    auto address = entry.endpoint().address();
    if (address.is_v4()) return address.to_string();
  }
  return std::nullopt;
}

void NetworkManager::OnCreate() {
  if (instance && instance.TryGet() != this) {
    engine::log::Info("Instance already exists, destroying object");
    GetObject().Destroy();
    return;
  }
  instance = this;
}

void NetworkManager::OnUpdate() {
  Clock += engine::Time::DeltaTime();
}

void NetworkManager::OnDestroy(engine::DestroyReason) {
  if (instance.TryGet() != this) return;
  instance.Reset();
  Server::Stop();
}

}  // namespace borl
