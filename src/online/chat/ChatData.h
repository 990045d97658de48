// One message of the online chat, as the server delivered it: the channel, the text, a copy of the sender's
// card, the server's time stamp, and the channel's parameter.
#pragma once

#include <cstdint>
#include <string>

#include "online/protocol/Outer.pb.h"

namespace borl {

struct ChatData {
  /// The channels: world, friend, and every other value the party's (the chat screen sends 2).
  static constexpr int32_t kWorld = 0;
  static constexpr int32_t kFriend = 1;
  static constexpr int32_t kTeam = 2;

  int32_t typeId = kWorld;
  std::string msg;
  /// The sender's card, copied from the push.
  proto::C_FriendData friendData;
  /// The server's time stamp, as sent.
  int64_t time = 0;
  /// Friend channel: the addressee's account; world channel: the key of the recruitment the message announces,
  /// 0 for an ordinary message; party channel: 0.
  int64_t param = 0;
};

}  // namespace borl
