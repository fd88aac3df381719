// The native advertising plug-in as the advertising manager sees it, the app-wide adsEvent it
// reports through, and the registry that loads a plug-in by its module name. The desktop ships
// a house-promotion plug-in; tests have the fake.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Events.h"

namespace quivera {

// type: what happened ("onClose", "soundOff", ...); mpt: the placement it concerns.
struct AdsEvent {
    std::string type;
    std::string mpt;
};

class AdPlugin {
public:
    virtual ~AdPlugin() = default;
    // callback hears the plug-in's own start-up message.
    virtual void init(std::function<void(const std::string&)> callback) = 0;
    virtual void showBanner(float x, float y, float width, float height) = 0;
    virtual void showInterstitial() = 0;
    virtual void showSplashPage() = 0;
    virtual void removeAllBanner() = 0;
    virtual void removeSplash() = 0;
    virtual void removeInterstitial() = 0;
    // The back key while the plug-in's own page is up: it closes. False when none is up.
    virtual bool closeOnBack() { return false; }
};

// Plug-ins by module name. Loading a name nobody registered, or a factory that fails, gives
// nothing: the caller runs without it.
class PluginRegistry {
public:
    using Factory = std::function<std::unique_ptr<AdPlugin>()>;
    void add(const std::string& name, Factory factory) { m_factories[name] = std::move(factory); }
    std::unique_ptr<AdPlugin> load(const std::string& name) const {
        auto it = m_factories.find(name);
        if (it == m_factories.end() || !it->second) return nullptr;
        try {
            return it->second();
        } catch (...) {
            return nullptr;
        }
    }

private:
    std::map<std::string, Factory> m_factories;
};

// For tests: records every request; report() dispatches an adsEvent as the real one would.
class FakeAdPlugin : public AdPlugin {
public:
    struct Banner {
        float x, y, width, height;
        bool operator==(const Banner&) const = default;
    };
    explicit FakeAdPlugin(engine::EventBus& bus) : m_bus(bus) {}

    void init(std::function<void(const std::string&)> cb) override {
        ++initCount;
        callback = std::move(cb);
    }
    void showBanner(float x, float y, float w, float h) override {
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
        for (const auto& c : calls) n += c == call;
        return n;
    }

    int initCount = 0;
    std::function<void(const std::string&)> callback;
    std::vector<std::string> calls;
    std::vector<Banner> banners;

private:
    engine::EventBus& m_bus;
};

}  // namespace quivera
