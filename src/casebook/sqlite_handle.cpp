/*
 * Owns SQLite's connection, prepared-statement and transaction handles and turns each failing call
 * into a SqliteError through Connection::check. check keeps only the primary result code (rc &
 * 0xff), since extended codes are turned on once the connection is open. A Statement holds a
 * reference to its Connection, so the connection must outlive every statement prepared on it. A
 * Transaction takes the write lock as it is built and rolls back in its destructor unless commit()
 * succeeded.
 */
#include "casebook/sqlite_handle.h"

#include <sqlite3.h>

namespace xichen::casebook {

Connection::Connection(const std::string& path, int flags) {
    // SQLITE_OPEN_NOMUTEX opens the connection in multi-thread mode, so one connection must not be
    // used from two threads at the same time.
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a handle that carries the message; without a handle,
        // only the text of the code is available.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        // The handle is closed even on failure; sqlite3_close does nothing on a null handle.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqliteError(rc & 0xff, message);
    }
    // Extended codes such as SQLITE_BUSY_SNAPSHOT are reported from here on; the mask in check
    // reduces them to primary codes.
    sqlite3_extended_result_codes(m_db, 1);
}

Connection::~Connection() {
    sqlite3_close_v2(m_db);
}

void Connection::check(int rc) const {
    // SQLITE_ROW and SQLITE_DONE count as success, so step() can pass its result through here.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw SqliteError(rc & 0xff, sqlite3_errmsg(m_db));
}

void Connection::execute(std::string_view sql) {
    check(sqlite3_exec(m_db, std::string(sql).c_str(), nullptr, nullptr, nullptr));
}

std::int64_t Connection::integer(std::string_view sql) {
    Statement s(*this, sql);
    // A statement that yields no row gives 0.
    return s.step() ? s.integer(0) : 0;
}

std::int64_t Connection::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::changes() const {
    return sqlite3_changes(m_db);
}

void Connection::busyTimeout(int milliseconds) {
    check(sqlite3_busy_timeout(m_db, milliseconds));
}

Statement::Statement(Connection& connection, std::string_view sql) : m_connection(connection) {
    connection.check(sqlite3_prepare_v2(connection.get(), sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr));
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

Statement& Statement::bind(int index, std::int64_t value) {
    m_connection.check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

Statement& Statement::bind(int index, double value) {
    m_connection.check(sqlite3_bind_double(m_stmt, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
    m_connection.check(sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bindNull(int index) {
    m_connection.check(sqlite3_bind_null(m_stmt, index));
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    m_connection.check(rc);
    return rc == SQLITE_ROW;
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    // Both results are ignored; the statement is ready for new bindings either way.
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

std::string Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The length comes from sqlite3_column_bytes after the text call, so embedded zero bytes are
    // kept; a NULL column gives an empty string.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    connection.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // The ROLLBACK result is ignored, because a destructor must not throw.
    if (m_open)
        sqlite3_exec(m_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    m_connection.execute("COMMIT");
    // When COMMIT throws, m_open stays true, so the destructor still rolls back.
    m_open = false;
}

} // namespace xichen::casebook
