/*
 * Shows the outcome of a finished minigame as an overlay: a popup with the points and a row for
 * each statistic the game weighs, above a row of sharing buttons. Creation copies the result out
 * of the scene arguments, turns it into row data and builds the display objects from that. Entry
 * then places them and starts the animations, which pair rows, values and bars by index, so the
 * points must stay first. Closing goes through one guarded path that defers the return to the
 * house and a possible interstitial.
 */
#include "screens/MiniGameGameOverScene.h"

#include "engine/scene/SceneManager.h"
#include "managers/AdsManager.h"
#include "managers/ApplicationManager.h"
#include "managers/FacebookManager.h"
#include "managers/GameNetworkManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "platform/share/ShareSheet.h"
#include "screens/OverlayVeil.h"
#include "ui/Motion.h"
#include "ui/Style.h"

namespace quivera {

namespace {
constexpr float ROW_TEXT_INSET = 120;  // the label's left and the amount's right, from the centre
// The label starts 18 points right of the icon's centre; rows without an icon use the plain inset
// instead.
constexpr float ICON_X = -112, ICON_SCALE = 1.1f, LABEL_AFTER_ICON = -94;
constexpr float ROW_FONT_SIZE = 14;
// The light band a statistic row fills, inside the row's frame.
constexpr float BAR_W = 264, BAR_H = 28, BAR_RADIUS = 12;
constexpr float BAR_ALPHA = 0.28f;

// The part of a statistic's weight that was won, as a bar fill: a gain of 3 on a weight of 4 gives
// 0.75. Negative gains give 0, gains above the weight give 1, and the weight test avoids dividing
// by zero.
float shareOf(int gain, int weight) {
    return weight > 0 ? std::clamp(float(gain) / float(weight), 0.f, 1.f) : 0.f;
}
constexpr float POPUP_MIN_TOP = 10;  // below the visible top, however tall the popup
constexpr const char* ROW_FONT = ui::font::BLACK;
}  // namespace

// The weight, not the gain, decides whether a statistic gets a row: a weight of 5 with a gain of 0
// still yields "+0" and an empty bar.
std::vector<MiniGameGameOverScene::Row> MiniGameGameOverScene::rowsFor(const MinigameRecord& game,
                                                                       int score,
                                                                       const MinigameGains& gains) {
    // The points have no weight to be measured against, so their share is 0 and buildRows gives
    // them no bar.
    std::vector<Row> rows{{"popup_display_blue", "", "PUNTI", std::to_string(score), score, 0}};
    if (game.popolarita > 0)
        rows.push_back({"popup_display_red", "icon_popolarita", "POPOLARITA'",
                        "+" + std::to_string(gains.popolarita), gains.popolarita,
                        shareOf(gains.popolarita, game.popolarita)});
    if (game.fascino > 0)
        rows.push_back({"popup_display_green", "icon_fascino", "FASCINO",
                        "+" + std::to_string(gains.fascino), gains.fascino,
                        shareOf(gains.fascino, game.fascino)});
    if (game.simpatia > 0)
        rows.push_back({"popup_display_orange", "icon_simpatia", "SIMPATIA",
                        "+" + std::to_string(gains.simpatia), gains.simpatia,
                        shareOf(gains.simpatia, game.simpatia)});
    return rows;
}

std::string MiniGameGameOverScene::scoreText(const MinigameRecord& game, int score) {
    return "Sono ospite della Casa e ho appena giocato a " + game.title + " con un punteggio di " +
           std::to_string(score) + ". Chi riesce a battermi?";
}

void MiniGameGameOverScene::create(const engine::Params& params) {
    // The host has recorded the play already; this only shows it.
    const MinigameResultArgs& args = sceneArgs<MinigameResultArgs>(params);
    // Kept in members because the animation, the analytics event and the sharing buttons need them
    // after this call has ended.
    m_record = args.record;
    m_score = args.score;
    m_level = args.level;
    m_duration = args.duration;
    m_gains = args.gains;
    m_services.sound.playSoundEffect(
        m_gains.positive ? EVENT_MINIGAME_GAMEOVER_POSITIVE : EVENT_MINIGAME_GAMEOVER_NEGATIVE,
        SOUND_DELAY_MS);

    // The popup and its rows, over the veil of our overlays.
    addOverlayVeil(m_kit.display, *this);
    engine::Display& d = m_kit.display;
    m_rows = rowsFor(m_record, m_score, m_gains);
    // The points row is not counted here, so a game weighing two statistics adds two steps to the
    // base height.
    const int statRows = static_cast<int>(m_rows.size()) - 1;
    const float content = CONTENT_BASE + STAT_ROW_STEP * statRows;
    // Both popup callbacks get the same closure, so either one ends in hide().
    auto action = [this] { hide(); };
    m_popup = common::createPopup(m_kit, m_gains.verdict, std::nullopt, content, action, action);
    m_popup->x = engine::Display::contentCenterX;
    const float top = d.screenOriginY(), h = d.actualContentHeight();
    // Centred in the space above the buttons.
    const float room = h - BUTTONS_ABOVE_BOTTOM * 2;
    // A popup taller than the room would be centred past the top, so the larger value wins: with
    // top -20, room 300 and height 340, centring gives -40 and the popup stands at -10.
    m_popup->y = std::max(top + POPUP_MIN_TOP, top + (room - m_popup->height) / 2);
    view().insert(m_popup);

    // Needs m_rows filled and the popup in place, since the rows hang from its group at its
    // contentY.
    buildRows();
    m_share = std::make_unique<ShareRow>(
        d, m_kit.sprites, view(), "result",
        ShareRow::Actions{[this] { onFacebookPressed(); }, [this] { onTwitterPressed(); },
                          [this] { onLeaderboardPressed(); }});
}

// The points, then a row per statistic the minigame weighs, in the popup's content band.
void MiniGameGameOverScene::buildRows() {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    m_rowsGroup = d.newGroup(m_popup.get());
    m_rowsGroup->name = "resultRows";
    m_rowsGroup->y = m_popup->contentY;
    m_values.clear();
    m_bars.clear();
    for (size_t k = 0; k < m_rows.size(); ++k) {
        const Row& row = m_rows[k];
        // The first statistic is k = 1 and adds no step; k = 3 stands two steps below it.
        const float y = k == 0 ? POINTS_ROW_Y : FIRST_STAT_ROW_Y + STAT_ROW_STEP * float(k - 1);
        auto line = d.newGroup(m_rowsGroup.get());
        line->name = "resultRow";
        line->y = y;
        sprites.newImageRect(line.get(), "popups", row.frame, 0.f, 0.f);
        if (k > 0) {
            auto bar = d.newRoundedRect(line.get(), -BAR_W / 2, 0, BAR_W, BAR_H, BAR_RADIUS);
            bar->name = "resultBar";
            // Anchored at its left edge, the bar runs from -132 to 132 and changes width without
            // moving its start.
            bar->anchorX = 0;
            bar->setFillColor(1, 1, 1, BAR_ALPHA);
            // Bars exist only for statistics, so the bar of row k is m_bars[k - 1].
            m_bars.push_back(bar);
        }
        float labelX = -ROW_TEXT_INSET;
        if (!row.icon.empty()) {
            if (auto icon = sprites.newImageRect(line.get(), "gui", row.icon, ICON_X, 0.f)) {
                icon->xScale = icon->yScale = ICON_SCALE;
            }
            // Moved whenever an icon is named, even if its image could not be made, so the
            // statistic labels stay aligned.
            labelX = LABEL_AFTER_ICON;
        }
        auto label = ui::newEmbossedLabel(d, line.get(), row.label, ROW_FONT, ROW_FONT_SIZE,
                                          engine::TextAlign::Left);
        label->name = "resultLabel";
        label->x = labelX;
        auto value = ui::newEmbossedLabel(d, line.get(), row.value, ROW_FONT, ROW_FONT_SIZE,
                                          engine::TextAlign::Right);
        value->name = "resultValue";
        value->x = ROW_TEXT_INSET;
        m_values.push_back(value);
    }
}

void MiniGameGameOverScene::animateRows() {
    for (size_t k = 0; k < m_rows.size() && k < m_values.size(); ++k) {
        // The counting callback holds the text weakly, so a late step neither keeps a removed
        // label alive nor writes to it.
        std::weak_ptr<engine::EmbossedText> text = m_values[k];
        const bool points = k == 0;
        auto show = [text, points](long long v) {
            // Repeats the format rowsFor uses, so the counted text ends as the row's own value;
            // change both together.
            if (auto t = text.lock())
                t->setText(points ? std::to_string(v) : "+" + std::to_string(v));
        };
        if (points) {
            motion::countUp(scope(), m_rows[k].amount, COUNT_DELAY_MS, COUNT_MS, show);
            continue;
        }
        // Number and bar share this start and duration, so they move together; each further
        // statistic begins one stagger later, the second at FILL_DELAY_MS + FILL_STAGGER_MS.
        const uint64_t at = FILL_DELAY_MS + FILL_STAGGER_MS * (k - 1);
        motion::countUp(scope(), m_rows[k].amount, at, FILL_MS, show);
        if (k - 1 < m_bars.size())
            motion::fill(scope(), m_bars[k - 1], m_rows[k].share, at, FILL_MS);
    }
}

void MiniGameGameOverScene::willEnter(const engine::Params&) {
    layout();
    animateRows();
    // A resize only repositions; the rows are not rebuilt and running counts are not restarted.
    listen<engine::ResizeEvent>([this](const engine::ResizeEvent&) { layout(); });
}

// Uses the same placement formula as create(), so the two must change together. The rows are
// children of the popup and follow it. create() must have run, because m_share is used without a
// check.
void MiniGameGameOverScene::layout() {
    engine::Display& d = m_kit.display;
    const float top = d.screenOriginY(), h = d.actualContentHeight();
    const float room = h - BUTTONS_ABOVE_BOTTOM * 2;
    if (m_popup) m_popup->y = std::max(top + POPUP_MIN_TOP, top + (room - m_popup->height) / 2);
    m_share->layout();
}

void MiniGameGameOverScene::enter(const engine::Params&) {
    // Its only way out is the house: the house's pictures are read again while this shows.
    m_services.navigator.prepare(SceneId::Main);
    m_services.analytics.logEvent(m_record.gamename + "MinigameEnded",
                                  {{"level", std::to_string(m_level)},
                                   {"duration", std::to_string(m_duration)},
                                   {"score", std::to_string(m_score)}});
}

void MiniGameGameOverScene::hide() {
    // Set once and not cleared here, so a second tap cannot queue another departure.
    if (m_closing) return;
    m_closing = true;
    // Leaving tears this overlay down, so it happens after the button's handler has returned.
    Navigator& nav = m_services.navigator;
    AdsManager* ads = m_services.application.ads();
    // Captures the navigator and the ads manager rather than this, because the scene may be gone
    // once the overlay is hidden. The ads pointer may be null, hence the test.
    nav.defer(0, [&nav, ads] {
        nav.hide(engine::Effect::Fade, HIDE_FADE_MS);
        nav.go(SceneId::Main, {.effect = engine::Effect::CrossFade});
        if (ads) ads->showInterstitial();
    });
}

void MiniGameGameOverScene::onFacebookPressed() {
    // Only without authorisation is the score posted from here; otherwise the button just shows
    // the notice, unless an alert is already up.
    if (!m_services.store.isFacebookAuthorized()) {
        m_services.facebook.postScore(m_record.id, FACEBOOK_TITLE, scoreText(),
                                      FacebookManager::Origin::ByPlayer);
        return;
    }
    if (m_services.alert.isShowing()) return;
    m_services.alert.show(SHARED_TITLE, SHARED_MESSAGE, {"Ok"}, [](int) {});
}

void MiniGameGameOverScene::onTwitterPressed() {
    // The message is worded here rather than taken from scoreText, so editing one leaves the other
    // unchanged.
    common::shareOnTwitter(m_services.share, m_services.analytics,
                           "Sto giocando con l'app del Quivera e ho fatto " +
                               std::to_string(m_score) + " punti a " + m_record.title +
                               ". Chi riesce a battermi?",
                           SHARE_IMAGE);
}

void MiniGameGameOverScene::onLeaderboardPressed() {
    // The same record id identifies the game here and in the Facebook post.
    m_services.gameNetwork.showLeaderboard(m_record.id);
}

}  // namespace quivera
