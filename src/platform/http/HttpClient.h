// Requests to outside services. A request never runs on the frame loop: it goes to a worker
// thread, and its answer comes back on the game thread when the loop calls deliverAnswers().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quivera {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    uint64_t timeoutMs = 15000;  // the whole exchange, connection included
};

struct HttpResponse {
    long status = 0;  // 0 when no answer came
    std::string body;
    std::string error;  // why no answer came; empty when one did
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    // Returns at once; done runs later on the game thread, from deliverAnswers().
    virtual void send(HttpRequest request, Done done) = 0;
    // Runs the callbacks of the answers that have come in. Called once a frame.
    virtual void deliverAnswers() = 0;
};

// The percent-encoded form of a value for a query or a form body (RFC 3986 unreserved kept).
std::string urlEscape(const std::string& value);
// "k1=v1&k2=v2" with every key and value escaped, in the order given.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace quivera
