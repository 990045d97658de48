// The peer's commands for the social screens, beside its general ones. Each answers one line, "ok ..." or
// "fail ...". Heads are told by the index of the hub's head picture that an image shows.
//
//   tap <seconds> <text>      plays until the control that shows <text> can be pressed (nothing covers it, as
//                             while a screen fades in), then clicks it; "#<name>" is the control of that name
//   type <text>               types <text> into the focused field
//   my-name                   "ok <name>": the name that the menu's own button shows
//   my-head                   "ok <index>": the head that the menu's own button shows
//   card-head                 "ok <index>": the head that the open card of another player shows
//   click-head                clicks the head of the open own card, which opens the head picker
//   row <text>                "ok <name>|<id>|<score>|<state>|<action>|<head>": the friend screen's shown row whose
//                             name or id is <text>
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "support/Playthrough.h"

namespace borl::test {

class SocialCommands {
 public:
  /// Plays until the condition holds, for at most that many seconds of the game's clock; true when it held.
  using Until = std::function<bool(const std::function<bool()>&, float)>;

  /// `until` is the peer's own wait, so that these commands play frames as its other commands do.
  SocialCommands(Playthrough& play, Until until) : play_(play), until_(std::move(until)) {}

  /// The answer to `command` with its arguments `rest`; nothing when the command is not one of these.
  std::optional<std::string> Handle(const std::string& command, const std::string& rest);

 private:
  std::string Row(const std::string& text) const;
  std::string ClickHead();
  std::string Tap(const std::string& rest);

  Playthrough& play_;
  Until until_;
};

}  // namespace borl::test
