// Local reminders and push registration. The service comes with its own issue; until then every
// operation logs once that it is not available and does nothing.
#pragma once

#include <string>

#include "platform/Unavailable.h"

namespace quivera {

class NotificationManager {
public:
    void init(bool isAndroid);
    void schedule(int minutes, const std::string& text);
    void cancelAll();

    bool isAndroid = false;

private:
    Unavailable m_unavailable{"NotificationManager"};
};

}  // namespace quivera
