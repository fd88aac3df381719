/*
 * Draws the bar at the top of the screen and keeps its energy, countdown and coins labels in step
 * with the store and the clock. createTopBar builds the children and fills the counters once;
 * start() then refreshes the countdown on a timer and the energy on its event, until dispose().
 * Coins have no such trigger here, so whoever changes the balance has to call updateCounters().
 */
#include "ui/TopBar.h"

#include "engine/input/InputEvents.h"
#include "managers/HouseStatus.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SpritesManager.h"
#include "managers/TimeManager.h"
#include "ui/Style.h"
#include "ui/UiText.h"
#include "ui/common.h"
#include "utilities/utils.h"

namespace quivera {

namespace {
// Placements on the bar's frames, in points from the visible top-left of the canvas; the
// labels sit in the wells drawn into the buttons.
constexpr float BAR_X = 160, BAR_Y = 24;
constexpr float ENERGY_X = 59, COINS_X = 228, SETTINGS_X = 300, BUTTONS_Y = 22;
constexpr float ENERGY_LABEL_LEFT = 38, ENERGY_LABEL_BASELINE = 29.5f;
constexpr float TIMER_LABEL_LEFT = 117, TIMER_LABEL_BASELINE = 26;
constexpr float COINS_LABEL_LEFT = 208, COINS_LABEL_BASELINE = 26.5f;
constexpr float COINS_LABEL_SIZE = 13;
constexpr float COINS_WELL_WIDTH = 52;  // "10.999" fills it; longer balances shrink
constexpr const char* FONT = ui::font::MEDIUM;
}  // namespace

TopBar::TopBar(const ui::Kit& kit, const Services& services)
    : m_kit(kit),
      m_store(services.store),
      m_time(services.time),
      m_scope(services.timers, services.tweens, services.frames, kit.events) {
    placeAtVisibleTop();
    m_resized = m_kit.events.subscribe<engine::ResizeEvent>(
        [this](const engine::ResizeEvent&) { placeAtVisibleTop(); });
}

// The children are placed from the bar's own top, so moving y carries them all: with a screen
// origin of -44 the buttons, at 22, stand at -22 on the canvas.
void TopBar::placeAtVisibleTop() {
    y = m_kit.display.screenOriginY();
}

TopBar::~TopBar() {
    dispose();
}

// Clears the scope first, so a second start() does not leave two timers and two listeners running.
void TopBar::start() {
    dispose();
    m_scope.timers().every(COUNTDOWN_PERIOD_MS, [this] { updateCountdown(); });
    m_scope.listen<EnergyAddedEvent>([this](const EnergyAddedEvent&) { updateEnergy(); });
}

// The resize subscription is held outside the scope, so a stopped bar still follows the visible
// top.
void TopBar::dispose() {
    m_scope.cancelAll();
}

void TopBar::updateCounters() {
    updateEnergy();
    if (!coinsLabel) return;
    const std::string coins = utils::comma_value(m_store.getCoins());
    engine::Display& d = m_kit.display;
    coinsLabel->setText(coins);
    // Fitted from COINS_LABEL_SIZE each time and not from the current size, so a label shrunk for
    // a long balance grows back when the balance gets shorter. The baseline comes last because it
    // depends on the size just set.
    coinsLabel->setFontSize(
        ui::fittingFontSize(d, coinsLabel->font(), COINS_LABEL_SIZE, coins, COINS_WELL_WIDTH));
    ui::setBaseline(d, *coinsLabel, COINS_LABEL_BASELINE);
}

void TopBar::updateEnergy() {
    if (energyLabel) energyLabel->setText(energyText(m_store.getEnergy()));
}

void TopBar::updateCountdown() {
    if (timerLabel) timerLabel->setText(countdownText(m_time.nextUpdateInSec()));
}

namespace common {

TopBarPtr createTopBar(const ui::Kit& kit, const TopBar::Services& services) {
    auto bar = std::make_shared<TopBar>(kit, services);
    bar->name = "topBar";
    SpritesManager& sprites = kit.sprites;
    engine::Display& d = kit.display;
    // The listeners keep this pointer to the navigator itself, not to services, which may go after
    // this call; the navigator must outlive the buttons.
    Navigator* g = &services.navigator;

    bar->background = sprites.newImageRect(bar.get(), "gui", "top_bar_base", BAR_X, BAR_Y);
    bar->energyButton = sprites.newButton(
        bar.get(), "energyButton", "gui", "btn_energy", "btn_energy",
        [g](auto&) { energyAction(*g); }, ENERGY_X, BUTTONS_Y);
    bar->coinsButton = sprites.newButton(
        bar.get(), "coinsButton", "gui", "btn_coins", "btn_coins", [g](auto&) { coinsAction(*g); },
        COINS_X, BUTTONS_Y);
    bar->settingsButton = sprites.newButton(
        bar.get(), "settingsButton", "gui", "btn_bar_settings", "btn_bar_settings",
        [g](auto&) { settingsAction(*g); }, SETTINGS_X, BUTTONS_Y);

    // The labels lie on the buttons' wells; they let touches through to the buttons below.
    bar->energyLabel = ui::newLabel(d, bar.get(), "", FONT, 20, engine::TextAlign::Left);
    bar->energyLabel->name = "energyLabel";
    bar->energyLabel->x = ENERGY_LABEL_LEFT;
    ui::setBaseline(d, *bar->energyLabel, ENERGY_LABEL_BASELINE);

    bar->timerLabel =
        ui::newLabel(d, bar.get(), TopBar::COUNTDOWN_START, FONT, 11, engine::TextAlign::Left);
    bar->timerLabel->name = "timerLabel";
    bar->timerLabel->x = TIMER_LABEL_LEFT;
    ui::setBaseline(d, *bar->timerLabel, TIMER_LABEL_BASELINE);

    bar->coinsLabel =
        ui::newLabel(d, bar.get(), "", FONT, COINS_LABEL_SIZE, engine::TextAlign::Left);
    bar->coinsLabel->name = "coinsLabel";
    bar->coinsLabel->x = COINS_LABEL_LEFT;

    // Must follow the creation of the labels, since the updates skip a null one. It gives
    // coinsLabel its first text and its baseline, which was not set above.
    bar->updateCounters();
    return bar;
}

}  // namespace common
}  // namespace quivera
