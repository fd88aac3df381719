/*
 * Ends subscriptions and hands them over. A handle reaches its bus through a weak pointer, so one
 * that outlives the bus just clears itself.
 */
#include "engine/core/Events.h"

#include <algorithm>

namespace engine {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The listener held so far is unsubscribed first; overwriting its id would leave it on the
        // bus with no handle to remove it.
        reset();
        m_bus = std::move(other.m_bus);
        m_type = other.m_type;
        m_id = other.m_id;
        other.m_bus.reset();
        other.m_id = 0;
    }
    return *this;
}

void Subscription::reset() {
    if (auto bus = m_bus.lock()) (*bus)->unsubscribe(m_type, m_id);
    m_bus.reset();
    m_id = 0;
}

bool Subscription::active() const {
    return m_id != 0 && !m_bus.expired();
}

void EventBus::unsubscribe(std::type_index type, uint64_t id) {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return;
    auto& list = it->second;
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const Listener& l) { return l.id == id; }),
        list.end());
}

}  // namespace engine
