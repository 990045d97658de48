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
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "content/scenes/LanScene.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/protocol/PacketIds.h"
#include "net/server/Server.h"
#include "support/Playthrough.h"
#include "ui/lan/UiManager.h"

namespace borl::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFramePace = std::chrono::microseconds(16667);
constexpr auto kHangGuard = std::chrono::minutes(5);

class Peer {
 public:
  Peer(int answers, PlaythroughOptions options) : answers_(answers), play_(std::move(options)) {
    next_ = Clock::now();
    play_.beforeEachFrame = [this] {
      next_ += kFramePace;
      auto now = Clock::now();
      if (next_ > now) {
        std::this_thread::sleep_until(next_);
      } else {
        next_ = now;
      }
    };
  }

  int Run() {
    std::string pending;
    while (true) {
      pollfd input{STDIN_FILENO, POLLIN, 0};
      if (poll(&input, 1, 0) > 0) {
        char buffer[512];
        ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, static_cast<size_t>(got));
        size_t end = 0;
        while ((end = pending.find('\n')) != std::string::npos) {
          std::string line = pending.substr(0, end);
          pending.erase(0, end + 1);
          if (line == "quit") return Finish();
          Answer(Handle(line));
        }
      }
      play_.Play(Playthrough::kFrame);
    }
    return Finish();
  }

 private:
  int Finish() {
    for (const auto& caught : play_.Caught()) std::fprintf(stderr, "borl-lan-peer: caught %s\n", caught.c_str());
    return play_.Caught().empty() ? 0 : 1;
  }

  bool Until(const std::function<bool()>& done, float seconds) {
    double end = play_.runtime().unscaledNow() + seconds;
    auto guard = Clock::now() + kHangGuard;
    while (!done()) {
      if (play_.runtime().unscaledNow() >= end || Clock::now() > guard) return false;
      play_.Play(Playthrough::kFrame);
    }
    return true;
  }

  void Answer(const std::string& line) {
    std::string text = line + "\n";
    size_t sent = 0;
    while (sent < text.size()) {
      ssize_t wrote = write(answers_, text.data() + sent, text.size() - sent);
      if (wrote <= 0) return;
      sent += static_cast<size_t>(wrote);
    }
  }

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

  int answers_;
  Playthrough play_;
  Clock::time_point next_;
  std::vector<std::pair<int32_t, std::string>> heard_;
  std::set<int32_t> left_;
};

}  // namespace
}  // namespace borl::test

int main() {
  borl::test::PlaythroughOptions options;
  options.scene = borl::kLanScene;
  // The answers keep the standard output the program started with; the game's own prints go to the error stream.
  int answers = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  try {
    borl::test::Peer peer(answers, options);
    return peer.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "borl-lan-peer: %s\n", e.what());
    return 2;
  }
}
