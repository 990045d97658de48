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
//   chat                      "ok <badge>|<marks>|<send>|<view>" of the chat screen: the unread badge's number, "-"
//                             while it is hidden; "1" or "0" for each tab's unread mark (world, friend, room); the
//                             send button's label, with "!" after it while it cannot be pressed; "full" or "bar"
//   bubbles                   "ok <name>:<message>:<pictures>;...": the full view's shown bubbles in order, each
//                             with the names of the emoji that it draws as pictures, joined by ","
//   rank                      "ok <row>;...;me <row>": the leaderboard's shown rows of the tab shown, then the own
//                             place; a row is "<place>|<names>|<times>|<deaths>", a party's members joined by ",",
//                             and a place of 1 to 3 shows its medal, "medal<place>"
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
  static std::string Chat();
  static std::string Bubbles();
  static std::string Rank();
  std::string ClickHead();
  std::string Tap(const std::string& rest);

  Playthrough& play_;
  Until until_;
};

}  // namespace borl::test
