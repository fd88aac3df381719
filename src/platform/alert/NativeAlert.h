// The device's own alert: a title, a message and one to three buttons; the callback gets the
// 1-based index of the button pressed (0 when it was dismissed without one, by the back key).
// Shown above every scene and overlay.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quivera {

class NativeAlert {
public:
    using Done = std::function<void(int index)>;
    virtual ~NativeAlert() = default;
    virtual void show(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons, Done done) = 0;
    // Whether an alert is waiting for an answer.
    virtual bool isShowing() const = 0;
};

// For tests: the alert stays up until the test presses one of its buttons.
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
