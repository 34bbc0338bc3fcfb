/*
 * Wraps SQLite's C API in owning types. Statement holds one prepared statement, binds values by
 * position and reads the current row. Connection owns the handle, checks the file on opening and
 * runs statements and scripts. Database lets one caller at a time use the connection and wraps
 * each write in BEGIN IMMEDIATE and COMMIT. Any SQLite failure becomes an Error carrying SQLite's
 * message.
 */
#include "support/devservice/store/Database.h"

#include <sqlite3.h>

namespace devservice::sql {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  // The explicit length lets a view that is not NUL-terminated be prepared. The SQL text is
  // appended to the message so the failing statement can be found.
  const int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (code != SQLITE_OK) throw Error(std::string(sqlite3_errmsg(db_)) + " in: " + std::string(sql));
}

// A moved-from Statement holds nullptr, which sqlite3_finalize accepts.
Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

void Statement::check(int code) const {
  if (code != SQLITE_OK) throw Error(sqlite3_errmsg(db_));
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view may end before step().
  check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
  check(sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

Statement& Statement::bind(int index, const Blob& bytes) {
  check(sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::bind(int index, std::nullptr_t) {
  check(sqlite3_bind_null(stmt_, index));
  return *this;
}

bool Statement::step() {
  const int code = sqlite3_step(stmt_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  throw Error(sqlite3_errmsg(db_));
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::columnName(int column) const { return sqlite3_column_name(stmt_, column); }

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::string Statement::text(int column) const {
  const auto* bytes = sqlite3_column_text(stmt_, column);
  // The text is fetched before its byte count, as SQLite requires. NULL gives a null pointer,
  // which is returned as an empty string.
  return bytes ? std::string(reinterpret_cast<const char*>(bytes), sqlite3_column_bytes(stmt_, column)) : std::string();
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

Blob Statement::blob(int column) const {
  const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, column));
  return bytes ? Blob(bytes, bytes + sqlite3_column_bytes(stmt_, column)) : Blob();
}

Json Statement::rowObject() const {
  Json out = Json::object();
  for (int c = 0; c < columnCount(); ++c) out[columnName(c)] = text(c);
  return out;
}

Connection::Connection(const std::string& path) : path_(path) {
  const int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    // A failed open may still leave a handle, which then supplies the message and must be closed.
    const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    sqlite3_close(db_);
    throw Error(path + ": " + why);
  }
  try {
    // Reading the schema is where a file that is not a database shows itself.
    script("PRAGMA foreign_keys = ON; PRAGMA busy_timeout = 5000; SELECT count(*) FROM sqlite_schema;");
  } catch (const Error& e) {
    sqlite3_close(db_);
    throw Error(path + ": " + e.what());
  }
}

Connection::~Connection() { sqlite3_close(db_); }

void Connection::script(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string why = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw Error(why);
  }
}

std::int64_t Connection::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Connection::changes() const { return sqlite3_changes(db_); }

Database::Database(const std::string& path) : connection_(path) {}

void Database::rollback() noexcept {
  try {
    connection_.script("ROLLBACK");
  } catch (const Error&) {
    // SQLite may have rolled back already (a failed COMMIT, a full disk).
  }
}

}  // namespace devservice::sql
