// A thin owner of one SQLite connection and its prepared statements, for the server's store. Every failure of
// the library becomes a DatabaseError carrying SQLite's own text, so a broken file or a full disk stops the
// request that met it and never passes unnoticed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace borl::server {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One prepared statement. Bind indexes start at 1, column indexes at 0, as in SQLite.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  /// Binds raw bytes as a blob.
  Statement& BindBlob(int index, std::string_view bytes);

  /// Steps once: true while a row is ready to be read, false when the statement is done.
  bool Step();
  /// Steps until done, for statements that return no rows.
  void Run();
  /// Clears the bindings and rewinds, so the statement can be used again.
  void Reset();

  int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class Database {
 public:
  /// Opens `file`, making it and its folder when missing; ":memory:" opens a private database.
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Runs statements that return nothing (a schema, a pragma).
  void Execute(std::string_view sql);
  /// A fresh statement on this connection.
  std::unique_ptr<Statement> Prepare(std::string_view sql);
  int64_t LastInsertId() const;
  /// Rows changed by the last statement.
  int Changes() const;

 private:
  sqlite3* db_ = nullptr;
};

/// A transaction that rolls back unless committed, so a request that fails half-way leaves nothing half-written.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace borl::server
