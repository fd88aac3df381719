/*
 * Builds a scrolling list of minigame rows under a title plate and a top bar, and turns a tap on a
 * row into an alert, a question about energy or a paid start. create draws the fixed pieces and
 * calls buildList, which sorts the records and hands one to each row; the table then calls back to
 * draw rows and to report touches. A released row reaches play after a short delay, and play picks
 * the outcome. layout runs on entry and on resize events, and replaces the list when the visible
 * area has changed. m_starting links play and willEnter: it blocks further taps from the payment
 * until the next visit.
 */
#include "screens/ActivitiesScene.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/Fonts.h"
#include "engine/scene/SceneManager.h"
#include "managers/ApplicationManager.h"
#include "managers/GameNetworkManager.h"
#include "managers/HelpManager.h"
#include "managers/LanguageManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "managers/TimeManager.h"
#include "minigames/MinigameRegistry.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "screens/AlertScene.h"
#include "screens/MinigameScene.h"
#include "ui/Style.h"

namespace quivera {

namespace {
constexpr float BACKGROUND_W = 380, BACKGROUND_H = 568;
constexpr float TITLE_Y = 62, TITLE_SX = 1.1f, TITLE_SY = 1.4f, TITLE_BASELINE = 4;
constexpr float CLOSE_SCALE = 1.4f;
// The band holding the plate, from the top bar's foot to the list's top.
constexpr float BAND_W = 380, BAND_H = 42, BAND_TOP = 43;
// The row's pieces on the 320-point design (LAYOUT of the gui sheet).
constexpr float PICTURE_C = 56;
constexpr float BADGE_W = 94, BADGE_H = 22, BADGE_Y = 92;
constexpr float BASE_X = 160, BASE_Y = 58;
constexpr float HEX_X[3] = {128, 156, 184};
constexpr float HEX_Y = 92;
constexpr float COST_RIGHT = 236, COST_BASELINE = 100;
constexpr float ENERGY_X = 248, ENERGY_Y = 93;
constexpr float PLAY_X = 290, PLAY_Y = 56;
constexpr float TEXT_LEFT = 116, TITLE_ROW_BASELINE = 32, DESCRIPTION_TOP = 38;
constexpr float DESCRIPTION_WIDTH = 132;
constexpr float DESCRIPTION_SIZE = 13, DESCRIPTION_MIN_SIZE = 9;
constexpr size_t DESCRIPTION_LINES = 2;
constexpr float BADGE_FONT_SIZE = 10, BADGE_TEXT_W = 90, COST_FONT_SIZE = 20, TITLE_FONT_SIZE = 14;
// The names serve twice, as keys for weightOf and as parts of the frame names in the gui sheet.
// Their order matches HEX_X, so a new axis needs an entry in both arrays and a branch in weightOf.
const char* const AXES[3] = {"popolarita", "fascino", "simpatia"};

// Any name other than the first two falls through to simpatia, so a misspelt axis would quietly
// show the wrong weight.
int weightOf(const MinigameRecord& r, const std::string& axis) {
    if (axis == "popolarita") return r.popolarita;
    if (axis == "fascino") return r.fascino;
    return r.simpatia;
}
}  // namespace

void ActivitiesScene::create(const engine::Params&) {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    const float top = d.screenOriginY();

    m_background = d.newImageRect(&view(), "images/generic_bg.png", BACKGROUND_W, BACKGROUND_H);
    if (m_background) {
        m_background->name = "activitiesBackground";
        m_background->x = engine::Display::contentCenterX;
        m_background->y = engine::Display::contentCenterY;
        engine::Random& rnd = m_services.random;
        const float r = float(rnd.random()), g = float(rnd.random()), b = float(rnd.random());
        m_background->setFillColor(r, g, b);
    }

    // Built after the background and before the band, the plate and the top bar, because the order
    // of insertion is the drawing order and rows must scroll beneath those three.
    buildList();

    m_band = d.newImageRect(&view(), "images/title_band.png", BAND_W, BAND_H);
    if (m_band) {
        m_band->name = "titleBand";
        m_band->x = engine::Display::contentCenterX;
        m_band->y = top + BAND_TOP + BAND_H / 2;
    }

    // The title plate on its band.
    m_title = d.newGroup(&view());
    m_title->name = "titlePlate";
    m_title->x = engine::Display::contentCenterX;
    m_title->y = top + TITLE_Y;
    if (auto base = sprites.newImageRect(m_title.get(), "gui", "title_base", 0.f, 0.f)) {
        base->xScale = TITLE_SX;
        base->yScale = TITLE_SY;
        // The plate is centred on the group's origin, so half its scaled width is its right edge,
        // where the close button is centred. A plate 200 points wide gives 200 * 1.1 / 2 = 110.
        const float plateRight = base->width() * TITLE_SX / 2;
        m_closeButton = sprites.newButton(
            m_title.get(), "closeButton", "gui", "title_close", "title_close",
            [this](const engine::ButtonEvent&) { onClose(); }, plateRight, 0.f);
        if (m_closeButton) m_closeButton->xScale = m_closeButton->yScale = CLOSE_SCALE;
    }
    auto title = ui::newEmbossedLabel(d, m_title.get(), TITLE, ui::font::BOLD, 12);
    title->name = "activitiesTitle";
    ui::setBaseline(d, *title, TITLE_BASELINE);

    m_topBar = common::createTopBar(m_kit, m_services.topBar);
    view().insert(m_topBar);
}

void ActivitiesScene::buildList() {
    engine::Display& d = m_kit.display;
    const float left = d.screenOriginX(), top = d.screenOriginY();
    const float w = d.actualContentWidth(), h = d.actualContentHeight();
    // The old list is held here until the new one is complete, because its position among the
    // view's children tells where the new one belongs. On the first call it is null and the list
    // stays where it was added.
    engine::TableViewPtr old = m_list;
    engine::TableViewOptions o;
    o.id = "minigames";
    // The four bounds are kept as members as well, since layout compares them with the current
    // screen to decide whether the list still fits.
    o.left = m_listLeft = left;
    o.top = m_listTop = top + LIST_TOP;
    o.width = m_listWidth = w;
    o.height = m_listHeight = h - LIST_TOP;
    o.topPadding = LIST_TOP_PADDING;
    o.bottomPadding = LIST_BOTTOM_PADDING;
    o.hideBackground = true;
    o.noLines = true;
    o.onRowRender = [this](const engine::RowRenderEvent& e) { onMinigameRowRender(e); };
    o.onRowTouch = [this](const engine::RowTouchEvent& e) { onMinigameTouch(e); };
    m_list = m_kit.widgets.newTableView(o, &view());
    m_list->name = "minigameList";

    // This is a copy, so sorting it leaves the rules' own list alone. The stable sort keeps
    // minigames with the same order value in the sequence the rules gave them.
    std::vector<MinigameRecord> records = m_services.rules.minigames();
    std::stable_sort(
        records.begin(), records.end(),
        [](const MinigameRecord& a, const MinigameRecord& b) { return a.order < b.order; });
    for (const MinigameRecord& r : records) {
        engine::RowOptions row;
        row.rowHeight = ROW_HEIGHT;
        row.rowColorDefault = ui::palette::CLEAR;
        row.rowColorOver = ui::palette::CLEAR;
        row.lineColor = ui::palette::CLEAR;
        // The record travels with its row under this key. Both the drawing and the touch handler
        // look it up there, and give up on a row that lacks it.
        row.params.set(RECORD_PARAM, r);
        m_list->insertRow(row);
    }
    // In the old list's place in the drawing order: under the title plate and the top bar.
    if (old) {
        // Children are numbered from 1. Inserting at the old list's number puts the new list in
        // that place, and the old one is removed afterwards. The loop must stop after the
        // insertion because the numbering has just changed.
        for (int i = 1; i <= view().numChildren(); ++i)
            if (view().child(i) == old.get()) {
                view().insert(i, m_list);
                break;
            }
        old->removeSelf();
    }
}

void ActivitiesScene::layout() {
    engine::Display& d = m_kit.display;
    const float left = d.screenOriginX(), top = d.screenOriginY();
    if (m_title) m_title->y = top + TITLE_Y;
    if (m_band) m_band->y = top + BAND_TOP + BAND_H / 2;
    // Exact float comparison works because buildList stored the results of the same sums. With
    // unchanged bounds the list is left alone and keeps its scroll position; otherwise it is
    // replaced by a new one.
    if (left != m_listLeft || top + LIST_TOP != m_listTop ||
        d.actualContentWidth() != m_listWidth || d.actualContentHeight() - LIST_TOP != m_listHeight)
        buildList();
}

// Draws one row when the table asks for it. Positions are given for a 320-point row and shifted by
// ox, and pictures are checked for null before use, so a missing frame costs the row that piece
// and not the rest.
void ActivitiesScene::onMinigameRowRender(const engine::RowRenderEvent& e) {
    engine::TableRow& row = e.row;
    const MinigameRecord* rec = row.params.find<MinigameRecord>(RECORD_PARAM);
    if (!rec) return;
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    // Centres the 320-point design in a wider row: a row of 400 points gives ox = 40. A row
    // narrower than the design gives 0, so the pieces keep their left edge and do not slide off
    // it.
    const float ox = std::max(0.f, (row.rowWidth - ROW_DESIGN_WIDTH) / 2);

    sprites.newImageRect(&row, "gui2", rec->gamename, ox + PICTURE_C, PICTURE_C);
    if (rec->locked) {
        auto badge = d.newRect(&row, ox + PICTURE_C, BADGE_Y, BADGE_W, BADGE_H);
        badge->name = "comingSoonBadge";
        badge->setFillColor(ui::palette::BADGE_RED);
        auto label = ui::newEmbossedLabel(d, &row, "COMING SOON", ui::font::BOLD, BADGE_FONT_SIZE,
                                          engine::TextAlign::Center, BADGE_TEXT_W);
        label->x = ox + PICTURE_C;
        label->y = BADGE_Y;
    }
    if (auto base = sprites.newImageRect(&row, "gui", "btn_minigame_base", ox + BASE_X, BASE_Y)) {
        base->name = "rowBase";
        engine::Random& rnd = m_services.random;
        const float r = float(rnd.random()), g = float(rnd.random()), b = float(rnd.random());
        base->setFillColor(r, g, b);
    }
    for (int k = 0; k < 3; ++k) {
        const std::string axis = AXES[k];
        // A weight of zero selects the dimmed variant, so a minigame with fascino 0 asks for
        // "exa_fascino_off" and one with any other value for "exa_fascino".
        const std::string frame = "exa_" + axis + (weightOf(*rec, axis) == 0 ? "_off" : "");
        if (auto hex = sprites.newImageRect(&row, "gui", frame, ox + HEX_X[k], HEX_Y))
            hex->name = frame;
    }
    // This is the record's plain energy figure; play multiplies it by ENERGY_UNIT before comparing
    // it with the store.
    auto cost = ui::newLabel(d, &row, std::to_string(rec->energy), ui::font::MEDIUM, COST_FONT_SIZE,
                             engine::TextAlign::Right);
    cost->name = "energyCost";
    cost->x = ox + COST_RIGHT;
    ui::setBaseline(d, *cost, COST_BASELINE);
    sprites.newImageRect(&row, "gui", "icon_energy_white", ox + ENERGY_X, ENERGY_Y);
    if (auto play = sprites.newImageRect(&row, "gui", "btn_minigame_play", ox + PLAY_X, PLAY_Y))
        play->name = "playButton";
    addRowTexts(row, *rec, ox);
}

// The title and, below it, the description in at most two lines.
void ActivitiesScene::addRowTexts(engine::TableRow& row, const MinigameRecord& rec, float ox) {
    engine::Display& d = m_kit.display;
    auto title = ui::newEmbossedLabel(d, &row, rec.title, ui::font::BOLD, TITLE_FONT_SIZE,
                                      engine::TextAlign::Left);
    title->name = "rowTitle";
    title->x = ox + TEXT_LEFT;
    ui::setBaseline(d, *title, TITLE_ROW_BASELINE);
    auto description =
        ui::newEmbossedLabel(d, &row, rec.description, engine::fonts::SYSTEM_BOLD, DESCRIPTION_SIZE,
                             engine::TextAlign::Left, DESCRIPTION_WIDTH);
    description->name = "rowDescription";
    // Two lines fit above the row's dark strip: a longer description is set smaller.
    for (float size = DESCRIPTION_SIZE;
         description->lines().size() > DESCRIPTION_LINES && size > DESCRIPTION_MIN_SIZE;) {
        size -= 0.5f;
        description->setFontSize(size);
    }
    description->x = ox + TEXT_LEFT;
    // Anchored at its top edge, so that one-line and two-line descriptions start at the same
    // height whatever size the loop settled on.
    description->anchorY = 0;
    description->y = DESCRIPTION_TOP;
}

// Follows a touch through its phases. Press tints the play button, Cancelled clears the tint, and
// Release schedules play. Tap passes through both the press and the release branch, so it gives
// the tint and the sound and then starts as well.
void ActivitiesScene::onMinigameTouch(const engine::RowTouchEvent& e) {
    engine::TableRow* row = &e.row;
    auto* play = dynamic_cast<engine::Image*>(row->find("playButton"));
    if (e.phase == engine::RowPhase::Press || e.phase == engine::RowPhase::Tap) {
        if (play) play->setFillColor(PRESS_TINT);
        m_services.sound.playSoundEffect(EVENT_BTNCLICK);
    }
    if (e.phase == engine::RowPhase::Cancelled) {
        if (play) play->setFillColor(ui::palette::WHITE);
        return;
    }
    if (e.phase != engine::RowPhase::Release && e.phase != engine::RowPhase::Tap) return;
    const MinigameRecord* rec = row->params.find<MinigameRecord>(RECORD_PARAM);
    if (!rec) return;
    // Held weakly because layout may replace the list, and with it this row, before the timer
    // fires. The tint is then skipped and the tap still counts.
    std::weak_ptr<engine::DisplayObject> weakPlay =
        play ? play->shared_from_this() : std::shared_ptr<engine::DisplayObject>();
    // The record is copied into the timer's callback for the same reason: the row that owns the
    // original may be gone when the delay ends.
    timers().after(RELEASE_DELAY_MS, [this, weakPlay, record = *rec] {
        if (auto p = weakPlay.lock()) p->setFillColor(ui::palette::WHITE);
        this->play(record);
    });
}

void ActivitiesScene::play(const MinigameRecord& record) {
    // Two quick taps can each schedule a call within the delay. The first one pays and sets the
    // flag, and the second ends here without paying again.
    if (m_starting) return;
    if (record.locked) {
        m_services.analytics.logEvent("lockedMinigameRequest", {{"minigame", record.gamename}});
        showComingSoon(record, true);
        return;
    }
    // A minigame this build does not have yet is not paid for.
    if (!hasMinigame(record.filename)) {
        engine::logInfo("activities: " + record.filename + " is not in this build");
        showComingSoon(record, false);
        return;
    }
    PersistentDataManager& store = m_services.store;
    // The store counts energy in finer units than the row shows: a row showing 3 costs 3 *
    // ENERGY_UNIT. A player with exactly that amount can still play.
    const int cost = record.energy * GameManager::ENERGY_UNIT;
    if (cost <= store.getEnergy()) {
        // Set before the energy is taken, and cleared in willEnter, so there is one payment for
        // each visit to the screen.
        m_starting = true;
        store.decreaseEnergy(cost, 0);
        m_topBar->updateEnergy();
        m_services.navigator.purge(SceneId::Minigame);
        engine::SceneOptions o;
        o.effect = engine::Effect::CrossFade;
        m_services.navigator.go(MinigameArgs{.record = record}, o);
        return;
    }
    // One question at a time: a further tap on a row while the alert is up is dropped.
    if (m_services.alert.isShowing()) return;
    LanguageManager& s = m_services.strings;
    Navigator& navigator = m_services.navigator;
    m_services.alert.show(
        s.text("NO_ENERGY_TITLE"), s.text("NO_ENERGY_MESSAGE"), {s.text("OK"), s.text("CANCEL")},
        [&navigator](int index) {
            if (index != 1) return;
            if (!navigator.isRegistered(SceneId::EnergyStore)) {
                engine::logInfo("activities: the energy store is not in this build");
                return;
            }
            common::energyAction(navigator);
        });
}

// hasDate separates the two reasons for the message: a locked minigame has a release date to
// quote, while one that is missing from the build gets the text without a date.
void ActivitiesScene::showComingSoon(const MinigameRecord& record, bool hasDate) {
    std::string text = record.title + " non è ancora disponibile.\n\n";
    if (hasDate)
        text += "L'appuntamento per giocare con questo gioco è al prossimo " + record.releaseDate +
                ".\n";
    text += "Tieni d'occhio gli aggiornamenti!";
    AlertScene::show(m_services.navigator, "Coming Soon!", text, COMING_SOON_HEIGHT);
}

void ActivitiesScene::willEnter(const engine::Params&) {
    // Run once before listening, since the window may have changed shape while another scene was
    // showing and this one heard nothing of it.
    layout();
    listen<engine::ResizeEvent>([this](const engine::ResizeEvent&) { layout(); });
    m_starting = false;
    m_topBar->start();
    m_topBar->updateCounters();
}

void ActivitiesScene::enter(const engine::Params&) {
    GameNetworkManager& network = m_services.gameNetwork;
    // Once _isAndroid tests true, later visits skip the initialisation.
    if (!network._isAndroid) network.init(m_services.application.isAndroid);
    m_services.sound.playSceneMusic();
    if (HelpManager* help = m_services.help) help->showOverlay();
    m_services.analytics.logEvent("minigames");
    // Back from a minigame the house's pictures are at rest; its back button leads there.
    m_services.navigator.prepare(SceneId::Main);
}

void ActivitiesScene::exit() {
    // Both exit and destroy dispose of the bar, so dispose has to bear being called twice in a
    // row. willEnter starts the bar again on the next visit.
    if (m_topBar) m_topBar->dispose();
    // A tutorial of this screen does not follow the player to the next one; not finished, it
    // starts again on the next visit.
    HelpManager* help = m_services.help;
    if (help && help->overlay() && help->sceneId() == sceneName()) help->destroyOverlay();
}

void ActivitiesScene::destroy() {
    if (m_topBar) m_topBar->dispose();
}

void ActivitiesScene::overlayEnded(const std::string&) {
    // What the player did in the overlay may have changed the figures, so the counters are read
    // again when it closes.
    if (m_topBar) m_topBar->updateCounters();
}

void ActivitiesScene::onClose() {
    m_services.navigator.go(SceneId::Main, {.effect = engine::Effect::CrossFade});
}

}  // namespace quivera
