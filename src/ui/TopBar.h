// The bar along the top of the house and the activities: the energy and coin counters, the
// countdown to the next energy unit, and the settings, coin-store and energy-store buttons.
#pragma once

#include <memory>

#include "engine/core/Events.h"
#include "engine/core/Scope.h"
#include "engine/core/Timers.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/widget/Button.h"
#include "ui/Kit.h"

namespace quivera {

class Navigator;
class PersistentDataManager;
class TimeManager;

class TopBar : public engine::Group {
public:
    // What the bar counts down with, reads and opens the stores by.
    struct Services {
        engine::Timers& timers;
        engine::Tweens& tweens;
        engine::EnterFrame& frames;
        PersistentDataManager& store;
        TimeManager& time;
        Navigator& navigator;
    };

    static constexpr const char* COUNTDOWN_START = "in ";
    static constexpr uint64_t COUNTDOWN_PERIOD_MS = 1000;

    TopBar(const ui::Kit& kit, const Services& services);
    ~TopBar() override;

    // The countdown's one-second timer and the energyAddedEvent listener. Calling start again
    // (a screen entered once more) replaces them, so there is never more than one of each.
    void start();
    // Stops both; harmless when not started. Going away stops them too.
    void dispose();
    bool isStarted() const { return m_scope.timers().pendingCount() != 0; }

    // Both counters from the store: the screen calls this on will-enter and when an overlay
    // above it ends.
    void updateCounters();
    void updateEnergy();
    void updateCountdown();
    // Along the visible top edge, which moves when the window is resized.
    void placeAtVisibleTop();

    engine::ImagePtr background;
    engine::TextPtr energyLabel;
    engine::TextPtr coinsLabel;
    engine::TextPtr timerLabel;
    engine::ButtonPtr settingsButton;
    engine::ButtonPtr coinsButton;
    engine::ButtonPtr energyButton;

private:
    ui::Kit m_kit;
    PersistentDataManager& m_store;
    TimeManager& m_time;
    // The countdown and the energy listener; the resize listener lasts as long as the bar.
    engine::Scope m_scope;
    engine::Subscription m_resized;
};
using TopBarPtr = std::shared_ptr<TopBar>;

namespace common {
// The bar, its group at the visible top edge; counters already written, countdown "in ".
TopBarPtr createTopBar(const ui::Kit& kit, const TopBar::Services& services);
}  // namespace common

}  // namespace quivera
