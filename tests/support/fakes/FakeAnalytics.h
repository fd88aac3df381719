// Analytics for tests: every event in order, with its parameters, whether or not a key was given.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"

namespace quivera {

class FakeAnalytics : public Analytics {
public:
    struct Event {
        std::string name;
        AnalyticsParams params;
    };

    void init(const std::string& key) override { this->key = key, started = true; }
    void logEvent(const std::string& name, const AnalyticsParams& params = {}) override {
        events.push_back({name, params});
        if (onEvent) onEvent(events.back());
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Event& e : events) out.push_back(e.name);
        return out;
    }
    int count(const std::string& name) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const Event& e) { return e.name == name; }));
    }
    void clear() { events.clear(); }

    // Told of each event as it is logged: what else has happened by then shows the order.
    std::function<void(const Event&)> onEvent;
    std::string key;
    bool started = false;
    std::vector<Event> events;
};

}  // namespace quivera
