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

}  // namespace quivera
