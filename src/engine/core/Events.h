// The app-wide event bus: typed events delivered at once to every listener in subscription
// order. A Subscription unsubscribes when it is destroyed, so a screen's listeners go with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class EventBus;

// Owns one listener on the bus, found by its type and id. Moving passes that ownership on and
// leaves the source empty, so just one handle unsubscribes the listener.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventBus*> bus, std::type_index type, uint64_t id)
        : m_bus(std::move(bus)), m_type(type), m_id(id) {}
    ~Subscription() { reset(); }
    // The member defaults are set before the body runs, so the assignment's reset finds an empty
    // handle and does nothing.
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset();
    bool active() const;

private:
    std::weak_ptr<EventBus*> m_bus;
    std::type_index m_type = typeid(void);
    uint64_t m_id = 0;
};

class EventBus {
public:
    // Subscriptions hold weak references to m_self, so they expire when the bus is destroyed. A
    // copied bus would share a pointer to the original, hence no copying.
    EventBus() : m_self(std::make_shared<EventBus*>(this)) {}
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    template <typename Event>
    [[nodiscard]] Subscription subscribe(std::function<void(const Event&)> fn) {
        uint64_t id = m_nextId++;
        // The wrapper hides the event type so that listeners of every type fit in one map; the
        // cast back holds because dispatch looks up the same typeid.
        m_listeners[typeid(Event)].push_back(
            {id, [f = std::move(fn)](const void* e) { f(*static_cast<const Event*>(e)); }});
        return Subscription(m_self, typeid(Event), id);
    }

    // Listeners added during a dispatch wait for the next one; removed ones are skipped at once.
    template <typename Event>
    void dispatch(const Event& event) {
        auto it = m_listeners.find(typeid(Event));
        if (it == m_listeners.end()) return;
        // The ids are copied because a callback may change the list, which would invalidate
        // iterators into it.
        std::vector<uint64_t> ids;
        for (const auto& l : it->second) ids.push_back(l.id);
        for (uint64_t id : ids) {
            auto& list = m_listeners[typeid(Event)];
            for (const auto& l : list) {
                if (l.id == id) {
                    // The copy keeps the callable alive if it unsubscribes itself while running.
                    auto fn = l.fn;
                    fn(&event);
                    break;
                }
            }
        }
    }

    template <typename Event>
    size_t listenerCount() const {
        auto it = m_listeners.find(typeid(Event));
        return it == m_listeners.end() ? 0 : it->second.size();
    }

    void unsubscribe(std::type_index type, uint64_t id);

private:
    struct Listener {
        uint64_t id;
        std::function<void(const void*)> fn;
    };
    std::shared_ptr<EventBus*> m_self;
    std::unordered_map<std::type_index, std::vector<Listener>> m_listeners;
    uint64_t m_nextId = 1;
};

}  // namespace engine
