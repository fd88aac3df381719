#include "screens/TeamScene.h"

#include "engine/core/Log.h"
#include "engine/display/Transition.h"
#include "engine/input/InputEvents.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "platform/analytics/Analytics.h"
#include "ui/Style.h"
#include "ui/common.h"

namespace quivera {

namespace {
constexpr const char* CATALOG = "catalog";

// Where the screen's pieces stand, in content points; the card has its own table.
constexpr struct {
    float backgroundW = 380, backgroundH = 568, backgroundAboveMiddle = 60;
    float helpHeight = 150;
    float stripHeight = 110, stripTopFromBottom = 151;
    float tileW = 74, tileH = 106, tileStep = 76, tileLeft = 10;
    // The two buttons at the foot, drawn at buttonScale; PROSEGUI is faded while the team builds.
    float buttonsAboveBottom = 21, continueFromRight = 60, restartFromLeft = 50;
    float buttonScale = 0.6f, waitingAlpha = 0.5f;
    float restartW = 160, restartH = 40;  // the text-only button's touch area
} L;

const char* HELP_TEXT =
    "Stai per conoscere gli altri ospiti della casa.\n"
    "Attendi mentre è in corso la selezione degli altri concorrenti!";
}  // namespace

engine::GroupPtr TeamScene::makeTile(const TeamMember& member, int index) {
    GuestTilePtr tile = common::createGuestRenderer(m_kit, m_services.random, m_services.avatars,
                                                    GuestRecord::from(member), L.tileW, L.tileH);
    tile->guestId = index;
    tile->name = "tile_" + std::to_string(index);
    tile->onTap = [this, index](const engine::TapEvent&) {
        showCard(index);
        return true;
    };
    return tile;
}

void TeamScene::create(const engine::Params&) {
    engine::Display& d = m_kit.display;
    m_kit.sprites.loadSheet(CATALOG);
    storeTeam();
    if (auto bg = d.newImageRect(&view(), "images/catalog_bg.png", L.backgroundW, L.backgroundH)) {
        bg->x = engine::Display::contentCenterX;
        bg->y = engine::Display::contentCenterY - L.backgroundAboveMiddle;
    }
    m_help = view().insert(common::displayHelp(m_kit, HELP_TEXT, L.helpHeight));
    buildButtons();
    m_spinner = view().insert(common::createSpinner(m_kit));
    m_spinner->x = engine::Display::contentCenterX;
    m_spinner->y = engine::Display::contentCenterY;
}

// The new edition's housemates, stored as the screen opens.
void TeamScene::storeTeam() {
    PersistentDataManager& store = m_services.store;
    const std::string gender = store.getCurrentUserGender().value_or("M");
    const std::string name = store.getCurrentUser().value_or("");
    m_team = m_services.rules.getTeamParameters(gender, name);
    PersistentDataManager::Transaction tx(store);
    for (const TeamMember& m : m_team)
        store.addOpponent(m.name, m.gender, m.simpatia, m.popolarita, m.fascino);
}

// PROSEGUI, waiting for the team, and the text-only RICOMINCIA; layout() places them.
void TeamScene::buildButtons() {
    engine::ButtonOptions label = ui::buttonLabel();
    m_continue = m_kit.sprites.newButton(
        &view(), "btnContinue", "gui", "btn_base", "btn_base",
        [this](const engine::ButtonEvent&) { startEdition(); }, 0, 0, "PROSEGUI", label);
    if (m_continue) {
        m_continue->xScale = m_continue->yScale = L.buttonScale;
        m_continue->alpha = L.waitingAlpha;
        m_continue->setEnabled(false);
    }

    // A text-only button: no picture, a touch area as wide as its label.
    engine::ButtonOptions text = label;
    text.id = "btnRestart";
    text.width = L.restartW;
    text.height = L.restartH;
    text.label = "<< RICOMINCIA";
    text.labelColorOver = ui::palette::LINK_PRESSED;
    text.onPress = [this](const engine::ButtonEvent&) {
        m_services.sound.playSoundEffect(EVENT_BTNCLICK);
    };
    text.onRelease = [this](const engine::ButtonEvent&) { restart(); };
    m_restart = m_kit.widgets.newButton(text, &view());
    m_restart->xScale = m_restart->yScale = L.buttonScale;
    layout();
}

void TeamScene::enter(const engine::Params&) {
    // The creator and any earlier house go before the pictures are built.
    m_kit.scenes.purgeAll();
    m_services.sound.playSceneMusic();
    m_index = 0;
    m_building = true;
    buildNext();
}

void TeamScene::buildNext() {
    if (!isActive() || !m_building) return;
    ++m_index;
    const TeamMember& member = m_team[size_t(m_index - 1)];
    // Drawn behind everything, the background included, so the player never sees it.
    m_figure = m_services.avatars.createAvatar(member.name, member.gender);
    m_figure->name = "figureUnderConstruction";
    m_figure->x = engine::Display::contentCenterX;
    m_figure->y = engine::Display::contentCenterY - 30;
    view().insert(1, m_figure);
    timers().after(SAVE_DELAY_MS, [this] { saveCurrent(); });
}

void TeamScene::saveCurrent() {
    if (!isActive() || !m_building || !m_figure) return;
    if (!m_figure->save(false))
        engine::logWarning("team: the pictures of " + m_team[size_t(m_index - 1)].name +
                           " could not be written");
    m_figure->removeSelf();
    m_figure.reset();  // its part pictures are released here
    if (m_index >= int(m_team.size()))
        timers().after(SHOW_DELAY_MS, [this] { showTeam(); });
    else
        timers().after(NEXT_DELAY_MS, [this] { buildNext(); });
}

void TeamScene::showTeam() {
    if (!isActive() || !m_building) return;
    m_building = false;
    m_browsing = true;
    m_services.analytics.logEvent("showTeam");

    if (m_spinner) {
        auto spinner = m_spinner;
        m_spinner.reset();
        engine::transition::to(tweens(), spinner,
                               {.time = 200, .alpha = 0.f, .onComplete = [spinner] {
                                    spinner->stop();
                                    spinner->removeSelf();
                                }});
    }

    buildTeamStrip();

    m_help->update("");
    showCard(1);
    if (m_continue) {
        m_continue->alpha = 1;
        m_continue->setEnabled(true);
        m_continue->toFront();
    }
    m_restart->toFront();
}

// The strip along the visible bottom; on a new window shape it is made again around the same
// tiles, so they keep their colours.
void TeamScene::buildTeamStrip() {
    engine::Display& d = m_kit.display;
    if (m_strip) m_strip->removeSelf();
    engine::ScrollViewOptions o;
    o.id = "teamStrip";
    o.left = d.screenOriginX();
    o.top = d.screenOriginY() + d.actualContentHeight() - L.stripTopFromBottom;
    o.width = d.actualContentWidth();
    o.height = L.stripHeight;
    o.verticalScrollDisabled = true;
    o.backgroundColor = ui::palette::SHADE;
    m_strip = m_kit.widgets.newScrollView(o, &view());
    if (m_tiles.empty())
        for (size_t i = 0; i < m_team.size(); ++i)
            m_tiles.push_back(makeTile(m_team[i], int(i) + 1));
    float x = L.tileLeft + L.tileW / 2;
    for (const auto& tile : m_tiles) {
        m_strip->add(tile);
        tile->x = x;
        tile->y = L.stripHeight / 2;
        x += L.tileStep;
    }
    m_strip->setScrollWidth(x - L.tileStep + L.tileW / 2 + L.tileLeft);
    // The buttons stay above the strip.
    if (m_continue) m_continue->toFront();
    if (m_restart) m_restart->toFront();
}

void TeamScene::willEnter(const engine::Params&) {
    layout();
    listen<engine::ResizeEvent>([this](const engine::ResizeEvent&) { layout(); });
}

// The buttons and the strip follow the visible edges, which move when the window changes shape.
void TeamScene::layout() {
    engine::Display& d = m_kit.display;
    const float left = d.screenOriginX(), right = left + d.actualContentWidth();
    const float bottom = d.screenOriginY() + d.actualContentHeight();
    const float y = bottom - L.buttonsAboveBottom;
    if (m_continue) m_continue->x = right - L.continueFromRight, m_continue->y = y;
    if (m_restart) m_restart->x = left + L.restartFromLeft, m_restart->y = y;
    if (m_strip) buildTeamStrip();
}

void TeamScene::showCard(int index) {
    if (index < 1 || index > int(m_team.size())) return;
    m_services.analytics.logEvent("showTeamCharacter");
    if (!m_card) m_card = std::make_unique<HousemateCard>(m_kit.display, m_kit.sprites, view());
    const TeamMember& member = m_team[size_t(index - 1)];
    m_cardIndex = index;
    m_card->show({.name = member.name,
                  .gender = member.gender,
                  .popolarita = member.popolarita,
                  .fascino = member.fascino,
                  .simpatia = member.simpatia,
                  .picture = m_services.avatars.figurePath(member.name)});
}

void TeamScene::startEdition() {
    if (!m_browsing) return;
    m_browsing = false;
    PersistentDataManager& store = m_services.store;
    const int each = GameManager::STARTING_SUM_AVERAGE / 3;
    {
        // The edition begins with its statistics, or not at all.
        PersistentDataManager::Transaction tx(store);
        store.setPopolarita(each);
        store.setSimpatia(each);
        store.setFascino(each);
        store.setStartGame();
    }
    m_services.analytics.logEvent("matchStarted");
    // The team is shown once, before the edition: it goes before the house loads its pictures.
    m_services.navigator.go(SceneId::Main,
                            {.effect = engine::Effect::CrossFade, .dropLeaving = true});
}

void TeamScene::restart() {
    // Stop at once: nothing may be built or saved while the screen fades out.
    m_building = false;
    timers().cancelAll();
    if (m_figure) m_figure->removeSelf(), m_figure.reset();
    m_services.navigator.purge(SceneId::AvatarCreator);
    m_services.navigator.go(SceneId::AvatarCreator, {.effect = engine::Effect::CrossFade});
}

void TeamScene::exit() {
    m_building = false;
    timers().cancelAll();
    if (m_figure) m_figure->removeSelf(), m_figure.reset();
}

void TeamScene::destroy() {
    if (m_card) m_card->clearFigure();
    m_card.reset();
}

}  // namespace quivera
