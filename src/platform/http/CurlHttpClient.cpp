/*
 * Runs HTTP requests one after another on a worker thread and hands the answers back on the thread
 * that calls deliverAnswers(). A job moves from m_queue to the worker and then to m_answered, with
 * m_mutex guarding both queues, the running count and the stop flag. No callback runs unless
 * deliverAnswers() is called regularly. libcurl is loaded by the first request, and a failure to
 * load it becomes the error of that request and of those after it.
 */
#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace quivera {

namespace {

// libcurl brings two dozen libraries with it (TLS, Kerberos, LDAP, SSH...), whose linking cost
// every start some 12 ms before the window could open. The game needs them only for its first
// request, so the worker loads them then.
struct Curl {
    // decltype only takes the type from curl's header and never uses the function, so these lines
    // create no need to link the library.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    std::string error;  // why it could not be loaded; empty when it was

    // Loaded once, by whichever worker asks first; never unloaded.
    static const Curl& get() {
        // The language guarantees that a local static is initialised once even when threads race
        // for it. A failed load is kept as well and not tried again.
        static const Curl curl = load();
        return curl;
    }

private:
    static Curl load() {
        Curl c;
        // RTLD_NOW resolves the functions at once, so an unusable library fails here and not in
        // the middle of a transfer; RTLD_LOCAL keeps its symbols out of the global scope.
        void* lib = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            c.error = std::string("libcurl cannot be loaded: ") + (why ? why : LIBRARY);
            return c;
        }
        bool found = true;
        // One missing name leaves found false for good, whatever is bound after it.
        auto bind = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            found = found && fn;
        };
        bind(c.global_init, "curl_global_init");
        bind(c.easy_init, "curl_easy_init");
        bind(c.easy_setopt, "curl_easy_setopt");
        bind(c.easy_perform, "curl_easy_perform");
        bind(c.easy_getinfo, "curl_easy_getinfo");
        bind(c.easy_strerror, "curl_easy_strerror");
        bind(c.easy_cleanup, "curl_easy_cleanup");
        bind(c.slist_append, "curl_slist_append");
        bind(c.slist_free_all, "curl_slist_free_all");
        if (!found) {
            c.error = std::string("libcurl cannot be used: ") + LIBRARY + " lacks a function";
        } else if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            c.error = "libcurl cannot start";
        }
        return c;
    }
    static constexpr const char* LIBRARY = "libcurl.so.4";
};

// curl calls this for each piece of the body, which has no terminator. Returning any other number
// than the bytes received would make curl fail the transfer.
size_t collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// A non-zero answer makes curl abort the transfer: the client is going away.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    // Started in the body and not in the initialiser list, so every member exists before work()
    // touches it.
    m_worker = std::thread([this] { work(); });
}

// Requests still queued and answers not yet delivered are dropped without their callbacks being
// called.
CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so the worker cannot miss the change between testing its condition
        // and falling asleep.
        m_stopping = true;
    }
    // Stops a transfer in progress through the progress callback; without it join() could wait for
    // the request's whole timeout.
    m_abort = true;
    m_wake.notify_all();
    m_worker.join();
}

void CurlHttpClient::send(HttpRequest request, Done done) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(Job{std::move(request), std::move(done), {}});
    }
    m_wake.notify_one();
}

void CurlHttpClient::deliverAnswers() {
    std::deque<Job> answered;
    {
        std::lock_guard lock(m_mutex);
        // Only the swap needs the lock. The callbacks run without it, so they may call send() or
        // pendingCount() without a deadlock; answers that arrive meanwhile wait for the next call.
        answered.swap(m_answered);
    }
    for (Job& job : answered)
        if (job.done) job.done(job.response);
}

// Counts the requests waiting, running and answered but not yet taken by deliverAnswers().
int CurlHttpClient::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_queue.size() + m_answered.size()) + m_running;
}

void CurlHttpClient::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Tested before the queue is used, so stopping wins over work still waiting.
            if (m_stopping) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            // Counted under the same lock that takes the job off the queue, so pendingCount()
            // never sees it vanish in between.
            ++m_running;
        }
        // Done without the lock, so send() does not wait for the network.
        job.response = perform(job.request);
        std::lock_guard lock(m_mutex);
        --m_running;
        m_answered.push_back(std::move(job));
    }
}

// Any HTTP status counts as an answer: a 404 gives status 404, its body and no error. The error
// text is set only when the transfer itself failed.
HttpResponse CurlHttpClient::perform(const HttpRequest& request) {
    HttpResponse response;
    const Curl& c = Curl::get();
    if (!c.error.empty()) {
        response.error = c.error;
        return response;
    }
    CURL* curl = c.easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    struct curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = c.slist_append(headers, (name + ": " + value).c_str());
    // curl would add "Expect: 100-continue" to larger bodies; the services do not need it.
    headers = c.slist_append(headers, "Expect:");

    c.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; the caller gets its 3xx status.
    c.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    c.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which does not suit a process with several
    // threads.
    c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // This limit covers the whole transfer, connecting included. The options are variadic, so the
    // numbers must really be of type long.
    c.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutMs));
    c.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    c.easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    // Progress reports are off by default, and without this line abortWhenStopping() would never
    // be called.
    c.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    c.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    c.easy_setopt(curl, CURLOPT_XFERINFODATA, &m_abort);
    if (request.method == "POST") {
        c.easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps the pointer and does not copy the body, which is fine because request
        // outlives the transfer. The size is given explicitly so that a body with zero bytes is
        // sent whole.
        c.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        c.easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    } else {
        c.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    CURLcode rc = c.easy_perform(curl);
    if (rc == CURLE_OK) {
        c.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.error = c.easy_strerror(rc);
        // Drops whatever part of the body came in before the failure.
        response.body.clear();
    }
    // curl uses the list without copying it, so it is freed only after the transfer.
    c.slist_free_all(headers);
    c.easy_cleanup(curl);
    return response;
}

}  // namespace quivera
