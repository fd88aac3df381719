// The desktop's social client. Logging in shows a sheet of ours above everything ("Accedi",
// "Annulla"); once accepted, later logins complete at once, as a phone keeps its session.
// A graph request is a form POST to the configured graph address. With no address nothing is
// sent: a post the player asked for opens the web share page in the browser instead.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Timers.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "platform/social/SocialClient.h"

namespace quivera {

class HttpClient;
class LinkOpener;

class DesktopSocialClient : public SocialClient {
public:
    static constexpr const char* SHEET_NAME = "socialLoginSheet";
    static constexpr const char* LOGIN_LABEL = "Accedi";
    static constexpr const char* CANCEL_LABEL = "Annulla";
    static constexpr const char* SESSION_FILE = "social-session";
    static constexpr const char* SHARE_PAGE = "https://www.facebook.com/sharer/sharer.php";
    static constexpr uint64_t REQUEST_TIMEOUT_MS = 15000;

    DesktopSocialClient(engine::Display& display, engine::Timers& timers, HttpClient& http,
                        LinkOpener& links, std::string graphAddress, std::filesystem::path dataDir);
    ~DesktopSocialClient() override;

    void login(const std::string& appId, const std::vector<std::string>& permissions,
               Listener listener) override;
    void request(const std::string& path, const std::string& method, const SocialFields& fields,
                 bool byPlayer) override;
    bool cancelLoginSheet() override;

    bool isSheetShowing() const { return m_sheet != nullptr; }
    // The web share page for a post: its link, and its caption as the quote.
    static std::string sharePageURL(const SocialFields& fields);

private:
    void showSheet();
    void closeSheet(SocialEvent::Phase phase);
    bool hasSession() const;

    engine::Display& m_display;
    engine::TimerGroup m_timers;
    HttpClient& m_http;
    LinkOpener& m_links;
    std::string m_graphAddress;
    std::filesystem::path m_sessionFile;
    Listener m_listener;
    engine::GroupPtr m_sheet;
};

}  // namespace quivera
