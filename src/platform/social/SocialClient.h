// The platform's social client as the game sees it: a login with a permission list that
// reports to a listener, and requests to the social graph.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quivera {

struct SocialEvent {
    enum class Phase { Login, LoginCancelled, LoginFailed };
    Phase phase = Phase::LoginFailed;
};

using SocialFields = std::vector<std::pair<std::string, std::string>>;

class SocialClient {
public:
    using Listener = std::function<void(const SocialEvent&)>;
    virtual ~SocialClient() = default;

    // The answer comes later, to the listener.
    virtual void login(const std::string& appId, const std::vector<std::string>& permissions,
                       Listener listener) = 0;
    // A graph request; its answer is not reported. byPlayer: the player asked for it with a tap
    // (a client that cannot send may then offer another way to share).
    virtual void request(const std::string& path, const std::string& method,
                         const SocialFields& fields, bool byPlayer) = 0;
    // The back key while the client's own login sheet is up: it closes as cancelled.
    virtual bool cancelLoginSheet() { return false; }
};

// For tests: logins wait until the test reports them; requests are kept.
class FakeSocialClient : public SocialClient {
public:
    struct Request {
        std::string path, method;
        SocialFields fields;
        bool byPlayer = false;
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
