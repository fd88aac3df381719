// The companion drives an edition's calendar from the command line; these tests run the program.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "CoreFixture.h"

using nlohmann::json;

namespace {

// A fixed start for the editions, passed as --now, so results do not depend on the machine's
// clock.
constexpr int64_t T = 1'800'000'000;
// Length of a virtual day in seconds: ten of them pass in one real day of 86400.
constexpr int64_t DAY = 8640;

// The outcome of one run; status is -1 if the program did not exit normally, for example when a
// signal ended it.
struct Result {
    int status;
    std::string out;
    std::string err;
};

std::string companion() {
    // The program is looked for in QUIVERA_BUILD_DIR, or in the current directory if the variable
    // is not set.
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    return std::string(build ? build : ".") + "/quivera-house";
}

// Each test gets its own temporary data directory. Every command is a separate process, so
// whatever carries over from one call to the next went through the stored data.
class CompanionTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = quivera::testing::makeTempDir(); }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    Result run(const std::string& args) {
        // popen hands back only one stream, the standard output, so the errors go to a file beside
        // the data. The shell reads args unquoted, which the test with the damaged name relies on.
        std::string errFile = m_dir + "/stderr.txt";
        std::string cmd = companion() + " " + args + " 2>" + errFile;
        Result r{};
        FILE* p = popen(cmd.c_str(), "r");
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
        // Closing waits for the program to end, so the error file is complete when it is read
        // below.
        int raw = pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        FILE* e = fopen(errFile.c_str(), "r");
        while (e && (n = fread(buf.data(), 1, buf.size(), e)) > 0) r.err.append(buf.data(), n);
        if (e) fclose(e);
        return r;
    }
    // Runs a command that must succeed, at a given clock and with seed 7, and parses its output.
    // Commands expected to fail use run instead, because a status other than 0 is a test failure
    // here.
    json at(int64_t now, const std::string& command) {
        Result r =
            run("--data-dir " + m_dir + " --seed 7 --now " + std::to_string(now) + " " + command);
        EXPECT_EQ(r.status, 0) << command << ": " << r.err;
        json j = json::parse(r.out);
        // Status objects get the range check after each command; chart and diary come as arrays
        // and skip it.
        if (j.is_object()) checkInvariants(j);
        return j;
    }
    static void checkInvariants(const json& s) {
        for (const char* stat : {"simpatia", "fascino", "popolarita"}) {
            EXPECT_GE(s[stat].get<int>(), 0);
            EXPECT_LE(s[stat].get<int>(), 100);
        }
        EXPECT_GE(s["energy"].get<int>(), 0);
        EXPECT_LE(s["energy"].get<int>(), 500);
    }
    std::string m_dir;
};

TEST_F(CompanionTest, FirstLaunchStatus) {
    json s = at(T, "status");
    EXPECT_EQ(s["name"], "user");
    EXPECT_EQ(s["coins"], 50);
    EXPECT_EQ(s["energy"], 500);
    EXPECT_EQ(s["startgametime"], 0);
    EXPECT_EQ(s["activeOpponents"], 0);
    EXPECT_EQ(s["virtualDay"], 0);
    EXPECT_EQ(s["isLastDay"], false);
    for (const char* key :
         {"virtualDay", "isLastDay", "energy", "coins", "simpatia", "fascino", "popolarita",
          "totalminigamescore", "nominated", "eliminated", "startgametime", "name", "sex",
          "activeOpponents", "nominatedOpponents"})
        EXPECT_TRUE(s.contains(key)) << key;
}

TEST_F(CompanionTest, ANewEditionStartsBalanced) {
    at(T, "status");
    // The name is typed in lower case and stored with a capital first letter.
    json s = at(T, "new-edition giulia F");
    EXPECT_EQ(s["name"], "Giulia");
    EXPECT_EQ(s["sex"], "F");
    EXPECT_EQ(s["virtualDay"], 1);
    EXPECT_EQ(s["activeOpponents"], 19);
    EXPECT_EQ(s["simpatia"], 80);
    EXPECT_EQ(s["startgametime"], T);
    json chart = at(T, "chart");
    ASSERT_EQ(chart.size(), 20u);
    std::set<std::string> names;
    for (const auto& e : chart) {
        if (e["isPlayer"]) continue;
        names.insert(e["name"].get<std::string>());
        EXPECT_NE(e["name"], "Giulia");
        // Three statistics averaging 80 make 240: housemates differ in how the points are spread,
        // not in their sum.
        EXPECT_EQ(e["simpatia"].get<int>() + e["fascino"].get<int>() + e["popolarita"].get<int>(),
                  240);
    }
    EXPECT_EQ(names.size(), 19u);
    for (size_t i = 0; i < chart.size(); ++i) EXPECT_EQ(chart[i]["order"], int(i) + 1);
    json diary = at(T, "diary");
    ASSERT_EQ(diary.size(), 1u);
    EXPECT_EQ(diary[0]["name"], "Giulia");
}

TEST_F(CompanionTest, TheCalendarOfAnEdition) {
    at(T, "new-edition Marco M");
    struct Case {
        int64_t offset;
        int day;
        bool last;
    } days[] = {{8630, 1, false}, {8631, 2, false}, {855350, 99, false}, {855351, 100, true}};
    // Days change ten seconds early: the day is (offset + 10) / 8640, rounded up. Offset 8630
    // gives 8640 / 8640 = 1 and 8631 already gives 2; 855350 gives 855360 / 8640 = 99 and 855351
    // gives 100, the last day.
    for (const auto& k : days) {
        json s = at(T + k.offset, "status");
        EXPECT_EQ(s["virtualDay"], k.day) << k.offset;
        EXPECT_EQ(s["isLastDay"], k.last) << k.offset;
    }
}

TEST_F(CompanionTest, HousematesLeaveOnSchedule) {
    at(T, "new-edition Marco M");
    struct Case {
        int day;
        int housemates;
    } schedule[] = {{1, 19}, {10, 19}, {11, 18}, {20, 18}, {55, 14}, {91, 10}, {100, 10}};
    for (const auto& k : schedule) {
        int64_t t = T + (k.day - 1) * DAY + 100;
        json s = at(t, "refresh --at " + std::to_string(t));
        EXPECT_EQ(s["activeOpponents"], k.housemates) << "day " << k.day;
    }
}

TEST_F(CompanionTest, ThePlayerIsNominatedThenEliminated) {
    at(T, "new-edition Marco M");
    // Within one run a day away costs 48 points in each statistic: the weakest housemate now
    // outscores him.
    int64_t t1 = T + 86400;
    // The program starts at T and refreshes at t1, so the whole day passes within one run.
    // Starting it at t1 would make the day an absence between runs, not the case described above.
    json s = at(T, "refresh --at " + std::to_string(t1));
    EXPECT_TRUE(s["nominated"]);
    EXPECT_FALSE(s["eliminated"]);
    json diary = at(t1, "diary");
    ASSERT_FALSE(diary.empty());
    EXPECT_TRUE(diary[0]["isplayerentry"]);
    EXPECT_EQ(diary[0]["name"], "Marco");
    // 60480 seconds are 7 * 8640, exactly seven virtual days after the nomination; one second more
    // eliminates the player.
    int64_t t2 = t1 + 60480;
    s = at(t1, "refresh --at " + std::to_string(t2));
    EXPECT_FALSE(s["eliminated"]) << "exactly seven virtual days is not yet more than seven";
    s = at(t1, "refresh --at " + std::to_string(t2 + 1));
    EXPECT_TRUE(s["eliminated"]);
    s = at(t2 + 2, "reset");
    EXPECT_EQ(s["startgametime"], 0);
    EXPECT_FALSE(s["nominated"]);
    EXPECT_FALSE(s["eliminated"]);
    EXPECT_EQ(s["activeOpponents"], 0);
}

TEST_F(CompanionTest, PlayingAMinigameRaisesTheStatistics) {
    at(T, "new-edition Marco M");
    // Played at the very second the edition began, so no points are lost to time and the changes
    // come from the minigame alone.
    json s = at(T, "play 2 2999");
    EXPECT_EQ(s["fascino"], 89);
    EXPECT_EQ(s["popolarita"], 84);
    EXPECT_EQ(s["simpatia"], 80);
    EXPECT_EQ(s["totalminigamescore"], 2999);
}

TEST_F(CompanionTest, BadArgumentsExitWithTwoAndOneLine) {
    // Covers missing, unknown and surplus words and numbers out of range. The score 2000000000
    // still fits a 32-bit int, so it has to be refused by a limit, while the one with twenty
    // digits does not fit even 64 bits.
    const char* bad[] = {"",
                         "status",
                         "--data-dir",
                         "--data-dir X bogus",
                         "--data-dir X play 9 10",
                         "--data-dir X play 1 lots",
                         "--data-dir X new-edition Anna Z",
                         "--data-dir X refresh",
                         "--data-dir X refresh --at soon",
                         "--data-dir X --now yesterday status",
                         "--data-dir X status extra",
                         "--data-dir X play 1 -5",
                         "--data-dir X play 1 2000000000",
                         "--data-dir X play 1 99999999999999999999",
                         "--data-dir X --now -1 status",
                         "--data-dir X --now 300000000000 status",
                         "--data-dir X --seed -3 status",
                         "--data-dir X --seed 1e30 status",
                         "--data-dir X refresh --at -86400"};
    for (const char* args : bad) {
        Result r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

TEST_F(CompanionTest, AResetEditionHasNoCalendar) {
    at(T, "new-edition Marco M");
    json s = at(T + 3 * DAY, "reset");
    EXPECT_EQ(s["startgametime"], 0);
    EXPECT_EQ(s["virtualDay"], 0);
    EXPECT_EQ(s["isLastDay"], false);
    // A later start must not bring the calendar back: the reset has to be stored, not just
    // reported.
    EXPECT_EQ(at(T + 4 * DAY, "status")["virtualDay"], 0);
}

TEST_F(CompanionTest, NoPlayWithoutAnEdition) {
    at(T, "status");
    Result r = run("--data-dir " + m_dir + " --now " + std::to_string(T + 60) + " play 1 5000");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no edition"), std::string::npos) << r.err;
    // The refused game must leave no score behind.
    EXPECT_EQ(at(T + 120, "status")["totalminigamescore"], 0);
}

TEST_F(CompanionTest, AFarFutureClockPlaysWithValuesInRange) {
    at(T, "new-edition Marco M");
    // This clock lies about 1.8 million virtual days after T, and the difference in seconds no
    // longer fits 32 bits. The reported day runs past 100, yet the housemates stay at the last
    // day's 10.
    json s = at(17'627'700'000, "play 3 12000");
    EXPECT_EQ(s["totalminigamescore"], 12000);
    EXPECT_EQ(s["virtualDay"].get<int64_t>() > 100, true);
    EXPECT_EQ(s["activeOpponents"], 10);
}

TEST_F(CompanionTest, ANameInAnotherEncodingIsShownWithReplacementsAndKeptAsStored) {
    // \377 is no UTF-8: the name a phone's old keyboard or a damaged file might give.
    at(T, "new-edition \"$(printf 'Anna\\377')\" F");
    json s = at(T + 60, "status");
    EXPECT_EQ(s["name"], "Anna\xEF\xBF\xBD");
    // Chart and diary need no further checks: at already fails if the program stops with an error
    // or prints something that is not JSON.
    at(T + 120, "chart");
    at(T + 180, "diary");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((m_dir + "/data.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The program's own output shows the replacement character, so the stored bytes are read
    // straight from the database, as hex: 41 6E 6E 61 for "Anna", then the untouched FF.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT hex(name) FROM QV_USER", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), "416E6E61FF");
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace
