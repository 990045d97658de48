// Chat: every message goes back to its sender, and to the world, one addressee or the sender's party by its
// type. Chat is not kept; a player hears only what is said while it is online.
#pragma once

#include <string_view>

#include "server/Gate.h"
#include "server/Parties.h"

namespace borl::server {

class Chat {
 public:
  static constexpr int32_t kWorld = 0;
  static constexpr int32_t kFriend = 1;
  static constexpr int32_t kParty = 2;

  Chat(Gate& gate, Parties& parties);

  /// A chat push as `sender` said it now; `words` are cut to their bound.
  static proto::D2C_TalkGet Message(Gate& gate, int64_t sender, int32_t type, std::string_view words, int64_t param);

 private:
  void TalkTo(Player& player, const proto::C2G_TalkTo& message);

  Gate& gate_;
  Parties& parties_;
};

}  // namespace borl::server
