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

}  // namespace quivera
