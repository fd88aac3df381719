// A thin RAII layer over one SQLite connection: prepared statements kept by their text, bound
// parameters, row iteration. Failures are logged once per statement and reported as false.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace quivera {

using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

// One row of a query, read by column index.
class SqlRow {
public:
    explicit SqlRow(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    bool isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
    int64_t integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
    double real(int col) const { return sqlite3_column_double(m_stmt, col); }
    std::string text(int col) const;

private:
    sqlite3_stmt* m_stmt;
};

class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb() { close(); }
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Another process may hold the file for a moment (a backup, a second copy of the game):
    // statements wait this long for it before they give up.
    static constexpr int BUSY_TIMEOUT_MS = 5000;

    // Opens the file, creating it when `create` is true. Returns the SQLite result code
    // (SQLITE_OK on success).
    int open(const std::string& path, bool create = true);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    void setBusyTimeout(int ms) {
        if (m_db) sqlite3_busy_timeout(m_db, ms);
    }
    // True when SQLite could open the file for reading only.
    bool isReadOnly() const { return m_db && sqlite3_db_readonly(m_db, "main") == 1; }

    // Runs one statement with its parameters bound in order; false when it failed.
    bool exec(std::string_view sql, const std::vector<SqlValue>& params = {});
    // Runs a query and calls onRow for each row; false when it failed.
    bool query(std::string_view sql, const std::vector<SqlValue>& params,
               const std::function<void(const SqlRow&)>& onRow);
    // The first column of the first row, if any.
    std::optional<int64_t> queryInt(std::string_view sql, const std::vector<SqlValue>& params = {});
    std::optional<std::string> queryText(std::string_view sql,
                                         const std::vector<SqlValue>& params = {});
    // Runs raw SQL without parameters (pragmas, several statements); the last error code.
    int execRaw(const std::string& sql);
    int changes() const { return m_db ? sqlite3_changes(m_db) : 0; }
    int lastErrorCode() const { return m_lastError; }

    // Transactions nest: only the outermost begin and end reach the file. A statement that
    // fails inside makes the outermost end roll everything back, so the file holds either the
    // state before or the state after, never half of it.
    void begin();
    // Returns true when the transaction was committed (false: rolled back or nothing open).
    bool end();
    bool inTransaction() const { return m_depth > 0; }
    // Makes the open transaction roll back at its outermost end, as a failed statement would.
    void abandon() {
        if (m_depth > 0) m_txFailed = true;
    }
    // True once a statement of the open transaction has failed.
    bool transactionFailed() const { return m_txFailed; }

private:
    sqlite3_stmt* prepare(std::string_view sql);
    bool bindAll(sqlite3_stmt* stmt, const std::vector<SqlValue>& params);
    void fail(std::string_view sql, int code);

    sqlite3* m_db = nullptr;
    int m_depth = 0;
    bool m_txFailed = false;
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
    int m_lastError = SQLITE_OK;
};

}  // namespace quivera
