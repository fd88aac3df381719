// The device's e-mail composer: a new message with a subject and pictures attached, left to the
// player to finish. The desktop starts the user's mail program through xdg-email.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Timers.h"

namespace quivera {

class MailComposer {
public:
    // Whether a composer came up (false: no mail program could be started).
    using Done = std::function<void(bool opened)>;
    virtual ~MailComposer() = default;
    virtual void compose(const std::string& subject,
                         const std::vector<std::filesystem::path>& attachments, Done done) = 0;
};

class DesktopMailComposer : public MailComposer {
public:
    static constexpr const char* PROGRAM = "xdg-email";
    // How long xdg-email is given to fail before the composer counts as open.
    static constexpr uint64_t CHECK_MS = 4000, POLL_MS = 200;

    explicit DesktopMailComposer(engine::Timers& timers) : m_timers(timers) {}
    ~DesktopMailComposer() override;
    void compose(const std::string& subject, const std::vector<std::filesystem::path>& attachments,
                 Done done) override;

    // The program's arguments, each one word: nothing in them reaches a shell.
    static std::vector<std::string> arguments(
        const std::string& subject, const std::vector<std::filesystem::path>& attachments);

private:
    void poll(pid_t pid, uint64_t waitedMs, Done done);

    engine::TimerGroup m_timers;
    std::vector<pid_t> m_running;
};

}  // namespace quivera
