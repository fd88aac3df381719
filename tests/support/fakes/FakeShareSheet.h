// For tests: the messages shared; cancel makes it report cancelled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/share/ShareSheet.h"

namespace quivera {

class FakeShareSheet : public ShareSheet {
public:
    void shareMessage(const std::string& message, Done done = {}) override {
        messages.push_back(message);
        if (done) done(cancel);
    }
    bool cancel = false;  // what the next share reports
    std::vector<std::string> messages;
};

}  // namespace quivera
