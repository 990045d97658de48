// What the server keeps between runs: accounts (found by the digest of a device identifier), who follows whom,
// likes, the last known location of each player, the best clear times alone and in parties, and feedback. It is
// one SQLite file; each change commits at once, so a killed server loses nothing it has answered. The store
// knows nothing of the wire: it speaks in plain records, and the gate makes messages of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Database.h"

namespace borl::server {

struct AccountRecord {
  int64_t id = 0;  // never 0
  std::string name;
  int32_t avatar = 0;
  int32_t likes = 0;
  int32_t normalFinishes = 0;
  int32_t rankFinishes = 0;
  int64_t lastSeenMs = 0;  // Unix milliseconds of the last login or lost link
  int32_t idols = 0;       // accounts this one follows
  int32_t fans = 0;        // accounts that follow this one
};

struct NearRecord {
  AccountRecord account;
  double metres = 0;
};

struct ClearRecord {
  AccountRecord account;
  float passTime = 0;  // days
  int32_t deaths = 0;
};

struct PartyClearMember {
  int64_t account = 0;
  int32_t deaths = 0;
};

struct PartyClearRecord {
  std::vector<std::pair<AccountRecord, int32_t>> members;  // with each member's deaths
  double passTime = 0;
};

struct FeedbackRecord {
  std::string contact;
  std::string suggestion;
  std::string memory;
  std::string system;
};

class Store {
 public:
  enum class FollowResult { Added, Already, OwnListFull, TargetListFull, Invalid };

  /// Opens (or makes) the store in `file`; ":memory:" keeps it in memory for tests.
  explicit Store(const std::filesystem::path& file);

  /// The account of the device with this digest, made with an empty name when the device is new. Either way
  /// its last-seen time becomes `nowMs`.
  AccountRecord LoginDevice(std::string_view deviceDigest, int64_t nowMs);
  std::optional<AccountRecord> Find(int64_t account);
  /// Accounts whose name holds `text` (ASCII letters in any case), at most `limit`, lowest ids first.
  std::vector<AccountRecord> SearchName(std::string_view text, int limit);
  void Rename(int64_t account, std::string_view name);
  void SetAvatar(int64_t account, int32_t avatar);
  void SetLastSeen(int64_t account, int64_t nowMs);

  FollowResult Follow(int64_t follower, int64_t followed, int maxIdols, int maxFans, int64_t nowMs);
  /// False when `follower` did not follow `followed`.
  bool Unfollow(int64_t follower, int64_t followed);
  /// The accounts `account` follows, and those that follow it, oldest follow first.
  std::vector<int64_t> Idols(int64_t account);
  std::vector<int64_t> Fans(int64_t account);

  /// One more like for `receiver`; its new count, or none when either account is unknown or both are one.
  std::optional<int32_t> AddLike(int64_t giver, int64_t receiver, int64_t nowMs);

  void SetLocation(int64_t account, double lat, double lng, int64_t nowMs);
  /// The located players other than `account`, nearest first, at most `limit`; empty when `account` has
  /// no location.
  std::vector<NearRecord> Nearest(int64_t account, int limit);

  /// Counts one more finish of the account, and keeps `passTime` when the account has no clear yet or this one is
  /// faster (fewer deaths break a tie).
  void KeepClearTime(int64_t account, float passTime, int32_t deaths, int64_t nowMs);
  std::vector<ClearRecord> FastestClears(int limit);
  /// The same for one set of members; the set is the key, whatever the order of `members`.
  void KeepPartyClearTime(const std::vector<PartyClearMember>& members, double passTime, int64_t nowMs);
  std::vector<PartyClearRecord> FastestPartyClears(int limit);

  void AddFeedback(int64_t account, const FeedbackRecord& feedback, int64_t nowMs);
  int CountFeedback();

 private:
  AccountRecord ReadAccount(Statement& row);
  Database db_;
};

}  // namespace borl::server
