/*
 * Stores every score as a row of one SQLite table and answers the board queries from it. The
 * constructor settles where the rows live: in the file, in a fresh file after a damaged one was
 * moved aside, or in memory. The other methods then use the same connection without asking which
 * it was. Rows are only ever added, and their growing ids break ties between equal scores and tell
 * which came last.
 */
#include "platform/gameservice/LeaderboardFile.h"

#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace quivera {

namespace {

// AUTOINCREMENT never hands out an id twice, so ids can stand for the order of arrival. IF NOT
// EXISTS lets the same statement run at every opening.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS QV_SCORES (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
    "time INTEGER NOT NULL, edition INTEGER NOT NULL)";
// entryOf() reads these by position, so the order here, in entryOf() and in the queries of
// bestOf() and latestOf() must change together.
constexpr const char* COLUMNS = "id, board, player, score, time, edition";

// UTC, to the second: 1700000000 gives 20231114-221320.
std::string stamp(int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

ScoreEntry entryOf(const SqlRow& r) {
    return {r.integer(0), r.text(1), r.text(2), r.integer(3), r.integer(4), r.integer(5)};
}

}  // namespace

LeaderboardFile::LeaderboardFile(const fs::path& folder, int64_t now)
    : m_path(folder / FILE_NAME), m_now(now) {
    std::error_code ec;
    // The error is not looked at here: a folder that could not be made shows up when the file in
    // it fails to open.
    fs::create_directories(folder, ec);
    if (openFile()) return;
    // Scores are a pleasure, not the game: without a file they last for this run.
    engine::logWarning("leaderboards: cannot use " + m_path.string() +
                       "; this run's scores are kept in memory only");
    m_inMemory = true;
    if (m_db.open(":memory:") == SQLITE_OK) m_db.execRaw(SCHEMA);
}

// Tries the file, and if that fails moves it aside and tries once more with a new one. False means
// that neither worked and the caller must do without a file.
bool LeaderboardFile::openFile() {
    const std::string path = m_path.string();
    // Reading the schema and checking the pages tells a sound file from a damaged one.
    auto tryOpen = [&]() -> bool {
        if (m_db.open(path) != SQLITE_OK) return false;
        std::optional<std::string> check = m_db.queryText("PRAGMA quick_check");
        // A check that returned nothing also differs from "ok", so a failed query counts as
        // damage.
        if (check != "ok" || m_db.execRaw(SCHEMA) != SQLITE_OK) {
            // Closed before the file is renamed below, so that no connection is left holding it.
            m_db.close();
            return false;
        }
        // A score file that needs no flush per write and survives a crash.
        m_db.execRaw("PRAGMA journal_mode=WAL");
        m_db.execRaw("PRAGMA synchronous=NORMAL");
        return true;
    };
    if (tryOpen()) return true;

    std::error_code ec;
    // No file to set aside means the trouble lies with the folder, and a second try would not
    // help.
    if (!fs::exists(m_path, ec)) return false;
    fs::path target = path + ".unreadable-" + stamp(m_now);
    // A name already taken gets -2, then -3 and so on, so an earlier kept file is not overwritten.
    for (int n = 2; fs::exists(target, ec); ++n)
        target = path + ".unreadable-" + stamp(m_now) + "-" + std::to_string(n);
    fs::rename(m_path, target, ec);
    if (ec) return false;
    // SQLite finds these two by the database's name. They follow it under the new name, since its
    // last writes may still be in the -wal file and a fresh database must not meet an old one.
    for (const char* side : {"-wal", "-shm"})
        if (fs::exists(path + side, ec)) fs::rename(path + side, target.string() + side, ec);
    m_movedAside = target;
    engine::logWarning("leaderboards: " + path + " could not be read; kept as " + target.string() +
                       ", starting fresh boards");
    return tryOpen();
}

// The id in the entry is ignored; the table gives the row its own.
bool LeaderboardFile::add(const ScoreEntry& e) {
    return m_db.exec(
        "INSERT INTO QV_SCORES (board, player, score, time, edition) VALUES (?, ?, ?, ?, ?)",
        {e.board, e.player, static_cast<int64_t>(e.score), e.time, e.edition});
}

std::vector<ScoreEntry> LeaderboardFile::best(const std::string& board, int limit) {
    std::vector<ScoreEntry> out;
    m_db.query(std::string("SELECT ") + COLUMNS +
                   " FROM QV_SCORES WHERE board = ? ORDER BY score DESC, id ASC LIMIT ?",
               {board, static_cast<int64_t>(limit)},
               [&](const SqlRow& r) { out.push_back(entryOf(r)); });
    return out;
}

int LeaderboardFile::count(const std::string& board) {
    return static_cast<int>(
        m_db.queryInt("SELECT count(*) FROM QV_SCORES WHERE board = ?", {board}).value_or(0));
}

// One more than the number of rows ahead, in the order best() uses. With 900 (id 1), 700 (id 2)
// and 700 (id 5), the last has two ahead and ranks 3, while id 2 ranks 2.
int LeaderboardFile::rankOf(const ScoreEntry& e) {
    const int64_t score = e.score;
    return 1 + static_cast<int>(m_db.queryInt("SELECT count(*) FROM QV_SCORES WHERE board = ? "
                                              "AND (score > ? OR (score = ? AND id < ?))",
                                              {e.board, score, score, e.id})
                                    .value_or(0));
}

// The first row of the result, or nothing when there is none.
std::optional<ScoreEntry> LeaderboardFile::one(const char* sql,
                                               const std::vector<SqlValue>& params) {
    std::optional<ScoreEntry> out;
    m_db.query(sql, params, [&](const SqlRow& r) {
        if (!out) out = entryOf(r);
    });
    return out;
}

std::optional<ScoreEntry> LeaderboardFile::bestOf(const std::string& board, int64_t edition) {
    return one(
        "SELECT id, board, player, score, time, edition FROM QV_SCORES WHERE board = ? "
        "AND edition = ? ORDER BY score DESC, id ASC LIMIT 1",
        {board, edition});
}

// Goes by id and not by time, so a clock set back does not change which entry is the latest.
std::optional<ScoreEntry> LeaderboardFile::latestOf(const std::string& board, int64_t edition) {
    return one(
        "SELECT id, board, player, score, time, edition FROM QV_SCORES WHERE board = ? "
        "AND edition = ? ORDER BY id DESC LIMIT 1",
        {board, edition});
}

int64_t LeaderboardFile::latestEdition() {
    return m_db.queryInt("SELECT edition FROM QV_SCORES ORDER BY id DESC LIMIT 1").value_or(0);
}

}  // namespace quivera
