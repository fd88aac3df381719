#include "screens/CharacterScene.h"

#include <algorithm>

#include "Game.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "utilities/utils.h"

namespace quivera {

namespace {
constexpr float BACKGROUND_W = 380, BACKGROUND_H = 568, BACKGROUND_ABOVE_MIDDLE = 60;
constexpr float HELP_HEIGHT = 150;
constexpr float CARD_SCALE = 1.4f, CARD_TOP = 48;
constexpr float CARD_W = 112 * CARD_SCALE, CARD_H = 124 * CARD_SCALE;
constexpr float CARD_HEADER_H = 30 * CARD_SCALE;  // the band the name sits on
constexpr float CARD_ROW_H = 40;                  // one statistic: its label above its bar
constexpr float CARD_ROW_INSET = 4;               // the first row below the header
constexpr float ICON_X = 24, LABEL_X = 44;        // from the card's left edge
constexpr float BAR_W = 52, BAR_LED_H = 13;       // drawn at this size, as on the team card
constexpr float PORTRAIT_DX = -70, PORTRAIT_ABOVE_MIDDLE = 105;
constexpr float PODIUM_BELOW_FEET = 0, SYMBOL_DX = 68, SYMBOL_ABOVE_FEET = 22;
constexpr float RANK_ABOVE_BOTTOM = 120, BANNER_ABOVE_BOTTOM = 75, BANNER_H = 38;
constexpr float CAMERA_BELOW_MIDDLE = 58;
// Under the card, not on the centre line, where it would cover the podium.
constexpr float CAMERA_X = 160 + CARD_W / 2;
constexpr float BACK_SCALE = 0.6f;
constexpr float BACK_W = 200 * BACK_SCALE, BACK_H = 60 * BACK_SCALE, BACK_MARGIN = 6;

const char* const LABELS[3] = {"Popolarità", "Fascino", "Simpatia"};
const char* const ICONS[3] = {"icon_popolarita", "icon_fascino", "icon_simpatia"};
}  // namespace

std::string CharacterScene::rankText(const std::string& name, int order) {
    return name + " è al " + std::to_string(order) + "° POSTO";
}

void CharacterScene::create(const engine::Params&) {
    engine::Display& d = m_game.display();
    SpritesManager& sprites = m_game.sprites();
    engine::Group* v = &view();
    m_floor = d.newRect(v, 0, 0, 1, 1);  // the visible screen's size: layout() gives it
    m_floor->setFillColor(0.05f, 0.03f, 0.12f);
    m_background = d.newImageRect(v, "images/catalog_bg.png", BACKGROUND_W, BACKGROUND_H);
    if (m_background) {
        m_background->x = engine::Display::contentCenterX;
        m_background->y = engine::Display::contentCenterY - BACKGROUND_ABOVE_MIDDLE;
    }
    m_help = common::displayHelp(m_game, "", HELP_HEIGHT);
    v->insert(m_help);

    m_camera = sprites.newButton(
        v, "cameraButton", "camera", "camera_btn", "camera_btn",
        [this](const engine::ButtonEvent&) {
            m_game.navigator().go(SceneId::Camera, {.effect = engine::Effect::CrossFade});
        },
        CAMERA_X, engine::Display::contentCenterY + CAMERA_BELOW_MIDDLE);
    if (m_camera)
        if (auto icon = sprites.newImageRect(m_camera.get(), "camera", "camera", 0, 0))
            icon->isHitTestable = false;

    engine::ButtonOptions o;
    o.font = "Orbitron-Medium";
    o.fontSize = 18;
    o.emboss = true;
    o.labelColorDefault = {1, 1, 1, 1};
    o.labelColorOver = {0, 0, 0, 0.5f};
    m_back = sprites.newButton(
        v, "backButton", "gui", "btn_base", "btn_base",
        [this](const engine::ButtonEvent&) {
            m_game.navigator().go(SceneId::Main, {.effect = engine::Effect::CrossFade});
        },
        0, 0, BACK_LABEL, o);
    if (m_back) m_back->xScale = m_back->yScale = BACK_SCALE;
}

void CharacterScene::willEnter(const engine::Params&) {
    layout();
    listen<engine::ResizeEvent>([this](const engine::ResizeEvent&) { layout(); });
}

// The floor, the back button, the rank line and the banners follow the visible edges, which
// move when the window changes shape; the card and the figure keep to the canvas.
void CharacterScene::layout() {
    engine::Display& d = m_game.display();
    const float left = d.screenOriginX(), top = d.screenOriginY();
    const float right = left + d.actualContentWidth(), bottom = top + d.actualContentHeight();
    m_floor->x = (left + right) / 2, m_floor->y = (top + bottom) / 2;
    m_floor->setSize(right - left + 8, bottom - top + 8);
    if (m_back)
        m_back->x = left + BACK_W / 2 + BACK_MARGIN, m_back->y = bottom - BACK_H / 2 - BACK_MARGIN;
    if (!m_cardBuilt) return;
    m_rank->y = bottom - RANK_ABOVE_BOTTOM;
    m_rank->setFontSize(
        ui::fittingFontSize(d, "Orbitron-Medium", 16, m_rank->text(), d.actualContentWidth() - 16));
    const bool nominated = m_nominated->isVisible, eliminated = m_eliminated->isVisible;
    m_nominated->removeSelf();
    m_eliminated->removeSelf();
    m_nominated = makeBanner("popup_display_red", NOMINATED_WORD, "nominatedBanner");
    m_eliminated = makeBanner("popup_display_black", ELIMINATED_WORD, "eliminatedBanner");
    m_nominated->isVisible = nominated;
    m_eliminated->isVisible = eliminated;
}

engine::GroupPtr CharacterScene::makeBanner(const char* frame, const char* word, const char* name) {
    engine::Display& d = m_game.display();
    const float left = d.screenOriginX(), width = d.actualContentWidth();
    const float bottom = d.screenOriginY() + d.actualContentHeight();
    auto banner = d.newGroup(&view());
    banner->name = name;
    banner->x = left + width / 2;
    banner->y = bottom - BANNER_ABOVE_BOTTOM;
    m_game.sprites().newImageRect(banner.get(), "popups", frame, 0, 0, width, BANNER_H);
    auto label = ui::newLabel(d, banner.get(), word, "Orbitron-Medium", 16);
    label->setFillColor(1, 1, 1);
    ui::setBaseline(d, *label, 6);
    banner->isVisible = false;
    return banner;
}

void CharacterScene::buildCard() {
    engine::Display& d = m_game.display();
    SpritesManager& sprites = m_game.sprites();
    m_card = d.newGroup(&view());
    m_card->name = "card";
    m_card->x = engine::Display::contentCenterX;  // the card's left edge on the centre line
    m_card->y = CARD_TOP;
    m_cardFrame =
        sprites.newImageRect(m_card.get(), "catalog", "schedar_popup", CARD_W / 2, CARD_H / 2);
    if (m_cardFrame) m_cardFrame->xScale = m_cardFrame->yScale = CARD_SCALE;

    m_name = ui::newLabel(d, m_card.get(), "", "Orbitron-Medium", 18);
    m_name->name = "characterName";
    m_name->x = CARD_W / 2;
    m_name->setFillColor(1, 1, 1);
    ui::setBaseline(d, *m_name, CARD_HEADER_H / 2 + 7);

    for (int i = 0; i < 3; ++i) {
        const float rowTop = CARD_HEADER_H + CARD_ROW_INSET + CARD_ROW_H * i;
        auto label = ui::newLabel(d, m_card.get(), LABELS[i], "Orbitron-Medium", 13,
                                  engine::TextAlign::Left);
        label->setFillColor(1, 1, 1);
        label->x = LABEL_X;
        ui::setBaseline(d, *label, rowTop + 13);
        m_bars[i] = common::createLedBar(BAR_W, BAR_LED_H, 0);
        m_bars[i]->name = std::string("bar_") + (ICONS[i] + 5);
        m_bars[i]->x = LABEL_X;
        m_bars[i]->y = rowTop + 19;
        m_card->insert(m_bars[i]);
        if (auto icon = sprites.newImageRect(m_card.get(), "gui", ICONS[i], ICON_X,
                                             rowTop + 19 + BAR_LED_H / 2))
            icon->xScale = icon->yScale = 0.82f;
    }

    const float bottom = d.screenOriginY() + d.actualContentHeight();
    m_rank = ui::newLabel(d, &view(), "", "Orbitron-Medium", 16);
    m_rank->name = "rankLine";
    m_rank->x = engine::Display::contentCenterX;
    m_rank->y = bottom - RANK_ABOVE_BOTTOM;
    m_rank->setFillColor(1, 1, 1);
    m_nominated = makeBanner("popup_display_red", NOMINATED_WORD, "nominatedBanner");
    m_eliminated = makeBanner("popup_display_black", ELIMINATED_WORD, "eliminatedBanner");
    m_cardBuilt = true;
}

void CharacterScene::showCard(const std::vector<RankedGuest>& team, int index) {
    if (index < 1 || index > static_cast<int>(team.size())) {
        engine::logWarning("character: no guest at " + std::to_string(index) + " of " +
                           std::to_string(team.size()));
        return;
    }
    const RankedGuest& guest = team[index - 1];
    const ChartEntry& e = guest.entry;
    m_shown = guest;
    if (!m_cardBuilt) buildCard();
    for (engine::DisplayObjectPtr* p : {&m_portrait, &m_podium, &m_symbol}) {
        if (*p) (*p)->removeSelf();
        p->reset();
    }

    engine::Display& d = m_game.display();
    const std::string name =
        utils::shownName(e.isPlayer ? m_game.store().getCurrentUser().value_or(e.name) : e.name);
    m_rank->setText(rankText(name, guest.order));
    m_rank->setFontSize(
        ui::fittingFontSize(d, "Orbitron-Medium", 16, m_rank->text(), d.actualContentWidth() - 16));
    m_name->setText(name);
    m_name->setFontSize(ui::fittingFontSize(d, "Orbitron-Medium", 18, name, CARD_W - 16));
    m_bars[0]->update(e.popolarita / 100.0);
    m_bars[1]->update(e.fascino / 100.0);
    m_bars[2]->update(e.simpatia / 100.0);

    const float x = engine::Display::contentCenterX + PORTRAIT_DX;
    const float y = engine::Display::contentCenterY - PORTRAIT_ABOVE_MIDDLE;
    const float feet = y + PORTRAIT_H / 2;
    const std::string gender = e.gender == "M" ? "M" : "F";
    m_podium = m_game.sprites().newImageRect(&view(), "catalog", "podio_" + gender, x,
                                             feet + PODIUM_BELOW_FEET);
    const auto file = m_game.device().documentsDirectory() /
                      (e.isPlayer ? std::string("avatar.png") : e.name + ".png");
    m_portraitFile = file.string();
    engine::DisplayObjectPtr portrait =
        d.newImageRect(&view(), m_portraitFile, PORTRAIT_W, PORTRAIT_H);
    if (!portrait) {
        auto blank = d.newRect(&view(), 0, 0, PORTRAIT_W, PORTRAIT_H);
        blank->setFillColor(1, 1, 1, 0);
        portrait = blank;
    }
    portrait->name = "portrait";
    portrait->x = x, portrait->y = y;
    m_portrait = portrait;
    m_symbol = m_game.sprites().newImageRect(&view(), "catalog", "sym_" + gender, x + SYMBOL_DX,
                                             feet - SYMBOL_ABOVE_FEET);

    m_eliminated->isVisible = showsEliminated(e);
    m_nominated->isVisible = showsNominated(e);
}

void CharacterScene::enter(const engine::Params& params) {
    const CharacterArgs& args = sceneArgs<CharacterArgs>(params);
    showCard(args.team, args.index);
    m_game.analytics().logEvent("showCharacterStatus");
    m_game.sound().playSceneMusic();
}

void CharacterScene::destroy() {
    for (engine::DisplayObjectPtr* p : {&m_portrait, &m_podium, &m_symbol}) {
        if (*p) (*p)->removeSelf();
        p->reset();
    }
    for (auto& b : m_bars) {
        if (b) b->removeSelf();
        b.reset();
    }
}

}  // namespace quivera
