/*
 * Shows the result of an edition and holds the player there until the edition is wiped. create()
 * takes the outcome once into m_outcome, and the popup, the posts, the count-up and the analytics
 * read that copy, so they agree. layout() places what depends on the window and runs from
 * create(), willEnter() and each resize; animate() starts when the scene is about to enter.
 * close() resets the game at once but leaves the change of scene to a deferred step.
 */
#include "screens/GameOverScene.h"

#include "engine/core/Log.h"
#include "engine/display/Transition.h"
#include "engine/scene/SceneManager.h"
#include "managers/AvatarManager.h"
#include "managers/FacebookManager.h"
#include "managers/GameNetworkManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SceneId.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "managers/TimeManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "platform/share/ShareSheet.h"
#include "ui/Motion.h"
#include "ui/Style.h"

namespace quivera {

namespace {
constexpr float BACKDROP_MARGIN = 4;
// Where the confetti falls: the picture above its points band, in the popup's coordinates.
constexpr float CONFETTI_HALF_W = 140, CONFETTI_TOP = -12, CONFETTI_BOTTOM = 232;
}  // namespace

// The whole visible screen (layout() sizes it), so the house never shows undimmed at the edges
// of tall screens. Touching it does not close the overlay; only the popup's buttons do.
void GameOverScene::buildBackdrop() {
    m_backdrop = m_kit.display.newRect(&view(), 0, 0, 1, 1);
    m_backdrop->name = "gameOverBackdrop";
    m_backdrop->setFillColor(ui::palette::NIGHT);
    m_backdrop->alpha = 0;
    // Claims the touch without acting on it, so it goes no further to the house behind.
    m_backdrop->onTouch = [](const engine::TouchEvent&) { return true; };
    engine::transition::to(tweens(), m_backdrop,
                           {.time = BACKDROP_FADE_MS, .alpha = BACKDROP_ALPHA});
}

void GameOverScene::create(const engine::Params&) {
    buildBackdrop();
    PersistentDataManager& store = m_services.store;
    // Taken from the store before the popup is chosen, and well before close() resets the game
    // whose result it holds.
    m_outcome = decideEditionOutcome(store);
    auto closeAction = [this] { close(); };
    if (m_outcome.eliminated) {
        m_services.sound.playSoundEffect(EVENT_GAMEOVER_NEGATIVE, SOUND_DELAY_MS);
        // A missing gender, or anything but F, gets the masculine text.
        const bool female = store.getCurrentUserGender().value_or("") == "F";
        m_popup = common::createPopup(m_kit, ELIMINATED_TITLE,
                                      std::string(female ? ELIMINATED_TEXT_F : ELIMINATED_TEXT),
                                      ELIMINATED_HEIGHT, closeAction, closeAction);
        m_popup->y = ELIMINATED_TOP;
    } else {
        m_services.sound.playSoundEffect(
            m_outcome.isWinner ? EVENT_GAMEOVER_POSITIVE : EVENT_GAMEOVER_NEGATIVE, SOUND_DELAY_MS);
        m_popup = common::createEndingPopup(m_kit, m_services.avatars, m_outcome.points,
                                            m_outcome.winnerName, m_outcome.isWinner, closeAction);
        m_popup->y = 0;
        // The cast holds because this branch made the popup with createEndingPopup(); the other
        // branch must not share it.
        auto* ending = static_cast<EndingPopup*>(m_popup.get());
        if (m_outcome.isWinner && ending->background) {
            // Over the picture and under the portrait.
            m_confetti = std::make_shared<engine::Group>();
            m_confetti->name = "confetti";
            // Children count from 1 and later ones are drawn over earlier ones: a background at 1
            // puts the confetti at 2. The break matters, since the insert changes the list being
            // walked.
            for (int i = 1; i <= m_popup->numChildren(); ++i)
                if (m_popup->child(i) == ending->background.get()) {
                    m_popup->insert(i + 1, m_confetti);
                    break;
                }
        }
    }
    m_popup->x = engine::Display::contentCenterX;
    view().insert(m_popup);

    // Posts by itself only for a player who has already authorised Facebook; otherwise the post
    // waits for the button in onFacebook().
    if (store.isFacebookAuthorized())
        m_services.facebook.postScore(NO_MINIGAME, FACEBOOK_TITLE, m_outcome.facebookText);
    m_services.gameNetwork.setGlobalScore(m_outcome.points);

    m_share = std::make_unique<ShareRow>(
        m_kit.display, m_kit.sprites, view(), "gameOver",
        ShareRow::Actions{[this] { onFacebook(); }, [this] { onShortMessage(); },
                          [this] { onLeaderboards(); }});
    // Last, because layout() uses both the backdrop and the share row.
    layout();
}

void GameOverScene::willEnter(const engine::Params&) {
    layout();
    animate();
    listen<engine::ResizeEvent>([this](const engine::ResizeEvent&) { layout(); });
}

void GameOverScene::animate() {
    auto* ending = dynamic_cast<EndingPopup*>(m_popup.get());
    // Without an EndingPopup and its points text there is neither a count nor confetti.
    if (!ending || !ending->points) return;
    // Held weakly, so a count still running neither keeps the text alive nor writes to one that
    // has gone.
    std::weak_ptr<engine::EmbossedText> points = ending->points;
    motion::countUp(scope(), m_outcome.points, COUNT_DELAY_MS, COUNT_MS, [points](long long v) {
        if (auto p = points.lock()) p->setText("PUNTI: " + std::to_string(v));
    });
    if (m_confetti) {
        // The area is in the popup's coordinates: with contentY at 50 it runs from -140 to 140
        // across and from 38 to 282 down.
        const float top = m_popup->contentY;
        motion::confetti(
            scope(), m_kit.display, *m_confetti,
            {-CONFETTI_HALF_W, top + CONFETTI_TOP, CONFETTI_HALF_W, top + CONFETTI_BOTTOM},
            {.ms = CONFETTI_MS});
    }
}

// The backdrop covers the visible screen and the buttons sit on its bottom edge, both of which
// move when the window changes shape; the popup keeps to the canvas.
void GameOverScene::layout() {
    engine::Display& d = m_kit.display;
    const float left = d.screenOriginX(), top = d.screenOriginY();
    const float w = d.actualContentWidth(), h = d.actualContentHeight();
    // Rectangles are placed by their centre: left -20 and width 360 give x 160, and the 4 units
    // added on either side make it 368 wide.
    m_backdrop->x = left + w / 2, m_backdrop->y = top + h / 2;
    m_backdrop->setSize(w + 2 * BACKDROP_MARGIN, h + 2 * BACKDROP_MARGIN);
    m_share->layout();
}

void GameOverScene::enter(const engine::Params&) {
    const std::string score = std::to_string(m_outcome.points);
    m_services.analytics.logEvent("matchEnded",
                                  {{"score", score}, {"isWinner", m_outcome.isWinner ? "1" : "0"}});
    m_services.analytics.logEvent(m_outcome.isWinner ? "matchWon" : "matchLose",
                                  {{"score", score}});
}

void GameOverScene::onFacebook() {
    if (!m_services.store.isFacebookAuthorized()) {
        // Posting logs the player in, which authorises sharing from now on.
        m_services.facebook.postScore(NO_MINIGAME, FACEBOOK_TITLE, m_outcome.facebookText,
                                      FacebookManager::Origin::ByPlayer);
        return;
    }
    // Already posted when the overlay was built.
    if (m_services.alert.isShowing()) return;
    m_services.alert.show(SHARED_TITLE, SHARED_MESSAGE, {"Ok"}, [](int) {});
}

void GameOverScene::onShortMessage() {
    common::shareOnTwitter(m_services.share, m_services.analytics, m_outcome.shortMessage,
                           SHARE_IMAGE);
}

void GameOverScene::onLeaderboards() {
    m_services.gameNetwork.showLeaderboard();
}

void GameOverScene::close() {
    if (m_closing) return;
    m_closing = true;
    m_services.time.resetGame();
    // Leaving tears this overlay down, so it happens after the button's handler has returned.
    Navigator& nav = m_services.navigator;
    // The step captures the navigator and not this, which may be gone by then. Start is purged
    // before go() asks for it, so the player does not return to a screen built for the wiped
    // edition.
    nav.defer(0, [&nav] {
        nav.purge(SceneId::AvatarCreator);
        nav.purge(SceneId::Team);
        nav.purge(SceneId::Start);
        nav.go(SceneId::Start, {.effect = engine::Effect::CrossFade});
    });
}

}  // namespace quivera
