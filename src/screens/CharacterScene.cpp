/*
 * Shows one ranked person at a time, picked by position from the team list that comes with the
 * scene's arguments. create() sets up what does not depend on the person, willEnter() places it
 * and follows resizes, and enter() calls showCard(), which builds the card, the rank line and the
 * banners when they are not there yet and then fills them in. m_cardBuilt tells whether those
 * parts exist, and layout() leaves them alone until it is set. m_shown keeps a copy of the person,
 * so banners rebuilt on a resize get their words without the team list.
 */
#include "screens/CharacterScene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "managers/AvatarManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "platform/analytics/Analytics.h"
#include "ui/Style.h"
#include "utilities/utils.h"

namespace quivera {

namespace {
// The picture's middle sits 60 above the canvas middle, so its height of 568 reaches 344 above
// that point and 224 below it. The floor, created first and so behind it, shows wherever the
// picture does not reach.
constexpr float BACKGROUND_W = 380, BACKGROUND_H = 568, BACKGROUND_ABOVE_MIDDLE = 60;
constexpr float HELP_HEIGHT = 150;
constexpr float RANK_ABOVE_BOTTOM = 120, RANK_FONT_SIZE = 16, RANK_MARGIN = 16;
constexpr float BANNER_ABOVE_BOTTOM = 75, BANNER_H = 38, BANNER_FONT_SIZE = 16, BANNER_BASELINE = 6;
constexpr float CAMERA_BELOW_MIDDLE = 58;
// Under the card, not on the centre line, where it would cover the podium.
constexpr float CAMERA_X = 160 + 112 * 1.4f / 2;
constexpr float BACK_SCALE = 0.6f;
// The size after scaling, 120 by 36. layout() places the button by its middle, so with the visible
// left edge at 0 the middle goes to 60 + 6 = 66.
constexpr float BACK_W = 200 * BACK_SCALE, BACK_H = 60 * BACK_SCALE, BACK_MARGIN = 6;
}  // namespace

std::string CharacterScene::rankText(const std::string& name, int order) {
    return name + " è al " + std::to_string(order) + "° POSTO";
}

void CharacterScene::create(const engine::Params&) {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    engine::Group* v = &view();
    m_floor = d.newRect(v, 0, 0, 1, 1);  // the visible screen's size: layout() gives it
    m_floor->setFillColor(ui::palette::STAGE_FLOOR);
    m_background = d.newImageRect(v, "images/catalog_bg.png", BACKGROUND_W, BACKGROUND_H);
    if (m_background) {
        m_background->x = engine::Display::contentCenterX;
        m_background->y = engine::Display::contentCenterY - BACKGROUND_ABOVE_MIDDLE;
    }
    m_help = common::displayHelp(m_kit, "", HELP_HEIGHT);
    v->insert(m_help);

    m_camera = sprites.newButton(
        v, "cameraButton", "camera", "camera_btn", "camera_btn",
        [this](const engine::ButtonEvent&) {
            m_services.navigator.go(SceneId::Camera, {.effect = engine::Effect::CrossFade});
        },
        CAMERA_X, engine::Display::contentCenterY + CAMERA_BELOW_MIDDLE);
    // The icon lies on top of the button; without hit testing it lets touches through to the
    // button below.
    if (m_camera)
        if (auto icon = sprites.newImageRect(m_camera.get(), "camera", "camera", 0, 0))
            icon->isHitTestable = false;

    m_back = sprites.newButton(
        v, "backButton", "gui", "btn_base", "btn_base",
        [this](const engine::ButtonEvent&) {
            m_services.navigator.go(SceneId::Main, {.effect = engine::Effect::CrossFade});
        },
        0, 0, BACK_LABEL, ui::buttonLabel());
    if (m_back) m_back->xScale = m_back->yScale = BACK_SCALE;
}

void CharacterScene::willEnter(const engine::Params&) {
    layout();
    listen<engine::ResizeEvent>([this](const engine::ResizeEvent&) { layout(); });
}

// The floor, the back button, the rank line and the banners follow the visible edges, which
// move when the window changes shape; the card and the figure keep to the canvas.
void CharacterScene::layout() {
    // The visible area in canvas units, which need not start at 0: a left edge of -20 and a width
    // of 360 give a right edge of 340 and a floor middle of 160.
    engine::Display& d = m_kit.display;
    const float left = d.screenOriginX(), top = d.screenOriginY();
    const float right = left + d.actualContentWidth(), bottom = top + d.actualContentHeight();
    m_floor->x = (left + right) / 2, m_floor->y = (top + bottom) / 2;
    // Reaches 4 units past the visible edge on each side.
    m_floor->setSize(right - left + 8, bottom - top + 8);
    if (m_back)
        m_back->x = left + BACK_W / 2 + BACK_MARGIN, m_back->y = bottom - BACK_H / 2 - BACK_MARGIN;
    // The first willEnter() comes before enter() has shown a card, when m_rank is still null.
    if (!m_cardBuilt) return;
    m_rank->y = bottom - RANK_ABOVE_BOTTOM;
    // Fitted from RANK_FONT_SIZE again, not from the size last set, so the line can grow back when
    // the window widens.
    m_rank->setFontSize(ui::fittingFontSize(d, ui::font::MEDIUM, RANK_FONT_SIZE, m_rank->text(),
                                            d.actualContentWidth() - RANK_MARGIN));
    makeBanners();
}

// Built again on a new shape (they stretch to the visible width), keeping what they show.
void CharacterScene::makeBanners() {
    // Visibility is kept only in the old groups, so it must be read before they are removed. On
    // the first build there are none: both come out hidden and showCard() then decides.
    const bool nominated = m_nominated && m_nominated->isVisible;
    const bool eliminated = m_eliminated && m_eliminated->isVisible;
    if (m_nominated) m_nominated->removeSelf();
    if (m_eliminated) m_eliminated->removeSelf();
    const ChartEntry person = m_shown ? m_shown->entry : ChartEntry{};
    m_nominated =
        makeBanner("popup_display_red", nominatedWord(person), "nominatedBanner", m_nominatedWord);
    m_eliminated = makeBanner("popup_display_black", eliminatedWord(person), "eliminatedBanner",
                              m_eliminatedWord);
    m_nominated->isVisible = nominated;
    m_eliminated->isVisible = eliminated;
}

// Returns the banner hidden and hands its text back through label. The caller's pointer thus moves
// to the new text when the old banner goes, and showCard() never writes to a removed one.
engine::GroupPtr CharacterScene::makeBanner(const char* frame, const char* word, const char* name,
                                            engine::TextPtr& label) {
    engine::Display& d = m_kit.display;
    const float left = d.screenOriginX(), width = d.actualContentWidth();
    const float bottom = d.screenOriginY() + d.actualContentHeight();
    auto banner = d.newGroup(&view());
    banner->name = name;
    banner->x = left + width / 2;
    banner->y = bottom - BANNER_ABOVE_BOTTOM;
    m_kit.sprites.newImageRect(banner.get(), "popups", frame, 0, 0, width, BANNER_H);
    label = ui::newLabel(d, banner.get(), word, ui::font::MEDIUM, BANNER_FONT_SIZE);
    label->setFillColor(ui::palette::WHITE);
    ui::setBaseline(d, *label, BANNER_BASELINE);
    banner->isVisible = false;
    return banner;
}

void CharacterScene::buildCard() {
    engine::Display& d = m_kit.display;
    m_card = std::make_unique<HousemateCard>(d, m_kit.sprites, view());

    const float bottom = d.screenOriginY() + d.actualContentHeight();
    m_rank = ui::newLabel(d, &view(), "", ui::font::MEDIUM, RANK_FONT_SIZE);
    m_rank->name = "rankLine";
    m_rank->x = engine::Display::contentCenterX;
    m_rank->y = bottom - RANK_ABOVE_BOTTOM;
    m_rank->setFillColor(ui::palette::WHITE);
    makeBanners();
    m_cardBuilt = true;
}

void CharacterScene::showCard(const std::vector<RankedGuest>& team, int index) {
    // index counts from 1: in a team of 12, index 12 reads team[11]. Anything outside the range,
    // and any index into an empty team, leaves the previous card as it was.
    if (index < 1 || index > static_cast<int>(team.size())) {
        engine::logWarning("character: no guest at " + std::to_string(index) + " of " +
                           std::to_string(team.size()));
        return;
    }
    const RankedGuest& guest = team[index - 1];
    const ChartEntry& e = guest.entry;
    // Set before buildCard(), because makeBanners() takes the words from m_shown.
    m_shown = guest;
    if (!m_cardBuilt) buildCard();

    engine::Display& d = m_kit.display;
    // The player appears under the current user's name from the store, or under the entry's own
    // name when the store has none.
    const std::string name =
        utils::shownName(e.isPlayer ? m_services.store.getCurrentUser().value_or(e.name) : e.name);
    m_rank->setText(rankText(name, guest.order));
    m_rank->setFontSize(ui::fittingFontSize(d, ui::font::MEDIUM, RANK_FONT_SIZE, m_rank->text(),
                                            d.actualContentWidth() - RANK_MARGIN));
    const AvatarManager& avatars = m_services.avatars;
    // The player's figure has a fixed key; the others are looked up by the entry's name, not by
    // the display name made above.
    const auto picture =
        avatars.figurePath(e.isPlayer ? std::string(AvatarManager::PLAYER_FIGURE) : e.name);
    m_portraitFile = picture.string();
    // Any gender other than "M" counts as "F", the same rule the banner words follow.
    m_card->show({.name = name,
                  .gender = e.gender == "M" ? "M" : "F",
                  .popolarita = e.popolarita,
                  .fascino = e.fascino,
                  .simpatia = e.simpatia,
                  .picture = picture});

    m_eliminated->isVisible = showsEliminated(e);
    m_nominated->isVisible = showsNominated(e);
    m_nominatedWord->setText(nominatedWord(e));
    m_eliminatedWord->setText(eliminatedWord(e));
}

void CharacterScene::enter(const engine::Params& params) {
    const CharacterArgs& args = sceneArgs<CharacterArgs>(params);
    showCard(args.team, args.index);
    m_services.analytics.logEvent("showCharacterStatus");
    m_services.sound.playSceneMusic();
}

void CharacterScene::destroy() {
    // The figure is cleared while the card still exists. Resetting m_cardBuilt then keeps layout()
    // off the rank line and the banners, and makes a later showCard() build anew.
    if (m_card) m_card->clearFigure();
    m_card.reset();
    m_cardBuilt = false;
}

}  // namespace quivera
