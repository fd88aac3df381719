// The desktop HTTP client against real servers on the loopback address: answers come back on
// the game thread, a silent or failing server never holds up a frame, and a certificate that
// does not verify is refused.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/http/CurlHttpClient.h"
#include "support/GameHarness.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using quivera::CurlHttpClient;
using quivera::HttpRequest;
using quivera::HttpResponse;
using quivera::testing::LoopbackServer;

// Calls deliverAnswers until the answer is in, a few seconds at most.
std::optional<HttpResponse> awaitAnswer(CurlHttpClient& http, std::optional<HttpResponse>& out,
                                        std::chrono::milliseconds atMost = 5s) {
    auto until = std::chrono::steady_clock::now() + atMost;
    while (!out && std::chrono::steady_clock::now() < until) {
        http.deliverAnswers();
        std::this_thread::sleep_for(5ms);
    }
    return out;
}

TEST(HttpClient, APostCarriesItsHeadersAndBodyAndItsAnswerComesOnTheCallingThread) {
    LoopbackServer server;
    server.answer(201, R"({"objectId":"x"})");
    CurlHttpClient http;
    std::optional<HttpResponse> got;
    std::thread::id answeredOn;
    http.send({"POST",
               server.url() + "/a/b",
               {{"X-One", "1"}, {"Content-Type", "application/json"}},
               R"({"k":"v"})",
               2000},
              [&](const HttpResponse& r) {
                  got = r;
                  answeredOn = std::this_thread::get_id();
              });
    ASSERT_TRUE(server.waitFor(1));
    ASSERT_TRUE(awaitAnswer(http, got));
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(got->status, 201);
    EXPECT_EQ(got->body, R"({"objectId":"x"})");
    EXPECT_TRUE(got->ok());
    auto r = server.received().at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/a/b");
    EXPECT_EQ(r.header("X-One"), "1");
    EXPECT_EQ(r.body, R"({"k":"v"})");
}

// Its two dozen libraries would cost every start their linking; only a request needs them.
TEST(HttpClient, LibcurlIsLoadedByTheFirstRequestNotBefore) {
    auto loaded = [] {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
        if (lib) dlclose(lib);
        return lib != nullptr;
    };
    if (loaded()) GTEST_SKIP() << "an earlier request of this run has loaded it";
    LoopbackServer server;
    server.answer(200, "ok");
    CurlHttpClient http;
    EXPECT_FALSE(loaded());
    std::optional<HttpResponse> got;
    http.send({"GET", server.url() + "/ping", {}, "", 2000},
              [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(awaitAnswer(http, got));
    EXPECT_EQ(got->status, 200);
    EXPECT_TRUE(loaded());
}

TEST(HttpClient, NoAnswerWithinTheTimeoutAndAServerErrorAreFailuresNotHangs) {
    struct Case {
        const char* what;
        bool silent;
        int status;
    };
    for (Case c : {Case{"silent", true, 200}, Case{"500", false, 500}}) {
        LoopbackServer server;
        server.answer(c.status, "oops");
        if (c.silent) server.holdAnswers(10s);
        CurlHttpClient http;
        std::optional<HttpResponse> got;
        http.send({"GET", server.url() + "/slow", {}, "", 300},
                  [&](const HttpResponse& r) { got = r; });
        ASSERT_TRUE(awaitAnswer(http, got, 4s)) << c.what;
        EXPECT_FALSE(got->ok()) << c.what;
        if (c.silent) {
            EXPECT_EQ(got->status, 0);
            EXPECT_FALSE(got->error.empty());
        } else {
            EXPECT_EQ(got->status, 500);
        }
        server.release();
    }
}

TEST(HttpClient, ASelfSignedCertificateIsRefused) {
    LoopbackServer server{LoopbackServer::Tls{}};
    CurlHttpClient http;
    std::optional<HttpResponse> got;
    http.send({"POST", server.url("https") + "/1/installations", {}, "{}", 3000},
              [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(awaitAnswer(http, got));
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.empty());
    // The handshake failed: nothing reached the server.
    EXPECT_TRUE(server.received().empty());
}

TEST(HttpClient, DestroyingTheClientAbortsARequestStillWaiting) {
    LoopbackServer server;
    server.holdAnswers(20s);
    auto http = std::make_unique<CurlHttpClient>();
    bool called = false;
    http->send({"GET", server.url() + "/", {}, "", 20000},
               [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(server.waitFor(1));
    auto before = std::chrono::steady_clock::now();
    http.reset();
    // Well below the request's own 20 s: the transfer was aborted, not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    EXPECT_FALSE(called);
    server.release();
}

TEST(HttpClient, TheGameKeepsDrawingFramesWhileABackEndSitsOnItsRequest) {
    LoopbackServer server;
    server.holdAnswers(30s);
    quivera::testing::GameHarnessOptions o;
    o.settings.pushToken = "t";
    o.settings.pushwooshAddress = server.url();
    o.desktopNotifications = true;
    quivera::testing::GameHarness h(o);
    // The desktop hands its token over on the next frame; the request then waits on the server.
    h.advance(100);
    ASSERT_TRUE(server.waitFor(1));
    auto& http = dynamic_cast<CurlHttpClient&>(h.game().http());
    uint64_t before = h.app().frameClock().nowMs();
    h.advance(2000);  // some 120 frames
    EXPECT_GE(h.app().frameClock().nowMs(), before + 2000);
    // Still unanswered: the frames did not wait for it.
    EXPECT_EQ(http.pendingCount(), 1);
    EXPECT_EQ(h.game().scenes().currentSceneName(), quivera::sceneName(quivera::SceneId::Start));
    server.release();
}

}  // namespace
