// borl-lan-peer: one game in the LAN scene, in a process of its own, driven one command line at a time. The LAN
// play-through starts a host and clients as separate processes, since each game keeps its connection in
// process-wide state. Between commands the game keeps playing frames, never faster than the wall clock.
//
// Commands come on standard input, one a line; each gets one answer line, "ok ..." or "fail ...", on the standard
// output the program had at start. The game's own console output goes to the error stream.
//
//   host <port>                 types the port and presses the host button; "ok <address>" of this machine
//   connect <address> <port>    types both and presses the connect button
//   welcomed <s>                plays until the host has greeted this client; "ok <my id>"
//   panel                       "ok <0|1>": whether the start menu still shows
//   bound <n> <s>               the host's: plays until <n> slots have a bound UDP address; "ok <slots>"
//   seated                      the host's: "ok <slot> ..." of the slots that hold a connection
//   say <text>                  sends a chat line over UDP
//   heard <s> <text>            plays until a chat line <text> arrives; "ok <from slot>"
//   left <id> <s>               plays until the host tells of player <id> leaving
//   status                      "ok <the panel's status line>"
//   disconnect                  ends this client's connection
//   quit                        leaves

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "content/scenes/LanScene.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/protocol/PacketIds.h"
#include "net/server/Server.h"
#include "support/CommandLoop.h"
#include "support/Playthrough.h"
#include "ui/lan/UiManager.h"

namespace borl::test {
namespace {

constexpr auto kHangGuard = std::chrono::minutes(5);

class Peer {
 public:
  Peer(int answers, PlaythroughOptions options)
      : play_(std::move(options)),
        loop_(play_, answers, "borl-lan-peer", kHangGuard, [this] { play_.Play(Playthrough::kFrame); }) {}

  int Run() {
    return loop_.Run([this](const std::string& line) { return Handle(line); });
  }

 private:
  bool Until(const std::function<bool()>& done, float seconds) { return loop_.Until(done, seconds); }

  /// After a connect: the chat lines and departures that arrive are noted here rather than shown in a match.
  void Listen() {
    LocalClient::packetHandlers.Add(static_cast<int32_t>(ServerPackets::SendMessage), [this](Packet& packet) {
      int32_t from = packet.ReadInt();
      packet.ReadString();  // the sender's name
      heard_.push_back({from, packet.ReadString()});
    });
    LocalClient::packetHandlers.Add(static_cast<int32_t>(ServerPackets::playerDisconnect),
                                    [this](Packet& packet) { left_.insert(packet.ReadInt()); });
  }

  void Press(const char* button) {
    play_.Click(button);
    Listen();
  }

  std::string Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    try {
      return Do(command, words);
    } catch (const std::exception& e) {
      return fmt::format("fail {}", e.what());
    }
  }

  std::string Do(const std::string& command, std::istringstream& words) {
    UiManager& panel = *UiManager::instance;
    if (command == "host") {
      std::string port;
      words >> port;
      panel.portField->SetText(port);
      Press("建立主机");
      return Server::IsRunning() ? fmt::format("ok {}", LocalClient::ip) : "fail no host";
    }
    if (command == "connect") {
      std::string address, port;
      words >> address >> port;
      panel.ipField->SetText(address);
      panel.portField->SetText(port);
      Press("连接");
      // A refused connection may already have ended by now; what counts is that it was tried at that address.
      return LocalClient::ip == address ? "ok" : "fail not connecting";
    }
    if (command == "welcomed") {
      float seconds = 0;
      words >> seconds;
      bool held = Until([] { return LocalClient::myId != 0; }, seconds);
      return held ? fmt::format("ok {}", LocalClient::myId) : "fail not welcomed";
    }
    if (command == "panel") return fmt::format("ok {}", panel.startMenu->ActiveSelf() ? 1 : 0);
    if (command == "bound") {
      size_t n = 0;
      float seconds = 0;
      words >> n >> seconds;
      std::string slots;
      bool held = Until(
          [&] {
            slots.clear();
            size_t bound = 0;
            for (auto& [slot, client] : Server::clients) {
              if (client && client->udp && client->udp->endPoint) {
                ++bound;
                slots += fmt::format(" {}", slot);
              }
            }
            return bound >= n;
          },
          seconds);
      return held ? "ok" + slots : "fail bound:" + slots;
    }
    if (command == "seated") {
      std::string slots;
      for (auto& [slot, client] : Server::clients) {
        if (client && client->tcp && client->tcp->socket) slots += fmt::format(" {}", slot);
      }
      return "ok" + slots;
    }
    if (command == "say") {
      std::string text;
      std::getline(words >> std::ws, text);
      ClientSend::SendChatMessage(text);
      return "ok";
    }
    if (command == "heard") {
      float seconds = 0;
      words >> seconds;
      std::string text;
      std::getline(words >> std::ws, text);
      int32_t from = -1;
      bool held = Until(
          [&] {
            for (auto& [sender, line] : heard_) {
              if (line == text) from = sender;
            }
            return from >= 0;
          },
          seconds);
      return held ? fmt::format("ok {}", from) : "fail not heard";
    }
    if (command == "left") {
      int32_t id = 0;
      float seconds = 0;
      words >> id >> seconds;
      return Until([&] { return left_.count(id) != 0; }, seconds) ? "ok" : "fail not told";
    }
    if (command == "status") {
      std::string text = UiManager::StatusText();
      std::replace(text.begin(), text.end(), '\n', '|');
      return "ok " + text;
    }
    if (command == "disconnect") {
      LocalClient::Disconnect();
      return "ok";
    }
    return "fail unknown command " + command;
  }

  Playthrough play_;
  CommandLoop loop_;
  std::vector<std::pair<int32_t, std::string>> heard_;
  std::set<int32_t> left_;
};

}  // namespace
}  // namespace borl::test

int main() {
  borl::test::PlaythroughOptions options;
  options.scene = borl::kLanScene;
  return borl::test::RunCommandPeer("borl-lan-peer",
                                    [&](int answers) { return borl::test::Peer(answers, options).Run(); });
}
