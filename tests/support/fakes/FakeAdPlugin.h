// For tests: records every request; report() dispatches an adsEvent as the real one would.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdPlugin.h"

namespace quivera {

// Takes the place of the advertising plug-in and draws nothing: show and remove requests are
// listed by name in one sequence, so tests can check their order. In the other direction, report()
// puts an AdsEvent on the bus given at construction.
class FakeAdPlugin : public AdPlugin {
public:
    struct Banner {
        float x, y, width, height;
        bool operator==(const Banner&) const = default;
    };
    explicit FakeAdPlugin(engine::EventBus& bus) : m_bus(bus) {}

    void init(std::function<void(const std::string&)> cb) override {
        ++initCount;
        // Only stored: the test invokes it when it wants the game to hear back.
        callback = std::move(cb);
    }
    void showBanner(float x, float y, float w, float h) override {
        // The nth entry here belongs to the nth "showBanner" in calls.
        banners.push_back({x, y, w, h});
        calls.push_back("showBanner");
    }
    void showInterstitial() override { calls.push_back("showInterstitial"); }
    void showSplashPage() override { calls.push_back("showSplashPage"); }
    void removeAllBanner() override { calls.push_back("removeAllBanner"); }
    void removeSplash() override { calls.push_back("removeSplash"); }
    void removeInterstitial() override { calls.push_back("removeInterstitial"); }

    void report(const std::string& type, const std::string& mpt = "") {
        m_bus.dispatch(AdsEvent{type, mpt});
    }
    int count(const std::string& call) const {
        int n = 0;
        // Adds 1 for an exact match and 0 otherwise.
        for (const auto& c : calls) n += c == call;
        return n;
    }

    int initCount = 0;
    std::function<void(const std::string&)> callback;
    std::vector<std::string> calls;
    std::vector<Banner> banners;

private:
    // Not owned, so the bus has to outlive this object.
    engine::EventBus& m_bus;
};

}  // namespace quivera
