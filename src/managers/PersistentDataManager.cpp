/*
 * Keeps the save in one SQLite file: settings, player, housemates, diary and the edition's
 * properties. init opens the file, or moves an unreadable one aside, then creates what is missing
 * and loads the settings in one transaction; when that fails the settings stay at their defaults
 * in memory. Writes to single player fields go through writePlayer, which finds the row by the
 * cached name, and Transaction groups writes that must land together. The cached name and energy
 * time have to be forgotten whenever a rollback may have undone them.
 */
#include "managers/PersistentDataManager.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "managers/ApplicationRecord.h"
#include "managers/LanguageManager.h"

namespace fs = std::filesystem;

namespace quivera {

namespace {

struct DefaultSetting {
    const char* name;
    const char* value;
};

// The position in this list is the row id in QV_SETTINGS.
constexpr DefaultSetting DEFAULT_SETTINGS[] = {
    {"musicon", "1"},          {"sfxon", "1"},
    {"musicvolume", "0.5"},    {"sfxvolume", "0.5"},
    {"username", ""},          {"credits", "1000"},
    {"zenmode_unlocked", "1"}, {"snackmode_unlocked", "1"},
    {"ads_enabled", "1"},      {"facebook_authorized", "0"},
    {"likeUs", "1"},           {"likeGame", "0"},
    {"tellFriend", "0"},       {"rateGame", "0"},
    {"coloraid", "0"},
};

// The ranking score; equal scores keep the order of the row ids, the same rule in every list.
constexpr const char* SCORE = "(0.5 * simpatia + popolarita + 0.5 * fascino)";

// Whole numbers are written without decimals, so 1.0 is stored as "1", the text that checks such
// as areAdsEnabled compare with; 0.5 takes the other way and gives "0.5". The bound of 1e15 keeps
// the cast within long long, and testing for finite values first keeps NaN and infinity out of it.
std::string formatNumber(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// In UTC and with the largest unit first, so names sort by time: 0 gives "19700101-000000".
std::string timestampSuffix(int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Only a file that is not a database, or a damaged one, is moved aside; a file that cannot be
// opened (permissions, a locked or read-only folder) is never touched.
bool isUnreadable(int code) {
    // SQLite's extended codes hold the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

constexpr fs::perms OWNER_ONLY = fs::perms::owner_read | fs::perms::owner_write;

}  // namespace

PersistentDataManager::PersistentDataManager(const engine::WallClock& clock,
                                             std::string documentsDir)
    : m_clock(clock), m_documentsDir(std::move(documentsDir)) {}

PersistentDataManager::~PersistentDataManager() {
    close();
}

int64_t PersistentDataManager::now() const {
    return m_clock.nowSec();
}

std::string PersistentDataManager::databasePath() const {
    return (fs::path(m_documentsDir) / DATABASE_FILE).string();
}

// Tests by opening the file for reading, so a save that exists but cannot be read also counts as a
// first launch. Ask before init, which creates the file.
bool PersistentDataManager::isFirstLaunch() const {
    std::FILE* f = std::fopen(databasePath().c_str(), "rb");
    if (!f) return true;
    std::fclose(f);
    return false;
}

// --- opening ---------------------------------------------------------------------------------

bool PersistentDataManager::openDatabase() {
    // Failures go into ec instead of being thrown; a folder that could not be made is caught by
    // the access checks below.
    std::error_code ec;
    // A folder we make is the player's alone; an existing one (--data-dir) is left as it is.
    if (fs::create_directories(m_documentsDir, ec))
        fs::permissions(m_documentsDir, fs::perms::owner_all, ec);
    const std::string path = databasePath();

    // Asked before SQLite opens anything, so a save that cannot be reached gets no side file
    // made with the wrong permissions either.
    const std::string folder = fs::path(path).parent_path().string();
    // Reaching a file takes execute permission on its folder. A missing file is no error here, as
    // it is a save yet to be made.
    if (::access(folder.c_str(), X_OK) != 0 ||
        (fs::exists(path, ec) && ::access(path.c_str(), R_OK) != 0)) {
        engine::logWarning("database: cannot open " + path + ": " + std::strerror(errno) +
                           "; the save file is left as it is");
        m_saveProblem = SaveProblem::CannotOpen;
        return false;
    }
    // The folder must be writable as well as the file, because SQLite creates its -wal and -shm
    // files beside the database.
    if (::access(folder.c_str(), W_OK) != 0 ||
        (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0)) {
        engine::logWarning("database: cannot write " + path + ": " + std::strerror(errno) +
                           "; the save file is left as it is");
        m_saveProblem = SaveProblem::CannotWrite;
        return false;
    }

    // Returns SQLITE_OK with the database open and checked, else a code from which isUnreadable
    // decides whether the file may be moved aside.
    auto tryOpen = [&]() -> int {
        int rc = m_db.open(path);
        if (rc != SQLITE_OK) return rc;
        // Reading the schema tells a database from another file; the quick check finds a
        // damaged page, which the schema alone does not show.
        std::optional<std::string> check;
        // If the schema cannot be read, check stays absent, which the lines below tell apart from
        // a check that ran and found damage.
        if (m_db.queryInt("SELECT count(*) FROM sqlite_master"))
            check = m_db.queryText("PRAGMA quick_check");
        if (!check || *check != "ok") {
            // The error code belongs to the open connection, so it is fetched before the close.
            rc = m_db.lastErrorCode();
            m_db.close();
            // The check can fail with no SQLite error set: an answer other than "ok" then counts
            // as damage, and no answer as a file that is not a database. isUnreadable accepts
            // both.
            if (rc == SQLITE_OK) rc = check ? SQLITE_CORRUPT : SQLITE_NOTADB;
            return rc;
        }
        return SQLITE_OK;
    };

    int rc = tryOpen();
    if (rc != SQLITE_OK && isUnreadable(rc) && fs::exists(path, ec)) {
        // Keep the unreadable file for whoever wants to rescue it, and start a fresh one.
        std::string base = path + ".unreadable-" + timestampSuffix(now());
        std::string target = base;
        // A rename would replace an existing file, so a second one within the same second gets
        // "-2" at the end, the next "-3".
        for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
        fs::rename(path, target, ec);
        if (ec) {
            engine::logWarning("database: cannot move aside the unreadable " + path + ": " +
                               ec.message());
            m_saveProblem = SaveProblem::CannotWrite;
            return false;
        }
        // The side files move along under the new name. The set-aside file may still need the
        // changes in its log, and a leftover log must not lie beside the fresh database it does
        // not belong to.
        for (const char* side : {"-wal", "-shm"}) {
            if (fs::exists(path + side, ec)) fs::rename(path + side, target + side, ec);
        }
        m_startedFresh = true;
        m_movedAside = target;
        engine::logWarning("database: " + path + " could not be read (" + sqlite3_errstr(rc) +
                           "); kept as " + target + ", starting a fresh save file");
        // The path is free now, so this attempt creates a new database; if it fails too, the next
        // check reports it.
        rc = tryOpen();
    }
    if (rc != SQLITE_OK) {
        engine::logWarning(std::string("database: cannot open ") + path + ": " +
                           sqlite3_errstr(rc) + "; the save file is left as it is");
        // Masked to the primary code, so the extended variants of SQLITE_READONLY are recognised
        // as well.
        m_saveProblem =
            (rc & 0xff) == SQLITE_READONLY ? SaveProblem::CannotWrite : SaveProblem::CannotOpen;
        return false;
    }
    // SQLite may open a write-protected file for reading alone and still report success, so this
    // has to be asked separately.
    if (m_db.isReadOnly()) {
        engine::logWarning("database: " + path +
                           " can only be read; the save file is left as it is");
        m_db.close();
        m_saveProblem = SaveProblem::CannotWrite;
        return false;
    }
    // Done at each opening, so a save that came with wider permissions is narrowed too.
    fs::permissions(path, OWNER_ONLY, ec);
    // A crash or power cut never corrupts a WAL file, and a write costs no flush.
    m_db.execRaw("PRAGMA journal_mode=WAL");
    m_db.execRaw("PRAGMA synchronous=NORMAL");
    return true;
}

void PersistentDataManager::init(ApplicationRecord& app, const LanguageManager* strings) {
    m_app = &app;
    m_strings = strings;
    // The clock is read once, so the member and the row written by createTables hold the same
    // time.
    const int64_t openingTime = now();
    m_openingTime = openingTime;
    // Whatever an earlier init left is cleared before the file is opened, so no return below
    // leaves old state behind.
    forgetCaches();
    m_startedFresh = m_createdPlayer = false;
    m_saveProblem = SaveProblem::None;
    m_movedAside.clear();
    m_settings.clear();
    // Filled in list order, so the setting with row id n sits at index n - 1, as loadSettings
    // expects.
    for (const auto& d : DEFAULT_SETTINGS) m_settings.push_back({d.name, d.value});

    if (!openDatabase()) return;  // the game runs on the defaults without a save file

    // The whole opening is one write: a start killed half-way leaves the file as it was.
    m_db.begin();
    const bool built = createTables(openingTime);
    if (built) {
        // The order counts: the tables must exist before they are read, and ensurePlayer sets the
        // cached name just when the file held no player.
        loadSettings();
        getCurrentUser();
        ensurePlayer();
    }
    // end is called even when createTables failed, so the transaction does not stay open. After
    // either failure the store goes back to the state without a file: closed, caches forgotten,
    // and the settings refilled because loadSettings may have replaced them.
    if (!m_db.end() || !built) {
        engine::logWarning("database: " + databasePath() +
                           " cannot be written; the save file is left as it is");
        m_db.close();
        forgetCaches();
        m_createdPlayer = false;
        m_settings.clear();
        for (const auto& d : DEFAULT_SETTINGS) m_settings.push_back({d.name, d.value});
        m_saveProblem = SaveProblem::CannotWrite;
        return;
    }
    std::error_code ec;
    // SQLite creates these files as it works in WAL mode, so they are given their permissions
    // after the first write, if they are there.
    for (const char* side : {"-wal", "-shm"})
        if (fs::exists(databasePath() + side, ec))
            fs::permissions(databasePath() + side, OWNER_ONLY, ec);
}

// Each statement stands to the left of "&& ok", so it runs even after an earlier one failed, yet
// one failure makes the result false and init then gives up the opening.
bool PersistentDataManager::createTables(int64_t openingTime) {
    bool ok = m_db.exec(
        "CREATE TABLE IF NOT EXISTS QV_SETTINGS (id INTEGER PRIMARY KEY, name TEXT UNIQUE, value)");
    // A save from before a setting existed gains its row with the default value.
    {
        int id = 1;
        for (const auto& d : DEFAULT_SETTINGS) {
            // OR IGNORE leaves a row whose id or name is taken, so the player's own values
            // survive. New settings therefore belong at the end of the list: one placed in the
            // middle would meet an id already used in older saves and be ignored.
            ok = m_db.exec("INSERT OR IGNORE INTO QV_SETTINGS (id, name, value) VALUES (?, ?, ?)",
                           {int64_t(id), std::string(d.name), std::string(d.value)}) &&
                 ok;
            ++id;
        }
    }
    ok = m_db.exec(
             "CREATE TABLE IF NOT EXISTS QV_GAMEPROPS (id INTEGER PRIMARY KEY AUTOINCREMENT, name "
             "TEXT UNIQUE, value)") &&
         ok;
    // The three statistics have no default and the inserts of a player do not fill them, so they
    // begin as NULL; getChart wraps them in IFNULL for that reason.
    ok =
        m_db.exec(
            "CREATE TABLE IF NOT EXISTS QV_USER (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT "
            "UNIQUE, sex TEXT, coins INTEGER, energy INTEGER, energylastupdatetime INTEGER, "
            "simpatia INTEGER, popolarita INTEGER, fascino INTEGER, totalminigamescore INTEGER)") &&
        ok;
    ok = m_db.exec(
             "CREATE TABLE IF NOT EXISTS QV_OPENINGTIMES (id INTEGER PRIMARY KEY AUTOINCREMENT, "
             "optime INTEGER)") &&
         ok;
    // Each init adds a row, which is why getPreviousOpeningTime looks at the second newest.
    ok = m_db.exec("INSERT INTO QV_OPENINGTIMES (optime) VALUES (?)", {openingTime}) && ok;
    ok = m_db.exec(
             "CREATE TABLE IF NOT EXISTS QV_OPPONENTS (id INTEGER PRIMARY KEY AUTOINCREMENT, name "
             "TEXT UNIQUE, sex TEXT, simpatia INTEGER, popolarita INTEGER, fascino INTEGER, "
             "nominated INTEGER, active INTEGER)") &&
         ok;
    ok = m_db.exec(
             "CREATE TABLE IF NOT EXISTS QV_DIARIO (id INTEGER PRIMARY KEY AUTOINCREMENT, title "
             "TEXT, testo TEXT, giorno INTEGER, opponentname TEXT, isplayerentry INTEGER, "
             "entrytime INTEGER)") &&
         ok;
    ok = m_db.exec(
             "CREATE TABLE IF NOT EXISTS QV_ACHIVEMENTS_REACHED (id INTEGER PRIMARY KEY "
             "AUTOINCREMENT, achievement_id TEXT)") &&
         ok;
    ok = m_db.exec(
             "CREATE TABLE IF NOT EXISTS QV_HELPSHOWN (id INTEGER PRIMARY KEY AUTOINCREMENT, "
             "helpcode TEXT)") &&
         ok;
    ok = m_db.exec(
             "CREATE TABLE IF NOT EXISTS QV_SCORE (id INTEGER PRIMARY KEY AUTOINCREMENT, mode "
             "TEXT, maxscore INTEGER, gameplayed INTEGER)") &&
         ok;
    return ok;
}

bool PersistentDataManager::ensurePlayer() {
    // A first start killed before the player was written, an empty or foreign file: the save
    // gets the player a first launch makes, so nobody plays with 0 coins and 0 energy.
    if (m_db.queryInt("SELECT count(*) FROM QV_USER").value_or(-1) != 0) return true;
    bool ok = m_db.exec(
        "INSERT INTO QV_USER (name, sex, coins, energy, energylastupdatetime, "
        "totalminigamescore) VALUES (?, 'M', ?, ?, ?, 0)",
        {std::string(FIRST_PLAYER), int64_t(FIRST_PLAYER_COINS), int64_t(FIRST_PLAYER_ENERGY),
         now()});
    if (!ok) return false;
    m_createdPlayer = true;
    m_currentUser = FIRST_PLAYER;
    // The cached time could belong to another player; the next read takes it from the new row.
    m_energyLastUpdateTime.reset();
    return true;
}

// Makes the next getCurrentUser and getEnergyLastUpdateTime read the file again.
void PersistentDataManager::forgetCaches() {
    m_currentUser.reset();
    m_energyLastUpdateTime.reset();
}

// --- transactions ----------------------------------------------------------------------------

PersistentDataManager::Transaction::Transaction(PersistentDataManager& store) : m_store(store) {
    // Transactions may be opened inside one another, as resetGame does through resetUserNominated,
    // so each begin needs its matching end.
    m_store.m_db.begin();
}

PersistentDataManager::Transaction::~Transaction() {
    // Leaving the scope commits. A caller that wants its writes undone must call rollback first;
    // after an explicit commit or rollback this does nothing.
    commit();
}

void PersistentDataManager::Transaction::rollback() {
    if (!m_open) return;
    // abandon alone does not finish the transaction: commit must still call the matching end and
    // see to the caches.
    m_store.m_db.abandon();
    commit();
}

bool PersistentDataManager::Transaction::commit() {
    // False also answers a transaction that commit or rollback has already finished.
    if (!m_open) return false;
    // Cleared first, so the destructor cannot call end a second time.
    m_open = false;
    // If an outer transaction is still open after a failed end, the caches are left to the outer
    // one's own commit.
    bool ok = m_store.m_db.end();
    // Rolled back: what the store remembers of the file may be what was undone.
    if (!ok && !m_store.m_db.inTransaction()) m_store.forgetCaches();
    return ok;
}

void PersistentDataManager::loadSettings() {
    m_db.query("SELECT id, name, value FROM QV_SETTINGS ORDER BY id", {}, [&](const SqlRow& r) {
        int64_t id = r.integer(0);
        if (id < 1 || id > 1000) return;  // a stray row cannot grow the list without bound
        // Row id n goes to index n - 1. With 15 defaults, a row with id 20 grows the list to 20
        // entries and leaves 16 to 19 blank unless rows fill them.
        if (size_t(id) > m_settings.size()) m_settings.resize(size_t(id));
        // A NULL value is read as empty text, so the setting counts as present.
        m_settings[size_t(id - 1)] = {r.text(1), r.isNull(2) ? std::string() : r.text(2)};
    });
}

void PersistentDataManager::onSystemEvent(const std::string& type) {
    // The destructor calls close as well, so closing twice has to be harmless.
    if (type == "exit") close();
}

void PersistentDataManager::close() {
    m_db.close();
}

// --- settings --------------------------------------------------------------------------------

std::optional<std::string> PersistentDataManager::getSettingsData(const std::string& key) const {
    // Answers from memory, without a query, so settings can be read when no save file is open.
    for (const auto& s : m_settings)
        if (s.name == key) return s.value;
    return std::nullopt;
}

void PersistentDataManager::saveSettingsData(const std::string& key, const std::string& value) {
    for (auto& s : m_settings) {
        if (s.name != key) continue;
        // Memory is changed before the file, so the value holds for this session whether or not
        // the write succeeds. A key that is not in the list changes neither.
        s.value = value;
        m_db.exec("UPDATE QV_SETTINGS SET value = ? WHERE name = ?", {value, key});
        return;
    }
}

void PersistentDataManager::saveSettingsData(const std::string& key, double value) {
    saveSettingsData(key, formatNumber(value));
}

bool PersistentDataManager::isColorAidOn() const {
    return getSettingsData(COLOR_AID_SETTING).value_or("0") == "1";
}

bool PersistentDataManager::areAdsEnabled() const {
    return getSettingsData("ads_enabled").value_or("") == "1";
}

void PersistentDataManager::grantFacebookAuth() {
    saveSettingsData("facebook_authorized", "1");
}
void PersistentDataManager::revokeFacebookAuth() {
    saveSettingsData("facebook_authorized", "0");
}
bool PersistentDataManager::isFacebookAuthorized() const {
    return getSettingsData("facebook_authorized").value_or("") == "1";
}

// --- opening times ---------------------------------------------------------------------------

std::optional<int64_t> PersistentDataManager::getLastOpeningTime() {
    // After init this is normally the present start. If the clock was set back since, an earlier
    // start with a later time comes first.
    return m_db.queryInt(
        "SELECT optime FROM QV_OPENINGTIMES ORDER BY optime DESC, id DESC LIMIT 2");
}

std::optional<int64_t> PersistentDataManager::getPreviousOpeningTime() {
    std::vector<int64_t> times;
    m_db.query("SELECT optime FROM QV_OPENINGTIMES ORDER BY optime DESC, id DESC LIMIT 2", {},
               [&](const SqlRow& r) { times.push_back(r.integer(0)); });
    // Empty after resetGame, which clears the table, until the next init adds a row.
    if (times.empty()) return std::nullopt;
    // With a single row the first start serves as its own predecessor.
    return times.size() >= 2 ? times[1] : times[0];
}

// --- edition properties ----------------------------------------------------------------------

void PersistentDataManager::setProperty(const std::string& key, int64_t value) {
    // The name is unique, so OR REPLACE removes the old row and inserts another: one row for each
    // key, under a new id.
    m_db.exec("INSERT OR REPLACE INTO QV_GAMEPROPS (name, value) VALUES (?, ?)", {key, value});
}

std::optional<int64_t> PersistentDataManager::getProperty(const std::string& key) {
    return m_db.queryInt("SELECT value FROM QV_GAMEPROPS WHERE name = ?", {key});
}

std::optional<int64_t> PersistentDataManager::getLastUpdateTime() {
    return getProperty("lastupdatetime");
}
void PersistentDataManager::setLastUpdateTime(int64_t t) {
    setProperty("lastupdatetime", t);
}

void PersistentDataManager::setStartGame() {
    setProperty("startgametime", now());
}
int64_t PersistentDataManager::getStartGameTime() {
    // 0 stands for an edition whose start was never recorded.
    return getProperty("startgametime").value_or(0);
}

void PersistentDataManager::setUserNominated() {
    // The flag never reaches the file without its date: a date of 0 would read as long ago.
    Transaction tx(*this);
    setProperty("usernominated", 1);
    setProperty("usernominateddate", now());
}
void PersistentDataManager::resetUserNominated() {
    Transaction tx(*this);
    // Zeros are written instead of deleting the rows; checkUserNominated reads a 0 and a missing
    // property alike as not nominated.
    setProperty("usernominated", 0);
    setProperty("usernominateddate", 0);
}
bool PersistentDataManager::checkUserNominated() {
    return getProperty("usernominated").value_or(0) == 1;
}
int64_t PersistentDataManager::getUserNominatedDate() {
    return getProperty("usernominateddate").value_or(0);
}
void PersistentDataManager::setUserEliminated() {
    // The flag and its date belong together here too, hence the transaction.
    Transaction tx(*this);
    setProperty("usereliminated", 1);
    setProperty("usereliminateddate", now());
}
void PersistentDataManager::resetUserEliminated() {
    Transaction tx(*this);
    setProperty("usereliminated", 0);
    setProperty("usereliminateddate", 0);
}
bool PersistentDataManager::checkUserEliminated() {
    return getProperty("usereliminated").value_or(0) == 1;
}

// --- tutorials and achievements --------------------------------------------------------------

void PersistentDataManager::addHelpShown(const std::string& code) {
    // Adding the same code twice makes two rows, which does not matter, as hasHelpBeenShown asks
    // for a count above 0.
    m_db.exec("INSERT INTO QV_HELPSHOWN (helpcode) VALUES (?)", {code});
}
bool PersistentDataManager::hasHelpBeenShown(const std::string& code) {
    return m_db.queryInt("SELECT count(*) FROM QV_HELPSHOWN WHERE helpcode = ?", {code})
               .value_or(0) > 0;
}
void PersistentDataManager::addAchievementReached(const std::string& id) {
    // Repeated ids add rows here as well; the reader tests for at least one.
    m_db.exec("INSERT INTO QV_ACHIVEMENTS_REACHED (achievement_id) VALUES (?)", {id});
}
bool PersistentDataManager::hasAchievementBeenReached(const std::string& id) {
    return m_db.queryInt("SELECT count(*) FROM QV_ACHIVEMENTS_REACHED WHERE achievement_id = ?",
                         {id})
               .value_or(0) > 0;
}

// --- reset -----------------------------------------------------------------------------------

void PersistentDataManager::resetGame() {
    // Makes the whole reset one write; the transactions inside the two reset methods nest in this
    // one.
    Transaction tx(*this);
    m_db.exec("UPDATE QV_OPPONENTS SET nominated = 0");
    resetUserEliminated();
    resetUserNominated();
    // QV_USER, QV_SETTINGS and QV_HELPSHOWN are not in the list, so the player's row with its
    // coins and statistics, the settings and the tutorials already seen carry over to the next
    // edition.
    for (const char* table : {"QV_ACHIVEMENTS_REACHED", "QV_SCORE", "QV_GAMEPROPS", "QV_OPPONENTS",
                              "QV_DIARIO", "QV_OPENINGTIMES"})
        m_db.exec(std::string("DELETE FROM ") + table);
}

// --- the player ------------------------------------------------------------------------------

std::optional<std::string> PersistentDataManager::getCurrentUser() {
    if (m_currentUser) return m_currentUser;
    // Each row overwrites the name, so among several players the one with the highest id remains.
    // With no rows the cache stays absent and the next call asks again.
    m_db.query("SELECT name FROM QV_USER ORDER BY id", {},
               [&](const SqlRow& r) { m_currentUser = r.text(0); });
    return m_currentUser;
}

std::optional<std::string> PersistentDataManager::getCurrentUserGender() {
    // Called for its effect as well: it fills m_currentUser, which the next line dereferences.
    if (!getCurrentUser()) return std::nullopt;
    return m_db.queryText("SELECT sex FROM QV_USER WHERE name = ?", {*m_currentUser});
}

void PersistentDataManager::setCurrentUser(const std::string& name) {
    // A known player keeps the existing row. A new one starts with 0 coins and 0 energy, where
    // ensurePlayer gives the first player's amounts.
    if (!m_db.queryInt("SELECT id FROM QV_USER WHERE name = ?", {name})) {
        m_db.exec(
            "INSERT INTO QV_USER (name, sex, coins, energy, energylastupdatetime, "
            "totalminigamescore) VALUES (?, 'M', 0, 0, ?, 0)",
            {name, now()});
    }
    m_currentUser = name;
    // The cached energy time belonged to the player before.
    m_energyLastUpdateTime.reset();
}

void PersistentDataManager::renameCurrentUser(const std::string& name, const std::string& sex) {
    std::string fixed = name;
    // Raises a first letter from a to z: "player" becomes "Player". A name that begins with an
    // accented letter or a digit stays as typed.
    if (!fixed.empty() && fixed[0] >= 'a' && fixed[0] <= 'z')
        fixed[0] = static_cast<char>(fixed[0] - 'a' + 'A');
    // Keeps the new name and the welcome entry together in the file.
    Transaction tx(*this);
    m_db.exec("UPDATE QV_USER SET name = ?, sex = ?, totalminigamescore = 0", {fixed, sex});
    m_currentUser = fixed;
    // Zeroed before the welcome entry is added, which raises the count again, so the renamed
    // player starts with one unread entry.
    if (m_app) m_app->unreadDiaryEvents = 0;
    // A sex other than "F" gets the masculine text.
    std::string key = sex == "F" ? "WELCOME_MESSAGE_F" : "WELCOME_MESSAGE_M";
    std::string welcome = m_strings ? m_strings->text(key) : std::string();
    addUserDiarioEntry(fixed + " " + welcome, 1);
}

// The single way to change the current player's row. False means there is no player, the statement
// failed or no row had that name; callers take it as nothing written.
bool PersistentDataManager::writePlayer(const std::string& sql, std::vector<SqlValue> params) {
    if (!getCurrentUser()) {
        engine::logWarning("database: no player to write in: " + sql);
        return false;
    }
    // The name is bound last, so the SQL passed in must end with "WHERE name = ?" after its own
    // placeholders.
    params.push_back(*m_currentUser);
    if (!m_db.exec(sql, params)) return false;
    // To SQLite an UPDATE that matches no row is no error, so the count is what reveals a missing
    // player. A row set to the value it already had still counts as changed.
    if (m_db.changes() == 0) {
        engine::logWarning("database: the player " + *m_currentUser +
                           " is not in the save, in: " + sql);
        return false;
    }
    return true;
}

bool PersistentDataManager::setCoins(int64_t n) {
    return writePlayer("UPDATE QV_USER SET coins = ? WHERE name = ?", {n});
}

int64_t PersistentDataManager::getCoins() {
    if (!getCurrentUser()) return 0;
    return m_db.queryInt("SELECT coins FROM QV_USER WHERE name = ?", {*m_currentUser}).value_or(0);
}

std::optional<int64_t> PersistentDataManager::increaseCoins(int64_t n) {
    // The sum is made inside the UPDATE, with NULL counting as 0. There is no lower bound, so a
    // caller that must not overdraw compares getCoins first, as rechargeEnergy does.
    if (!writePlayer("UPDATE QV_USER SET coins = IFNULL(coins, 0) + ? WHERE name = ?", {n}))
        return std::nullopt;
    return getCoins();
}

std::optional<int64_t> PersistentDataManager::decreaseCoins(int64_t n) {
    // The lowest 64-bit number has no positive counterpart, and negating it would overflow.
    if (n == INT64_MIN) return std::nullopt;
    return increaseCoins(-n);
}

int64_t PersistentDataManager::getTotalMinigameScore() {
    if (!getCurrentUser()) return 0;
    return m_db.queryInt("SELECT totalminigamescore FROM QV_USER WHERE name = ?", {*m_currentUser})
        .value_or(0);
}

std::optional<int64_t> PersistentDataManager::increaseTotalMinigameScore(int64_t n) {
    // Adds within the statement as increaseCoins does, then returns the total as the file now
    // holds it.
    if (!writePlayer("UPDATE QV_USER SET totalminigamescore = IFNULL(totalminigamescore, 0) + ? "
                     "WHERE name = ?",
                     {n}))
        return std::nullopt;
    return getTotalMinigameScore();
}

// Column names below come from this file's own constants, never from outside input.
bool PersistentDataManager::setStat(const char* column, int v) {
    // Placeholders can stand for values but not for column names, hence the joined text.
    return writePlayer(std::string("UPDATE QV_USER SET ") + column + " = ? WHERE name = ?",
                       {int64_t(v)});
}

int PersistentDataManager::getStat(const char* column) {
    if (!getCurrentUser()) return 0;
    return int(m_db.queryInt(std::string("SELECT ") + column + " FROM QV_USER WHERE name = ?",
                             {*m_currentUser})
                   .value_or(0));
}

std::optional<int> PersistentDataManager::changeStat(const char* column, int delta) {
    if (!getCurrentUser()) return std::nullopt;
    // Added in 64 bits, so a large delta cannot overflow before the clamp: 95 + 10 is stored as
    // 100 and 3 - 5 as 0. The caller gets the clamped value back.
    int value = int(std::clamp<int64_t>(int64_t(getStat(column)) + delta, 0, 100));
    if (!setStat(column, value)) return std::nullopt;
    return value;
}

void PersistentDataManager::energyTimeChanged(int64_t t) {
    // An absent cached time differs from any t, so the first known time counts as a change.
    const bool changed = m_energyLastUpdateTime != t;
    // Stored before the callback runs, so a listener that asks for the energy time gets the new
    // one.
    m_energyLastUpdateTime = t;
    if (changed && m_energyTimeChanged) m_energyTimeChanged(t);
}

bool PersistentDataManager::setEnergy(int n) {
    int64_t t = now();
    if (!writePlayer("UPDATE QV_USER SET energy = ?, energylastupdatetime = ? WHERE name = ?",
                     {int64_t(n), t}))
        return false;
    // Reached just after a successful write, so a failed one neither changes the cache nor tells
    // the listener.
    energyTimeChanged(t);
    return true;
}

int PersistentDataManager::getEnergy() {
    if (!getCurrentUser()) return 0;
    return int(
        m_db.queryInt("SELECT energy FROM QV_USER WHERE name = ?", {*m_currentUser}).value_or(0));
}

bool PersistentDataManager::increaseEnergy(int n, int max) {
    int64_t t = now();
    // The cap applies to the sum: 8 + 5 with a maximum of 10 stores 10, and an energy of 12 would
    // come down to 10 as well. The time is renewed even when the cap leaves nothing to gain.
    if (!writePlayer("UPDATE QV_USER SET energy = min(IFNULL(energy, 0) + ?, ?), "
                     "energylastupdatetime = ? WHERE name = ?",
                     {int64_t(n), int64_t(max), t}))
        return false;
    energyTimeChanged(t);
    return true;
}

bool PersistentDataManager::decreaseEnergy(int n, int min) {
    // Leaves energylastupdatetime alone, unlike setEnergy and increaseEnergy, so spending does not
    // restart the time counted from it. With a minimum of 0, 3 - 5 stores 0.
    return writePlayer("UPDATE QV_USER SET energy = max(IFNULL(energy, 0) - ?, ?) WHERE name = ?",
                       {int64_t(n), int64_t(min)});
}

std::optional<int64_t> PersistentDataManager::getEnergyLastUpdateTime() {
    // Answered from the cache until a player change or a rollback clears it.
    if (m_energyLastUpdateTime) return m_energyLastUpdateTime;
    if (!getCurrentUser()) return std::nullopt;
    m_energyLastUpdateTime =
        m_db.queryInt("SELECT energylastupdatetime FROM QV_USER WHERE name = ?", {*m_currentUser});
    return m_energyLastUpdateTime;
}

bool PersistentDataManager::rechargeEnergy(int energy, int64_t cost) {
    Transaction tx(*this);
    // A balance equal to the cost is enough. Returning here ends the transaction with nothing
    // written.
    if (!getCurrentUser() || getCoins() < cost) return false;
    // Energy and payment stand or fall together: if the payment fails, the rollback takes the
    // energy back. decreaseCoins is tested for an absent result and not for 0, so paying with the
    // last coins succeeds.
    if (!setEnergy(energy) || !decreaseCoins(cost)) {
        tx.rollback();
        return false;
    }
    return tx.commit();
}

// --- the housemates --------------------------------------------------------------------------

void PersistentDataManager::addOpponent(const std::string& name, const std::string& sex,
                                        int simpatia, int popolarita, int fascino) {
    // Names are unique, so adding a housemate again leaves the existing row and its statistics as
    // they are.
    m_db.exec(
        "INSERT OR IGNORE INTO QV_OPPONENTS (name, sex, simpatia, popolarita, fascino, "
        "nominated, active) VALUES (?, ?, ?, ?, ?, 0, 1)",
        {name, sex, int64_t(simpatia), int64_t(popolarita), int64_t(fascino)});
}

std::vector<Opponent> PersistentDataManager::listOpponents(const std::string& where) {
    std::vector<Opponent> out;
    // The condition is pasted into the SQL, so it must be a fixed text like those passed below.
    // Active housemates come first whatever their score; simpatia 40, popolarita 50 and fascino 20
    // score 20 + 50 + 10 = 80.
    m_db.query(std::string("SELECT name, sex, simpatia, popolarita, fascino, active, nominated "
                           "FROM QV_OPPONENTS ") +
                   where + " ORDER BY active DESC, " + SCORE + " DESC, id ASC",
               {}, [&](const SqlRow& r) {
                   Opponent o;
                   o.name = r.text(0);
                   o.sex = r.text(1);
                   o.simpatia = int(r.integer(2));
                   o.popolarita = int(r.integer(3));
                   o.fascino = int(r.integer(4));
                   o.active = r.integer(5) != 0;
                   o.nominated = int(r.integer(6));
                   out.push_back(std::move(o));
               });
    return out;
}

std::vector<Opponent> PersistentDataManager::getOpponents() {
    return listOpponents("");
}
std::vector<Opponent> PersistentDataManager::getActiveOpponents() {
    return listOpponents("WHERE active = 1");
}
std::vector<Opponent> PersistentDataManager::getNominatedOpponents() {
    return listOpponents("WHERE nominated = 1");
}
int PersistentDataManager::countActiveOpponents() {
    return int(m_db.queryInt("SELECT count(*) FROM QV_OPPONENTS WHERE active = 1").value_or(0));
}
int PersistentDataManager::countNominatedOpponents() {
    return int(m_db.queryInt("SELECT count(*) FROM QV_OPPONENTS WHERE nominated = 1").value_or(0));
}

void PersistentDataManager::deactivateOpponent(const std::string& name) {
    // The row stays, so the housemate still appears in getOpponents and getChart, after the active
    // ones.
    m_db.exec("UPDATE QV_OPPONENTS SET active = 0 WHERE name = ?", {name});
}
void PersistentDataManager::setOpponentNominated(const std::string& name) {
    m_db.exec("UPDATE QV_OPPONENTS SET nominated = 1 WHERE name = ?", {name});
}
void PersistentDataManager::resetOpponentNominated(const std::string& name) {
    m_db.exec("UPDATE QV_OPPONENTS SET nominated = 0 WHERE name = ?", {name});
}
void PersistentDataManager::resetOpponentsNominated() {
    m_db.exec("UPDATE QV_OPPONENTS SET nominated = 0");
}

void PersistentDataManager::increaseOpponentStats(const std::string& name, int fascino,
                                                  int popolarita, int simpatia) {
    // The parameters run fascino, popolarita, simpatia, while addOpponent begins with simpatia;
    // all are int, so a swap compiles. Just the upper end is limited, so pass amounts of 0 or more
    // and use decreaseOpponentStats to lower a statistic.
    m_db.exec(
        "UPDATE QV_OPPONENTS SET fascino = min(100, fascino + ?), "
        "popolarita = min(100, popolarita + ?), simpatia = min(100, simpatia + ?) "
        "WHERE name = ?",
        {int64_t(fascino), int64_t(popolarita), int64_t(simpatia), name});
}

void PersistentDataManager::decreaseOpponentStats(const std::string& name, int fascino,
                                                  int popolarita, int simpatia) {
    // The mirror of increaseOpponentStats: the same parameter order, amounts of 0 or more, and a
    // floor of 0, so 3 - 5 stores 0.
    m_db.exec(
        "UPDATE QV_OPPONENTS SET fascino = max(0, fascino - ?), "
        "popolarita = max(0, popolarita - ?), simpatia = max(0, simpatia - ?) "
        "WHERE name = ?",
        {int64_t(fascino), int64_t(popolarita), int64_t(simpatia), name});
}

void PersistentDataManager::setOpponentStat(const std::string& name, const char* column, int v) {
    // The column is joined into the text as in setStat, so it must be one of the class's own
    // names.
    m_db.exec(std::string("UPDATE QV_OPPONENTS SET ") + column + " = ? WHERE name = ?",
              {int64_t(v), name});
}

std::optional<int> PersistentDataManager::getOpponentStat(const std::string& name,
                                                          const char* column) {
    auto v = m_db.queryInt(std::string("SELECT ") + column + " FROM QV_OPPONENTS WHERE name = ?",
                           {name});
    // Keeps an unknown housemate apart from one whose statistic is 0.
    if (!v) return std::nullopt;
    return int(*v);
}

std::optional<int> PersistentDataManager::changeOpponentStat(const std::string& name,
                                                             const char* column, int delta) {
    auto v = getOpponentStat(name, column);
    // Stops before the write, so an unknown name changes nothing and gives an absent result.
    if (!v) return std::nullopt;
    // The same range as the player's statistics: 98 + 5 is stored and returned as 100.
    int value = std::clamp(*v + delta, 0, 100);
    setOpponentStat(name, column, value);
    return value;
}

std::optional<int> PersistentDataManager::getOpponentStatisticsSum(const std::string& name) {
    // A plain sum, not the weighted ranking score: 40, 50 and 20 give 110 here.
    auto v = m_db.queryInt(
        "SELECT fascino + popolarita + simpatia FROM QV_OPPONENTS WHERE name = ?", {name});
    if (!v) return std::nullopt;
    return int(*v);
}

// --- the ranking -----------------------------------------------------------------------------

std::vector<ChartEntry> PersistentDataManager::getChart() {
    std::vector<ChartEntry> out;
    // The player's nomination is kept as a property and not in QV_USER, so it is fetched first and
    // bound into the player's half of the query.
    const bool playerNominated = checkUserNominated();
    // Among equal scores the player comes first, then the housemates by row id.
    std::string sql =
        std::string(
            "SELECT name, sex, simpatia, popolarita, fascino, active, score, "
            "isPlayer, nominated FROM ("
            "SELECT id, name, sex, simpatia, popolarita, fascino, active, ") +
        SCORE +
        " AS score, 0 AS isPlayer, nominated FROM QV_OPPONENTS "
        "UNION ALL SELECT id, name, sex, IFNULL(simpatia, 0), IFNULL(popolarita, 0), "
        "IFNULL(fascino, 0), 1, " +
        "(0.5 * IFNULL(simpatia, 0) + IFNULL(popolarita, 0) + 0.5 * IFNULL(fascino, 0))"
        ", 1, ? FROM QV_USER WHERE name = ?"
        ") ORDER BY active DESC, score DESC, isPlayer DESC, id ASC";
    // The values follow the order of the placeholders: the nomination flag, then the name that
    // picks the player's row. That half repeats the score with IFNULL because a single NULL would
    // make the whole sum NULL, and its fixed 1 for active ranks the player among the active
    // housemates.
    m_db.query(sql, {int64_t(playerNominated ? 1 : 0), getCurrentUser().value_or("")},
               [&](const SqlRow& r) {
                   ChartEntry e;
                   e.name = r.text(0);
                   e.gender = r.text(1);
                   e.simpatia = int(r.integer(2));
                   e.popolarita = int(r.integer(3));
                   e.fascino = int(r.integer(4));
                   e.active = r.integer(5) != 0;
                   // Read as a real number because halves occur: a simpatia of 41 contributes
                   // 20.5.
                   e.score = r.real(6);
                   e.isPlayer = r.integer(7) != 0;
                   e.nominated = r.integer(8) != 0;
                   out.push_back(std::move(e));
               });
    return out;
}

// --- the diary -------------------------------------------------------------------------------

void PersistentDataManager::raiseUnread() {
    // The counter lives in the application's record and not in the save; before init there is no
    // record to count in.
    if (m_app) ++m_app->unreadDiaryEvents;
}

void PersistentDataManager::addOpponentDiarioEntry(const std::string& text, int day,
                                                   const std::string& name) {
    raiseUnread();
    // Stores the housemate's name with the entry, where getDiarioEntries takes it from.
    m_db.exec(
        "INSERT INTO QV_DIARIO (testo, giorno, opponentname, isplayerentry, entrytime) "
        "VALUES (?, ?, ?, 0, ?)",
        {text, int64_t(day), name, now()});
}

void PersistentDataManager::addUserDiarioEntry(const std::string& text, int day) {
    raiseUnread();
    // The name is left blank on purpose of the flag: getDiarioEntries fills in the current
    // player's name, so after a rename the older entries show the new one.
    m_db.exec(
        "INSERT INTO QV_DIARIO (testo, giorno, opponentname, isplayerentry, entrytime) "
        "VALUES (?, ?, '', 1, ?)",
        {text, int64_t(day), now()});
}

std::vector<DiaryEntry> PersistentDataManager::getDiarioEntries() {
    std::vector<DiaryEntry> out;
    // Looked up once before the query, as it serves each of the player's own entries.
    const std::string player = getCurrentUser().value_or("");
    // Entries written in the same second keep their writing order, latest first.
    m_db.query(
        "SELECT testo, giorno, opponentname, isplayerentry FROM QV_DIARIO "
        "ORDER BY giorno DESC, entrytime DESC, id DESC LIMIT ?",
        {int64_t(MAX_DIARY_EVENTS)}, [&](const SqlRow& r) {
            DiaryEntry e;
            e.testo = r.text(0);
            e.giorno = int(r.integer(1));
            e.isplayerentry = r.integer(3) != 0;
            // The player's entries take the current name, the others the one stored with them.
            e.name = e.isplayerentry ? player : r.text(2);
            out.push_back(std::move(e));
        });
    return out;
}

}  // namespace quivera
