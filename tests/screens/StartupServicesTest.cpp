// The desktop platform services start-up wires in: the analytics log, the web share address,
// the build settings, and the stand-ins of the services still to come.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/settings/BuildSettings.h"
#include "platform/share/ShareSheet.h"
#include "support/GameHarness.h"
#include "support/fakes/FakeLinkOpener.h"

namespace fs = std::filesystem;

namespace {

// Exercises the desktop analytics log, share address and build settings directly, and the ads,
// purchases, leaderboards and posting through a whole game. The log tests write through the
// analytics object, then judge the file on disk, read back as one parsed JSON value per line. Time
// comes from a manual clock and opened addresses go to a fake link opener, so results do not
// depend on the machine. Each test that takes a fresh folder removes it as its last step, so a
// failed ASSERT leaves the folder behind.
fs::path freshDir(const std::string& name) {
    fs::path p =
        fs::temp_directory_path() / ("quivera-services-" + name + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// A malformed line makes parse throw, which fails the calling test; a file that cannot be opened
// just gives an empty vector.
std::vector<nlohmann::json> lines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
    return out;
}

TEST(DesktopAnalytics, EventsAreJsonLinesWithTheirParametersAndNeverTheKey) {
    fs::path dir = freshDir("log");
    engine::ManualWallClock clock(1767225600);
    quivera::DesktopAnalytics a(dir, clock);
    a.init("ABCDEFGHIJ0123456789");
    a.logEvent("install");
    clock.advance(5);
    // The quote and the newline are the hard cases: a raw newline would split the event over two
    // lines, and parsing the first half would throw.
    a.logEvent("twitterPost", {{"value", "yes"}, {"text", "quote \" and\nnewline"}});

    auto l = lines(a.logPath());
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]["event"], "install");
    EXPECT_EQ(l[0]["time"], 1767225600);
    EXPECT_EQ(l[1]["event"], "twitterPost");
    EXPECT_EQ(l[1]["params"]["value"], "yes");
    EXPECT_EQ(l[1]["params"]["text"], "quote \" and\nnewline");
    // The file is read again as raw text because the key must not turn up under any field, not
    // just those checked above.
    std::ifstream in(a.logPath());
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all.find("ABCDEFGHIJ0123456789"), std::string::npos);
    fs::remove_all(dir);
}

TEST(DesktopAnalytics, TheLogRotatesIntoOneOlderFile) {
    fs::path dir = freshDir("rotate");
    engine::ManualWallClock clock(0);
    quivera::DesktopAnalytics a(dir, clock, 200);
    // The text "event":"launch" alone is 16 characters, so 30 events come to at least 480 bytes,
    // well past the 200 given to the log, and a rotation has to happen.
    for (int i = 0; i < 30; ++i) a.logEvent("launch", {{"n", std::to_string(i)}});
    EXPECT_LE(fs::file_size(a.logPath()), 200u + 80u);
    fs::path old = a.logPath();
    // Appending with += extends the file name itself, where / would name a child of it.
    old += ".1";
    ASSERT_TRUE(fs::exists(old));
    // Nothing is lost within the two files' reach: the last event is the newest line.
    EXPECT_EQ(lines(a.logPath()).back()["params"]["n"], "29");
    fs::remove_all(dir);
}

TEST(DesktopShare, TheMessageTravelsPercentEncodedInTheWebShareAddress) {
    // A bare # would start the address's fragment and cut the message short; è becomes two escapes
    // because it is two bytes in UTF-8.
    EXPECT_EQ(
        quivera::DesktopShareSheet::shareURL("Gioco a Quivera! 100% #qv è"),
        "https://twitter.com/intent/tweet?text=Gioco%20a%20Quivera%21%20100%25%20%23qv%20%C3%A8");
    quivera::FakeLinkOpener links;
    quivera::DesktopShareSheet share(links);
    // Starts empty, so a callback that never runs is told apart from one that reports false.
    std::optional<bool> cancelled;
    share.shareMessage("ciao & a presto", [&](bool c) { cancelled = c; });
    EXPECT_EQ(links.opened, std::vector<std::string>{
                                "https://twitter.com/intent/tweet?text=ciao%20%26%20a%20presto"});
    EXPECT_EQ(cancelled, false);

    // No browser to open: nothing was shared, and the sheet does not say it was.
    links.fail = true;
    cancelled.reset();
    share.shareMessage("ciao", [&](bool c) { cancelled = c; });
    EXPECT_EQ(cancelled, true);
}

TEST(BuildSettings, MissingOrBrokenFilesGiveEmptySettingsAndKnownKeysAreRead) {
    fs::path dir = freshDir("settings");
    EXPECT_TRUE(quivera::BuildSettings::load(dir / "absent.json").analyticsKey.empty());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // load reads it.
    std::ofstream(dir / "broken.json") << "{ not json";
    EXPECT_TRUE(quivera::BuildSettings::load(dir / "broken.json").appsPageLink.empty());
    std::ofstream(dir / "good.json")
        << R"({"analyticsKey": "K", "appsPageLink": "https://example.org/apps",
              "minigameLeaderboardIds": ["a", "b", 3], "unknown": 1})";
    auto s = quivera::BuildSettings::load(dir / "good.json");
    EXPECT_EQ(s.analyticsKey, "K");
    EXPECT_EQ(s.appsPageLink, "https://example.org/apps");
    // The number 3 in the list is skipped without losing the strings around it.
    EXPECT_EQ(s.minigameLeaderboardIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(s.companionAppScheme.empty());
    // The shipped file leaves every outside service off.
    auto shipped = quivera::BuildSettings::load(
        fs::path(std::getenv("QUIVERA_SOURCE_DIR") ? std::getenv("QUIVERA_SOURCE_DIR") : ".") /
        "config/settings.json");
    EXPECT_TRUE(shipped.analyticsKey.empty());
    EXPECT_TRUE(shipped.facebookAppId.empty());
    fs::remove_all(dir);
}

TEST(ServiceStandIns, WithoutTheirServicesRequestsDoNothingAndNobodyWaitsForEver) {
    quivera::testing::GameHarness h;
    quivera::Game& g = h.game();
    EXPECT_FALSE(g.adsManager().isLoaded);
    g.adsManager().showBanner(true);
    g.adsManager().showInterstitial();
    g.adsManager().removeAllBanner();

    std::optional<bool> bought;
    g.purchases().purchasedCallback = [&](const std::string&, bool ok) { bought = ok; };
    g.purchases().buyProduct("pack1");
    // The refusal arrives before buyProduct returns: no frame is run between the call and this
    // check.
    EXPECT_EQ(bought, false);
    EXPECT_FALSE(g.purchases().getProductDetails("pack1"));

    // Drops what start-up logged, so the list below holds just the two requests' events.
    h.analytics().clear();
    g.gameNetwork().showLeaderboard(4);
    g.facebook().postStartMsg();
    EXPECT_EQ(h.analytics().names(),
              (std::vector<std::string>{"openLeaderboards", "facebookStartPost"}));
}

}  // namespace
