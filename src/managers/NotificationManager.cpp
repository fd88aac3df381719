/*
 * Plans the local reminders and passes the device's push token to three back-ends over HTTP. init
 * hooks the platform's listener, drops the reminders still waiting and plans new ones from the
 * player's state in the save. Later events come in through onNotification, where a token goes to
 * the three registrations; each builds an optional request and gives it to send. The platform flag
 * chosen in init decides the application id and device type in those requests. Answers end in the
 * log and nothing is retried here.
 */
#include "managers/NotificationManager.h"

#include <nettle/md5.h>

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "managers/LanguageManager.h"
#include "managers/PersistentDataManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/settings/BuildSettings.h"

namespace quivera {

namespace {

constexpr size_t LOGGED_ANSWER_CHARS = 200;

// An answer as the log may show it: short, and with no key or salt of ours in it.
std::string forLog(std::string text, const std::vector<std::string>& secrets) {
    // Masking comes before the cut: the other way round, a secret lying across the limit would
    // leave its first part in the log, no longer matching the whole.
    for (const std::string& secret : secrets) {
        // An empty string is found at position 0 of every text, so the loop below would never end
        // on it.
        if (secret.empty()) continue;
        for (size_t at; (at = text.find(secret)) != std::string::npos;)
            text.replace(at, secret.size(), "***");
    }
    if (text.size() > LOGGED_ANSWER_CHARS) text = text.substr(0, LOGGED_ANSWER_CHARS) + "...";
    // Line breaks become spaces so that one answer stays one line of the log.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

UtcDateTime UtcDateTime::of(int64_t epochSec) {
    std::time_t t = static_cast<std::time_t>(epochSec);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: epoch 0 arrives as year 70 and month 0 and
    // leaves as 1970 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The inverse of of(). timegm reads the fields as UTC, where mktime would apply the local time
// zone, and it carries fields out of range: 32 January becomes 1 February.
int64_t UtcDateTime::toEpoch() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<int64_t>(timegm(&tm));
}

void NotificationManager::init(bool android) {
    // Set before the listener, because a token event reads the flag when it builds its requests.
    isAndroid = android;
    // The listener keeps a bare this, so the manager must stay at its address for as long as the
    // platform may deliver events.
    m_s.platform.setListener([this](const NotificationEvent& e) { onNotification(e); });
    // Cleared before anything is scheduled, since scheduleAt derives a reminder's badge from the
    // number in force.
    m_s.platform.setApplicationIconBadgeNumber(0);
    // Without this, the reminders planned below would be added to those still waiting from an
    // earlier start.
    m_s.platform.cancelAllLocal();

    // A female player is addressed in the feminine where the wording is gendered.
    const bool female = m_s.store.getCurrentUserGender().value_or("") == "F";
    const std::string lazy =
        m_s.strings.text(female ? "NOTIFICATION_FOR_LAZY_F" : "NOTIFICATION_FOR_LAZY");
    if (!m_s.store.checkUserNominated()) {
        // 1440 minutes are one day, so the reminders fall 1, 2 and so on up to 15 days after this
        // start.
        for (int i = 1; i <= LAZY_DAYS; ++i) schedule(1440 * i, lazy);
        return;
    }
    const std::string nominated = m_s.strings.text("NOTIFICATION_FOR_NOMINATED");
    // Just the hour is replaced in the loop; minute and second stay those of the start. A start at
    // 09:25:10 UTC plans 10:25:10, 13:25:10, 17:25:10 and 20:25:10 UTC of the next day.
    UtcDateTime tomorrow = UtcDateTime::of(m_s.clock.nowSec() + 86400);
    for (int hour : NOMINATED_HOURS) {
        tomorrow.hour = hour;
        scheduleExactDate(tomorrow, nominated);
    }
    // Starts at 2 because the first day already has the four reminders for the nominated player.
    for (int i = 2; i <= LAZY_DAYS; ++i) schedule(1440 * i, lazy);
}

void NotificationManager::schedule(int minutes, const std::string& text) {
    scheduleAt(m_s.clock.nowSec() + int64_t(minutes) * 60, text);
}

void NotificationManager::scheduleExactDate(const UtcDateTime& date, const std::string& text) {
    scheduleAt(date.toEpoch(), text);
}

// Both public ways of scheduling end here, with the time already turned into epoch seconds.
void NotificationManager::scheduleAt(int64_t fireAt, const std::string& text) {
    LocalNotification n;
    n.fireAt = fireAt;
    n.alert = text;
    // A negative number from the platform counts as 0, so the badge of a reminder is at least 1.
    n.badge = std::max(0, m_s.platform.applicationIconBadgeNumber()) + 1;
    n.sound = SOUND;
    n.custom = {{"msg", text}};
    m_s.platform.scheduleLocal(n);
}

void NotificationManager::onNotification(const NotificationEvent& event) {
    switch (event.type) {
        case NotificationEvent::Type::RemoteRegistration:
            if (event.token.empty()) {
                engine::logInfo("push: registered without a token; nothing sent");
                return;
            }
            // The three registrations do not depend on one another; one without an address drops
            // out in send and the others still go.
            registerParseDevice(event.token);
            registerTelvoraDevice(event.token);
            registerPushWooshDevice(event.token);
            break;
        case NotificationEvent::Type::Remote:
            // The message has a single button and nothing hangs on it, hence the empty handler.
            m_s.alert.show(ALERT_TITLE, event.alert, {"OK"}, [](int) {});
            break;
        case NotificationEvent::Type::Local:
            // The player is in the game already.
            break;
    }
}

std::optional<HttpRequest> NotificationManager::parseRequest(const std::string& token) const {
    const BuildSettings& s = m_s.settings;
    // An empty address switches this back-end off: the absent request makes send return at once.
    if (s.parseAddress.empty()) return std::nullopt;
    HttpRequest r;
    r.method = "POST";
    r.url = s.parseAddress + PARSE_PATH;
    r.headers = {{"X-Parse-Application-Id", s.parseApplicationId},
                 {"X-Parse-REST-API-Key", s.parseRestKey},
                 {"Content-Type", "application/json"}};
    // "ios" on every platform: the back-end knows the game's devices by that type.
    r.body = nlohmann::json{{"deviceType", "ios"},
                            {"deviceToken", token},
                            {"channels", nlohmann::json::array({PARSE_CHANNEL})}}
                 .dump();
    r.timeoutMs = REQUEST_TIMEOUT_MS;
    return r;
}

std::string NotificationManager::telvoraCode(const std::string& deviceId, const std::string& token,
                                             const std::string& appId, const std::string& salt) {
    // The parts are joined without separators, and their order is part of the result: swapping two
    // of them gives another digest.
    const std::string input = deviceId + token + appId + salt;
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, input.size(), reinterpret_cast<const uint8_t*>(input.data()));
    md5_digest(&md5, sizeof digest, digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Two lower-case digits for each byte, high half first, so 16 bytes give 32 characters and the
    // byte 10 is written as "0a".
    for (size_t i = 0; i < sizeof digest; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::optional<HttpRequest> NotificationManager::telvoraRequest(const std::string& token) const {
    const BuildSettings& s = m_s.settings;
    if (s.telvoraAddress.empty()) return std::nullopt;
    const DeviceInfo& d = m_s.device;
    // The same id must go into the query and into the code, which is computed from the raw values
    // and not from their encoded form.
    const std::string& appId = isAndroid ? s.telvoraAppIdAndroid : s.telvoraAppIdApple;
    HttpRequest r;
    r.method = "GET";
    // An address that already has a query is continued with "&": "host/a?x=1" gets "&uid=...",
    // while "host/a" gets "?uid=...".
    r.url = s.telvoraAddress + (s.telvoraAddress.find('?') == std::string::npos ? "?" : "&") +
            formEncode({{"uid", d.id},
                        {"token", token},
                        {"appid", appId},
                        {"name", d.name},
                        {"model", d.model},
                        {"os", d.os},
                        {"os_ver", d.osVersion},
                        {"code", telvoraCode(d.id, token, appId, s.telvoraSalt)}});
    r.timeoutMs = REQUEST_TIMEOUT_MS;
    return r;
}

std::optional<HttpRequest> NotificationManager::pushwooshRequest(const std::string& token) const {
    const BuildSettings& s = m_s.settings;
    if (s.pushwooshAddress.empty()) return std::nullopt;
    HttpRequest r;
    r.method = "POST";
    r.url = s.pushwooshAddress + PUSHWOOSH_PATH;
    r.headers = {{"Content-Type", "application/json"}, {"Accept-Language", "en-US"}};
    // The fields sit in an object under the single key "request". The time zone is a constant,
    // while language and id come from the device.
    r.body = nlohmann::json{{"request",
                             {{"application", s.pushwooshApplicationCode},
                              {"push_token", token},
                              {"language", m_s.device.language},
                              {"hwid", m_s.device.id},
                              {"timezone", 3600},
                              {"device_type", isAndroid ? 3 : 1}}}}
                 .dump();
    r.timeoutMs = REQUEST_TIMEOUT_MS;
    return r;
}

void NotificationManager::registerParseDevice(const std::string& token) {
    send("parse", parseRequest(token));
}

void NotificationManager::registerTelvoraDevice(const std::string& token) {
    send("device authorisation", telvoraRequest(token));
}

void NotificationManager::registerPushWooshDevice(const std::string& token) {
    send("pushwoosh", pushwooshRequest(token));
}

void NotificationManager::send(const char* service, std::optional<HttpRequest> request) {
    // Absent requests are dropped here, so the register methods need no check of their own.
    if (!request) return;
    const BuildSettings& s = m_s.settings;
    std::vector<std::string> secrets{s.parseApplicationId, s.parseRestKey, s.telvoraSalt,
                                     s.pushwooshApplicationCode};
    // The handler owns copies of the name and the secrets and does not capture this, so an answer
    // that comes late touches nothing of the manager.
    std::string name = service;
    // The answer is only logged; a failure waits for the next token.
    m_s.http.send(std::move(*request), [name, secrets](const HttpResponse& answer) {
        // This branch depends on the error text alone; an answer with a status such as 404 and no
        // error text is logged below with its body.
        if (!answer.error.empty())
            engine::logInfo("push: " + name + " registration got no answer: " + answer.error);
        else
            engine::logInfo("push: " + name + " registration answered " +
                            std::to_string(answer.status) + ": " + forLog(answer.body, secrets));
    });
}

}  // namespace quivera
