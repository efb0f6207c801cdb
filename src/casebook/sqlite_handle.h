// A thin owner of SQLite's C handles: a connection, a prepared statement, a transaction. Every failure
// becomes a SqliteError carrying SQLite's primary result code, so that the case book can say in words
// what went wrong (locked, read-only, corrupt).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace xichen::casebook {

/// A failed SQLite call: its primary result code (SQLITE_BUSY, SQLITE_CORRUPT …) and SQLite's message.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

/// One open connection. Moves, never copies; closes on destruction.
class Connection {
public:
    /// Opens `path` with sqlite3_open_v2's flags; throws SqliteError when it cannot.
    Connection(const std::string& path, int flags);
    Connection(Connection&& other) noexcept : m_db(other.m_db) { other.m_db = nullptr; }
    Connection& operator=(Connection&&) = delete;
    Connection(const Connection&) = delete;
    ~Connection();

    /// Runs one or more statements that return no rows.
    void execute(std::string_view sql);
    /// The value of a statement returning one integer ("PRAGMA user_version").
    std::int64_t integer(std::string_view sql);
    std::int64_t lastInsertId() const;
    int changes() const;
    void busyTimeout(int milliseconds);
    sqlite3* get() const { return m_db; }
    /// Throws SqliteError for the result code `rc` when it is no success.
    void check(int rc) const;

private:
    sqlite3* m_db = nullptr;
};

/// One prepared statement; parameters bound by position (1-based), columns read by index (0-based).
class Statement {
public:
    Statement(Connection& connection, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    Statement& bindNull(int index);
    template <typename T> Statement& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bindNull(index);
    }

    /// Steps once: true when a row is ready, false when done.
    bool step();
    /// Steps to the end of a statement that returns no rows.
    void run();
    void reset();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;

private:
    Connection& m_connection;
    sqlite3_stmt* m_stmt = nullptr;
};

/// BEGIN IMMEDIATE at construction (the write lock is taken at once, so a locked file fails before any
/// work), COMMIT by commit(), ROLLBACK when left without one.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

private:
    Connection& m_connection;
    bool m_open = true;
};

} // namespace xichen::casebook
