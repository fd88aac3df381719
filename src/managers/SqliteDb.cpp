/*
 * Runs SQL over one SQLite connection. A statement passes through query, which takes a prepared
 * statement from the cache, binds its parameters and steps it row by row; exec, queryInt and
 * queryText are built on it. Errors met there go to fail, which also marks an open transaction as
 * failed, so later queries are refused and the outermost end rolls back. The depth counter lets
 * begin and end pairs nest, and both must be balanced for anything to be committed.
 */
#include "managers/SqliteDb.h"

#include "engine/core/Log.h"

namespace quivera {

std::string SqlRow::text(int col) const {
    const unsigned char* t = sqlite3_column_text(m_stmt, col);
    // SQL NULL comes back as an empty string; isNull tells the two apart.
    if (!t) return {};
    // The length is asked for after the text, since reading the text may convert the value; taking
    // it from SQLite also keeps embedded zero bytes.
    return std::string(reinterpret_cast<const char*>(t),
                       static_cast<size_t>(sqlite3_column_bytes(m_stmt, col)));
}

int SqliteDb::open(const std::string& path, bool create) {
    close();
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed.
        if (m_db) sqlite3_close(m_db);
        m_db = nullptr;
    } else {
        sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
    }
    m_lastError = rc;
    return rc;
}

void SqliteDb::begin() {
    if (!m_db) return;
    if (m_depth++ > 0) return;
    m_txFailed = false;
    // IMMEDIATE takes the write lock now (waiting out the busy timeout), so no statement of
    // the transaction meets a locked file half-way.
    int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // The depth is already 1 here, so fail marks the transaction and query refuses its statements
    // until the matching end.
    if (rc != SQLITE_OK) fail("BEGIN IMMEDIATE", rc);
}

bool SqliteDb::end() {
    if (m_depth == 0) return false;
    // With two begins and a failed statement, the inner end takes the depth from 2 to 1 and
    // returns false; the outer one rolls back.
    if (--m_depth > 0) return !m_txFailed;
    if (!m_db) return false;
    // Autocommit is on when BEGIN failed or SQLite has already rolled back by itself: nothing is
    // left to commit or undo.
    if (!sqlite3_get_autocommit(m_db)) {
        if (!m_txFailed) {
            int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) return true;
            fail("COMMIT", rc);
        }
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    m_txFailed = false;
    return false;
}

void SqliteDb::close() {
    while (m_depth > 0) end();
    // Statements go before the connection, as sqlite3_close refuses to close while any remain.
    for (auto& [sql, stmt] : m_statements) sqlite3_finalize(stmt);
    m_statements.clear();
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

int SqliteDb::execRaw(const std::string& sql) {
    if (!m_db) return SQLITE_MISUSE;
    m_lastError = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    return m_lastError;
}

sqlite3_stmt* SqliteDb::prepare(std::string_view sql) {
    if (!m_db) return nullptr;
    std::string key(sql);
    auto it = m_statements.find(key);
    if (it != m_statements.end()) {
        // A statement must be reset before it can be bound again. Clearing makes parameters not
        // given this time NULL instead of keeping their last values.
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, key.c_str(), int(key.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        fail(sql, rc);
        return nullptr;
    }
    m_statements.emplace(std::move(key), stmt);
    return stmt;
}

bool SqliteDb::bindAll(sqlite3_stmt* stmt, const std::vector<SqlValue>& params) {
    // SQLite numbers parameters from 1.
    int i = 1;
    for (const auto& p : params) {
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(p)) {
            rc = sqlite3_bind_null(stmt, i);
        } else if (auto n = std::get_if<int64_t>(&p)) {
            rc = sqlite3_bind_int64(stmt, i, *n);
        } else if (auto d = std::get_if<double>(&p)) {
            rc = sqlite3_bind_double(stmt, i, *d);
        } else {
            const auto& s = std::get<std::string>(p);
            // SQLITE_TRANSIENT makes SQLite copy the text, so it needn't outlive the call.
            rc = sqlite3_bind_text(stmt, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) return false;
        ++i;
    }
    return true;
}

void SqliteDb::fail(std::string_view sql, int code) {
    m_lastError = code;
    if (m_depth > 0) m_txFailed = true;
    std::string msg = "database: ";
    msg += m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
    msg += " in: ";
    msg += sql;
    engine::logWarning(msg);
}

bool SqliteDb::exec(std::string_view sql, const std::vector<SqlValue>& params) {
    return query(sql, params, [](const SqlRow&) {});
}

bool SqliteDb::query(std::string_view sql, const std::vector<SqlValue>& params,
                     const std::function<void(const SqlRow&)>& onRow) {
    // A transaction that could not begin, or lost a statement, takes no more: run on their
    // own, the rest would reach the file without the part that failed.
    if (m_depth > 0 && m_txFailed) return false;
    sqlite3_stmt* stmt = prepare(sql);
    if (!stmt) return false;
    if (!bindAll(stmt, params)) {
        fail(sql, SQLITE_RANGE);
        return false;
    }
    SqlRow row(stmt);
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            onRow(row);
            continue;
        }
        bool ok = rc == SQLITE_DONE;
        if (!ok)
            fail(sql, rc);
        else
            m_lastError = SQLITE_OK;
        // Reset at once so a finished read holds no lock on the file.
        sqlite3_reset(stmt);
        return ok;
    }
}

std::optional<int64_t> SqliteDb::queryInt(std::string_view sql,
                                          const std::vector<SqlValue>& params) {
    std::optional<int64_t> out;
    // Every row is still stepped through; the flag keeps a NULL in the first row from being
    // replaced by a later row's value.
    bool first = true;
    query(sql, params, [&](const SqlRow& r) {
        if (first && !r.isNull(0)) out = r.integer(0);
        first = false;
    });
    return out;
}

std::optional<std::string> SqliteDb::queryText(std::string_view sql,
                                               const std::vector<SqlValue>& params) {
    std::optional<std::string> out;
    bool first = true;
    query(sql, params, [&](const SqlRow& r) {
        if (first && !r.isNull(0)) out = r.text(0);
        first = false;
    });
    return out;
}

}  // namespace quivera
