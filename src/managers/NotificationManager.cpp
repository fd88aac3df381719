#include "managers/NotificationManager.h"

namespace quivera {

void NotificationManager::init(bool android) {
    isAndroid = android;
    m_unavailable.note("init");
}

void NotificationManager::schedule(int, const std::string&) {
    m_unavailable.note("schedule");
}

void NotificationManager::cancelAll() {
    m_unavailable.note("cancelAll");
}

}  // namespace quivera
