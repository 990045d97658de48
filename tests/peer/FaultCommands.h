// The peer's commands for lost links and the versus contest, beside its general ones. Each answers one line,
// "ok ..." or "fail ...".
//
//   loading <seconds>         plays until this peer's match has begun to load and is not yet played
//   watch <text>              from now on every frame looks for <text> on screen (shown already counts)
//   seen <seconds> <text>     plays until <text> has been shown since its watch began (it may be gone again)
//   offline <seconds>         plays until this peer's online link is down
//   room-save <file>          stores the room record in <file> as this player's saved run of a room its size
//   zone                      "ok <radius> <hp> <outside 0|1> <dead 0|1> <mode>" of this peer's versus match
//   outside                   puts this player's body beyond the zone's border
//   result <seconds>          plays until the match has a result: "ok <winner id> <my id>"
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "support/Playthrough.h"

namespace borl::test {

class FaultCommands {
 public:
  /// Plays until the condition holds, for at most that many seconds of the game's clock; true when it held.
  using Until = std::function<bool(const std::function<bool()>&, float)>;

  /// Hooks into the play-through's frames, after whatever runs before each of them already; `until` is the
  /// peer's own wait, so that these commands play frames as its other commands do.
  FaultCommands(Playthrough& play, Until until);

  /// The answer to `command` with its arguments `rest`; nothing when the command is not one of these.
  std::optional<std::string> Handle(const std::string& command, const std::string& rest);

 private:
  void LookForWatched();
  std::string Loading(float seconds);
  std::string Seen(float seconds, const std::string& text);
  std::string Offline(float seconds);
  std::string RoomSave(const std::string& file);
  std::string Zone();
  std::string Outside();
  std::string Result(float seconds);

  Playthrough& play_;
  Until until_;
  /// Each watched text, and whether it has been shown since its watch began.
  std::map<std::string, bool> watched_;
};

}  // namespace borl::test
