// For tests: every mail asked for; fail makes it report not opened.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/mail/MailComposer.h"

namespace quivera {

class FakeMailComposer : public MailComposer {
public:
    struct Request {
        std::string subject;
        std::vector<std::filesystem::path> attachments;
    };
    void compose(const std::string& subject, const std::vector<std::filesystem::path>& attachments,
                 Done done) override {
        requests.push_back({subject, attachments});
        if (done) done(!fail);
    }
    bool fail = false;  // no mail program
    std::vector<Request> requests;
};

}  // namespace quivera
