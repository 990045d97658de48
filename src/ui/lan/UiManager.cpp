/*
 * Host and ConnectToServer both validate the port, store it in LocalClient and start the client's
 * connection; Host starts a server first. Failures go into problem_, which OnUpdate appends to the
 * status line built from the shared Server and LocalClient state. The lobby camera is hidden once
 * a connection attempt has been started, the start menu only on ConnectionSuccessful.
 */
#include "ui/lan/UiManager.h"

#include <fmt/format.h>

#include "engine/system/InvariantText.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/lan/NetworkManager.h"
#include "net/server/Server.h"

namespace borl {
namespace {

constexpr int kHighestPort = 65535;

}  // namespace

void UiManager::OnCreate() {
  // A second instance returns before registering, so the first one stays the shared one.
  if (instance && instance.TryGet() != this) {
    engine::log::Info("Instance already exists, destroying object");
    GetObject().Destroy();
    return;
  }
  instance = this;
}

std::optional<int> UiManager::TypedPort() {
  // A missing field reads as empty text and takes the same error path as a bad number. 1 and 65535
  // pass; 0 and 65536 do not.
  auto value = engine::InvariantText::ParseInteger(portField ? portField->Value() : std::string());
  if (!value || *value < 1 || *value > kHighestPort) {
    problem_ = "端口须是 1 到 65535 的整数";
    return std::nullopt;
  }
  // A valid port clears the last problem, so an old message stays visible until the next attempt
  // with a good port.
  problem_.clear();
  return static_cast<int>(*value);
}

void UiManager::Hide(engine::Ref<engine::Object>& object) {
  if (auto* o = object.TryGet()) o->SetActive(false);
}

void UiManager::Host() {
  auto port = TypedPort();
  if (!port) return;
  LocalClient::port = *port;
  try {
    NetworkManager::StartServer(*port);
  } catch (const std::exception& e) {
    // Returning here leaves serverOwner unset and the lobby camera showing, so the player can try
    // another port.
    problem_ = fmt::format("无法建立主机：{}", e.what());
    engine::log::Warn("{}", problem_);
    return;
  }
  Server::ipAddress = "0.0.0.0";
  engine::log::Info("hosting server on: {} on port: {}", Server::ipAddress, *port);
  LocalClient::serverOwner = true;
  auto address = NetworkManager::LocalIPv4();
  if (!address) {
    problem_ = "No network adapters with an IPv4 address in the system!";
    engine::log::Warn("{}", problem_);
    return;
  }
  engine::log::Info("ip: {}", *address);
  LocalClient::ConnectToServer(*address, "");
  Hide(lobbyCam);
}

void UiManager::ConnectToServer() {
  auto port = TypedPort();
  if (!port) return;
  std::string address = ipField ? ipField->Value() : std::string();
  LocalClient::serverOwner = false;
  LocalClient::port = *port;
  try {
    LocalClient::ConnectToServer(address, "");
  } catch (const std::invalid_argument& e) {
    problem_ = fmt::format("地址无效：{}", address);
    return;
  }
  engine::log::Info("connecting to ip:{}", address);
  Hide(lobbyCam);
}

void UiManager::ConnectionSuccessful() {
  Hide(startMenu);
}

std::string UiManager::StatusText() {
  std::string text;
  if (Server::IsRunning()) text += fmt::format("主机：端口 {}，{} 个座位\n", Server::Port, Server::MaxPlayers);
  if (!LocalClient::isConnected) return text + "未连接";
  // An id of 0 on an open connection is shown as still connecting; the player number appears once
  // myId is nonzero.
  if (LocalClient::myId == 0) return text + fmt::format("正在连接 {}:{}……", LocalClient::ip, LocalClient::port);
  return text + fmt::format("已连接 {}:{}，我是玩家 {}", LocalClient::ip, LocalClient::port, LocalClient::myId);
}

void UiManager::OnUpdate() {
  if (!status) return;
  std::string text = StatusText();
  if (!problem_.empty()) text += "\n" + problem_;
  // The text is built every frame but assigned only when it differs.
  if (status->text != text) status->text = text;
}

}  // namespace borl
