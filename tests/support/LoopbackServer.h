// Real HTTP and HTTPS servers on 127.0.0.1 for the service tests: each records the requests it
// receives and answers with what the test set. An HTTPS one serves a self-signed certificate
// made on the spot, which no client should trust.
#pragma once

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quivera::testing {

// Runs an HTTP or HTTPS server inside the test process, on a thread of its own, copying each GET
// or POST request before answering with the status and body set by the test. The constructor binds
// the port before it starts the thread, so port() and url() work as soon as the object exists. The
// test and the handlers share their state under one mutex. One condition variable serves both
// directions: it tells waitFor() of new requests and wakes handlers held by holdAnswers().
struct ReceivedRequest {
    std::string method, path, target, body;
    httplib::Headers headers;
    // Names match without regard to case, as httplib's header map compares them. A missing header
    // and an empty one both give an empty string.
    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    // The raw query, as it came on the request line.
    std::string query() const {
        // For a target of "/a?b=1" this gives "b=1", still percent-encoded; without a question
        // mark it gives an empty string.
        size_t q = target.find('?');
        return q == std::string::npos ? std::string() : target.substr(q + 1);
    }
};

class LoopbackServer {
public:
    // Plain HTTP.
    LoopbackServer() : m_server(std::make_unique<httplib::Server>()) { start(); }
    // HTTPS with a fresh self-signed certificate for 127.0.0.1.
    struct Tls {};
    // The certificate and key files have to be written first, because the SSLServer constructor
    // loads them by path.
    explicit LoopbackServer(Tls) {
        makeCertificate();
        m_server = std::make_unique<httplib::SSLServer>(m_cert.c_str(), m_key.c_str());
        start();
    }
    // Held handlers are released first, or stopping could wait out their full hold. The thread is
    // joined before members go, since destroying a joinable std::thread ends the process. The
    // error code keeps a failed folder removal from throwing out of the destructor.
    ~LoopbackServer() {
        release();
        m_server->stop();
        if (m_thread.joinable()) m_thread.join();
        std::error_code ec;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
    }

    int port() const { return m_port; }
    // The scheme is not taken from the kind of server: a Tls one needs "https" passed in.
    std::string url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(m_port);
    }

    // What the next answers are.
    void answer(int status, std::string body) {
        // Also changes the reply to a request being held, because the handler reads the status and
        // body after its wait.
        std::lock_guard lock(m_mutex);
        m_status = status;
        m_body = std::move(body);
    }
    // Requests wait for release() (or this long at most) before they are answered.
    void holdAnswers(std::chrono::milliseconds atMost) {
        std::lock_guard lock(m_mutex);
        m_hold = atMost;
        // Undoes any earlier release(), which otherwise stays in force and lets later requests
        // straight through.
        m_released = false;
    }
    void release() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        // Wakes all waiters, since held handlers and waitFor() share this condition and a single
        // wake-up could reach the wrong one.
        m_wake.notify_all();
    }

    std::vector<ReceivedRequest> received() const {
        // Returns a copy made under the lock, so the test can go through it while handlers keep
        // appending.
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    // Waits (a few seconds at most) until `count` requests have come in.
    bool waitFor(size_t count, std::chrono::milliseconds atMost = std::chrono::seconds(5)) {
        std::unique_lock lock(m_mutex);
        // Counts from construction, as the list is never cleared: after two requests, wait for 3
        // to catch the next. Returns false when the time runs out first.
        return m_wake.wait_for(lock, atMost, [&] { return m_received.size() >= count; });
    }

private:
    void start() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            // Recorded and announced before the hold, so a test can see a request arrive while its
            // answer is still pending.
            m_received.push_back({req.method, req.path, req.target, req.body, req.headers});
            m_wake.notify_all();
            // The wait gives up the mutex, so other requests, answer() and release() can go on
            // meanwhile. A hold of zero skips it.
            if (m_hold.count() > 0) m_wake.wait_for(lock, m_hold, [this] { return m_released; });
            res.status = m_status;
            res.set_content(m_body, "application/json");
        };
        m_server->Get(".*", handler);
        m_server->Post(".*", handler);
        // The system picks a free port on the calling thread; listen_after_bind() blocks until
        // stop(), hence the separate thread.
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
    }

    void makeCertificate() {
        // With the process id, keeps the folders of several servers and of parallel test runs
        // apart.
        static std::atomic<int> counter{0};
        m_dir = std::filesystem::temp_directory_path() /
                ("quivera-tls-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_dir);
        m_cert = (m_dir / "cert.pem").string();
        m_key = (m_dir / "key.pem").string();
        EVP_PKEY* key = EVP_RSA_gen(2048);
        X509* x = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        // Valid from a minute ago until an hour from now.
        X509_gmtime_adj(X509_getm_notBefore(x), -60);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, key);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // The issuer is the subject itself and the signature uses the certificate's own key, which
        // makes it self-signed. Signing comes last because it covers the fields set above.
        X509_set_issuer_name(x, name);
        X509_sign(x, key, EVP_sha256());
        FILE* f = std::fopen(m_cert.c_str(), "w");
        PEM_write_X509(f, x);
        std::fclose(f);
        f = std::fopen(m_key.c_str(), "w");
        // No cipher or passphrase is given, so the key is written unencrypted and the server can
        // load it unattended.
        PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
        // The certificate holds its own reference to the key, so both are freed; name belongs to
        // the certificate and is not.
        X509_free(x);
        EVP_PKEY_free(key);
    }

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::filesystem::path m_dir;
    std::string m_cert, m_key;

    // Guards the requests, the answer and the hold state below; mutable so that the const
    // received() can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<ReceivedRequest> m_received;
    int m_status = 200;
    std::string m_body = "{}";
    std::chrono::milliseconds m_hold{0};
    bool m_released = true;
};

}  // namespace quivera::testing
