// The lobby record: the room of the online service as every peer mirrors it before a match, with its members in
// joining order. GameFriend is one member.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace borl {

class GameFriend {
 public:
  explicit GameFriend(uint64_t id) : Id(id) {}

  std::string Name;
  uint64_t Id;  // online account
  int32_t PetId = 0;
};

class GameLobby {
 public:
  int32_t MemberCount() const { return static_cast<int32_t>(Members.size()); }
  void AddMembers(GameFriend member) { Members.push_back(std::move(member)); }
  /// The first member with account `id`, or null.
  const GameFriend* GetMember(uint64_t id) const {
    for (const auto& member : Members) {
      if (member.Id == id) return &member;
    }
    return nullptr;
  }

  std::string Name;
  uint64_t Id = 0;                  // the local player's account
  GameFriend Owner{0};              // the room owner, who hosts the match
  std::vector<GameFriend> Members;  // the owner included
};

}  // namespace borl
