/*
 * Replaces a phone's social login with an on-screen sheet and a marker file, and sends graph
 * requests over HTTP. login keeps the listener, then either answers from a timer when the marker
 * file exists or makes sure the sheet is up; both buttons and cancelLoginSheet end in closeSheet,
 * which writes the marker on acceptance and tells the listener. request works apart from all this:
 * it checks no session, and its answer goes only to the log.
 */
#include "platform/social/DesktopSocialClient.h"

#include <fstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "platform/SheetParts.h"
#include "platform/http/HttpClient.h"
#include "platform/links/LinkOpener.h"

namespace quivera {

namespace {
constexpr float SHEET_WIDTH = 270, SHEET_HEIGHT = 190;
constexpr float BUTTON_WIDTH = 112, BUTTON_HEIGHT = 40;
constexpr engine::Color PANEL{0.97f, 0.97f, 0.98f, 1};
constexpr engine::Color INK{0.1f, 0.1f, 0.12f, 1};
constexpr engine::Color NOTE{0.45f, 0.45f, 0.5f, 1};
constexpr engine::Color SOCIAL_BLUE{0.23f, 0.35f, 0.6f, 1};
constexpr engine::Color GREY_BUTTON{0.88f, 0.88f, 0.9f, 1};

std::string field(const SocialFields& fields, const std::string& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return {};
}
}  // namespace

DesktopSocialClient::DesktopSocialClient(engine::Display& display, engine::Timers& timers,
                                         HttpClient& http, LinkOpener& links,
                                         std::string graphAddress, std::filesystem::path dataDir)
    : m_display(display),
      m_timers(timers),
      m_http(http),
      m_links(links),
      m_graphAddress(std::move(graphAddress)),
      m_sessionFile(std::move(dataDir) / SESSION_FILE) {}

// The buttons on the sheet hold this object in their tap handlers, so the sheet must leave the
// screen before the client is gone.
DesktopSocialClient::~DesktopSocialClient() {
    // Nobody is left to hear the answer.
    if (m_sheet) m_sheet->removeSelf();
}

// The file's presence is the whole session; its content is not read. A path that cannot be checked
// counts as no session, so the sheet is shown.
bool DesktopSocialClient::hasSession() const {
    std::error_code ec;
    return std::filesystem::exists(m_sessionFile, ec);
}

void DesktopSocialClient::login(const std::string&, const std::vector<std::string>&,
                                Listener listener) {
    m_listener = std::move(listener);
    if (m_sheet) return;  // the sheet showing answers the newest listener
    if (hasSession()) {
        // Never within the call, as the phone's client answers.
        m_timers.after(0, [this] {
            // Read when the timer fires, not when login was called, so the newest listener is the
            // one told.
            if (m_listener) m_listener({SocialEvent::Phase::Login});
        });
        return;
    }
    showSheet();
}

bool DesktopSocialClient::cancelLoginSheet() {
    if (!m_sheet) return false;
    closeSheet(SocialEvent::Phase::LoginCancelled);
    return true;
}

void DesktopSocialClient::request(const std::string& path, const std::string& method,
                                  const SocialFields& fields, bool byPlayer) {
    if (m_graphAddress.empty()) {
        if (byPlayer) m_links.openURL(sharePageURL(fields));
        return;
    }
    HttpRequest r;
    r.method = method;
    // One slash joins the two: a base of host/v1 or host/v1/ with the path me/feed gives
    // host/v1/me/feed. The path is expected to have no leading slash of its own.
    r.url = m_graphAddress + (m_graphAddress.ends_with('/') ? "" : "/") + path;
    r.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    r.body = formEncode(fields);
    r.timeoutMs = REQUEST_TIMEOUT_MS;
    // Captures path by value and not this, so logging the answer does not depend on the client
    // still being there.
    m_http.send(std::move(r), [path](const HttpResponse& answer) {
        if (answer.error.empty())
            engine::logInfo("social: " + path + " answered " + std::to_string(answer.status));
        else
            engine::logInfo("social: " + path + " got no answer: " + answer.error);
    });
}

std::string DesktopSocialClient::sharePageURL(const SocialFields& fields) {
    std::string url = std::string(SHARE_PAGE) + "?u=" + urlEscape(field(fields, "link"));
    std::string caption = field(fields, "caption");
    // For link a and caption hi the address ends in ?u=a&quote=hi. Without a caption the quote
    // part is left out, while u is there even when the link is empty.
    if (!caption.empty()) url += "&quote=" + urlEscape(caption);
    return url;
}

void DesktopSocialClient::showSheet() {
    engine::Display& d = m_display;
    m_sheet = d.newGroup(&d.stage().systemLayer());
    m_sheet->name = SHEET_NAME;
    engine::Group* g = m_sheet.get();

    // Over the whole visible screen, catching every touch: the game waits for the answer.
    addTouchVeil(d, g, {0, 0, 0, 0.45f});

    const float cx = engine::Display::contentCenterX, cy = engine::Display::contentCenterY;
    const float top = cy - SHEET_HEIGHT / 2;
    auto panel = d.newRoundedRect(g, cx, cy, SHEET_WIDTH, SHEET_HEIGHT, 14);
    panel->setFillColor(PANEL);
    auto band = d.newRoundedRect(g, cx, top + 22, SHEET_WIDTH, 44, 14);
    band->setFillColor(SOCIAL_BLUE);
    // Spans top + 32 to top + 44, the lower end of the band, and squares off its rounded bottom
    // corners so that it reads as a header.
    auto bandFoot = d.newRect(g, cx, top + 38, SHEET_WIDTH, 12);
    bandFoot->setFillColor(SOCIAL_BLUE);

    auto text = [&](const std::string& s, float y, float size, const char* font,
                    engine::Color color, float x = engine::Display::contentCenterX,
                    float width = SHEET_WIDTH - 30) {
        return addSheetText(d, g, s, x, y, size, font, color, engine::TextAlign::Center, width);
    };
    text("Facebook", top + 22, 17, engine::fonts::SYSTEM_BOLD, {1, 1, 1, 1});
    text("Quivera vorrebbe pubblicare sulla tua bacheca.", top + 68, 14, engine::fonts::SYSTEM,
         INK);
    text("Ambiente di prova: l'accesso resta su questo computer.", top + 112, 11,
         engine::fonts::SYSTEM, NOTE);

    // Centres 64 either side of the middle and a width of 112 put each button from 8 to 120 away
    // from it: a gap of 16 between the two, and 15 left to each edge of the panel.
    auto button = [&](const char* label, const char* name, float x, bool primary,
                      SocialEvent::Phase phase) {
        auto b = d.newRoundedRect(g, x, top + SHEET_HEIGHT - 32, BUTTON_WIDTH, BUTTON_HEIGHT, 10);
        b->name = name;
        b->setFillColor(primary ? SOCIAL_BLUE : GREY_BUTTON);
        b->onTouch = [](const engine::TouchEvent&) { return true; };
        b->onTap = [this, phase](const engine::TapEvent&) {
            closeSheet(phase);
            return true;
        };
        text(label, b->y, 15, engine::fonts::SYSTEM_BOLD,
             primary ? engine::Color{1, 1, 1, 1} : SOCIAL_BLUE, x, BUTTON_WIDTH);
    };
    button(CANCEL_LABEL, "socialCancel", cx - 64, false, SocialEvent::Phase::LoginCancelled);
    button(LOGIN_LABEL, "socialLogin", cx + 64, true, SocialEvent::Phase::Login);
}

void DesktopSocialClient::closeSheet(SocialEvent::Phase phase) {
    if (!m_sheet) return;
    // Removed before the answer goes out, so whoever hears it finds the screen free.
    engine::GroupPtr sheet = std::move(m_sheet);
    sheet->removeSelf();
    // Only acceptance leaves the marker file, written before the listener hears of it, so the
    // session is already there by then. If writing fails, the login still counts, but the next one
    // shows the sheet again.
    if (phase == SocialEvent::Phase::Login) {
        std::error_code ec;
        std::filesystem::create_directories(m_sessionFile.parent_path(), ec);
        std::ofstream(m_sessionFile) << "1\n";
    }
    if (m_listener) m_listener({phase});
}

}  // namespace quivera
