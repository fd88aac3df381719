// The desktop's HTTP client: libcurl on one worker thread, loaded by the first request. TLS
// peers and host names are verified, only http and https are spoken, redirects are not
// followed, and every request has its timeout. Destroying the client aborts what is still
// running.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/http/HttpClient.h"

namespace quivera {

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest request, Done done) override;
    void deliverAnswers() override;
    // Requests sent whose answer has not been delivered yet.
    int pendingCount() const;

private:
    struct Job {
        HttpRequest request;
        Done done;
        HttpResponse response;
    };
    void work();
    HttpResponse perform(const HttpRequest& request);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::deque<Job> m_answered;
    int m_running = 0;
    bool m_stopping = false;
    std::atomic<bool> m_abort{false};  // read by curl's progress callback
    std::thread m_worker;
};

}  // namespace quivera
