// borl-peer REALM: one whole game, the play-through harness's own, in a process of its own, driven one command line at
// a time. A co-operative play-through starts several of these beside a real server, since each game keeps its
// match in process-wide state. Between commands the game keeps playing frames at the pace of the wall clock, so
// that links, heartbeats and the relay run as they would for a player who waits.
//
// Commands come on standard input, one a line; each gets one answer line, "ok ..." or "fail ...", on the
// standard output the program had at start. The game's own console output goes to the error stream.
//
//   menu                      plays until the main menu has started
//   login                     waits for the online login; answers "ok <account>"
//   click <text>              clicks the control that shows <text>
//   until <seconds> <text>    plays until some control shows <text>
//   playing <seconds>         plays until this peer is in a running match with its body
//   party <n> <seconds>       plays until this peer's party has <n> members
//   players <n> <seconds>     plays until the match knows <n> players
//   give <n> <item>           puts <n> of the item in the bag
//   hold <item>               takes the item from the bag into the hand (the first hotbar slot)
//   swing                     swings what the hand holds
//   wear <slot> <item>        drags the item from the bag onto that armour slot
//   sees-swing <id> <s>       plays until player <id>'s avatar swings, for at most <s> seconds
//   sees-armour <id> <slot> <s> <item>  plays until player <id>'s avatar shows the item on that slot
//   state                     "ok <digest> <my id> <id>:<x>,<y>,<z> ..." of every player of the match
//   wait <seconds>            plays that long
//   walk <seconds>            holds the forward key for that long
//   quit                      leaves
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "content/world/Island.h"
#include "content/world/IslandGeneration.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemTable.h"
#include "net/client/LocalClient.h"
#include "online/room/ServerGameConfig.h"
#include "player/movement/PlayerMovement.h"
#include "player/remote/OnlinePlayer.h"
#include "player/vitals/PlayerStatus.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/registry/ResourceManager.h"

namespace borl::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFramePace = std::chrono::microseconds(16667);
// The layer and state of the body's animator that play a swing.
constexpr const char* kActionLayer = "Action";
constexpr const char* kSwingState = "Attack";
// The hotbar slot, counted from 1 as its keys are, that "hold" puts an item in.
constexpr int kHand = 1;

class Peer {
 public:
  Peer(int answers, const std::string& realm)
      : answers_(answers), play_(PlaythroughOptions{.toml = fmt::format("realm = \"{}\"\n", realm)}) {
    // Every frame waits for its sixtieth of a second, so that the game's clock and the wall clock agree.
    next_ = Clock::now();
    play_.beforeEachFrame = [this] {
      next_ += kFramePace;
      auto now = Clock::now();
      if (next_ > now) {
        std::this_thread::sleep_until(next_);
      } else {
        next_ = now;  // a late frame does not make the next ones rush
      }
    };
  }

  /// Runs commands until "quit" or the end of the input. The exit status counts the caught exceptions.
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
    for (const auto& caught : play_.Caught()) std::fprintf(stderr, "borl-peer: caught %s\n", caught.c_str());
    return play_.Caught().empty() ? 0 : 1;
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

  static std::string Verdict(bool held, const std::string& what) { return held ? "ok" : "fail " + what; }

  std::string Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string rest;
    std::getline(words >> std::ws, rest);
    try {
      if (command == "menu") {
        return Verdict(play_.PlayUntil([&] { return play_.runtime().SceneName() == "Menu"; }, MatchHands::kToTheMenu),
                       "no menu");
      }
      if (command == "login") {
        bool in = play_.PlayUntil([] { return ServerGameConfig::ins().mLogin && PlayerDataManager::ins; },
                                  MatchHands::kToTheMenu);
        if (!in) return "fail no login";
        return fmt::format("ok {}", PlayerDataManager::ins->roleData.AccountID);
      }
      if (command == "click") {
        play_.Click(rest);
        return "ok";
      }
      if (command == "until") {
        float seconds = std::stof(rest);
        std::string text = rest.substr(rest.find(' ') + 1);
        return Verdict(play_.PlayUntil([&] { return play_.Shows(text); }, seconds), "never shown: " + text);
      }
      if (command == "playing") {
        float seconds = std::stof(rest);
        bool in = play_.PlayUntil(
            [] {
              return GameManager::instance && GameManager::state == GameManager::GameState::Playing &&
                     PlayerMovement::Instance && ResourceManager::Instance;
            },
            seconds);
        return Verdict(in, "not playing in " + play_.runtime().SceneName());
      }
      if (command == "players") {
        std::istringstream numbers(rest);
        size_t count = 0;
        float seconds = 0;
        numbers >> count >> seconds;
        return Verdict(play_.PlayUntil([&] { return GameManager::players.size() == count; }, seconds),
                       fmt::format("{} players", GameManager::players.size()));
      }
      if (command == "party") {
        std::istringstream numbers(rest);
        int count = 0;
        float seconds = 0;
        numbers >> count >> seconds;
        auto members = [] { return PlayerDataManager::ins ? PlayerDataManager::ins->GetTeamCount() : 0; };
        return Verdict(play_.PlayUntil([&] { return members() == count; }, seconds),
                       fmt::format("{} in the party", members()));
      }
      if (command == "wait") {
        play_.Play(std::stof(rest));
        return "ok";
      }
      if (command == "give") {
        std::istringstream parts(rest);
        int amount = 0;
        parts >> amount;
        std::string name;
        std::getline(parts >> std::ws, name);
        InventoryUI::Instance->AddItemToInventory(InventoryItem::Of(ItemTable::Get().Named(name), amount));
        play_.Play(Playthrough::kFrame);
        return Verdict(MatchHands::BagCount(name) >= amount, "no " + name + " in the bag");
      }
      if (command == "hold") {
        hands_.Hold(rest, kHand);
        return Verdict(MatchHands::SlotOf(rest) == kHand, rest + " is not in the hand");
      }
      if (command == "swing") {
        hands_.Swing();
        return "ok";
      }
      if (command == "wear") {
        std::istringstream parts(rest);
        size_t slot = 0;
        parts >> slot;
        std::string name;
        std::getline(parts >> std::ws, name);
        InventoryCell* cell = MatchHands::CellOf(name);
        if (cell == nullptr) return "fail no " + name + " in the bag";
        hands_.ToggleBag();
        hands_.Drag(*cell, *InventoryUI::Instance->armorCells.at(slot));
        hands_.ToggleBag();
        return Verdict(PlayerStatus::Instance->armor.at(slot) == ItemTable::Get().Named(name).id, name + " not worn");
      }
      if (command == "sees-swing") {
        std::istringstream parts(rest);
        int32_t id = 0;
        float seconds = 0;
        parts >> id >> seconds;
        return Verdict(play_.PlayUntil([id] { return AvatarSwings(id); }, seconds), "no swing seen");
      }
      if (command == "sees-armour") {
        std::istringstream parts(rest);
        int32_t id = 0;
        size_t slot = 0;
        float seconds = 0;
        parts >> id >> slot >> seconds;
        std::string name;
        std::getline(parts >> std::ws, name);
        int32_t item = ItemTable::Get().Named(name).id;
        auto shown = [&] {
          OnlinePlayer* avatar = Avatar(id);
          return avatar != nullptr && slot < avatar->armorIds.size() && avatar->armorIds[slot] == item &&
                 avatar->ShowsArmor(static_cast<int32_t>(slot));
        };
        return Verdict(play_.PlayUntil(shown, seconds), name + " not seen");
      }
      if (command == "state") return State();
      if (command == "walk") {
        engine::Input::Get().InjectKey(engine::KeyCode::W, true);
        play_.Play(std::stof(rest));
        engine::Input::Get().InjectKey(engine::KeyCode::W, false);
        play_.Play(Playthrough::kFrame);
        return "ok";
      }
      return "fail unknown command " + command;
    } catch (const std::exception& e) {
      return std::string("fail ") + e.what();
    }
  }

  /// Another player's avatar on this peer, or nullptr.
  static OnlinePlayer* Avatar(int32_t id) {
    auto found = GameManager::players.find(id);
    if (found == GameManager::players.end() || !found->second) return nullptr;
    return found->second->Get<OnlinePlayer>();
  }

  /// Whether another player's avatar is in the swing of its action layer.
  static bool AvatarSwings(int32_t id) {
    OnlinePlayer* avatar = Avatar(id);
    engine::Animator* body = avatar != nullptr ? avatar->animator.TryGet() : nullptr;
    if (body == nullptr) return false;
    int layer = body->LayerIndex(kActionLayer);
    return layer >= 0 && body->CurrentStateName(layer) == kSwingState;
  }

  static std::string State() {
    if (!ResourceManager::Instance) return "fail no island";
    Island island;
    island.registry = ResourceManager::Instance;
    std::string line = fmt::format("ok {:016x} {}", SummariseIsland(island).digest, LocalClient::myId);
    for (const auto& [id, player] : GameManager::players) {
      if (!player) continue;
      engine::Vec3 p = player->transform().Position();
      line += fmt::format(" {}:{:.3f},{:.3f},{:.3f}", id, p.x, p.y, p.z);
    }
    return line;
  }

  int answers_;
  Playthrough play_;
  MatchHands hands_{play_};
  Clock::time_point next_;
};

}  // namespace
}  // namespace borl::test

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: borl-peer REALM-IP:PORT\n");
    return 2;
  }
  // The answers keep the standard output the program started with; the game's own prints go to the error stream.
  int answers = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  try {
    borl::test::Peer peer(answers, argv[1]);
    return peer.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "borl-peer: %s\n", e.what());
    return 2;
  }
}
