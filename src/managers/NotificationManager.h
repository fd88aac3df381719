// Local reminders that call the player back into the house, and the registration of the push
// token with the three push back-ends so that remote messages can reach the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/http/HttpClient.h"
#include "platform/notifications/PlatformNotifications.h"

namespace engine {
class WallClock;
}

namespace quivera {

class LanguageManager;
class NativeAlert;
class PersistentDataManager;
struct BuildSettings;

// What the registrations tell the back-ends about the device.
struct DeviceInfo {
    std::string id, name, model, os, osVersion, language;
};

struct UtcDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    static UtcDateTime of(int64_t epochSec);
    int64_t toEpoch() const;
};

class NotificationManager {
public:
    static constexpr const char* SOUND = "sounds/QV_miniintro.caf";
    static constexpr const char* ALERT_TITLE = "Quivera";
    static constexpr const char* PARSE_PATH = "/1/installations";
    static constexpr const char* PARSE_CHANNEL = "QVTV-testq";
    static constexpr const char* PUSHWOOSH_PATH = "/json/1.3/registerDevice";
    static constexpr int LAZY_DAYS = 15;
    static constexpr int NOMINATED_HOURS[4] = {10, 13, 17, 20};
    static constexpr uint64_t REQUEST_TIMEOUT_MS = 15000;

    struct Services {
        PlatformNotifications& platform;
        HttpClient& http;
        NativeAlert& alert;
        PersistentDataManager& store;
        LanguageManager& strings;
        const engine::WallClock& clock;
        const BuildSettings& settings;
        DeviceInfo device;
    };

    explicit NotificationManager(Services services) : m_s(std::move(services)) {}

    // Once, at start-up: the listener, the badge to 0, every reminder cancelled, and the
    // reminders for a lazy or a nominated player.
    void init(bool isAndroid);
    // A reminder at now + minutes.
    void schedule(int minutes, const std::string& text);
    void scheduleExactDate(const UtcDateTime& date, const std::string& text);

    void registerParseDevice(const std::string& token);
    void registerTelvoraDevice(const std::string& token);
    void registerPushWooshDevice(const std::string& token);

    // The requests the registrations send; absent when the back-end has no address.
    std::optional<HttpRequest> parseRequest(const std::string& token) const;
    std::optional<HttpRequest> telvoraRequest(const std::string& token) const;
    std::optional<HttpRequest> pushwooshRequest(const std::string& token) const;
    // The hexadecimal MD5 of device id + token + app identifier + salt.
    static std::string telvoraCode(const std::string& deviceId, const std::string& token,
                                   const std::string& appId, const std::string& salt);

    bool isAndroid = false;

private:
    void onNotification(const NotificationEvent& event);
    void scheduleAt(int64_t fireAt, const std::string& text);
    void send(const char* service, std::optional<HttpRequest> request);

    Services m_s;
};

}  // namespace quivera
