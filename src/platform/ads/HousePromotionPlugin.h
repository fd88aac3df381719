// The desktop's advertising plug-in: no network, only the house's own promotion drawn with our
// art. A splash page (the six minigames) that closes on a tap or after five seconds; an
// interstitial (the coin store or the camera, in turn) with a jingle of ours, closed by its
// button or a tap on the page; a banner that takes touches only inside itself. Everything is drawn
// above the game and reported through adsEvent.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Events.h"
#include "engine/core/Timers.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "platform/ads/AdPlugin.h"

namespace quivera {

class HousePromotionPlugin : public AdPlugin {
public:
    static constexpr uint64_t SPLASH_MS = 5000;
    static constexpr uint64_t BANNER_TURN_MS = 6000;
    static constexpr const char* SPLASH_NAME = "promoSplash";
    static constexpr const char* INTERSTITIAL_NAME = "promoInterstitial";
    static constexpr const char* INTERSTITIAL_CLOSE = "promoClose";
    static constexpr const char* BANNER_NAME = "promoBanner";
    static constexpr const char* JINGLE = "sounds/promo_jingle.wav";  // in the asset folder
    static constexpr const char* SPLASH_PICTURE = "promo/promo_splash.png";
    static constexpr const char* INTERSTITIAL_PICTURES[2] = {"promo/promo_coins.png",
                                                             "promo/promo_camera.png"};
    static constexpr const char* BANNER_PICTURES[3] = {"promo/promo_banner_minigames.png",
                                                       "promo/promo_banner_coins.png",
                                                       "promo/promo_banner_camera.png"};

    struct Placements {
        std::string splash, interstitial;
    };
    HousePromotionPlugin(engine::Display& display, engine::Timers& timers, engine::EventBus& events,
                         engine::Mixer& mixer, std::filesystem::path assetDir,
                         Placements placements);
    ~HousePromotionPlugin() override;

    void init(std::function<void(const std::string&)> callback) override;
    void showBanner(float x, float y, float width, float height) override;
    void showInterstitial() override;
    void showSplashPage() override;
    void removeAllBanner() override;
    void removeSplash() override;
    void removeInterstitial() override;

    bool isSplashShowing() const { return m_splash != nullptr; }
    bool isInterstitialShowing() const { return m_interstitial != nullptr; }
    int bannerCount() const { return static_cast<int>(m_banners.size()); }
    // The interstitial's close button, the back key's answer; false when none is up.
    bool closeInterstitial();
    bool closeOnBack() override { return closeInterstitial(); }

private:
    struct Banner {
        engine::GroupPtr group;
        engine::ImagePtr picture;
        int turn = 0;
        engine::TimerId timer = 0;
    };
    void report(const std::string& type, const std::string& mpt);
    engine::GroupPtr page(const char* name, const char* picture, engine::Color top);
    void closeSplash();
    void giveSoundBack();
    uint64_t jingleMs() const;

    engine::Display& m_display;
    engine::Timers& m_timers;
    engine::EventBus& m_events;
    engine::Mixer& m_mixer;
    std::filesystem::path m_assetDir;
    Placements m_placements;
    bool m_initialised = false;
    engine::GroupPtr m_splash;
    engine::TimerId m_splashTimer = 0;
    engine::GroupPtr m_interstitial;
    int m_nextInterstitial = 0;
    std::shared_ptr<engine::Sound> m_jingle;
    int m_jingleChannel = 0;
    engine::TimerId m_jingleTimer = 0;
    bool m_soundTaken = false;
    std::vector<Banner> m_banners;
};

}  // namespace quivera
