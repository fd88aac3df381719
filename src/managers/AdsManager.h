// Advertising through the native plug-in. No plug-in ships in this build (it comes with its own
// issue): isLoaded is false and every request does nothing.
#pragma once

#include <optional>

#include "platform/Unavailable.h"

namespace quivera {

struct ApplicationRecord;

class AdsManager {
public:
    void init(ApplicationRecord& app);
    void showBanner(std::optional<bool> force = std::nullopt);
    void showInterstitial();
    void showSplashPage();
    void removeAllBanner();

    bool enabled = true;
    bool isLoaded = false;
    int splashCounter = 0;

private:
    ApplicationRecord* m_app = nullptr;
    Unavailable m_unavailable{"AdsManager"};
};

}  // namespace quivera
