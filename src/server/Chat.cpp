/*
 * Handles a talk request by building one push, with the sender's card and the server's time, and
 * handing it to the gate for each receiver. A message of an unknown type reaches its sender alone,
 * as does a party message from a player without a party.
 */
#include "server/Chat.h"

#include "server/Text.h"

namespace borl::server {

Chat::Chat(Gate& gate, Parties& parties) : gate_(gate), parties_(parties) {
  gate_.On(this, &Chat::TalkTo);
}

proto::D2C_TalkGet Chat::Message(Gate& gate, int64_t sender, int32_t type, std::string_view words, int64_t param) {
  proto::D2C_TalkGet push;
  push.set_type(type);
  push.set_words(CutUtf8(words, Limits::kWordsBytes));
  gate.FillCard(sender, *push.mutable_sender());
  push.set_time(Gate::NowMs());
  push.set_param(param);
  return push;
}

void Chat::TalkTo(Player& player, const proto::C2G_TalkTo& message) {
  int32_t type = message.type();
  int64_t target = message.targetaccountid();
  // For a friend message the param names the addressee, so the sender's own copy shows whom it
  // went to.
  proto::D2C_TalkGet push = Message(gate_, player.account, type, message.words(), type == kFriend ? target : 0);
  // The sender is served here once, which is why each branch below skips that account.
  gate_.Send(player, push);
  if (type == kWorld) {
    for (auto& [account, online] : gate_.Players()) {
      if (account != player.account) gate_.Send(account, push);
    }
  } else if (type == kFriend) {
    if (target != player.account) gate_.Send(target, push);
  } else if (type == kParty) {
    if (Party* party = parties_.Of(player.account)) {
      for (int64_t member : party->members) {
        if (member != player.account) gate_.Send(member, push);
      }
    }
  }
}

}  // namespace borl::server
