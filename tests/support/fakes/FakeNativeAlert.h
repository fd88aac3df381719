// For tests: the alert stays up until the test presses one of its buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/alert/NativeAlert.h"

namespace quivera {

class FakeNativeAlert : public NativeAlert {
public:
    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;
    };

    void show(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons, Done done) override {
        shown.push_back({title, message, buttons});
        m_done = std::move(done);
        m_showing = true;
    }
    bool isShowing() const override { return m_showing; }
    // Presses the button with this 1-based index; false when no alert is up.
    bool press(int index) {
        if (!m_showing) return false;
        m_showing = false;
        Done done = std::move(m_done);
        m_done = nullptr;
        if (done) done(index);
        return true;
    }
    // Presses the button with this label; false when it is not on the alert showing.
    bool press(const std::string& label) {
        if (!m_showing || shown.empty()) return false;
        const auto& b = shown.back().buttons;
        for (size_t i = 0; i < b.size(); ++i)
            if (b[i] == label) return press(static_cast<int>(i) + 1);
        return false;
    }

    std::vector<Shown> shown;

private:
    Done m_done;
    bool m_showing = false;
};

}  // namespace quivera
