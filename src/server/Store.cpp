/*
 * Keeps the server's records in SQLite: public methods prepare their own statements, bind the
 * caller's values and hand back what they read. Queries that yield accounts start with one shared
 * column list, which ReadAccount decodes by position, and put their own columns after it. Changes
 * made of several statements run inside a Transaction that ends in Commit(), and the early returns
 * come before the first write. Times arrive as `nowMs`, as the store reads no clock.
 */
#include "server/Store.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

namespace borl::server {

namespace {

constexpr int kSchemaVersion = 1;
constexpr double kEarthRadiusMetres = 6371000.0;

// IF NOT EXISTS lets this run at every start, but it leaves a table that exists as it is: a column
// added here does not reach an older file. AUTOINCREMENT numbers accounts from 1 and never gives
// an id out twice, so 0 can stand for no account and old follows never pass to a new one.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  device BLOB NOT NULL UNIQUE,
  name TEXT NOT NULL DEFAULT '',
  avatar INTEGER NOT NULL DEFAULT 0,
  likes INTEGER NOT NULL DEFAULT 0,
  normal_finishes INTEGER NOT NULL DEFAULT 0,
  rank_finishes INTEGER NOT NULL DEFAULT 0,
  last_seen INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS follows(
  follower INTEGER NOT NULL, followed INTEGER NOT NULL, since INTEGER NOT NULL,
  PRIMARY KEY(follower, followed)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS follows_by_followed ON follows(followed);
CREATE TABLE IF NOT EXISTS likes(giver INTEGER NOT NULL, receiver INTEGER NOT NULL, time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS locations(
  account INTEGER PRIMARY KEY, lat REAL NOT NULL, lng REAL NOT NULL, time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clears(
  account INTEGER PRIMARY KEY, pass_time REAL NOT NULL, deaths INTEGER NOT NULL, time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS party_clears(members TEXT PRIMARY KEY, pass_time REAL NOT NULL, time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS party_clear_members(
  members TEXT NOT NULL, account INTEGER NOT NULL, deaths INTEGER NOT NULL, seat INTEGER NOT NULL,
  PRIMARY KEY(members, account)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS feedback(
  id INTEGER PRIMARY KEY, account INTEGER NOT NULL, contact TEXT NOT NULL, suggestion TEXT NOT NULL,
  memory TEXT NOT NULL, system TEXT NOT NULL, time INTEGER NOT NULL);
)";

// The columns that ReadAccount reads, in its order, for a query over `accounts AS a`.
constexpr const char* kAccountColumns =
    "a.id, a.name, a.avatar, a.likes, a.normal_finishes, a.rank_finishes, a.last_seen, "
    "(SELECT COUNT(*) FROM follows WHERE follower = a.id), (SELECT COUNT(*) FROM follows WHERE followed = a.id)";
// The account columns take indexes 0 to 8, so a query that appends its own reads them from 9 on.
// It must change together with kAccountColumns and ReadAccount.
constexpr int kAccountColumnCount = 9;

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

/// Great-circle distance on a sphere the size of the Earth.
double Metres(double lat1, double lng1, double lat2, double lng2) {
  double dLat = Radians(lat2 - lat1);
  double dLng = Radians(lng2 - lng1);
  // The haversine formula, which keeps its precision for points close together. Longitudes 179.5
  // and -179.5 differ by 359 degrees, yet the squared sine of half of that equals the one for 1
  // degree, so the date line needs no special case.
  double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
             std::cos(Radians(lat1)) * std::cos(Radians(lat2)) * std::sin(dLng / 2) * std::sin(dLng / 2);
  // Rounding can push the root a hair over 1 for opposite points, where asin would give NaN. One
  // degree of latitude comes out as about 111195 m.
  return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(h)));
}

/// The key of a set of members: their ids ascending, joined by commas.
std::string PartyKey(std::vector<PartyClearMember> members) {
  // Works on a copy, because the caller's order gives the seats. Ids sort as numbers: members 30,
  // 7 and 12 give "7,12,30" in whatever order they came.
  std::sort(members.begin(), members.end(), [](auto& a, auto& b) { return a.account < b.account; });
  std::string key;
  for (const auto& member : members) key += fmt::format("{}{}", key.empty() ? "" : ",", member.account);
  return key;
}

/// `text` with LIKE's own wildcards and the escape character made literal.
std::string LikePattern(std::string_view text) {
  // The outer percent signs let the text match anywhere in a name: `50%_a` becomes `%50\%\_a%`.
  std::string pattern = "%";
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

}  // namespace

Store::Store(const std::filesystem::path& file) : db_(file) {
  db_.Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
  auto version = db_.Prepare("PRAGMA user_version");
  version->Step();
  int64_t found = version->Int(0);
  // A file just made reports 0 and passes. The test comes before the schema and the version are
  // written, so a refused file keeps its higher number.
  if (found > kSchemaVersion) {
    throw DatabaseError(fmt::format("the store was written by a newer server (schema {})", found));
  }
  db_.Execute(kSchema);
  db_.Execute(fmt::format("PRAGMA user_version = {}", kSchemaVersion));
}

// The row must have been stepped to, and its query must select kAccountColumns first. The counts
// of idols and fans come from subqueries over follows, so they are current at each read and have
// no column to keep in step.
AccountRecord Store::ReadAccount(Statement& row) {
  AccountRecord account;
  account.id = row.Int(0);
  account.name = row.Text(1);
  account.avatar = static_cast<int32_t>(row.Int(2));
  account.likes = static_cast<int32_t>(row.Int(3));
  account.normalFinishes = static_cast<int32_t>(row.Int(4));
  account.rankFinishes = static_cast<int32_t>(row.Int(5));
  account.lastSeenMs = row.Int(6);
  account.idols = static_cast<int32_t>(row.Int(7));
  account.fans = static_cast<int32_t>(row.Int(8));
  return account;
}

AccountRecord Store::LoginDevice(std::string_view deviceDigest, int64_t nowMs) {
  Transaction transaction(db_);
  auto find = db_.Prepare("SELECT id FROM accounts WHERE device = ?");
  find->BindBlob(1, deviceDigest);
  int64_t id = 0;
  if (find->Step()) {
    id = find->Int(0);
    db_.Prepare("UPDATE accounts SET last_seen = ? WHERE id = ?")->Bind(1, nowMs).Bind(2, id).Run();
  } else {
    auto make = db_.Prepare("INSERT INTO accounts(device, last_seen) VALUES(?, ?)");
    make->BindBlob(1, deviceDigest).Bind(2, nowMs).Run();
    // Read before any other insert on this connection, which would replace it.
    id = db_.LastInsertId();
  }
  transaction.Commit();
  // The row was just found or made, so Find has a value; reading it back brings the new last-seen
  // time.
  return *Find(id);
}

std::optional<AccountRecord> Store::Find(int64_t account) {
  auto row = db_.Prepare(fmt::format("SELECT {} FROM accounts AS a WHERE a.id = ?", kAccountColumns));
  row->Bind(1, account);
  if (!row->Step()) return std::nullopt;
  return ReadAccount(*row);
}

std::vector<AccountRecord> Store::SearchName(std::string_view text, int limit) {
  std::vector<AccountRecord> found;
  // An empty text would become `%%`, which matches every name, blank ones included.
  if (text.empty()) return found;
  auto rows = db_.Prepare(fmt::format(
      "SELECT {} FROM accounts AS a WHERE a.name LIKE ? ESCAPE '\\' ORDER BY a.id LIMIT ?", kAccountColumns));
  rows->Bind(1, LikePattern(text)).Bind(2, static_cast<int64_t>(limit));
  while (rows->Step()) found.push_back(ReadAccount(*rows));
  return found;
}

void Store::Rename(int64_t account, std::string_view name) {
  db_.Prepare("UPDATE accounts SET name = ? WHERE id = ?")->Bind(1, name).Bind(2, account).Run();
}

void Store::SetAvatar(int64_t account, int32_t avatar) {
  db_.Prepare("UPDATE accounts SET avatar = ? WHERE id = ?")->Bind(1, int64_t{avatar}).Bind(2, account).Run();
}

void Store::SetLastSeen(int64_t account, int64_t nowMs) {
  db_.Prepare("UPDATE accounts SET last_seen = ? WHERE id = ?")->Bind(1, nowMs).Bind(2, account).Run();
}

Store::FollowResult Store::Follow(int64_t follower, int64_t followed, int maxIdols, int maxFans, int64_t nowMs) {
  // Both accounts are looked up because the tables declare no foreign keys, so nothing else here
  // would stop a follow of an unknown id.
  if (follower == followed || !Find(followed) || !Find(follower)) return FollowResult::Invalid;
  Transaction transaction(db_);
  // The repeat test comes before the limits, so a player whose list is full still gets Already for
  // an account on it.
  auto exists = db_.Prepare("SELECT 1 FROM follows WHERE follower = ? AND followed = ?");
  exists->Bind(1, follower).Bind(2, followed);
  if (exists->Step()) return FollowResult::Already;
  auto count = [&](const char* column, int64_t account) {
    // A column name cannot be bound, so it is formatted in; both callers pass literals.
    auto query = db_.Prepare(fmt::format("SELECT COUNT(*) FROM follows WHERE {} = ?", column));
    query->Bind(1, account).Step();
    return query->Int(0);
  };
  // The count is taken before the insert: with a limit of 100, 99 follows let one more in and 100
  // refuse it.
  if (count("follower", follower) >= maxIdols) return FollowResult::OwnListFull;
  if (count("followed", followed) >= maxFans) return FollowResult::TargetListFull;
  db_.Prepare("INSERT INTO follows(follower, followed, since) VALUES(?, ?, ?)")
      ->Bind(1, follower)
      .Bind(2, followed)
      .Bind(3, nowMs)
      .Run();
  transaction.Commit();
  return FollowResult::Added;
}

bool Store::Unfollow(int64_t follower, int64_t followed) {
  db_.Prepare("DELETE FROM follows WHERE follower = ? AND followed = ?")->Bind(1, follower).Bind(2, followed).Run();
  return db_.Changes() > 0;
}

std::vector<int64_t> Store::Idols(int64_t account) {
  std::vector<int64_t> ids;
  // Follows made in the same millisecond are ordered by id, so the list comes out the same each
  // time.
  auto rows = db_.Prepare("SELECT followed FROM follows WHERE follower = ? ORDER BY since, followed");
  rows->Bind(1, account);
  while (rows->Step()) ids.push_back(rows->Int(0));
  return ids;
}

std::vector<int64_t> Store::Fans(int64_t account) {
  std::vector<int64_t> ids;
  auto rows = db_.Prepare("SELECT follower FROM follows WHERE followed = ? ORDER BY since, follower");
  rows->Bind(1, account);
  while (rows->Step()) ids.push_back(rows->Int(0));
  return ids;
}

std::optional<int32_t> Store::AddLike(int64_t giver, int64_t receiver, int64_t nowMs) {
  if (giver == receiver || !Find(giver) || !Find(receiver)) return std::nullopt;
  // The row and the counter change together, so accounts.likes stays in step with the likes table.
  // That table has no key on the pair: a giver may like the same account again, and three likes
  // add three.
  Transaction transaction(db_);
  db_.Prepare("INSERT INTO likes(giver, receiver, time) VALUES(?, ?, ?)")
      ->Bind(1, giver)
      .Bind(2, receiver)
      .Bind(3, nowMs)
      .Run();
  db_.Prepare("UPDATE accounts SET likes = likes + 1 WHERE id = ?")->Bind(1, receiver).Run();
  transaction.Commit();
  return Find(receiver)->likes;
}

void Store::SetLocation(int64_t account, double lat, double lng, int64_t nowMs) {
  // The account is the primary key, so a new position replaces the old one and no trail is kept.
  db_.Prepare("INSERT OR REPLACE INTO locations(account, lat, lng, time) VALUES(?, ?, ?, ?)")
      ->Bind(1, account)
      .Bind(2, lat)
      .Bind(3, lng)
      .Bind(4, nowMs)
      .Run();
}

std::vector<NearRecord> Store::Nearest(int64_t account, int limit) {
  std::vector<NearRecord> near;
  auto own = db_.Prepare("SELECT lat, lng FROM locations WHERE account = ?");
  own->Bind(1, account);
  if (!own->Step()) return near;
  double lat = own->Real(0);
  double lng = own->Real(1);
  // The distance is worked out here and not in SQL, so every other located account is read before
  // the limit applies.
  auto rows = db_.Prepare(fmt::format(
      "SELECT {}, l.lat, l.lng FROM locations AS l JOIN accounts AS a ON a.id = l.account WHERE l.account != ?",
      kAccountColumns));
  rows->Bind(1, account);
  while (rows->Step()) {
    near.push_back(
        {ReadAccount(*rows), Metres(lat, lng, rows->Real(kAccountColumnCount), rows->Real(kAccountColumnCount + 1))});
  }
  auto nearer = [](const NearRecord& a, const NearRecord& b) {
    return a.metres != b.metres ? a.metres < b.metres : a.account.id < b.account.id;
  };
  // partial_sort must not be sent past the end: 3 rows with a limit of 50 keep 3, and a negative
  // limit keeps none. Only the kept front is sorted; resize drops the rest.
  size_t kept = std::min(near.size(), static_cast<size_t>(std::max(limit, 0)));
  std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(kept), near.end(), nearer);
  near.resize(kept);
  return near;
}

void Store::KeepClearTime(int64_t account, float passTime, int32_t deaths, int64_t nowMs) {
  Transaction transaction(db_);
  // Every clear counts towards the account's finishes; only a better one replaces the kept time.
  db_.Prepare("UPDATE accounts SET normal_finishes = normal_finishes + 1 WHERE id = ?")->Bind(1, account).Run();
  auto best = db_.Prepare("SELECT pass_time, deaths FROM clears WHERE account = ?");
  best->Bind(1, account);
  bool better = true;
  if (best->Step()) {
    double kept = best->Real(0);
    // A tie without fewer deaths leaves the older record: with 12.5 and 3 deaths kept, 12.5 with 2
    // deaths replaces it and 12.5 with 3 does not. A float widens to double exactly, so the stored
    // time can be compared with ==.
    better = !(kept < passTime || (kept == passTime && best->Int(1) <= deaths));
  }
  if (better) {
    db_.Prepare("INSERT OR REPLACE INTO clears(account, pass_time, deaths, time) VALUES(?, ?, ?, ?)")
        ->Bind(1, account)
        .Bind(2, static_cast<double>(passTime))
        .Bind(3, int64_t{deaths})
        .Bind(4, nowMs)
        .Run();
  }
  transaction.Commit();
}

std::vector<ClearRecord> Store::FastestClears(int limit) {
  std::vector<ClearRecord> clears;
  // Among equal times and deaths, the clear kept earlier ranks first.
  auto rows = db_.Prepare(
      fmt::format("SELECT {}, c.pass_time, c.deaths FROM clears AS c JOIN accounts AS a ON a.id = c.account "
                  "ORDER BY c.pass_time, c.deaths, c.time LIMIT ?",
                  kAccountColumns));
  rows->Bind(1, static_cast<int64_t>(limit));
  while (rows->Step()) {
    clears.push_back({ReadAccount(*rows), static_cast<float>(rows->Real(kAccountColumnCount)),
                      static_cast<int32_t>(rows->Int(kAccountColumnCount + 1))});
  }
  return clears;
}

void Store::KeepPartyClearTime(const std::vector<PartyClearMember>& members, double passTime, int64_t nowMs) {
  if (members.empty()) return;
  std::string key = PartyKey(members);
  Transaction transaction(db_);
  auto best = db_.Prepare("SELECT pass_time FROM party_clears WHERE members = ?");
  best->Bind(1, key);
  // An equal time leaves the older record, deaths playing no part here. Nothing has been written
  // yet, so there is nothing to commit.
  if (best->Step() && best->Real(0) <= passTime) return;
  db_.Prepare("INSERT OR REPLACE INTO party_clears(members, pass_time, time) VALUES(?, ?, ?)")
      ->Bind(1, key)
      .Bind(2, passTime)
      .Bind(3, nowMs)
      .Run();
  // The old rows go first, since their deaths and seats belong to the replaced run.
  db_.Prepare("DELETE FROM party_clear_members WHERE members = ?")->Bind(1, key).Run();
  // OR REPLACE covers an account listed twice: the key (members, account) allows one row, and the
  // later seat wins.
  auto add =
      db_.Prepare("INSERT OR REPLACE INTO party_clear_members(members, account, deaths, seat) VALUES(?, ?, ?, ?)");
  for (size_t seat = 0; seat < members.size(); ++seat) {
    add->Bind(1, key)
        .Bind(2, members[seat].account)
        .Bind(3, int64_t{members[seat].deaths})
        .Bind(4, static_cast<int64_t>(seat))
        .Run();
    add->Reset();
  }
  transaction.Commit();
}

std::vector<PartyClearRecord> Store::FastestPartyClears(int limit) {
  std::vector<PartyClearRecord> clears;
  auto rows = db_.Prepare("SELECT members, pass_time FROM party_clears ORDER BY pass_time, time LIMIT ?");
  rows->Bind(1, static_cast<int64_t>(limit));
  // Prepared once and run again for each party while `rows` stays open, hence the Reset() after
  // each use. Seat order is the order the members had in KeepPartyClearTime.
  auto members = db_.Prepare(
      fmt::format("SELECT {}, m.deaths FROM party_clear_members AS m JOIN accounts AS a ON a.id = m.account "
                  "WHERE m.members = ? ORDER BY m.seat",
                  kAccountColumns));
  while (rows->Step()) {
    PartyClearRecord clear;
    clear.passTime = rows->Real(1);
    members->Bind(1, rows->Text(0));
    while (members->Step()) {
      clear.members.emplace_back(ReadAccount(*members), static_cast<int32_t>(members->Int(kAccountColumnCount)));
    }
    members->Reset();
    clears.push_back(std::move(clear));
  }
  return clears;
}

void Store::AddFeedback(int64_t account, const FeedbackRecord& feedback, int64_t nowMs) {
  db_.Prepare("INSERT INTO feedback(account, contact, suggestion, memory, system, time) VALUES(?, ?, ?, ?, ?, ?)")
      ->Bind(1, account)
      .Bind(2, feedback.contact)
      .Bind(3, feedback.suggestion)
      .Bind(4, feedback.memory)
      .Bind(5, feedback.system)
      .Bind(6, nowMs)
      .Run();
}

int Store::CountFeedback() {
  auto count = db_.Prepare("SELECT COUNT(*) FROM feedback");
  // COUNT gives one row even for an empty table, so the step needs no test.
  count->Step();
  return static_cast<int>(count->Int(0));
}

}  // namespace borl::server
