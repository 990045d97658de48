/*
 * Answers each command either by reading the game's process-wide singletons at once or by playing
 * frames through until_ until a condition holds. Handle picks the method by name and passes its
 * argument text on. The constructor hangs LookForWatched on the play-through's frames, so
 * sightings are noted in watched_ even while other commands play; "watch" and "seen" meet only in
 * that map, and a watch has to come before its "seen".
 */
#include "peer/FaultCommands.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <utility>

#include <glm/geometric.hpp>

#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "core/versus/ZoneController.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "net/client/LocalClient.h"
#include "online/room/ServerGameConfig.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "support/MatchHands.h"

namespace borl::test {
namespace {

/// How far beyond the zone's border "outside" puts the body.
constexpr float kBeyondTheBorder = 20;
/// How high above the ground it is put down.
constexpr float kAboveTheGround = 2;

std::string Verdict(bool held, const std::string& what) {
  return held ? "ok" : "fail " + what;
}

/// "<seconds> <text>" split at the first blank.
std::pair<float, std::string> SecondsAndText(const std::string& rest) {
  // "5 Game over" gives 5 and "Game over". Without a blank, find returns npos, substr then takes
  // the whole string as the number, and the text is empty. stof throws when no number leads the
  // string.
  size_t blank = rest.find(' ');
  float seconds = std::stof(rest.substr(0, blank));
  return {seconds, blank == std::string::npos ? std::string() : rest.substr(blank + 1)};
}

}  // namespace

// The hook holds a pointer to this object and stays installed, so the object must keep its address
// and live as long as play_ runs frames.
FaultCommands::FaultCommands(Playthrough& play, Until until) : play_(play), until_(std::move(until)) {
  auto before = std::move(play_.beforeEachFrame);
  play_.beforeEachFrame = [this, before = std::move(before)] {
    if (before) before();
    LookForWatched();
  };
}

void FaultCommands::LookForWatched() {
  // The flag latches: once a text was shown it is not searched for again, so a message that
  // flashes for one frame still counts later.
  for (auto& [text, shown] : watched_) {
    if (!shown && play_.Shows(text)) shown = true;
  }
}

std::optional<std::string> FaultCommands::Handle(const std::string& command, const std::string& rest) {
  if (command == "loading") return Loading(std::stof(rest));
  if (command == "watch") {
    // Watching a text again overwrites its flag with what is on screen now, which forgets any
    // earlier sighting.
    watched_[rest] = play_.Shows(rest);
    return "ok";
  }
  if (command == "seen") {
    auto [seconds, text] = SecondsAndText(rest);
    return Seen(seconds, text);
  }
  if (command == "offline") return Offline(std::stof(rest));
  if (command == "room-save") return RoomSave(rest);
  if (command == "zone") return Zone();
  if (command == "outside") return Outside();
  if (command == "result") return Result(std::stof(rest));
  return std::nullopt;
}

std::string FaultCommands::Loading(float seconds) {
  bool loading =
      until_([] { return GameManager::instance && GameManager::state == GameManager::GameState::Loading; }, seconds);
  return Verdict(loading, "no match began to load in " + play_.runtime().SceneName());
}

std::string FaultCommands::Seen(float seconds, const std::string& text) {
  auto found = watched_.find(text);
  if (found == watched_.end()) return "fail not watched: " + text;
  // The frames that until_ plays run the hook, which sets this flag. The map iterator stays valid
  // throughout, as entries leave only below. Success ends the watch, so a second "seen" needs a
  // new "watch"; after a timeout the watch stays and can be asked again.
  bool shown = until_([&] { return found->second; }, seconds);
  if (shown) watched_.erase(found);
  return Verdict(shown, "never shown: " + text);
}

std::string FaultCommands::Offline(float seconds) {
  bool down = until_([] { return !ServerGameConfig::ins().mLogin; }, seconds);
  return Verdict(down, "still logged in");
}

std::string FaultCommands::RoomSave(const std::string& file) {
  std::ifstream in(file);
  if (!in) return "fail cannot read " + file;
  std::ostringstream text;
  text << in.rdbuf();
  // The game's own reader checks the record before it is stored.
  std::optional<PlayerNetData> record = PlayerDataManager::Deserialize<PlayerNetData>(text.str());
  // The tests run from the outside in, since each one guards the dereference in the next; the
  // first player is read as the host below.
  if (!record || !record->players || record->players->empty() || !record->players->front()) {
    return "fail no room record in " + file;
  }
  const PlayerData& host = *record->players->front();
  // The slot follows from the number of players in the record, and the answer names it for the
  // caller.
  int slot = PlayerDataManager::OnlineSlot(static_cast<int>(record->players->size()));
  auto& store = play_.runtime().Service<engine::KeyValueStore>();
  store.SetString(PlayerDataManager::SaveTimeKey(slot), PlayerDataManager::SaveLabel(host.gameMode, host.difficulty));
  // The file's text is stored as it was read, not written anew from the parsed record.
  store.SetString(PlayerDataManager::SaveKey(slot), text.str());
  play_.Play(Playthrough::kFrame);
  return fmt::format("ok {}", slot);
}

std::string FaultCommands::Zone() {
  auto* zone = ZoneController::Instance.TryGet();
  auto* status = PlayerStatus::Instance.TryGet();
  if (zone == nullptr || status == nullptr) return "fail no zone or no player";
  return fmt::format("ok {:.3f} {:.3f} {} {} {}", zone->Radius(), status->hp, zone->inZone ? 1 : 0,
                     status->dead ? 1 : 0, static_cast<int>(GameManager::gameSettings.gameMode));
}

std::string FaultCommands::Outside() {
  auto* zone = ZoneController::Instance.TryGet();
  if (zone == nullptr || !PlayerMovement::Instance) return "fail no zone or no player";
  MatchHands hands(play_);
  glm::vec3 at = MatchHands::Body().transform().Position();
  glm::vec3 flat(at.x, 0, at.z);
  // The border is taken as a circle about the world's origin, so the way out is the body's own
  // direction from there. From (3, 5, 4) with radius 30 the direction is (0.6, 0, 0.8) and the
  // target x and z are 30 and 40, 50 from the centre. Within 0.1 of the origin there is no usable
  // direction to normalize, hence the x axis.
  glm::vec3 away = glm::length(flat) > 0.1f ? glm::normalize(flat) : glm::vec3(1, 0, 0);
  glm::vec3 out = away * (zone->Radius() + kBeyondTheBorder);
  // The height comes from the ground at the target, not at the old place; where no ground is
  // found, 0 stands in for it.
  out.y = MatchHands::GroundHeight(out.x, out.z).value_or(0) + kAboveTheGround;
  hands.Teleport(out);
  return "ok";
}

std::string FaultCommands::Result(float seconds) {
  bool over = until_([] { return GameManager::instance && GameManager::instance->IsOver(); }, seconds);
  if (!over) return "fail no result";
  // No frame plays between the wait and this read, so the instance that the condition saw is still
  // the one read here.
  return fmt::format("ok {} {}", GameManager::instance->winnerId, LocalClient::myId);
}

}  // namespace borl::test
