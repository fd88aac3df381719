#include "managers/AdsManager.h"

#include "managers/ApplicationRecord.h"

namespace quivera {

// Without a plug-in nothing is shown, and nothing is reported: the game runs as if no
// advertising existed.
void AdsManager::init(ApplicationRecord& app) {
    m_app = &app;
    splashCounter = 0;
    isLoaded = false;
}

void AdsManager::showBanner(std::optional<bool>) {}

void AdsManager::showInterstitial() {}

void AdsManager::showSplashPage() {
    if (!enabled) return;
    ++splashCounter;
}

void AdsManager::removeAllBanner() {}

}  // namespace quivera
