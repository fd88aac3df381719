// The desktop game service's scores: their own SQLite file beside the save (never inside it),
// every board in one table. A file that cannot be read is kept aside, as the save is, and a fresh
// one started; a folder that cannot be written keeps the scores of this run in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "managers/SqliteDb.h"

namespace quivera {

struct ScoreEntry {
    int64_t id = 0;  // the order of arrival
    std::string board;
    std::string player;
    long long score = 0;
    int64_t time = 0;     // seconds since the epoch
    int64_t edition = 0;  // the start time of the edition it came from
};

class LeaderboardFile {
public:
    static constexpr const char* FILE_NAME = "leaderboards.db";

    // now names a damaged file kept aside.
    LeaderboardFile(const std::filesystem::path& folder, int64_t now);

    bool add(const ScoreEntry& entry);
    // The best first; equal scores in the order they came.
    std::vector<ScoreEntry> best(const std::string& board, int limit);
    int count(const std::string& board);
    // 1 for the best entry of the board.
    int rankOf(const ScoreEntry& entry);
    // The best and the latest entry of one edition on a board.
    std::optional<ScoreEntry> bestOf(const std::string& board, int64_t edition);
    std::optional<ScoreEntry> latestOf(const std::string& board, int64_t edition);
    // The edition of the latest entry on any board (0 when there is none).
    int64_t latestEdition();

    const std::filesystem::path& path() const { return m_path; }
    // Where a damaged file was moved, when one was.
    const std::optional<std::filesystem::path>& movedAside() const { return m_movedAside; }
    bool inMemory() const { return m_inMemory; }

private:
    bool openFile();
    std::optional<ScoreEntry> one(const char* sql, const std::vector<SqlValue>& params);

    std::filesystem::path m_path;
    int64_t m_now;
    SqliteDb m_db;
    std::optional<std::filesystem::path> m_movedAside;
    bool m_inMemory = false;
};

}  // namespace quivera
