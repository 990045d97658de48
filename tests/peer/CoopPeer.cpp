// borl-peer [--realm ADDRESS:PORT] [--data FOLDER] [--at LATITUDE,LONGITUDE]: one whole game, the play-through
// harness's own, in a process of its own, driven one command line at a time. Play-throughs with several players start
// several of these beside a real server, since each game keeps its match in process-wide state. Between commands the
// game keeps playing frames, never faster than the wall clock, so that links, heartbeats and the relay run as they
// would for a player who waits; under load the game's clock falls behind the wall clock, and every wait of a command is
// counted on the game's clock.
//
// Commands come on standard input, one a line; each gets one answer line, "ok ..." or "fail ...", on the
// standard output the program had at start. The game's own console output goes to the error stream.
//
//   menu                        plays until the main menu has started
//   login                       waits for the online login; "ok <account>"
//   name <text>                 types <text> as the player's name on the profile screen and closes it
//   click <text>                clicks the control that shows <text>
//   press <key>                 presses and releases a key (Escape, Return, Tab, E, ...)
//   until <seconds> <text>      plays until some control shows <text>
//   gone <seconds> <text>       plays until no control shows <text>
//   texts                       "ok <text>|<text>|..." of what the interface shows
//   scene                       "ok <scene name>"
//   playing <seconds>           plays until this peer is in a running match with its body
//   players <n> <seconds>       plays until the match knows <n> players
//   party <n> <seconds>         plays until this peer's party has <n> members
//   calm                        sends the island's hostile mobs away and stops the nights' waves (the host's)
//   me                          "ok <my id> <name>"
//   wait <seconds>              plays that long
//   walk <seconds>              holds the forward key for that long
//   give <n> <item>             puts <n> of the item in the bag
//   bag <item>                  "ok <n>": how many of the item the bag holds
//   hold <item>                 takes the item from the bag into the hand (the first hotbar slot)
//   swing                       swings what the hand holds
//   wear <slot> <item>          drags the item from the bag onto that armour slot
//   sees-swing <id> <s>         plays until player <id>'s avatar swings, for at most <s> seconds
//   sees-armour <id> <slot> <s> <item>  plays until player <id>'s avatar shows the item on that slot
//   state                       "ok <digest> <my id> <id>:<x>,<y>,<z> ..." of every player of the match
//   island                      "ok <digest> <objects>" of the island as its generation left it
//   moved                       "ok <n> <name>@<id>:<dx>,<dy>,<dz> ...": registered objects that stand elsewhere than
//                               the island's generation put them
//   tree                        "ok <id> <x> <z>": the standing tree nearest to this player, and where it stands
//   chop <id>                   stands at that tree and swings once; "ok <hp>", or "ok gone" once it has fallen
//   exists <id>                 "ok 1" when the island's registry holds the object, else "ok 0"
//   drops <item> <x> <z> <r>    "ok <n>": the items of that kind lying within <r> of (x, z), amounts summed
//   gather <x> <z> <r>          walks over every item lying within <r> of (x, z); "ok"
//   build <item>                sets the build down on the ground about the player; "ok <first leaf id>" for a
//                               door, else "ok <build id>"
//   door <id>                   stands at that door leaf and presses the interact key; "ok"
//   opened <id> <0|1> <s>       plays until that door leaf is open (1) or closed (0)
//   chest                       "ok <id>": the loot chest nearest to this player that it can reach
//   use-chest <id>              stands at the chest and presses the interact key; "ok open" when its window
//                               opened, else "ok refused <its prompt>"
//   close                       closes an open chest window with the bag's key
//   say <text>                  opens the chat, types <text> and sends it with Return
//   hurt <n>                    the local player takes <n> damage
//   dead <0|1> <s>              plays until the local player is dead (1) or alive (0)
//   graves <n> <s>              plays until <n> graves lie on the island
//   revive-grave <id> <s>       the grave of player <id>: waits until it can be used (at most <s>), stands by it,
//                               presses the interact key and stays while the bar fills; "ok <x> <y> <z>" of it
//   revive-totem <id>           stands at the nearest respawn totem, opens it and presses player <id>'s row
//   coins <n>                   puts <n> coins in the bag
//   where                       "ok <x> <y> <z>" of the local player's body
//   saved-bag <slot> <seat> <s> <n> <item>  the host's: plays until the game store holds its online game in that
//                               slot, and the saved bag of the player seated at <seat> holds <n> of the item;
//                               "ok <n>"
//   (and the commands of FaultCommands.h and SocialCommands.h)
//   quit                        leaves

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "combat/hit/Hitable.h"
#include "content/world/Island.h"
#include "content/world/IslandGeneration.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Driver.h"
#include "engine/ui/TextField.h"
#include "items/building/BuildInfo.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/chests/ChestUI.h"
#include "items/graves/GraveInteract.h"
#include "items/interact/DetectInteractables.h"
#include "items/interact/DoorInteractable.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/inventory/ItemData.h"
#include "items/pickups/Item.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemNames.h"
#include "items/registry/ItemTable.h"
#include "items/shrines/RespawnTotemUI.h"
#include "items/shrines/ShrineRespawn.h"
#include "items/stations/ProcessingStations.h"
#include "net/client/LocalClient.h"
#include "online/room/ServerGameConfig.h"
#include "peer/FaultCommands.h"
#include "peer/SocialCommands.h"
#include "player/PlayerManager.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "player/remote/OnlinePlayer.h"
#include "player/vitals/PlayerStatus.h"
#include "support/CommandLoop.h"
#include "support/IslandRoad.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "ui/profile/UIMenuPlayerInfo.h"
#include "ui/revive/UIMenuRevive.h"
#include "world/registry/ResourceManager.h"

namespace borl::test {
namespace {

using Clock = CommandLoop::Clock;
// A command that waits on the game gives up after this much real time even when the game's clock has not run out:
// a guard against a game that no longer plays frames, far beyond what a loaded machine needs.
constexpr auto kHangGuard = std::chrono::minutes(20);
// The layer and state of the body's animator that play a swing.
constexpr const char* kActionLayer = "Action";
constexpr const char* kSwingState = "Attack";
// The hotbar slots, counted from 1 as their keys are, that "hold" and "build" use.
constexpr int kHand = 1;
constexpr int kBuildSlot = 4;
// Where the player stands to use things, and how high above their foot it looks.
constexpr float kTreeStandOff = 2.4f;
constexpr float kTreeAim = 1;
constexpr float kDoorStandOff = 2.2f;
constexpr float kChestStandOff = 3.2f;
constexpr float kChestAim = 0.8f;
constexpr float kGraveStandOff = 2;
constexpr float kTotemStandOff = 4;
constexpr float kTotemAim = 2;
// Game time for the news of something on one peer to reach the others.
constexpr float kNewsArrive = 10;
// The questionnaire's title, and how long after a return to the menu it may take to be offered (game seconds).
constexpr const char* kQuestionnaire = "问卷调查";
constexpr float kQuestionnaireOffer = 2;
// Frames for a use to go to the host and come back.
constexpr float kSettle = 0.5f;

std::optional<engine::KeyCode> KeyNamed(const std::string& name) {
  static const std::pair<const char*, engine::KeyCode> kKeys[] = {
      {"Escape", engine::KeyCode::Escape}, {"Return", engine::KeyCode::Return}, {"Tab", engine::KeyCode::Tab},
      {"E", engine::KeyCode::E},           {"W", engine::KeyCode::W},
  };
  for (const auto& [key, code] : kKeys) {
    if (name == key) return code;
  }
  return std::nullopt;
}

/// The interactable that the view meets now, as its component.
engine::Component* InView() {
  auto* detector = DetectInteractables::Instance.TryGet();
  return detector != nullptr ? dynamic_cast<engine::Component*>(detector->currentInteractable()) : nullptr;
}

bool Offers(const engine::Object& target) {
  engine::Component* part = InView();
  return part != nullptr && (&part->GetObject() == &target || part->GetObject().IsChildOf(target));
}

engine::Object* Registered(int32_t id) {
  if (!ResourceManager::Instance) return nullptr;
  auto found = ResourceManager::Instance->list.find(id);
  return found != ResourceManager::Instance->list.end() ? found->second.TryGet() : nullptr;
}

class Peer {
 public:
  Peer(int answers, PlaythroughOptions options)
      : play_(std::move(options)), loop_(play_, answers, "borl-peer", kHangGuard, [this] { Frame(); }) {
    faults_.emplace(play_, [this](const std::function<bool()>& done, float seconds) { return Until(done, seconds); });
    social_.emplace(play_, [this](const std::function<bool()>& done, float seconds) { return Until(done, seconds); });
  }

  /// Runs commands until "quit" or the end of the input. The exit status counts the caught exceptions.
  int Run() {
    return loop_.Run([this](const std::string& line) { return Handle(line); });
  }

 private:
  void Frame() {
    play_.Play(Playthrough::kFrame);
    if (!generated_ && GameManager::state == GameManager::GameState::Playing && ResourceManager::Instance) {
      generated_ = true;
      Island island;
      island.registry = ResourceManager::Instance;
      island_ = SummariseIsland(island);
      placed_.clear();
      for (const auto& [id, ref] : ResourceManager::Instance->list) {
        if (const engine::Object* object = ref.TryGet()) placed_[id] = object->transform().Position();
      }
    }
    if (GameManager::state != GameManager::GameState::Playing) generated_ = false;
  }

  /// Plays until `done` holds, for at most `seconds` of the game's clock.
  bool Until(const std::function<bool()>& done, float seconds) { return loop_.Until(done, seconds); }

  static std::string Verdict(bool held, const std::string& what) { return held ? "ok" : "fail " + what; }

  /// The failures that the harness's steps reported (outside any test) since `from`, joined on one line.
  static std::string FailuresSince(int from) {
    const testing::TestResult& result = testing::UnitTest::GetInstance()->ad_hoc_test_result();
    std::string text;
    for (int i = from; i < result.total_part_count(); ++i) {
      const testing::TestPartResult& part = result.GetTestPartResult(i);
      if (!part.failed()) continue;
      std::string message = part.message();
      std::replace(message.begin(), message.end(), '\n', ' ');
      text += (text.empty() ? "" : "; ") + message;
    }
    return text;
  }

  std::string Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string rest;
    std::getline(words >> std::ws, rest);
    const int failuresBefore = testing::UnitTest::GetInstance()->ad_hoc_test_result().total_part_count();
    std::string answer;
    try {
      answer = Do(command, rest);
    } catch (const std::exception& e) {
      answer = std::string("fail ") + e.what();
    }
    std::string failures = FailuresSince(failuresBefore);
    if (!failures.empty() && answer.starts_with("ok")) answer = "fail " + failures;
    return answer;
  }

  std::string Do(const std::string& command, const std::string& rest) {
    if (auto answer = faults_->Handle(command, rest)) return *answer;
    if (auto answer = social_->Handle(command, rest)) return *answer;
    std::istringstream args(rest);
    if (command == "menu") {
      bool inMenu = Until([&] { return play_.runtime().SceneName() == "Menu"; }, MatchHands::kToTheMenu);
      // The day's first start opens the sign-in calendar over the menu, and the first return from a match while
      // logged in offers the questionnaire half a second later; a player closes both first.
      if (inMenu) {
        play_.DismissSignIn();
        if (ServerGameConfig::ins().mLogin && Until([&] { return play_.Shows(kQuestionnaire); }, kQuestionnaireOffer)) {
          play_.Click("Close");
        }
      }
      return Verdict(inMenu, "no menu in " + play_.runtime().SceneName() + " showing " + Texts());
    }
    if (command == "login") {
      bool in = Until([] { return ServerGameConfig::ins().mLogin && PlayerDataManager::ins; }, MatchHands::kToTheMenu);
      if (!in) return "fail no login";
      return fmt::format("ok {}", PlayerDataManager::ins->roleData.AccountID);
    }
    if (command == "name") {
      // On the profile screen that a nameless player meets after the login: the name field, everything in it
      // selected and typed over, Return, and the screen's button.
      auto* profile = play_.runtime().FindFirst<UIMenuPlayerInfo>();
      if (!Until([&] { return play_.Shows("个人资料"); }, kNewsArrive) || profile == nullptr || !profile->nameInput) {
        return "fail no profile screen";
      }
      engine::ui::Driver::Click(profile->nameInput->GetObject());
      play_.Play(Playthrough::kFrame * 3);
      engine::Input::Get().InjectKey(engine::KeyCode::LeftControl, true);
      play_.Tap(engine::KeyCode::A);
      engine::Input::Get().InjectKey(engine::KeyCode::LeftControl, false);
      play_.Type(rest);
      play_.Tap(engine::KeyCode::Return);
      play_.Click("确定");
      return Verdict(PlayerDataManager::ins && PlayerDataManager::ins->roleData.Name == rest,
                     "the name is " + (PlayerDataManager::ins ? PlayerDataManager::ins->roleData.Name : ""));
    }
    if (command == "click") {
      play_.Click(rest);
      return "ok";
    }
    if (command == "press") {
      std::optional<engine::KeyCode> key = KeyNamed(rest);
      if (!key) return "fail no key " + rest;
      play_.Tap(*key);
      return "ok";
    }
    if (command == "until" || command == "gone") {
      float seconds = 0;
      args >> seconds;
      std::string text;
      std::getline(args >> std::ws, text);
      bool shown = command == "until";
      return Verdict(Until([&] { return play_.Shows(text) == shown; }, seconds),
                     (shown ? "never shown: " : "still shown: ") + text + " among " + Texts());
    }
    if (command == "texts") return "ok " + Texts();
    if (command == "scene") return "ok " + play_.runtime().SceneName();
    if (command == "playing") {
      float seconds = std::stof(rest);
      bool in = Until(
          [] {
            return GameManager::instance && GameManager::state == GameManager::GameState::Playing &&
                   PlayerMovement::Instance && ResourceManager::Instance;
          },
          seconds);
      if (in) Until([] { return false; }, GameManager::kCoverFadeOut + 0.5f);
      return Verdict(in, "not playing in " + play_.runtime().SceneName());
    }
    if (command == "players") {
      size_t count = 0;
      float seconds = 0;
      args >> count >> seconds;
      return Verdict(Until([&] { return GameManager::players.size() == count; }, seconds),
                     fmt::format("{} players", GameManager::players.size()));
    }
    if (command == "party") {
      int count = 0;
      float seconds = 0;
      args >> count >> seconds;
      auto members = [] { return PlayerDataManager::ins ? PlayerDataManager::ins->GetTeamCount() : 0; };
      return Verdict(Until([&] { return members() == count; }, seconds), fmt::format("{} in the party", members()));
    }
    if (command == "calm") {
      // The host's loop goes on, for its autosaves.
      hands_.SendHostileMobsAway(true);
      return "ok";
    }
    if (command == "me") {
      auto found = GameManager::players.find(LocalClient::myId);
      auto* record =
          found != GameManager::players.end() && found->second ? found->second->Get<PlayerManager>() : nullptr;
      if (record == nullptr) return "fail no player of my own";
      return fmt::format("ok {} {}", LocalClient::myId, record->username);
    }
    if (command == "wait") {
      float seconds = std::stof(rest);
      Until([] { return false; }, seconds);
      return "ok";
    }
    if (command == "walk") {
      engine::Input::Get().InjectKey(engine::KeyCode::W, true);
      Until([] { return false; }, std::stof(rest));
      engine::Input::Get().InjectKey(engine::KeyCode::W, false);
      Frame();
      return "ok";
    }
    if (command == "give") {
      int amount = 0;
      args >> amount;
      std::string name;
      std::getline(args >> std::ws, name);
      int before = MatchHands::BagCount(name);
      InventoryUI::Instance->AddItemToInventory(InventoryItem::Of(ItemTable::Get().Named(name), amount));
      Frame();
      return Verdict(MatchHands::BagCount(name) == before + amount, "no " + name + " in the bag");
    }
    if (command == "bag") return fmt::format("ok {}", MatchHands::BagCount(rest));
    if (command == "hold") {
      hands_.Hold(rest, kHand);
      return Verdict(MatchHands::SlotOf(rest) == kHand, rest + " is not in the hand");
    }
    if (command == "swing") {
      hands_.Swing();
      return "ok";
    }
    if (command == "wear") {
      size_t slot = 0;
      args >> slot;
      std::string name;
      std::getline(args >> std::ws, name);
      InventoryCell* cell = MatchHands::CellOf(name);
      if (cell == nullptr) return "fail no " + name + " in the bag";
      hands_.ToggleBag();
      hands_.Drag(*cell, *InventoryUI::Instance->armorCells.at(slot));
      hands_.ToggleBag();
      return Verdict(PlayerStatus::Instance->armor.at(slot) == ItemTable::Get().Named(name).id, name + " not worn");
    }
    if (command == "sees-swing") {
      int32_t id = 0;
      float seconds = 0;
      args >> id >> seconds;
      return Verdict(Until([id] { return AvatarSwings(id); }, seconds), "no swing seen");
    }
    if (command == "sees-armour") {
      int32_t id = 0;
      size_t slot = 0;
      float seconds = 0;
      args >> id >> slot >> seconds;
      std::string name;
      std::getline(args >> std::ws, name);
      int32_t item = ItemTable::Get().Named(name).id;
      auto shown = [&] {
        OnlinePlayer* avatar = Avatar(id);
        return avatar != nullptr && slot < avatar->armorIds.size() && avatar->armorIds[slot] == item &&
               avatar->ShowsArmor(static_cast<int32_t>(slot));
      };
      return Verdict(Until(shown, seconds), name + " not seen");
    }
    if (command == "state") return State();
    if (command == "island") {
      if (!generated_) return "fail no island generated";
      return fmt::format("ok {:016x} {}", island_.digest, island_.objects);
    }
    if (command == "moved") return Moved();
    if (command == "tree") {
      HitableTree* tree = IslandRoad::Nearest<HitableTree>([](const HitableTree& t) { return t.entityName == "Tree"; });
      if (tree == nullptr) return "fail no tree";
      glm::vec3 at = tree->transform().Position();
      return fmt::format("ok {} {:.3f} {:.3f}", tree->id, at.x, at.z);
    }
    if (command == "chop") return Chop(std::stoi(rest));
    if (command == "exists") return fmt::format("ok {}", Registered(std::stoi(rest)) != nullptr ? 1 : 0);
    if (command == "drops") {
      std::string item;
      float x = 0;
      float z = 0;
      float radius = 0;
      args >> item >> x >> z >> radius;
      return fmt::format("ok {}", DropsAround(item, glm::vec3(x, 0, z), radius));
    }
    if (command == "gather") {
      float x = 0;
      float z = 0;
      float radius = 0;
      args >> x >> z >> radius;
      road_.GatherAround(glm::vec3(x, Body().y, z), radius);
      return "ok";
    }
    if (command == "build") {
      engine::Object* build = road_.SetDown(rest, kBuildSlot);
      if (build == nullptr) return "fail no " + rest + " set down";
      auto* door = build->Get<BuildDoor>();
      if (door != nullptr && !door->doors.empty())
        return fmt::format("ok {}", door->doors[0].doorInteractable->GetId());
      auto* info = build->Get<BuildInfo>();
      return fmt::format("ok {}", info != nullptr ? info->objectId : -1);
    }
    if (command == "door") return UseDoor(std::stoi(rest));
    if (command == "opened") {
      int32_t id = 0;
      int open = 0;
      float seconds = 0;
      args >> id >> open >> seconds;
      auto leaf = [id] { return Door(id); };
      if (leaf() == nullptr) return fmt::format("fail no door {}", id);
      return Verdict(Until([&] { return leaf() != nullptr && leaf()->opened == (open == 1); }, seconds),
                     fmt::format("door {} is {}", id, leaf() != nullptr && leaf()->opened ? "open" : "closed"));
    }
    if (command == "chest") {
      Chest* nearest = NearestChest();
      if (nearest == nullptr) return "fail no chest";
      return fmt::format("ok {}", nearest->id);
    }
    if (command == "use-chest") return UseChest(std::stoi(rest));
    if (command == "close") {
      if (OtherInput::Instance && OtherInput::Instance->inventoryOpen) hands_.ToggleBag();
      return Verdict(!ChestUI::Instance || !ChestUI::Instance->Shown(), "the chest window stays open");
    }
    if (command == "say") {
      play_.Tap(engine::KeyCode::Return);
      play_.Type(rest);
      play_.Tap(engine::KeyCode::Return);
      return "ok";
    }
    if (command == "hurt") {
      PlayerStatus::Instance->DealDamage(std::stoi(rest), PlayerStatus::DamageType::Mob, true, -1);
      Frame();
      return "ok";
    }
    if (command == "dead") {
      int dead = 0;
      float seconds = 0;
      args >> dead >> seconds;
      return Verdict(
          Until([&] { return PlayerStatus::Instance && PlayerStatus::Instance->dead == (dead == 1); }, seconds),
          dead == 1 ? "alive" : "dead");
    }
    if (command == "graves") {
      size_t count = 0;
      float seconds = 0;
      args >> count >> seconds;
      return Verdict(Until([&] { return Graves().size() == count; }, seconds),
                     fmt::format("{} graves", Graves().size()));
    }
    if (command == "revive-grave") {
      int32_t id = 0;
      float seconds = 0;
      args >> id >> seconds;
      return ReviveAtGrave(id, seconds);
    }
    if (command == "revive-totem") return ReviveAtTotem(std::stoi(rest));
    if (command == "coins") {
      int before = InventoryUI::Instance->GetMoney();
      InventoryUI::Instance->AddItemToInventory(
          InventoryItem::Of(ItemTable::Get().Named(item_names::kCoin), std::stoi(rest)));
      Frame();
      return Verdict(InventoryUI::Instance->GetMoney() == before + std::stoi(rest), "no coins");
    }
    if (command == "where") {
      glm::vec3 p = Body();
      return fmt::format("ok {:.3f} {:.3f} {:.3f}", p.x, p.y, p.z);
    }
    if (command == "saved-bag") {
      int slot = 0;
      size_t seat = 0;
      float seconds = 0;
      int amount = 0;
      args >> slot >> seat >> seconds >> amount;
      std::string name;
      std::getline(args >> std::ws, name);
      int32_t item = ItemTable::Get().Named(name).id;
      auto& store = play_.runtime().Service<engine::KeyValueStore>();
      auto saved = [&] {
        auto* runs = PlayerDataManager::ins.TryGet();
        if (runs == nullptr || !runs->curNetData || !runs->curNetData->players) return -1;
        const auto& players = *runs->curNetData->players;
        if (seat >= players.size() || !players[seat] || !players[seat]->bagList) return -1;
        int count = 0;
        for (const ItemData& cell : *players[seat]->bagList) count += cell.id == item ? cell.num : 0;
        return count;
      };
      bool held = Until([&] { return store.Has(PlayerDataManager::SaveKey(slot)) && saved() == amount; }, seconds);
      return held ? fmt::format("ok {}", saved()) : fmt::format("fail the saved bag holds {} {}", saved(), name);
    }
    return "fail unknown command " + command;
  }

  static glm::vec3 Body() { return MatchHands::Body().transform().Position(); }

  static std::string Texts() {
    std::string joined;
    for (const std::string& text : engine::ui::Driver::VisibleTexts()) {
      std::string flat = text;
      std::replace(flat.begin(), flat.end(), '\n', ' ');
      joined += (joined.empty() ? "" : "|") + flat;
    }
    return joined;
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

  /// The registered objects that stand elsewhere than generation put them.
  std::string Moved() const {
    if (!ResourceManager::Instance) return "fail no island";
    std::string line;
    int count = 0;
    for (const auto& [id, ref] : ResourceManager::Instance->list) {
      const engine::Object* object = ref.TryGet();
      auto was = placed_.find(id);
      if (object == nullptr || was == placed_.end()) continue;
      glm::vec3 d = object->transform().Position() - was->second;
      if (glm::length(d) < 1e-4f) continue;
      ++count;
      line += fmt::format(" {}@{}:{:.3f},{:.3f},{:.3f}", object->Name(), id, d.x, d.y, d.z);
    }
    return fmt::format("ok {}{}", count, line);
  }

  /// Turns round `at`, `standOff` away, until the view meets `target` from one side or another. Another player
  /// may already stand on the best side, and a wall or a rock may hide the others, so it tries nearer and further
  /// as well.
  bool Reach(engine::Object& target, glm::vec3 aim, float standOff) {
    constexpr int kSides = 8;
    constexpr std::array<float, 3> kDistances{1.0f, 0.6f, 1.4f};
    for (float distance : kDistances) {
      for (int side = 0; side < kSides; ++side) {
        glm::vec3 way = engine::Euler(0, 45.0f * static_cast<float>(side), 0) * glm::vec3(0, 0, 1);
        hands_.StandBefore(glm::vec3(aim.x, target.transform().Position().y, aim.z), standOff * distance, way);
        hands_.LookAt(aim);
        play_.Play(0.2f);
        if (Offers(target)) return true;
      }
    }
    return false;
  }

  std::string Chop(int32_t id) {
    engine::Object* object = Registered(id);
    auto* tree = object != nullptr ? object->Get<HitableTree>() : nullptr;
    if (tree == nullptr) return "ok gone";
    glm::vec3 foot = object->transform().Position();
    glm::vec3 aim = foot + glm::vec3(0, kTreeAim, 0);
    glm::vec3 me = Body();
    if (glm::distance(glm::vec2(me.x, me.z), glm::vec2(foot.x, foot.z)) > kTreeStandOff + 1) {
      hands_.StandBefore(aim, kTreeStandOff);
    }
    hands_.LookAt(aim);
    hands_.Swing();
    engine::Object* after = Registered(id);
    auto* standing = after != nullptr ? after->Get<HitableTree>() : nullptr;
    return standing != nullptr ? fmt::format("ok {}", standing->hp) : "ok gone";
  }

  static int DropsAround(const std::string& name, glm::vec3 around, float radius) {
    int count = 0;
    if (!ItemManager::Instance) return 0;
    for (auto& [id, ref] : ItemManager::Instance->list) {
      auto* object = ref.TryGet();
      auto* item = object != nullptr ? object->Get<Item>() : nullptr;
      if (item == nullptr || !item->item || item->item->name != name) continue;
      glm::vec3 at = object->transform().Position();
      if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(around.x, around.z)) < radius) count += item->item->amount;
    }
    return count;
  }

  /// The door leaf of that id on this peer, or nullptr.
  static DoorInteractable* Door(int32_t id) {
    for (DoorInteractable* leaf : engine::Runtime::Current().FindAll<DoorInteractable>()) {
      if (leaf->GetId() == id) return leaf;
    }
    return nullptr;
  }

  std::string UseDoor(int32_t id) {
    DoorInteractable* leaf = Door(id);
    if (leaf == nullptr) return fmt::format("fail no door {}", id);
    engine::Object& object = leaf->GetObject();
    auto* box = object.Get<engine::BoxCollider>();
    glm::vec3 aim = box != nullptr ? box->GetBounds().Center() : object.transform().Position();
    if (!Reach(object, aim, kDoorStandOff)) return "fail the view never meets the door";
    hands_.Interact();
    return "ok";
  }

  static Chest* ChestWithId(int32_t id) {
    if (!ChestManager::Instance) return nullptr;
    auto found = ChestManager::Instance->chests.find(id);
    return found != ChestManager::Instance->chests.end() ? found->second.TryGet() : nullptr;
  }

  /// The loot chest nearest to the player whose front some side lets the view meet; a chest that walls or rocks
  /// hide is passed by, as a player passes it by.
  Chest* NearestChest() {
    std::vector<std::pair<float, Chest*>> chests;
    for (Chest* chest : engine::Runtime::Current().FindAll<Chest>(true)) {
      // The stations are chests too; a loot chest stands filed under its id.
      if (dynamic_cast<ProcessingStation*>(chest) != nullptr || ChestWithId(chest->id) != chest) continue;
      chests.emplace_back(glm::distance(Body(), chest->GetObject().transform().Position()), chest);
    }
    std::sort(chests.begin(), chests.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    constexpr size_t kMostTried = 12;
    for (size_t i = 0; i < chests.size() && i < kMostTried; ++i) {
      engine::Object& object = chests[i].second->GetObject();
      if (Reach(object, object.transform().Position() + glm::vec3(0, kChestAim, 0), kChestStandOff)) {
        return chests[i].second;
      }
    }
    return nullptr;
  }

  std::string UseChest(int32_t id) {
    Chest* chest = ChestWithId(id);
    if (chest == nullptr) return fmt::format("fail no chest {}", id);
    engine::Object& object = chest->GetObject();
    glm::vec3 aim = object.transform().Position() + glm::vec3(0, kChestAim, 0);
    if (!Reach(object, aim, kChestStandOff)) return "fail the view never meets the chest";
    auto* interact = dynamic_cast<Interactable*>(InView());
    std::string prompt = interact != nullptr ? interact->GetName() : std::string();
    std::replace(prompt.begin(), prompt.end(), '\n', ' ');
    hands_.Interact();
    play_.Play(kSettle);
    if (ChestUI::Instance && ChestUI::Instance->Shown()) return "ok open";
    if (OtherInput::Instance && OtherInput::Instance->inventoryOpen) hands_.ToggleBag();
    return "ok refused " + prompt;
  }

  static std::vector<GraveInteract*> Graves() { return engine::Runtime::Current().FindAll<GraveInteract>(); }

  std::string ReviveAtGrave(int32_t playerId, float seconds) {
    auto grave = [playerId]() -> GraveInteract* {
      for (GraveInteract* g : Graves()) {
        if (g->playerId == playerId) return g;
      }
      return nullptr;
    };
    if (grave() == nullptr) return fmt::format("fail no grave of player {}", playerId);
    if (!Until([&] { return grave() == nullptr || (grave()->timeLeft <= 0 && GraveInteract::IsDay()); }, seconds)) {
      return "fail the grave never took a revive";
    }
    if (grave() == nullptr) return "fail the grave went";
    engine::Object& object = grave()->GetObject();
    glm::vec3 aim = object.transform().Position();
    if (auto* collider = object.Get<engine::Collider>()) aim = collider->GetBounds().Center();
    if (!Reach(object, aim, kGraveStandOff)) return "fail the view never meets the grave";
    hands_.Interact();
    float hold = grave() != nullptr ? grave()->requiredHoldTime : 0;
    Until([&] { return grave() == nullptr; }, hold + 5);
    if (grave() != nullptr) return "fail the grave stays";
    return fmt::format("ok {:.3f} {:.3f} {:.3f}", aim.x, aim.y, aim.z);
  }

  std::string ReviveAtTotem(int32_t playerId) {
    // The walk to the totem: meanwhile the news of the death arrives.
    auto knownDead = [playerId] {
      auto found = GameManager::players.find(playerId);
      auto* record =
          found != GameManager::players.end() && found->second ? found->second->Get<PlayerManager>() : nullptr;
      return record != nullptr && record->dead;
    };
    // The others hear of a death only once the dead one has given up, by the button or at the end of the
    // revive screen's countdown.
    constexpr float kGivenUp = UIMenuRevive::kLongCountdown + kNewsArrive;
    if (!Until(knownDead, kGivenUp)) return fmt::format("fail player {} is not known dead here", playerId);
    ShrineRespawn* totem = nullptr;
    float bestDistance = 1e9f;
    for (ShrineRespawn* t : engine::Runtime::Current().FindAll<ShrineRespawn>()) {
      float d = glm::distance(Body(), t->GetObject().transform().Position());
      if (d < bestDistance) {
        bestDistance = d;
        totem = t;
      }
    }
    if (totem == nullptr) return "fail no totem";
    glm::vec3 aim = totem->GetObject().transform().Position() + glm::vec3(0, kTotemAim, 0);
    if (!Reach(totem->GetObject(), aim, kTotemStandOff)) return "fail the view never meets the totem";
    hands_.Interact();
    auto* panel = RespawnTotemUI::Instance.TryGet();
    if (panel == nullptr || !panel->root || !panel->root->ActiveSelf()) return "fail the totem's panel stays shut";
    RespawnPrefab* row = nullptr;
    for (size_t i = 0; i < panel->nameContainer->ChildCount(); ++i) {
      engine::Object& shown = panel->nameContainer->Child(i);
      auto* r = shown.ActiveSelf() ? shown.GetInChildren<RespawnPrefab>(true) : nullptr;
      if (r != nullptr && r->playerId == playerId) row = r;
    }
    if (row == nullptr || !row->button) return fmt::format("fail the panel has no row for player {}", playerId);
    engine::ui::Driver::Click(row->button->GetObject());
    play_.Play(kSettle);
    play_.Tap(engine::KeyCode::Escape);
    return "ok";
  }

  Playthrough play_;
  CommandLoop loop_;
  MatchHands hands_{play_};
  IslandRoad road_{play_, hands_};
  bool generated_ = false;
  IslandSummary island_;
  std::map<int32_t, glm::vec3> placed_;
  std::optional<FaultCommands> faults_;
  std::optional<SocialCommands> social_;
};

}  // namespace
}  // namespace borl::test

int main(int argc, char** argv) {
  borl::test::PlaythroughOptions options;
  std::string realm;
  std::string place;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--realm") == 0) {
      realm = argv[i + 1];
    } else if (std::strcmp(argv[i], "--at") == 0) {
      place = argv[i + 1];
    } else if (std::strcmp(argv[i], "--data") == 0) {
      options.dataDir = argv[i + 1];
      std::filesystem::create_directories(options.dataDir);
    } else {
      std::fprintf(stderr, "usage: borl-peer [--realm ADDRESS:PORT] [--data FOLDER] [--at LATITUDE,LONGITUDE]\n");
      return 2;
    }
  }
  if (!realm.empty()) options.toml = fmt::format("realm = \"{}\"\n", realm);
  // The device's location, which the location stand-in reports; an empty place is a device without one.
  if (size_t comma = place.find(','); comma != std::string::npos) {
    options.toml += fmt::format("[standins.location]\nlatitude = {}\nlongitude = {}\n", place.substr(0, comma),
                                place.substr(comma + 1));
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: borl-peer [--realm ADDRESS:PORT] [--data FOLDER] [--at LATITUDE,LONGITUDE]\n");
    return 2;
  }
  return borl::test::RunCommandPeer("borl-peer", [&](int answers) { return borl::test::Peer(answers, options).Run(); });
}
