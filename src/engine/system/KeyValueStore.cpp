/*
 * Keeps typed values in a map in memory and carries changes to one SQLite table. Opening checks
 * the file and loads its usable rows; a damaged file is renamed and a new one takes its place. The
 * setters and Delete go through Change, which updates the map at once and notes the change in a
 * second map. Commit writes those notes in one transaction, called from OnFrameEnd, Save or the
 * destructor. Errors while opening travel as OpenFault, which says whether the file is damaged;
 * later ones travel as StoreError.
 */
#include "engine/system/KeyValueStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include "engine/system/DataFolder.h"
#include "engine/system/Log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// The value column has no declared type, so SQLite gives each value back in the storage class it
// was bound with. Load depends on this to tell int, float and text apart: the text "12" stays
// text.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr std::string_view kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr std::string_view kSelectAll = "SELECT key, value FROM kv";
constexpr const char* kDamagedSuffix = ".damaged-";
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Codes that say the file itself is broken, as opposed to a disk, a lock or memory that failed.
bool IsDamage(int code) {
  // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT.
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int code) {
  int primary = code & 0xff;
  std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (primary == SQLITE_FULL) return fmt::format("the disk is full ({})", detail);
  if (primary == SQLITE_IOERR) return fmt::format("the disk could not be written ({})", detail);
  return detail;
}

// An error found while opening: damage sets the file aside, anything else ends the opening.
struct OpenFault {
  bool damaged;
  std::string reason;
};

// Owns one prepared statement. It needs its connection open while in use, and Close finalizes the
// two long-lived ones before it closes the database.
class Statement {
 public:
  Statement() = default;
  /// With `readsSchema`, a statement that does not fit the file's tables counts as damage.
  Statement(sqlite3* db, std::string_view sql, bool readsSchema = false) {
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (rc != SQLITE_OK) {
      // SQLITE_ERROR is the general code for SQL that does not fit, such as a missing column. It
      // counts as damage only when the caller knows the SQL is right, so that the file must be at
      // fault.
      throw OpenFault{IsDamage(rc) || (readsSchema && (rc & 0xff) == SQLITE_ERROR), Describe(db, rc)};
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(Statement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
  Statement& operator=(Statement&& other) noexcept {
    // The swap hands the old handle to the temporary on the right, whose destructor finalizes it
    // at the end of the statement. Assigning an empty Statement therefore releases the old one.
    std::swap(statement_, other.statement_);
    return *this;
  }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

struct KeyValueStore::Impl {
  std::filesystem::path file;
  sqlite3* db = nullptr;
  Statement upsert;
  Statement remove;
  std::map<std::string, Value, std::less<>> values;
  // Changes since the last commit, in key order; an empty value deletes the key.
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  // Set by DeleteAll: the next commit empties the table before it writes what is in pending.
  bool clearAll = false;
  bool startedFresh = false;
  std::filesystem::path damagedCopy;
  bool writeFailing = false;

  explicit Impl(std::filesystem::path path) : file(std::move(path)) {
    try {
      Open();
    } catch (const OpenFault& fault) {
      // The connection must be closed before the file is renamed or the constructor throws: ~Impl
      // does not run for an object whose constructor failed.
      Close();
      if (!fault.damaged)
        throw StoreError(fmt::format("the store {} cannot be opened: {}", file.string(), fault.reason));
      SetAside(fault.reason);
      try {
        Open();
      } catch (const OpenFault& again) {
        Close();
        throw StoreError(fmt::format("a new store {} cannot be made: {}", file.string(), again.reason));
      }
    }
  }

  ~Impl() { Close(); }

  // Used only while opening. SQLITE_ROW and SQLITE_DONE pass as well, since the results of
  // sqlite3_step are checked here too.
  void Check(int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) throw OpenFault{IsDamage(rc), Describe(db, rc)};
  }

  void Exec(std::string_view sql) { Check(sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr)); }

  void Open() {
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open may still leave a handle, which Describe reads and Close later releases. It is
    // not treated as damage, so a file that cannot be reached is not renamed.
    if (rc != SQLITE_OK) throw OpenFault{false, Describe(db, rc)};
    sqlite3_extended_result_codes(db, 1);
    // The data folder's lock keeps other processes away, so the file is held for as long as it is open, and
    // the log needs no shared-memory index beside it.
    Exec("PRAGMA locking_mode = EXCLUSIVE");
    // This must follow the locking mode: SQLite does without the -shm file only if exclusive
    // locking is set before the first access in write-ahead-log mode.
    Exec("PRAGMA journal_mode = WAL");
    Exec("PRAGMA synchronous = NORMAL");
    CheckIntegrity();
    try {
      Exec(kCreateTable);
    } catch (OpenFault& fault) {
      // A kv that is not our table is as good as damage: the file is not a store this game wrote.
      fault.damaged = fault.damaged || (sqlite3_errcode(db) & 0xff) == SQLITE_ERROR;
      // Rethrows the same object, which was caught by reference, so the constructor sees the
      // changed flag.
      throw;
    }
    Load();
    upsert = Statement(db, kUpsert);
    remove = Statement(db, kDelete);
  }

  void CheckIntegrity() {
    Statement check(db, "PRAGMA quick_check");
    int rc = sqlite3_step(check.get());
    Check(rc);
    // A sound file gives the single row "ok"; otherwise the first row describes a problem and
    // becomes the reason. The text is copied because it belongs to the statement.
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)) : "";
    if (verdict != "ok") throw OpenFault{true, verdict.empty() ? "the integrity check gave no answer" : verdict};
  }

  void Load() {
    Statement select(db, kSelectAll, true);
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      sqlite3_stmt* row = select.get();
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
      switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: {
          sqlite3_int64 number = sqlite3_column_int64(row, 1);
          // For example, 3000000000 is above the int maximum of 2147483647, so the row is skipped
          // rather than cut down. It stays in the file until its key is set or deleted, or
          // DeleteAll is committed.
          if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            log::Warn("store: {} holds {}, more than an integer holds; left out", key, number);
            continue;
          }
          values[key] = static_cast<int>(number);
          break;
        }
        case SQLITE_FLOAT:
          // Write widened the float to a double, which is exact, so narrowing it here gives back
          // the same float.
          values[key] = static_cast<float>(sqlite3_column_double(row, 1));
          break;
        case SQLITE_TEXT: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
          values[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 1)));
          break;
        }
        // Blobs and NULL end here, including a NaN, which SQLite stores as NULL.
        default:
          log::Warn("store: {} holds a value of no known type; left out", key);
          break;
      }
    }
    // The loop ends on any code but SQLITE_ROW; this tells the normal end, SQLITE_DONE, from a
    // read that failed.
    Check(rc);
  }

  void Close() {
    upsert = Statement();
    remove = Statement();
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
  }

  // Moves the damaged file and its side files to a name that nothing uses yet.
  void SetAside(const std::string& reason) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path target;
    for (int n = 1;; ++n) {
      target = file;
      target += kDamagedSuffix;
      target += stamp;
      // The first try is the plain stamp and the second adds "-2", so two damaged files in the
      // same second get different names.
      if (n > 1) target += fmt::format("-{}", n);
      bool taken = std::filesystem::exists(target);
      for (const char* side : kSideFiles) taken = taken || std::filesystem::exists(target.string() + side);
      if (!taken) break;
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
      throw StoreError(
          fmt::format("the store {} is damaged ({}) and cannot be set aside: {}", file.string(), reason, ec.message()));
    }
    // SQLite finds side files by name, so an old log left here would be taken for the new
    // database's own.
    for (const char* side : kSideFiles) {
      std::filesystem::path from = file.string() + side;
      if (std::filesystem::exists(from)) std::filesystem::rename(from, target.string() + side, ec);
    }
    startedFresh = true;
    damagedCopy = target;
    log::Error("the store {} was damaged ({}); it was kept as {} and a new, empty store was started", file.string(),
               reason, target.string());
  }

  void Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    // Without the reset the next bind would fail. Clearing the bindings drops the pointers into
    // the caller's strings, which were bound as SQLITE_STATIC without a copy.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) throw StoreError(Describe(db, rc));
  }

  void Run(std::string_view sql) {
    int rc = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw StoreError(Describe(db, rc));
  }

  void Write(const std::string& key, const std::optional<Value>& change) {
    if (!change) {
      sqlite3_stmt* s = remove.get();
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      return Step(s);
    }
    sqlite3_stmt* s = upsert.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&*change)) {
      sqlite3_bind_int64(s, 2, *i);
    } else if (const float* f = std::get_if<float>(&*change)) {
      sqlite3_bind_double(s, 2, *f);
    } else {
      const auto& text = std::get<std::string>(*change);
      sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    Step(s);
  }

  void Commit() {
    if (pending.empty() && !clearAll) return;
    try {
      Run("BEGIN IMMEDIATE");
      // This comes before the pending changes because those were made after DeleteAll. SetInt("a",
      // 1), DeleteAll, SetInt("b", 2) leaves only b.
      if (clearAll) Run("DELETE FROM kv");
      for (const auto& [key, change] : pending) Write(key, change);
      Run("COMMIT");
    } catch (const StoreError& e) {
      // SQLite rolls back by itself on some errors, and a failed BEGIN opens nothing, so a
      // rollback is sent only while a transaction is open.
      if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw StoreError(fmt::format("the store {} could not be saved: {}", file.string(), e.what()));
    }
    // Reached only after COMMIT succeeded; a throw above leaves both in place for the next try.
    pending.clear();
    clearAll = false;
  }

  void Change(std::string_view key, std::optional<Value> value) {
    if (value) {
      values.insert_or_assign(std::string(key), *value);
    } else if (auto it = values.find(key); it != values.end()) {
      values.erase(it);
    }
    // Replaces an earlier change to the same key, so setting 1 and then 2 in one frame writes only
    // 2. A delete is noted even for a key not in memory, as Load may have left its row out.
    pending.insert_or_assign(std::string(key), std::move(value));
  }

  template <class T>
  const T* Find(std::string_view key) const {
    auto it = values.find(key);
    // Types are not converted: a key holding the int 3 gives null when asked for a float, and the
    // getter returns its fallback.
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

KeyValueStore::KeyValueStore(Runtime& runtime) : KeyValueStore(runtime.Service<DataFolder>().Path() / kFileName) {}

KeyValueStore::KeyValueStore(const std::filesystem::path& file) : impl_(std::make_unique<Impl>(file)) {}

KeyValueStore::~KeyValueStore() {
  if (Runtime::Exists()) Runtime::Current().RemoveModule(*this);
  try {
    impl_->Commit();
  } catch (const StoreError& e) {
    // A destructor must not let an exception out, so a failed last commit is only logged and its
    // changes are lost.
    log::Error("{}", e.what());
  }
}

bool KeyValueStore::Has(std::string_view key) const {
  return impl_->values.find(key) != impl_->values.end();
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  const int* value = impl_->Find<int>(key);
  return value != nullptr ? *value : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  const float* value = impl_->Find<float>(key);
  return value != nullptr ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = impl_->Find<std::string>(key);
  return value != nullptr ? *value : std::string(fallback);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  impl_->Change(key, Value(value));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  impl_->Change(key, Value(value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  impl_->Change(key, Value(std::string(value)));
}

void KeyValueStore::Delete(std::string_view key) {
  impl_->Change(key, std::nullopt);
}

void KeyValueStore::DeleteAll() {
  impl_->values.clear();
  // Earlier changes no longer matter once the table is emptied; later ones gather here again.
  impl_->pending.clear();
  impl_->clearAll = true;
}

void KeyValueStore::Save() {
  impl_->Commit();
  // Skipped when Commit throws, so the flag changes only after a success.
  impl_->writeFailing = false;
}

bool KeyValueStore::HasPendingChanges() const {
  return !impl_->pending.empty() || impl_->clearAll;
}

bool KeyValueStore::StartedFresh() const {
  return impl_->startedFresh;
}

const std::filesystem::path& KeyValueStore::DamagedCopy() const {
  return impl_->damagedCopy;
}

bool KeyValueStore::WriteFailing() const {
  return impl_->writeFailing;
}

const std::filesystem::path& KeyValueStore::File() const {
  return impl_->file;
}

void KeyValueStore::OnFrameEnd() {
  try {
    impl_->Commit();
    if (impl_->writeFailing) log::Info("the store {} is written again", impl_->file.string());
    impl_->writeFailing = false;
  } catch (const StoreError& e) {
    // Told once for a run of failing frames, on the console: the log file is likely on the same full disk.
    // The changes stay pending and are tried again next frame.
    if (!impl_->writeFailing) log::Console("{}", e.what());
    impl_->writeFailing = true;
  }
}

}  // namespace engine
