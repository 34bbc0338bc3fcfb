#pragma once
// A small RAII layer over SQLite's C API for the development service's store.
// Every value reaches SQL through a bound parameter: statements are texts of
// our own, so what a request carries can never change what a statement does.
//
//   Database db(path);
//   db.write([&](Connection& c) {
//     c.run("INSERT INTO notes (memberId, text) VALUES (?, ?)", memberId, text);
//   });
//   std::vector<Json> rows = db.read([&](Connection& c) {
//     return c.rows("SELECT id, text FROM notes WHERE memberId = ?", memberId);
//   });
//
// One connection, guarded by a mutex: read() and write() may be called from
// any thread (the service answers on several); a Connection handed to their
// callable must not be kept beyond it.
#include "platform/Json.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devservice::sql {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Blob = std::vector<unsigned char>;

// One prepared statement, finalized when it goes.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;

  // Parameters count from 1, as SQLite's "?" do.
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, const Blob& bytes);
  Statement& bind(int index, std::nullptr_t);

  template <typename... Values>
  Statement& bindAll(const Values&... values) {
    int index = 0;
    (bind(++index, values), ...);
    return *this;
  }

  // Steps once: true while a row is there. Throws Error on failure.
  bool step();

  int columnCount() const;
  std::string columnName(int column) const;
  bool isNull(int column) const;
  std::string text(int column) const;  // "" for NULL
  std::int64_t integer(int column) const;
  Blob blob(int column) const;
  // The current row as an object keyed by column name (or alias), every value
  // as text and NULL as "": the service sends its values as text.
  Json rowObject() const;

 private:
  void check(int code) const;
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// The raw connection, reached only through Database::read and write.
class Connection {
 public:
  explicit Connection(const std::string& path);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  template <typename... Values>
  Statement prepare(std::string_view sql, const Values&... values) {
    Statement s(db_, sql);
    s.bindAll(values...);
    return s;
  }
  // Runs a statement that answers no rows; returns the rows it changed.
  template <typename... Values>
  int run(std::string_view sql, const Values&... values) {
    Statement s = prepare(sql, values...);
    while (s.step()) {
    }
    return changes();
  }
  // Every row, as Statement::rowObject gives it.
  template <typename... Values>
  std::vector<Json> rows(std::string_view sql, const Values&... values) {
    Statement s = prepare(sql, values...);
    std::vector<Json> out;
    while (s.step()) out.push_back(s.rowObject());
    return out;
  }
  // The first row, or nullopt.
  template <typename... Values>
  std::optional<Json> row(std::string_view sql, const Values&... values) {
    Statement s = prepare(sql, values...);
    if (!s.step()) return std::nullopt;
    return s.rowObject();
  }
  // The first column of the first row as an integer (0 when there is none).
  template <typename... Values>
  std::int64_t integer(std::string_view sql, const Values&... values) {
    Statement s = prepare(sql, values...);
    return s.step() ? s.integer(0) : 0;
  }

  // Runs a script of our own without parameters (schema changes).
  void script(const std::string& sql);
  std::int64_t lastInsertId() const;
  int changes() const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  sqlite3* db_ = nullptr;
};

class Database {
 public:
  // Opens the file, creating it when missing. Throws Error naming the path
  // when it cannot be opened or is not a database.
  explicit Database(const std::string& path);

  // Runs f(Connection&) alone on the connection.
  template <typename F>
  auto read(F&& f) const {
    std::lock_guard lock(mutex_);
    return f(connection_);
  }
  // Runs f(Connection&) alone on the connection, inside one transaction:
  // all of its changes are kept, or none when it throws.
  template <typename F>
  auto write(F&& f) {
    std::lock_guard lock(mutex_);
    connection_.script("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(f(connection_))>) {
        f(connection_);
        connection_.script("COMMIT");
      } else {
        auto result = f(connection_);
        connection_.script("COMMIT");
        return result;
      }
    } catch (...) {
      rollback();
      throw;
    }
  }

  const std::string& path() const { return connection_.path(); }

 private:
  void rollback() noexcept;
  mutable std::mutex mutex_;
  mutable Connection connection_;
};

}  // namespace devservice::sql
