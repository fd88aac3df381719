// Social posting: the login before every post, the authorisation it records, the two feed
// posts, and the desktop client's login sheet and feed request against a loopback server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "platform/social/DesktopSocialClient.h"
#include "support/GameHarness.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using quivera::FacebookManager;
using quivera::SocialEvent;
using quivera::testing::GameHarness;
using quivera::testing::GameHarnessOptions;
using quivera::testing::LoopbackServer;

// Checks social posting at two levels. The FacebookManager tests use the harness's fake client,
// which records logins and requests and lets the test report how the login ended. The
// DesktopSocialClient tests use the real desktop client, tap its sheet and read the form that
// reaches a loopback server. Both start from these settings, whose link and picture base reappear
// in the posts that are checked. In both, a post first asks for a login, and the feed request
// follows once that login succeeds.
GameHarnessOptions postingSettings(GameHarnessOptions o = {}) {
    o.settings.facebookAppId = "123456789012345";
    o.settings.storePageLink = "https://apps.example.org/quivera";
    o.settings.pictureBaseAddress = "https://img.example.org/qv/";
    return o;
}

TEST(FacebookManager, APostWaitsForTheLoginWhichRecordsTheAuthorisationFirst) {
    struct Case {
        const char* what;
        std::function<void(quivera::Game&)> post;
        const char* event;
        std::string name, caption;
        // Who started the post, as carried on the request. The start message counts as the
        // player's own, while a score post counts as automatic unless its caller passes ByPlayer.
        bool byPlayer;
    };
    const std::vector<Case> cases{
        {"start", [](quivera::Game& g) { g.facebook().postStartMsg(); }, "facebookStartPost",
         "Quivera", "Sto giocando il mio reality show con l'app del QVTV!", true},
        {"minigame score",
         [](quivera::Game& g) { g.facebook().postScore(3, "Titolo", "Ho fatto 900"); },
         "facebookScorePost", "Titolo", "Ho fatto 900", false},
        // The end of an edition has no minigame id; the picture is the app logo all the same.
        {"edition score",
         [](quivera::Game& g) {
             g.facebook().postScore(0, "Fine", "500 punti", FacebookManager::Origin::ByPlayer);
         },
         "facebookScorePost", "Fine", "500 punti", true},
    };
    for (const Case& c : cases) {
        // A fresh game per row, because an authorisation or pending post left from the row before
        // would spoil the counts of one.
        GameHarness h(postingSettings());
        quivera::Game& g = h.game();
        auto& social = h.social();
        bool authorisedAtPost = false;
        // The hook runs while the request is being made, so it catches the store's state at that
        // moment. Reading the flag after the report would pass even if it were set after the post.
        social.onRequest = [&] { authorisedAtPost = g.store().isFacebookAuthorized(); };
        h.analytics().clear();
        c.post(g);
        // The event is logged when the post is asked for, before the login has been answered.
        EXPECT_EQ(h.analytics().names(), std::vector<std::string>{c.event}) << c.what;
        ASSERT_EQ(social.logins.size(), 1u) << c.what;
        EXPECT_EQ(social.logins[0].appId, "123456789012345");
        EXPECT_EQ(social.logins[0].permissions, std::vector<std::string>{"publish_stream"});
        EXPECT_TRUE(social.requests.empty()) << c.what;

        ASSERT_TRUE(social.report(SocialEvent::Phase::Login));
        ASSERT_EQ(social.requests.size(), 1u) << c.what;
        EXPECT_TRUE(authorisedAtPost) << c.what;
        const auto& r = social.requests[0];
        EXPECT_EQ(r.path, "me/feed");
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.byPlayer, c.byPlayer) << c.what;
        // Comparing the names as a vector pins their order as well as their presence.
        std::vector<std::string> keys;
        for (const auto& f : r.fields) keys.push_back(f.first);
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"name", "link", "caption", "picture", "actions"}));
        EXPECT_EQ(r.field("name"), c.name) << c.what;
        EXPECT_EQ(r.field("caption"), c.caption) << c.what;
        EXPECT_EQ(r.field("link"), "https://apps.example.org/quivera");
        EXPECT_EQ(r.field("picture"), "https://img.example.org/qv/qv_applogo.png");
        // Both sides are parsed so that spacing and key order inside the JSON text do not matter.
        EXPECT_EQ(nlohmann::json::parse(r.field("actions")),
                  nlohmann::json::parse(
                      R"([{"name":"Gioca ora!","link":"https://apps.example.org/quivera"}])"));
    }
}

TEST(FacebookManager, ACancelledOrFailedLoginPostsNothingAndLeavesSharingAsItWas) {
    // Each outcome gets its own game, since the store must start without an authorisation for the
    // last check to mean anything.
    for (auto phase : {SocialEvent::Phase::LoginCancelled, SocialEvent::Phase::LoginFailed}) {
        GameHarness h(postingSettings());
        h.game().facebook().postStartMsg();
        ASSERT_TRUE(h.social().report(phase));
        EXPECT_TRUE(h.social().requests.empty());
        EXPECT_FALSE(h.game().store().isFacebookAuthorized());
    }
}

// Two posts are asked for before any login is reported, so "Porte" overwrites the start message.
// Reporting the login twice then sends "Porte" twice, which shows that sending does not clear the
// pending post.
TEST(FacebookManager, ThePendingPostStaysUntilTheNextPostReplacesIt) {
    GameHarness h(postingSettings());
    auto& fb = h.game().facebook();
    fb.postStartMsg();
    fb.postScore(2, "Porte", "Ho aperto tutte le porte");
    h.social().report(SocialEvent::Phase::Login);
    h.social().report(SocialEvent::Phase::Login);
    ASSERT_EQ(h.social().requests.size(), 2u);
    for (const auto& r : h.social().requests) EXPECT_EQ(r.field("name"), "Porte");
}

// The desktop's own client: its sheet, its session and its feed request.
struct DesktopPosting {
    // Declared before the harness on purpose: members are destroyed in reverse order, so the game
    // and its client go first while the server they talk to still exists. The constructor also
    // needs the server's url before it builds the game.
    LoopbackServer graph;
    std::unique_ptr<GameHarness> h;
    // Without an address the graph setting keeps its default, and the server stays unused.
    explicit DesktopPosting(bool withAddress) {
        GameHarnessOptions o = postingSettings();
        o.desktopSocial = true;
        if (withAddress) o.settings.facebookGraphAddress = graph.url() + "/graph";
        h = std::make_unique<GameHarness>(o);
    }
    engine::DisplayObject* sheet() { return h->find(quivera::DesktopSocialClient::SHEET_NAME); }
    // Taps the button's own x and y, then gives the game 50 ms to act on it. The label in the
    // failure message tells which button was not found.
    void tapButton(const char* name) {
        engine::DisplayObject* b = h->find(name);
        ASSERT_NE(b, nullptr) << name;
        h->tap(b->x, b->y);
        h->advance(50);
    }
};

TEST(DesktopSocialClient, TheSheetsLoginSendsTheFeedPostToTheGraphAddress) {
    DesktopPosting p(true);
    p.graph.answer(500, "{}");  // a failed post still leaves sharing authorised
    p.h->game().facebook().postScore(1, "Memory", "Ho fatto 1200 punti & più");
    p.h->advance(50);
    ASSERT_NE(p.sheet(), nullptr);
    EXPECT_NE(p.h->findText("Accedi"), nullptr);
    EXPECT_NE(p.h->findText("Annulla"), nullptr);
    p.tapButton("socialLogin");
    EXPECT_EQ(p.sheet(), nullptr);
    // Waits for the request to arrive at the server, which happens apart from the game's own
    // clock.
    ASSERT_TRUE(p.graph.waitFor(1));
    // Twenty steps of 17 ms, 340 ms in all, give the game time to take in the 500 answer. Checked
    // sooner, the authorisation might be read before the failure had any chance to undo it.
    for (int i = 0; i < 20; ++i) p.h->advance(17);
    EXPECT_TRUE(p.h->game().store().isFacebookAuthorized());
    auto r = p.graph.received().at(0);
    EXPECT_EQ(r.method, "POST");
    // The configured address ends in "/graph" and the request path "me/feed" is joined to it.
    EXPECT_EQ(r.path, "/graph/me/feed");
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
    httplib::Params form;
    // Decoding the body tests the escaping: with a bare "&" the caption would end at "Ho fatto
    // 1200 punti " and the rest would become another field.
    httplib::detail::parse_query_text(r.body, form);
    EXPECT_EQ(form.find("name")->second, "Memory");
    EXPECT_EQ(form.find("caption")->second, "Ho fatto 1200 punti & più");
    EXPECT_EQ(form.find("picture")->second, "https://img.example.org/qv/qv_applogo.png");
    EXPECT_EQ(nlohmann::json::parse(form.find("actions")->second)[0]["name"], "Gioca ora!");

    // The session is kept: the next post goes out without asking again.
    p.h->game().facebook().postScore(1, "Memory", "ancora");
    p.h->advance(50);
    EXPECT_EQ(p.sheet(), nullptr);
    // The server counts requests from its start, so the second post brings the total to 2.
    EXPECT_TRUE(p.graph.waitFor(2));
}

TEST(DesktopSocialClient, CancellingTheSheetOrTheBackKeyReportsNoLogin) {
    DesktopPosting p(true);
    p.h->game().facebook().postStartMsg();
    p.h->advance(50);
    p.tapButton("socialCancel");
    EXPECT_EQ(p.sheet(), nullptr);
    p.h->game().facebook().postStartMsg();
    p.h->advance(50);
    ASSERT_NE(p.sheet(), nullptr);  // still no session: it asks again
    p.h->pressKey("back");
    p.h->advance(50);
    EXPECT_EQ(p.sheet(), nullptr);
    EXPECT_FALSE(p.h->alert().isShowing());  // the key closed the sheet, not the game
    // A real pause, because a stray request would travel in real time and advancing the game's
    // clock would not wait for it.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(p.graph.received().empty());
    EXPECT_FALSE(p.h->game().store().isFacebookAuthorized());
}

TEST(DesktopSocialClient, WithoutAnAddressATappedPostOpensTheSharePageAndAnAutomaticOneNothing) {
    DesktopPosting p(false);
    auto& fb = p.h->game().facebook();
    // The origin matters here: with no graph address, a post by the player opens a browser page in
    // place of the feed request.
    fb.postScore(4, "Moda", "Sfilata da 10", FacebookManager::Origin::ByPlayer);
    p.h->advance(50);
    p.tapButton("socialLogin");
    ASSERT_EQ(p.h->links().opened.size(), 1u);
    // The link and the caption are percent-encoded into the query, so "Sfilata da 10" becomes
    // "Sfilata%20da%2010". The title "Moda" is not part of it.
    EXPECT_EQ(
        p.h->links().opened[0],
        "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fapps.example.org%2Fquivera"
        "&quote=Sfilata%20da%2010");
    // No origin is given, so this post is automatic. The session from the first login is still
    // there, and the count of opened links must stay at 1.
    fb.postScore(4, "Moda", "automatico");
    for (int i = 0; i < 5; ++i) p.h->advance(17);
    EXPECT_EQ(p.h->links().opened.size(), 1u);
    EXPECT_TRUE(p.h->game().store().isFacebookAuthorized());
}

TEST(DesktopSocialClient, AgreeingOnTheStartScreenLogsInThroughTheSheetAndPostsTheStartMessage) {
    DesktopPosting p(true);
    GameHarness& h = *p.h;
    h.settle(1500);
    engine::Bounds b = h.find("facebookButton")->contentBounds();
    h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    h.advance(50);
    // Agreeing in the alert is what brings up the login sheet; the post itself still waits for the
    // sheet's own button.
    ASSERT_TRUE(h.alert().press("Ok"));
    h.advance(50);
    ASSERT_NE(p.sheet(), nullptr);
    p.tapButton("socialLogin");
    ASSERT_TRUE(p.graph.waitFor(1));
    httplib::Params form;
    httplib::detail::parse_query_text(p.graph.received().at(0).body, form);
    EXPECT_EQ(form.find("name")->second, "Quivera");
    EXPECT_EQ(form.find("caption")->second, "Sto giocando il mio reality show con l'app del QVTV!");
    EXPECT_TRUE(h.game().store().isFacebookAuthorized());
}

}  // namespace
