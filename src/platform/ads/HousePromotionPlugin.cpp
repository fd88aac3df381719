/*
 * Draws promotion pages and a banner in the stage's system layer and tells the game about them
 * through AdsEvent. init() has to find the splash picture first; until then page requests are
 * answered with failToReceiveAd and banner requests are dropped. Splash and interstitial share
 * page() and exclude each other: while either pointer is set, a new request gets lockedByFreq.
 * Closing a page reports onClose, whereas the remove methods take it down without that event. The
 * interstitial also borrows the game's sound for its jingle, and m_soundTaken remembers that it
 * must be given back.
 */
#include "platform/ads/HousePromotionPlugin.h"

#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"

namespace quivera {

namespace {
constexpr engine::Color BACKDROP{0.043f, 0.063f, 0.2f, 1};  // the art's night blue
constexpr engine::Color MAGENTA{1, 0.176f, 0.584f, 1};
// The top edges of the pages' art: night blue (#1b2466) and studio purple (#3b1c6e).
constexpr engine::Color NIGHT_TOP{0.106f, 0.141f, 0.4f, 1};
constexpr engine::Color PURPLE_TOP{0.231f, 0.11f, 0.431f, 1};
constexpr float PAGE_W = 320, PAGE_H = 480;

// Touches inside an object stop there; outside it they reach the game as if it were not there.
void takeTouches(engine::DisplayObject& o) {
    o.onTouch = [](const engine::TouchEvent&) { return true; };
    o.onTap = [](const engine::TapEvent&) { return true; };
}
}  // namespace

HousePromotionPlugin::HousePromotionPlugin(engine::Display& display, engine::Timers& timers,
                                           engine::EventBus& events, engine::Mixer& mixer,
                                           std::filesystem::path assetDir, Placements placements)
    : m_display(display),
      m_timers(timers),
      m_events(events),
      m_mixer(mixer),
      m_assetDir(std::move(assetDir)),
      m_placements(std::move(placements)) {}

// Timers and touch handlers capture this, while the timers and the display are only referenced
// here, so what is still pending or on screen has to go before the plug-in does.
HousePromotionPlugin::~HousePromotionPlugin() {
    if (m_splashTimer) m_timers.cancel(m_splashTimer);
    if (m_jingleTimer) m_timers.cancel(m_jingleTimer);
    if (m_jingleChannel) m_mixer.stop(m_jingleChannel);
    for (Banner& b : m_banners) {
        if (b.timer) m_timers.cancel(b.timer);
        b.group->removeSelf();
    }
    if (m_splash) m_splash->removeSelf();
    if (m_interstitial) m_interstitial->removeSelf();
}

void HousePromotionPlugin::init(std::function<void(const std::string&)> callback) {
    // Without its pages the plug-in has nothing to show: it says so, as a network that cannot
    // be reached would.
    std::error_code ec;
    // With the error code the check does not throw, and a failed lookup counts as missing. Just
    // the splash picture is tested here; the others are checked when they are shown.
    if (!std::filesystem::exists(m_assetDir / SPLASH_PICTURE, ec)) {
        if (callback) callback("house promotion: no pages in this build");
        return report("failToInit", "");
    }
    m_initialised = true;
    // The jingle is the one sound of the plug-in; without it promotions are silent.
    m_jingle = m_mixer.loadSound((m_assetDir / JINGLE).string());
    if (callback) callback("house promotion ready (no network)");
}

void HousePromotionPlugin::report(const std::string& type, const std::string& mpt) {
    m_events.dispatch(AdsEvent{type, mpt});
}

// Builds backdrop, optional band and art in drawing order. The backdrop is the part that takes
// touches, and callers find it by name plus "Backdrop" to give it their own tap. When the picture
// is missing the half-built group is removed and null returned, so no empty page stays up.
engine::GroupPtr HousePromotionPlugin::page(const char* name, const char* picture,
                                            engine::Color top) {
    engine::Display& d = m_display;
    engine::GroupPtr g = d.newGroup(&d.stage().systemLayer());
    g->name = name;
    auto backdrop = d.newRect(g.get(), d.screenOriginX() + d.actualContentWidth() / 2,
                              d.screenOriginY() + d.actualContentHeight() / 2,
                              d.actualContentWidth() + 8, d.actualContentHeight() + 8);
    backdrop->name = std::string(name) + "Backdrop";
    backdrop->setFillColor(BACKDROP);
    takeTouches(*backdrop);
    // On a tall screen the band above the page takes the colour of the page's top edge.
    if (d.screenOriginY() < 0) {
        // With the screen's top at -44 the band is centred at -24 and 48 tall: it runs from -48,
        // just beyond the edge, down to 0.
        auto band = d.newRect(g.get(), backdrop->x, d.screenOriginY() / 2 - 2,
                              d.actualContentWidth() + 8, -d.screenOriginY() + 4);
        band->setFillColor(top);
        band->isHitTestable = false;
    }
    engine::ImagePtr art = d.newImageRect(g.get(), picture, PAGE_W, PAGE_H);
    if (!art) {
        g->removeSelf();
        return nullptr;
    }
    art->x = engine::Display::contentCenterX;
    art->y = engine::Display::contentCenterY;
    art->isHitTestable = false;
    return g;
}

void HousePromotionPlugin::showSplashPage() {
    const std::string& mpt = m_placements.splash;
    if (!m_initialised) return report("failToReceiveAd", mpt);
    if (m_splash || m_interstitial) return report("lockedByFreq", mpt);
    m_splash = page(SPLASH_NAME, SPLASH_PICTURE, NIGHT_TOP);
    if (!m_splash) {
        engine::logWarning(std::string("ads: ") + SPLASH_PICTURE + " is missing; no splash page");
        return report("failToReceiveAd", mpt);
    }
    engine::Display& d = m_display;
    engine::TextOptions o;
    o.text = "Tocca per continuare";
    o.x = engine::Display::contentCenterX;
    o.y = d.screenOriginY() + d.actualContentHeight() - 14;
    o.font = engine::fonts::SYSTEM;
    o.fontSize = 11;
    o.align = engine::TextAlign::Center;
    auto hint = d.newText(m_splash.get(), o);
    hint->setFillColor(1, 1, 1, 0.7f);
    hint->isHitTestable = false;
    // Replaces the tap handler that page() set; its touch handler stays, so touches still stop at
    // the page. The art and the hint are not hit-testable, which lets a tap on them reach the
    // backdrop.
    if (auto* backdrop = m_splash->find(std::string(SPLASH_NAME) + "Backdrop"))
        backdrop->onTap = [this](const engine::TapEvent&) {
            closeSplash();
            return true;
        };
    m_splashTimer = m_timers.after(SPLASH_MS, [this] {
        // Cleared first, so closeSplash() does not cancel the timer that is running.
        m_splashTimer = 0;
        closeSplash();
    });
}

void HousePromotionPlugin::closeSplash() {
    if (!m_splash) return;
    // A timer left behind after a tap would close a later splash too early: tapped at 2 s and
    // shown again at 3 s, the new one would go at 5 s.
    if (m_splashTimer) m_timers.cancel(std::exchange(m_splashTimer, 0));
    // The member is emptied before the report, so a listener asking for another page is not
    // refused because of this one.
    std::exchange(m_splash, nullptr)->removeSelf();
    report("onClose", m_placements.splash);
}

// Takes the splash down at the owner's request, cancelling its timer but reporting nothing.
void HousePromotionPlugin::removeSplash() {
    if (!m_splash) return;
    if (m_splashTimer) m_timers.cancel(std::exchange(m_splashTimer, 0));
    std::exchange(m_splash, nullptr)->removeSelf();
}

void HousePromotionPlugin::showInterstitial() {
    const std::string& mpt = m_placements.interstitial;
    if (!m_initialised) return report("failToReceiveAd", mpt);
    if (m_splash || m_interstitial) return report("lockedByFreq", mpt);
    // Picture and edge colour are read before the index moves on: 0 gives the coins on purple, 1
    // the camera on night blue, then 0 again. The index moves even if the page then fails, so the
    // next request tries the other picture.
    const char* picture = INTERSTITIAL_PICTURES[m_nextInterstitial];
    const engine::Color edge = m_nextInterstitial == 0 ? PURPLE_TOP : NIGHT_TOP;
    m_nextInterstitial = (m_nextInterstitial + 1) % 2;
    m_interstitial = page(INTERSTITIAL_NAME, picture, edge);
    if (!m_interstitial) {
        engine::logWarning(std::string("ads: ") + picture + " is missing; no interstitial");
        return report("failToReceiveAd", mpt);
    }
    // A tap on the page takes the player where it points: back to the game.
    if (auto* backdrop = m_interstitial->find(std::string(INTERSTITIAL_NAME) + "Backdrop"))
        backdrop->onTap = [this](const engine::TapEvent&) {
            closeInterstitial();
            return true;
        };
    engine::Display& d = m_display;
    const float right = d.screenOriginX() + d.actualContentWidth();
    // On a tall screen the origin is negative and the button counts from 0, below the band. Its
    // centre is 26 from the right edge and its radius 16, which leaves a gap of 10.
    const float top = std::max(d.screenOriginY(), 0.f);
    auto close = d.newRoundedRect(m_interstitial.get(), right - 26, top + 26, 32, 32, 16);
    close->name = INTERSTITIAL_CLOSE;
    close->setFillColor(MAGENTA);
    close->strokeWidth = 2;
    close->setStrokeColor(1, 1, 1);
    takeTouches(*close);
    close->onTap = [this](const engine::TapEvent&) {
        closeInterstitial();
        return true;
    };
    // Two bars turned opposite ways make the cross; taps on them fall through to the round button.
    for (float r : {45.f, -45.f}) {
        auto bar = d.newRoundedRect(m_interstitial.get(), close->x, close->y, 17, 3.5f, 1.5f);
        bar->setFillColor(1, 1, 1);
        bar->rotation = r;
        bar->isHitTestable = false;
    }

    // The jingle takes the sound: the game's music makes way until it is over.
    if (m_jingle) {
        report("soundOff", mpt);
        m_soundTaken = true;
        m_jingleChannel = m_mixer.play(m_jingle);
        // The jingle's end on the game's own clock, so the music comes back on time and the
        // timer dies with the plug-in.
        if (m_jingleChannel)
            m_jingleTimer = m_timers.after(jingleMs(), [this] {
                // Both ids are cleared before the sound goes back, so closing the page later finds
                // no timer to cancel and no channel to stop.
                m_jingleTimer = 0;
                m_jingleChannel = 0;
                giveSoundBack();
            });
        // The jingle could not start, so the soundOff just reported is answered with soundOn at
        // once.
        if (!m_jingleChannel) giveSoundBack();
    }
}

// SDL_mixer keeps a loaded chunk in the output device's format, so its bytes divided by the
// device's byte rate give its length. At 44100 Hz, stereo, 16 bits, that is 176400 bytes a second,
// and 352800 bytes last 2000 ms. The 64-bit product keeps long sounds from overflowing. Without a
// chunk or an open device the answer is 2500 ms.
uint64_t HousePromotionPlugin::jingleMs() const {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_Chunk* chunk = m_jingle ? m_jingle->chunk() : nullptr;
    if (!chunk || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0)
        return 2500;
    const uint64_t bytesPerSecond =
        uint64_t(freq) * uint64_t(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond ? uint64_t(chunk->alen) * 1000 / bytesPerSecond : 2500;
}

// Reached from the jingle's timer, a failed start, a close or a removal. The flag lets one soundOn
// through for each time the sound was taken, so a second call is harmless.
void HousePromotionPlugin::giveSoundBack() {
    if (m_jingleTimer) m_timers.cancel(std::exchange(m_jingleTimer, 0));
    if (!m_soundTaken) return;
    m_soundTaken = false;
    report("soundOn", m_placements.interstitial);
}

// The jingle stops and the page goes before soundOn and onClose are reported, in that order. Once
// the jingle has ended by itself, onClose alone is left to report. The result tells the back key
// whether there was a page to close.
bool HousePromotionPlugin::closeInterstitial() {
    if (!m_interstitial) return false;
    if (m_jingleChannel) m_mixer.stop(std::exchange(m_jingleChannel, 0));
    std::exchange(m_interstitial, nullptr)->removeSelf();
    giveSoundBack();
    report("onClose", m_placements.interstitial);
    return true;
}

// Gives the sound back like a close, but reports no onClose.
void HousePromotionPlugin::removeInterstitial() {
    if (!m_interstitial) return;
    if (m_jingleChannel) m_mixer.stop(std::exchange(m_jingleChannel, 0));
    std::exchange(m_interstitial, nullptr)->removeSelf();
    giveSoundBack();
}

void HousePromotionPlugin::showBanner(float x, float y, float width, float height) {
    if (!m_initialised) return;
    // One banner at a time: asking again moves it.
    removeAllBanner();
    engine::Display& d = m_display;
    Banner b;
    b.group = d.newGroup(&d.stage().systemLayer());
    b.group->name = BANNER_NAME;
    // The coordinates count from the visible screen's top-left corner.
    b.group->x = d.screenOriginX() + x;
    b.group->y = d.screenOriginY() + y;
    // Children are placed relative to the group, so half the width and height centres them in the
    // banner.
    auto base = d.newRect(b.group.get(), width / 2, height / 2, width, height);
    base->setFillColor(BACKDROP);
    takeTouches(*base);
    b.picture = d.newImageRect(b.group.get(), BANNER_PICTURES[0], width, height);
    if (!b.picture) {
        b.group->removeSelf();
        engine::logWarning("ads: the banner pictures are missing; no banner");
        return report("failToReceiveAd", "");
    }
    b.picture->x = width / 2;
    b.picture->y = height / 2;
    b.picture->isHitTestable = false;
    // Stored before the timer starts, because the timer's id is kept in the stored banner.
    m_banners.push_back(std::move(b));
    // The banner shows the three promotions in turn.
    m_banners.back().timer = m_timers.every(BANNER_TURN_MS, [this, width, height] {
        if (m_banners.empty()) return;
        Banner& shown = m_banners.back();
        // Turns run 0, 1, 2, 0. If a picture is missing the old one stays on show, and the next
        // tick tries the one after it.
        shown.turn = (shown.turn + 1) % 3;
        engine::ImagePtr next =
            m_display.newImageRect(shown.group.get(), BANNER_PICTURES[shown.turn], width, height);
        if (!next) return;
        next->x = width / 2;
        next->y = height / 2;
        next->isHitTestable = false;
        // The old picture goes after the new one is in place, so the banner is not left empty.
        shown.picture->removeSelf();
        shown.picture = next;
    });
}

void HousePromotionPlugin::removeAllBanner() {
    for (Banner& b : m_banners) {
        // The repeating timer looks up the last banner, so one left running would also turn the
        // banner shown next.
        if (b.timer) m_timers.cancel(b.timer);
        b.group->removeSelf();
    }
    m_banners.clear();
}

}  // namespace quivera
