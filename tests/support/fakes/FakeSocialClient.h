// For tests: logins wait until the test reports them; requests are kept.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/social/SocialClient.h"

namespace quivera {

// Records what code under test asks of a social client, so a test can inspect it afterwards.
// Nothing is answered by itself: login keeps the newest listener, and report calls it in the same
// call stack. Before the first login with a listener, report returns false and does nothing.
class FakeSocialClient : public SocialClient {
public:
    struct Request {
        std::string path, method;
        SocialFields fields;
        bool byPlayer = false;
        // The first entry with the key wins. A missing key gives an empty string, just like a
        // field sent empty; look in fields to tell them apart.
        std::string field(const std::string& key) const {
            for (const auto& [k, v] : fields)
                if (k == key) return v;
            return {};
        }
    };
    void login(const std::string& appId, const std::vector<std::string>& permissions,
               Listener listener) override {
        logins.push_back({appId, permissions});
        m_listener = std::move(listener);
    }
    void request(const std::string& path, const std::string& method, const SocialFields& fields,
                 bool byPlayer) override {
        if (onRequest) onRequest();
        requests.push_back({path, method, fields, byPlayer});
    }
    bool report(SocialEvent::Phase phase) {
        if (!m_listener) return false;
        m_listener({phase});
        return true;
    }
    struct Login {
        std::string appId;
        std::vector<std::string> permissions;
    };
    std::vector<Login> logins;
    std::vector<Request> requests;
    std::function<void()> onRequest;  // runs as a request is made, before it is kept

private:
    Listener m_listener;
};

}  // namespace quivera
