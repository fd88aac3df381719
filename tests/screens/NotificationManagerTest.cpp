// Reminders at start-up, remote messages, and the three push registrations as a real server on
// the loopback address receives them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "managers/NotificationManager.h"
#include "platform/http/CurlHttpClient.h"
#include "support/GameHarness.h"
#include "support/LoopbackServer.h"
#include "support/fakes/FakePlatformNotifications.h"

namespace {

using quivera::LocalNotification;
using quivera::NotificationEvent;
using quivera::NotificationManager;
using quivera::testing::GameHarness;
using quivera::testing::GameHarnessOptions;
using quivera::testing::LoopbackServer;

constexpr int64_t START = 1767225600;  // 2026-01-01 00:00 UTC, the harness's wall clock
constexpr int64_t DAY = 86400;

// Tests compare against the game's own string lookup, so rewording the reminder does not break
// them.
std::string lazyText(quivera::Game& g) {
    return g.strings().text("NOTIFICATION_FOR_LAZY");
}

TEST(NotificationManager,
     AFirstStartSchedulesFifteenDailyRemindersWithBadgeOneAfterTheBadgeIsCleared) {
    GameHarnessOptions o;
    // The icon showed 7 before this start: it is cleared first, so every reminder shows 1.
    o.beforeStart = [](GameHarness& h) { h.notifications().badge = 7; };
    GameHarness h(o);
    auto& n = h.notifications();
    // One cancel for the whole start: the reminders are cleared together, not one by one.
    EXPECT_EQ(n.cancelCount, 1);
    EXPECT_EQ(n.badge, 0);
    ASSERT_EQ(n.scheduled.size(), 15u);
    const std::string lazy = lazyText(h.game());
    // Without this check, a missing string would let empty alerts pass the comparisons below.
    ASSERT_FALSE(lazy.empty());
    for (size_t i = 0; i < n.scheduled.size(); ++i) {
        const LocalNotification& r = n.scheduled[i];
        // Times step in whole days from the moment of start, with none at the start itself: i = 0
        // gives START + 86400, and i = 14 gives START + 1296000, fifteen days on.
        EXPECT_EQ(r.fireAt, START + DAY * int64_t(i + 1)) << i;
        EXPECT_EQ(r.alert, lazy);
        // The badge is an absolute 1 on each reminder. It does not count up with the days, and the
        // 7 from before the start must not leak into it.
        EXPECT_EQ(r.badge, 1);
        EXPECT_EQ(r.sound, "sounds/QV_miniintro.caf");
        EXPECT_EQ(r.custom, (std::map<std::string, std::string>{{"msg", lazy}}));
    }
}

TEST(NotificationManager, EveryStartReplacesTheRemindersAndCountsFromThatStart) {
    GameHarness h;
    h.relaunch(3 * DAY);
    auto& n = h.notifications();
    // Still 15 and not 30: a second start must not add its reminders to those of the first.
    ASSERT_EQ(n.scheduled.size(), 15u);
    EXPECT_EQ(n.scheduled.front().fireAt, h.app().wallClock().nowSec() + DAY);
    // Pins the clock itself: after a relaunch three days later the first reminder is due on day
    // four, START + 345600. The line above would hold even if the clock had not moved.
    EXPECT_EQ(n.scheduled.front().fireAt, START + 3 * DAY + DAY);
}

TEST(NotificationManager, ANominatedPlayerGetsFourOnTheNextUtcDayAndLazyOnesFromDayTwo) {
    GameHarness h;
    quivera::Game& g = h.game();
    g.store().setUserNominated();
    ASSERT_TRUE(g.store().checkUserNominated());
    // 23:30 UTC: "tomorrow" is the date of now + 24 h, less than a day away.
    auto& clock = *h.app().manualWallClock();
    // START + 84615, so now + 24 h is 2 January at 23:30:15 and the nominated reminders belong to
    // that date.
    const int64_t now = START + 23 * 3600 + 30 * 60 + 15;
    clock.set(now);
    quivera::FakePlatformNotifications platform;
    // Due in a minute, so it would still be pending. If init did not clear it, the count would be
    // 19 and the indexes below would shift by one.
    platform.scheduled.push_back({now + 60, "left over", 1, "", {}});
    quivera::BuildSettings settings;
    // A second manager with its own fake platform, so the reminders the harness scheduled at its
    // own start do not mix with these. It shares the game's store, which is how it sees the
    // nomination.
    NotificationManager manager(
        {platform, g.http(), h.alert(), g.store(), g.strings(), clock, settings, {}});
    manager.init(false);

    // The four nominated reminders take the place of the lazy one for day 1, which leaves days 2
    // to 15, fourteen in all.
    ASSERT_EQ(platform.scheduled.size(), 4u + 14u);
    const std::string nominated = g.strings().text("NOTIFICATION_FOR_NOMINATED");
    const int64_t jan2 = START + DAY;
    const int hours[] = {10, 13, 17, 20};
    for (int k = 0; k < 4; ++k) {
        const LocalNotification& r = platform.scheduled[size_t(k)];
        // Only the hour is fixed; minutes and seconds carry over from the start time. For k = 0
        // this is 2 January at 10:30:15, eleven hours after now, and for k = 3 it is 20:30:15.
        EXPECT_EQ(r.fireAt, jan2 + hours[k] * 3600 + 30 * 60 + 15) << k;
        EXPECT_EQ(r.alert, nominated);
        EXPECT_EQ(r.custom.at("msg"), nominated);
        EXPECT_EQ(r.badge, 1);
    }
    for (int i = 2; i <= 15; ++i) {
        // The lazy ones follow the four in the list: day 2 sits at index 4 and day 15 at index 17,
        // the last.
        const LocalNotification& r = platform.scheduled[size_t(4 + i - 2)];
        // Unlike the nominated ones, these count from now and keep the full time of day, so day 2
        // falls on 3 January at 23:30:15.
        EXPECT_EQ(r.fireAt, now + DAY * i) << i;
        EXPECT_EQ(r.alert, lazyText(g));
    }
    // Nothing else within the first day after start but the four.
    int early = 0;
    // Each comparison adds 0 or 1. The bound is strict because the first lazy reminder is due at
    // exactly now + 2 days and must stay out of the count.
    for (const auto& r : platform.scheduled) early += r.fireAt < now + 2 * DAY;
    EXPECT_EQ(early, 4);
}

TEST(NotificationManager, ARemoteMessageShowsTheAlertAndALocalOneShowsNothing) {
    GameHarness h;
    auto& n = h.notifications();
    // The local message goes first, so the single alert counted after the remote one also shows
    // that this one added none.
    ASSERT_TRUE(n.deliver({NotificationEvent::Type::Local, "", "Rientra nella casa"}));
    EXPECT_FALSE(h.alert().isShowing());
    ASSERT_TRUE(n.deliver({NotificationEvent::Type::Remote, "", "Stasera la puntata!"}));
    ASSERT_EQ(h.alert().shown.size(), 1u);
    // The event carries only a type, a token and a message, so the title has to come from the
    // manager.
    EXPECT_EQ(h.alert().shown[0].title, "Quivera");
    EXPECT_EQ(h.alert().shown[0].message, "Stasera la puntata!");
    EXPECT_EQ(h.alert().shown[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(h.alert().press("OK"));
}

TEST(PushRegistration, TheCodeIsTheHexMd5OfDeviceTokenAppAndSalt) {
    // printf '%s' 'dev-1tok-2it.qv.appSALT1234' | md5sum
    EXPECT_EQ(NotificationManager::telvoraCode("dev-1", "tok-2", "it.qv.app", "SALT1234"),
              "6c720c8e490d2cea63a05e0d5042d927");
}

// One server per back-end, so a request is attributed by where it arrives. Tests declare this
// before their harness, so the servers are destroyed after the game that sends to them.
struct Backends {
    LoopbackServer parse, telvora, pushwoosh;
    quivera::BuildSettings settings(const std::string& token) {
        quivera::BuildSettings s;
        s.pushToken = token;
        s.parseAddress = parse.url();
        // Long runs of a single letter are easy to search for in a log, and differ between the id
        // and the key.
        s.parseApplicationId = std::string(40, 'A');
        s.parseRestKey = std::string(40, 'K');
        // This address already holds the full path, while the other two are bare and the manager
        // appends their paths itself.
        s.telvoraAddress = telvora.url() + "/device/auth";
        s.telvoraAppIdApple = "it.qv.apple";
        s.telvoraAppIdAndroid = "it.qv.android";
        s.telvoraSalt = "SALT1234";
        s.pushwooshAddress = pushwoosh.url();
        s.pushwooshApplicationCode = "ABCDE-12345";
        return s;
    }
};

// Lets frames run until each back-end has had its request, a few seconds at most.
void settleRequests(GameHarness& h, Backends& b) {
    // Each pass moves game time by 17 ms and sleeps 20 ms for the real sockets, so it gives up
    // after about two seconds. Giving up is silent: the callers' count checks report a missing
    // request.
    for (int i = 0; i < 100 && (b.parse.received().empty() || b.telvora.received().empty() ||
                                b.pushwoosh.received().empty());
         ++i) {
        h.advance(17);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(PushRegistration, ATokenFromTheSettingsReachesTheThreeBackEndsAsTheyExpect) {
    Backends b;
    GameHarnessOptions o;
    // The token mixes a space, a slash, a plus, an ampersand and a non-ASCII letter, so both URL
    // escaping and JSON encoding are put to the test.
    o.settings = b.settings("tok en/+&é");
    GameHarness h(o);
    // The desktop delivers its token once the listener is set: through the fake here.
    ASSERT_TRUE(
        h.notifications().deliver({NotificationEvent::Type::RemoteRegistration, "tok en/+&é", ""}));
    settleRequests(h, b);
    quivera::Game& g = h.game();
    const auto& d = g.device();
    // The back-ends hear the game's own id for this install, never the machine's id.
    const std::string id = g.installId();
    // If the two ids were equal, the checks below could not tell which one was sent.
    ASSERT_NE(id, d.deviceId());

    auto parse = b.parse.received();
    ASSERT_EQ(parse.size(), 1u);
    EXPECT_EQ(parse[0].method, "POST");
    EXPECT_EQ(parse[0].path, "/1/installations");
    EXPECT_EQ(parse[0].header("X-Parse-Application-Id"), std::string(40, 'A'));
    EXPECT_EQ(parse[0].header("X-Parse-REST-API-Key"), std::string(40, 'K'));
    EXPECT_EQ(parse[0].header("Content-Type"), "application/json");
    // Comparing parsed JSON ignores key order and spacing, but an extra or missing field still
    // fails.
    EXPECT_EQ(nlohmann::json::parse(parse[0].body), (nlohmann::json{{"deviceType", "ios"},
                                                                    {"deviceToken", "tok en/+&é"},
                                                                    {"channels", {"QVTV-testq"}}}));

    auto tv = b.telvora.received();
    ASSERT_EQ(tv.size(), 1u);
    EXPECT_EQ(tv[0].method, "GET");
    EXPECT_EQ(tv[0].path, "/device/auth");
    using quivera::urlEscape;
    // The code is computed over the raw token; only the query carries the escaped form. Hashing
    // the escaped text would give another digest.
    const std::string code =
        NotificationManager::telvoraCode(id, "tok en/+&é", "it.qv.apple", "SALT1234");
    // An exact string match, so parameter order counts too. A space becomes %20, and the accented
    // letter becomes its two UTF-8 bytes, %C3%A9.
    EXPECT_EQ(tv[0].query(),
              "uid=" + urlEscape(id) +
                  "&token=tok%20en%2F%2B%26%C3%A9&appid=it.qv.apple&name=" + urlEscape(d.name()) +
                  "&model=" + urlEscape(d.model()) + "&os=" + urlEscape(d.platformName()) +
                  "&os_ver=" + urlEscape(d.platformVersion()) + "&code=" + code);

    auto pw = b.pushwoosh.received();
    ASSERT_EQ(pw.size(), 1u);
    EXPECT_EQ(pw[0].method, "POST");
    EXPECT_EQ(pw[0].path, "/json/1.3/registerDevice");
    EXPECT_EQ(pw[0].header("Content-Type"), "application/json");
    EXPECT_EQ(pw[0].header("Accept-Language"), "en-US");
    EXPECT_EQ(nlohmann::json::parse(pw[0].body), (nlohmann::json{{"request",
                                                                  {{"application", "ABCDE-12345"},
                                                                   {"push_token", "tok en/+&é"},
                                                                   {"language", d.language()},
                                                                   {"hwid", id},
                                                                   {"timezone", 3600},
                                                                   {"device_type", 1}}}}));
}

TEST(PushRegistration, AndroidSendsItsOwnAppIdAndDeviceTypeButParseStillHearsIos) {
    Backends b;
    GameHarnessOptions o;
    o.settings = b.settings("t");
    GameHarness h(o);
    quivera::Game& g = h.game();
    quivera::BuildSettings s = o.settings;
    quivera::FakePlatformNotifications platform;
    // The event goes to this manager's own fake, so the harness's manager stays silent and each
    // server should count one request. Sending through the game's HTTP client lets the harness's
    // frames drive it.
    NotificationManager android({platform,
                                 g.http(),
                                 h.alert(),
                                 g.store(),
                                 g.strings(),
                                 h.app().wallClock(),
                                 s,
                                 {"id", "n", "m", "Android", "14", "it"}});
    android.init(true);
    ASSERT_TRUE(platform.deliver({NotificationEvent::Type::RemoteRegistration, "t", ""}));
    settleRequests(h, b);
    ASSERT_EQ(b.parse.received().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(b.parse.received()[0].body)["deviceType"], "ios");
    ASSERT_EQ(b.telvora.received().size(), 1u);
    // The ampersands on both sides make this match the whole value, not just a prefix of it. They
    // rely on appid being neither first nor last in the query.
    EXPECT_NE(b.telvora.received()[0].query().find("&appid=it.qv.android&"), std::string::npos);
    ASSERT_EQ(b.pushwoosh.received().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(b.pushwoosh.received()[0].body)["request"]["device_type"], 3);
}

TEST(PushRegistration, NoTokenOrNoAddressSendsNothing) {
    Backends b;
    GameHarnessOptions o;
    o.settings = b.settings("");
    o.settings.parseAddress.clear();
    GameHarness h(o);
    ASSERT_TRUE(h.notifications().deliver({NotificationEvent::Type::RemoteRegistration, "", ""}));
    // Gives a registration with an empty token time to go out, if one were wrongly made, before
    // the valid one follows.
    h.advance(500);
    // The settings still hold an empty token here, so what gets registered is the token from the
    // event.
    ASSERT_TRUE(h.notifications().deliver({NotificationEvent::Type::RemoteRegistration, "t", ""}));
    // The two with an address hear the second registration only.
    ASSERT_TRUE(b.telvora.waitFor(1));
    ASSERT_TRUE(b.pushwoosh.waitFor(1));
    // That nothing arrives can only be checked after a wait: this leaves room for a stray Parse
    // request or a duplicate to the other two.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(b.parse.received().empty());
    EXPECT_EQ(b.telvora.received().size(), 1u);
    EXPECT_EQ(b.pushwoosh.received().size(), 1u);
}

TEST(PushRegistration, AnAnswerIsLoggedWithoutOurKeys) {
    Backends b;
    // The server echoes the key in its error body, so logging the answer unchanged would expose
    // it.
    b.parse.answer(401, R"({"error":"unauthorized key )" + std::string(40, 'K') + R"("})");
    GameHarnessOptions o;
    o.settings = b.settings("t");
    o.settings.telvoraAddress.clear();
    o.settings.pushwooshAddress.clear();
    GameHarness h(o);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(h.notifications().deliver({NotificationEvent::Type::RemoteRegistration, "t", ""}));
    ASSERT_TRUE(b.parse.waitFor(1));
    std::string log;
    // Reading the captured text also ends the capture, so each pass starts a new one and appends
    // to the log. The frames are advanced here until the answer has been logged, for 100 passes at
    // most.
    for (int i = 0; i < 100 && log.find("answered") == std::string::npos; ++i) {
        h.advance(17);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        log += ::testing::internal::GetCapturedStderr();
        ::testing::internal::CaptureStderr();
    }
    // Ends the capture left open by the loop, or by the line before it if the loop never ran, and
    // so restores stderr.
    log += ::testing::internal::GetCapturedStderr();
    // This must hold for the two checks after it to mean anything, since an empty log would pass
    // them both.
    EXPECT_NE(log.find("parse registration answered 401"), std::string::npos) << log;
    EXPECT_EQ(log.find(std::string(40, 'K')), std::string::npos) << log;
    EXPECT_EQ(log.find(std::string(40, 'A')), std::string::npos) << log;
}

}  // namespace
