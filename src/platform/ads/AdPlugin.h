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

}  // namespace quivera
