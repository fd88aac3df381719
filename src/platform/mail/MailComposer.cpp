#include "platform/mail/MailComposer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace quivera {

std::vector<std::string> DesktopMailComposer::arguments(
    const std::string& subject, const std::vector<std::filesystem::path>& attachments) {
    std::vector<std::string> args = {PROGRAM, "--subject", subject};
    for (const auto& file : attachments) {
        args.push_back("--attach");
        // Absolute, so a name starting with "-" is never read as an option.
        args.push_back(std::filesystem::absolute(file).string());
    }
    return args;
}

void DesktopMailComposer::compose(const std::string& subject,
                                  const std::vector<std::filesystem::path>& attachments,
                                  Done done) {
    std::vector<std::string> args = arguments(subject, attachments);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, PROGRAM, nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        engine::logWarning(std::string("mail: cannot start ") + PROGRAM + ": " +
                           std::strerror(err));
        if (done) done(false);
        return;
    }
    m_running.push_back(pid);
    poll(pid, 0, std::move(done));
}

void DesktopMailComposer::poll(pid_t pid, uint64_t waitedMs, Done done) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || r < 0) {
        std::erase(m_running, pid);
        // xdg-email ends at once with a failure when it finds no mail program.
        const bool ok = r == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok) engine::logWarning("mail: xdg-email found no mail program");
        if (done) done(ok);
        return;
    }
    if (waitedMs >= CHECK_MS) {
        // Still running: the mail program is up. Someone has to reap it when it ends.
        std::erase(m_running, pid);
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
        if (done) done(true);
        return;
    }
    m_timers.after(POLL_MS, [this, pid, waitedMs, done = std::move(done)]() mutable {
        poll(pid, waitedMs + POLL_MS, std::move(done));
    });
}

DesktopMailComposer::~DesktopMailComposer() {
    // Left to finish on their own; reaped so they leave no trace.
    for (pid_t pid : m_running) std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace quivera
