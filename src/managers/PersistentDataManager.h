// The save file: data.db with its nine tables, the settings, the edition's properties, the
// opening-time log, and the records of the player, the housemates and the diary.
// Every write runs at once; every text travels as a bound parameter.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "managers/SqliteDb.h"

namespace engine {
class WallClock;
}

namespace quivera {

struct ApplicationRecord;
class LanguageManager;

// A guest in the ranking: housemates and the player together.
struct ChartEntry {
    std::string name;
    std::string gender;
    int simpatia = 0;
    int popolarita = 0;
    int fascino = 0;
    bool active = true;
    double score = 0;
    bool isPlayer = false;
    bool nominated = false;
};

// A housemate as the lists return it. The chart and getOpponents call the gender `gender`,
// the other lists `sex`: both name this one field.
struct Opponent {
    std::string name;
    std::string sex;
    int simpatia = 0;
    int popolarita = 0;
    int fascino = 0;
    bool active = true;
    int nominated = 0;
    const std::string& gender() const { return sex; }
};

struct DiaryEntry {
    std::string testo;
    int giorno = 0;
    std::string name;
    bool isplayerentry = false;
};

// Why a save file could not be used; the game tells the player (it is never moved aside).
enum class SaveProblem {
    None,
    CannotOpen,   // no permission, a folder that cannot be read, a file that will not open
    CannotWrite,  // a read-only file or folder, a full disk
};

class PersistentDataManager {
public:
    static constexpr const char* DATABASE_FILE = "data.db";
    static constexpr int MAX_DIARY_EVENTS = 20;
    // The player a first launch creates, and what it is given.
    static constexpr const char* FIRST_PLAYER = "user";
    static constexpr int FIRST_PLAYER_COINS = 50;
    static constexpr int FIRST_PLAYER_ENERGY = 500;

    // Writes that belong together: everything between construction and destruction reaches
    // the file at once or not at all. Transactions nest; the outermost one decides.
    class Transaction {
    public:
        explicit Transaction(PersistentDataManager& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends the transaction now; true when its writes reached the file.
        bool commit();
        // Ends it undoing its writes (and those of any transaction it is part of).
        void rollback();

    private:
        PersistentDataManager& m_store;
        bool m_open = true;
    };

    PersistentDataManager(const engine::WallClock& clock, std::string documentsDir);
    ~PersistentDataManager();
    PersistentDataManager(const PersistentDataManager&) = delete;
    PersistentDataManager& operator=(const PersistentDataManager&) = delete;

    // --- opening and lifetime
    // True when data.db does not exist yet. Call before init, which creates it.
    bool isFirstLaunch() const;
    // Opens or creates the file; a file that is not a database, or fails the integrity check,
    // is moved aside, kept, and a fresh one made. A file that merely cannot be opened or
    // written is left as it is and the store stays closed (saveProblem tells why). A save
    // without a player gets the first launch's player. `strings` gives the welcome entry's text.
    void init(ApplicationRecord& app, const LanguageManager* strings = nullptr);
    // True when init found the file unreadable and started a fresh one.
    bool startedFresh() const { return m_startedFresh; }
    // True when init found no player and created the first launch's one.
    bool createdPlayer() const { return m_createdPlayer; }
    SaveProblem saveProblem() const { return m_saveProblem; }
    // Where an unreadable file was moved, when it was.
    const std::string& movedAsidePath() const { return m_movedAside; }
    // Lifecycle: "exit" closes the database.
    void onSystemEvent(const std::string& type);
    void close();
    bool isOpen() const { return m_db.isOpen(); }
    std::string databasePath() const;

    // --- settings
    std::optional<std::string> getSettingsData(const std::string& key) const;
    void saveSettingsData(const std::string& key, const std::string& value);
    void saveSettingsData(const std::string& key, double value);
    // The colour marks of Fashion's tokens; a save from before them reads off.
    static constexpr const char* COLOR_AID_SETTING = "coloraid";
    bool isColorAidOn() const;
    bool areAdsEnabled() const;
    void grantFacebookAuth();
    void revokeFacebookAuth();
    bool isFacebookAuthorized() const;

    // --- opening times
    // This run's opening time, recorded by init; absent when the save is not open.
    std::optional<int64_t> openingTime() const {
        return m_db.isOpen() ? std::optional<int64_t>(m_openingTime) : std::nullopt;
    }
    std::optional<int64_t> getLastOpeningTime();
    std::optional<int64_t> getPreviousOpeningTime();

    // --- edition properties
    // The time of the last world update the time simulation applied; absent in a save that
    // never stored it.
    std::optional<int64_t> getLastUpdateTime();
    void setLastUpdateTime(int64_t t);
    void setStartGame();
    int64_t getStartGameTime();
    void setUserNominated();
    void resetUserNominated();
    bool checkUserNominated();
    int64_t getUserNominatedDate();
    void setUserEliminated();
    void resetUserEliminated();
    bool checkUserEliminated();

    // --- tutorials and achievements
    void addHelpShown(const std::string& code);
    bool hasHelpBeenShown(const std::string& code);
    void addAchievementReached(const std::string& id);
    bool hasAchievementBeenReached(const std::string& id);

    // --- reset of an edition
    void resetGame();

    // --- the player
    std::optional<std::string> getCurrentUser();
    std::optional<std::string> getCurrentUserGender();
    void setCurrentUser(const std::string& name);
    void renameCurrentUser(const std::string& name, const std::string& sex);
    // Writes of the player report failure: false or absent when no player row changed
    // (there is no player, or the statement failed).
    bool setCoins(int64_t n);
    int64_t getCoins();
    std::optional<int64_t> increaseCoins(int64_t n);
    std::optional<int64_t> decreaseCoins(int64_t n);
    int64_t getTotalMinigameScore();
    std::optional<int64_t> increaseTotalMinigameScore(int64_t n);

    bool setSimpatia(int v) { return setStat("simpatia", v); }
    int getSimpatia() { return getStat("simpatia"); }
    std::optional<int> increaseSimpatia(int n) { return changeStat("simpatia", n); }
    std::optional<int> decreaseSimpatia(int n) { return changeStat("simpatia", -n); }
    bool setPopolarita(int v) { return setStat("popolarita", v); }
    int getPopolarita() { return getStat("popolarita"); }
    std::optional<int> increasePopolarita(int n) { return changeStat("popolarita", n); }
    std::optional<int> decreasePopolarita(int n) { return changeStat("popolarita", -n); }
    bool setFascino(int v) { return setStat("fascino", v); }
    int getFascino() { return getStat("fascino"); }
    std::optional<int> increaseFascino(int n) { return changeStat("fascino", n); }
    std::optional<int> decreaseFascino(int n) { return changeStat("fascino", -n); }

    bool setEnergy(int n);
    int getEnergy();
    bool increaseEnergy(int n, int max);
    bool decreaseEnergy(int n, int min);
    // Called with the new time whenever the energy's last-update time changes, so the energy
    // timer can be armed again.
    void onEnergyTimeChanged(std::function<void(int64_t)> listener) {
        m_energyTimeChanged = std::move(listener);
    }
    std::optional<int64_t> getEnergyLastUpdateTime();
    // The energy store's recharge: the energy set and the coins paid in one write. False when
    // the player cannot pay or nothing could be stored (then nothing changed).
    bool rechargeEnergy(int energy, int64_t cost);

    // --- the housemates
    void addOpponent(const std::string& name, const std::string& sex, int simpatia, int popolarita,
                     int fascino);
    std::vector<Opponent> getOpponents();
    std::vector<Opponent> getActiveOpponents();
    std::vector<Opponent> getNominatedOpponents();
    int countActiveOpponents();
    int countNominatedOpponents();
    void deactivateOpponent(const std::string& name);
    void setOpponentNominated(const std::string& name);
    void resetOpponentNominated(const std::string& name);
    void resetOpponentsNominated();
    void increaseOpponentStats(const std::string& name, int fascino, int popolarita, int simpatia);
    void decreaseOpponentStats(const std::string& name, int fascino, int popolarita, int simpatia);

    void setOpponentSimpatia(const std::string& name, int v) {
        setOpponentStat(name, "simpatia", v);
    }
    std::optional<int> getOpponentSimpatia(const std::string& name) {
        return getOpponentStat(name, "simpatia");
    }
    std::optional<int> increaseOpponentSimpatia(const std::string& name, int n) {
        return changeOpponentStat(name, "simpatia", n);
    }
    std::optional<int> decreaseOpponentSimpatia(const std::string& name, int n) {
        return changeOpponentStat(name, "simpatia", -n);
    }
    void setOpponentPopolarita(const std::string& name, int v) {
        setOpponentStat(name, "popolarita", v);
    }
    std::optional<int> getOpponentPopolarita(const std::string& name) {
        return getOpponentStat(name, "popolarita");
    }
    std::optional<int> increaseOpponentPopolarita(const std::string& name, int n) {
        return changeOpponentStat(name, "popolarita", n);
    }
    std::optional<int> decreaseOpponentPopolarita(const std::string& name, int n) {
        return changeOpponentStat(name, "popolarita", -n);
    }
    void setOpponentFascino(const std::string& name, int v) { setOpponentStat(name, "fascino", v); }
    std::optional<int> getOpponentFascino(const std::string& name) {
        return getOpponentStat(name, "fascino");
    }
    std::optional<int> increaseOpponentFascino(const std::string& name, int n) {
        return changeOpponentStat(name, "fascino", n);
    }
    std::optional<int> decreaseOpponentFascino(const std::string& name, int n) {
        return changeOpponentStat(name, "fascino", -n);
    }

    // fascino + popolarita + simpatia of one housemate, read at once; absent for an unknown name.
    std::optional<int> getOpponentStatisticsSum(const std::string& name);

    // --- the ranking
    std::vector<ChartEntry> getChart();

    // --- the diary
    void addOpponentDiarioEntry(const std::string& text, int day, const std::string& name);
    void addUserDiarioEntry(const std::string& text, int day);
    std::vector<DiaryEntry> getDiarioEntries();

    // For tools and tests: the raw connection.
    SqliteDb& database() { return m_db; }

private:
    struct Setting {
        std::string name;
        std::string value;
    };

    bool openDatabase();
    bool createTables(int64_t openingTime);
    void loadSettings();
    bool ensurePlayer();
    bool writePlayer(const std::string& sql, std::vector<SqlValue> params);
    void energyTimeChanged(int64_t t);
    void forgetCaches();
    void setProperty(const std::string& key, int64_t value);
    std::optional<int64_t> getProperty(const std::string& key);
    bool setStat(const char* column, int v);
    int getStat(const char* column);
    std::optional<int> changeStat(const char* column, int delta);
    void setOpponentStat(const std::string& name, const char* column, int v);
    std::optional<int> getOpponentStat(const std::string& name, const char* column);
    std::optional<int> changeOpponentStat(const std::string& name, const char* column, int delta);
    std::vector<Opponent> listOpponents(const std::string& where);
    void raiseUnread();
    int64_t now() const;

    const engine::WallClock& m_clock;
    std::string m_documentsDir;
    SqliteDb m_db;
    ApplicationRecord* m_app = nullptr;
    const LanguageManager* m_strings = nullptr;
    std::vector<Setting> m_settings;
    std::optional<std::string> m_currentUser;
    std::optional<int64_t> m_energyLastUpdateTime;
    bool m_startedFresh = false;
    bool m_createdPlayer = false;
    int64_t m_openingTime = 0;
    SaveProblem m_saveProblem = SaveProblem::None;
    std::string m_movedAside;
    std::function<void(int64_t)> m_energyTimeChanged;
};

}  // namespace quivera
