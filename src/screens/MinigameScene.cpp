/*
 * Runs one minigame play from the module's creation to the recorded result. create builds the
 * module and the bar and either shows the rules or starts the game, and the end of the rules
 * overlay leads to the same start. From then on the module's events drive the counter, the score
 * bar and the level effects, until a game over or a confirmed quit reaches goToGameOverScene,
 * which records the play and opens the result over this scene. m_started and m_gameOver keep the
 * start and the end from happening twice. Work that follows a tween or an alert's answer is put
 * off with a zero-delay timer, so it looks at the state again when it runs.
 */
#include "screens/MinigameScene.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Tweens.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Charset.h"
#include "engine/text/TextEffects.h"
#include "managers/FacebookManager.h"
#include "managers/GameNetworkManager.h"
#include "managers/LanguageManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "managers/TimeManager.h"
#include "minigames/MinigameRegistry.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "screens/MiniGameGameOverScene.h"
#include "ui/Style.h"

namespace quivera {

namespace {
// The bar's pieces, from the bar's centre line and the visible top.
constexpr float BAR_Y = 36;
constexpr float LEDS_X = -78, LEDS_Y = 11;
constexpr float MAX_X = 144, MAX_Y = 24;
constexpr float CLOCK_X = -122, CLOCK_Y = 41;
constexpr float CAPTION_X = -123, CAPTION_BASELINE = 45;
constexpr float COUNTER_BASELINE = 68;
constexpr float TITLE_BASELINE = 62;
constexpr float CLOSE_X = 100, CLOSE_Y = 58, CLOSE_SCALE = 1.4f;
constexpr float BACKGROUND_W = 380, BACKGROUND_H = 568;
constexpr uint64_t PRONTI_AT_MS = 300, VIA_AT_MS = 3000;
constexpr uint64_t START_WAIT_MS = 700;
constexpr uint64_t LEVEL_WAIT_MS = 700;
constexpr float LEVEL_SCALE = 0.8f, LEVEL_RISE = 200;
}  // namespace

// exit, destroy and a confirmed quit close the module too, so Minigame::close has to tolerate
// repeated calls.
MinigameScene::~MinigameScene() {
    if (m_minigame) m_minigame->close();
}

void MinigameScene::create(const engine::Params& params) {
    engine::Display& d = m_kit.display;
    // The clock starts with the scene, so the recorded duration includes the time spent on the
    // rules and the start effect.
    m_startTime = m_services.clock.nowSec();
    const MinigameArgs& args = sceneArgs<MinigameArgs>(params);
    m_record = args.record;
    m_firstLevel = args.level;
    m_minigame = createMinigame(m_record.filename, m_services.minigames);

    m_background = d.newImageRect(&view(), "images/generic_bg.png", BACKGROUND_W, BACKGROUND_H);
    if (m_background) {
        m_background->name = "minigameBackground";
        m_background->x = engine::Display::contentCenterX;
        m_background->y = engine::Display::contentCenterY;
        engine::Random& rnd = m_services.random;
        // Three declarators are evaluated left to right, so the draws keep a fixed order; as
        // arguments of one call their order would be unspecified.
        const float r = float(rnd.random()), g = float(rnd.random()), b = float(rnd.random());
        m_background->setFillColor(r, g, b);
    }

    // Without a module the scene is only an empty bar on its way out. No listener is subscribed
    // and m_minigame stays null, which the other methods check for.
    if (!m_minigame) {
        engine::logWarning("minigame: no module named \"" + m_record.filename +
                           "\" in this build; back to the activities");
        // willEnter clears this flag only when there is a module, so here it stays set.
        m_gameOver = true;
        buildBar();
        Navigator& navigator = m_services.navigator;
        // Leaving waits for a timer so that create can return first. The lambda captures the
        // navigator and not the scene.
        timers().after(0, [&navigator] {
            navigator.go(SceneId::Activities, {.effect = engine::Effect::CrossFade});
        });
        return;
    }

    m_canvas = m_minigame->init(m_firstLevel);
    // The module has the last word on its starting level. It is read back before buildBar, which
    // prints it, and enter copies it to m_level.
    m_firstLevel = m_minigame->levelId();
    m_canvas->y += Minigame::BOARD_TOP;
    // The canvas goes into the view before the bar, so the bar is drawn over the board.
    view().insert(m_canvas);
    buildBar();

    m_listener = m_kit.events.subscribe<MinigameEvent>(
        [this](const MinigameEvent& e) { onMinigameEvent(e); });

    // On this path nothing starts yet: overlayEnded calls doStartGame once the rules are closed.
    if (!m_services.store.hasHelpBeenShown(m_record.gamename)) {
        engine::OverlayOptions o;
        o.effect = engine::Effect::Fade;
        o.time = HELP_FADE_MS;
        o.isModal = true;
        m_services.navigator.show(HelpArgs{.text = m_services.strings.text(m_record.gamename),
                                           .gamename = m_record.gamename},
                                  o);
    } else {
        doStartGame();
    }
}

void MinigameScene::buildBar() {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    m_bar = d.newGroup(&view());
    m_bar->name = "gameBar";
    m_bar->x = engine::Display::contentCenterX;
    // The group sits on the centre line and the visible top, so its pieces use offsets from there
    // and a resize has only to move the group.
    m_bar->y = d.screenOriginY();

    sprites.newImageRect(m_bar.get(), "gui2", "minigame_bar", 0.f, BAR_Y);
    m_scoreBar = common::createLedBar(SCORE_BAR_WIDTH, SCORE_LED_HEIGHT, 0);
    m_scoreBar->name = "scoreBar";
    m_scoreBar->x = LEDS_X;
    m_scoreBar->y = LEDS_Y;
    m_bar->insert(m_scoreBar);
    m_scoreMax = sprites.newImageRect(m_bar.get(), "gui2", "minigame_max", MAX_X, MAX_Y);
    if (m_scoreMax) {
        m_scoreMax->name = "scoreMax";
        m_scoreMax->setFillColor(MAX_DIM, MAX_DIM, MAX_DIM);
    }
    sprites.newImageRect(m_bar.get(), "gui2", "minigame_clock", CLOCK_X, CLOCK_Y);

    // A timed game shows a dash until its first TICK brings a number; an untimed one shows the
    // level, which changes only on a level-up.
    const bool timed = m_record.time;
    m_timeCaption = ui::newLabel(d, m_bar.get(), timed ? "TEMPO" : "LIVELLO", ui::font::MEDIUM, 10);
    m_timeCaption->name = "timeCaption";
    m_timeCaption->x = CAPTION_X;
    ui::setBaseline(d, *m_timeCaption, CAPTION_BASELINE);
    m_timeText = ui::newEmbossedLabel(d, m_bar.get(), timed ? "-" : std::to_string(m_firstLevel),
                                      ui::font::MEDIUM, 28);
    m_timeText->name = "timeText";
    m_timeText->x = CAPTION_X;
    ui::setBaseline(d, *m_timeText, COUNTER_BASELINE);

    m_title = ui::newEmbossedLabel(d, m_bar.get(), m_record.title, ui::font::BOLD, 12);
    m_title->name = "minigameTitle";
    ui::setBaseline(d, *m_title, TITLE_BASELINE);

    m_closeButton = sprites.newButton(
        m_bar.get(), "closeButton", "gui", "title_close", "title_close",
        [this](const engine::ButtonEvent&) { close(); }, CLOSE_X, CLOSE_Y);
    if (m_closeButton) {
        m_closeButton->xScale = m_closeButton->yScale = CLOSE_SCALE;
        // A timed game offers the quit button from its first second on.
        m_closeButton->isVisible = !timed;
    }
}

void MinigameScene::willEnter(const engine::Params&) {
    if (m_minigame) m_gameOver = false;
    // Going to the background holds a game in play behind its quit question, as the quit button
    // does; coming back leaves the question to the player.
    listen<engine::SystemEvent>([this](const engine::SystemEvent& e) {
        // Before the start there is no play to hold, so no question is asked. close itself turns
        // down a finished game or a second alert.
        if (e.type == engine::SystemEventType::ApplicationSuspend && m_started) close();
    });
    listen<ExitQuestionEvent>([this](const ExitQuestionEvent& e) {
        if (e.showing) {
            holdForQuestion();
        } else {
            releaseHold();
        }
    });
    // The bar hangs from the visible top, which moves when the window changes shape.
    listen<engine::ResizeEvent>([this](const engine::ResizeEvent&) {
        if (m_bar) m_bar->y = m_kit.display.screenOriginY();
    });
}

void MinigameScene::enter(const engine::Params&) {
    // This is the level that gets recorded if no level-up follows.
    m_level = m_firstLevel;
    m_services.sound.playSceneMusic();
    if (m_minigame) m_services.analytics.logEvent(m_record.gamename + "MinigameStarted");
}

void MinigameScene::exit() {
    // The subscription goes first, so nothing the module sends while closing can reach
    // onMinigameEvent and open a result during the exit.
    m_listener.reset();
    if (m_minigame) m_minigame->close();
}

void MinigameScene::destroy() {
    m_listener.reset();
    if (m_minigame) m_minigame->close();
    // The canvas leaves the view after the module is closed and before it is freed. Both are null
    // when no module was found.
    if (m_canvas) m_canvas->removeSelf();
    m_canvas.reset();
    m_minigame.reset();
}

void MinigameScene::overlayEnded(const std::string& overlayName) {
    if (overlayName == quivera::sceneName(SceneId::Help)) doStartGame();
}

void MinigameScene::doStartGame() {
    // The start can be asked for from create and from overlayEnded; m_started lets only the first
    // call through.
    if (m_started || !m_minigame) return;
    m_started = true;
    doStartEffect();
    timers().after(START_DELAY_MS, [this] {
        // The player may have quit during the delay, and a finished play must not start.
        if (!m_gameOver) m_minigame->start();
    });
}

// The text is inserted in the view, which keeps it alive after the caller's pointer is gone. The
// effects rely on that for the raw pointer their callbacks hold until removeLater.
engine::BitmapTextPtr MinigameScene::effectText(const std::string& text, float scale) {
    engine::BitmapTextOptions o;
    o.text = text;
    o.x = engine::Display::contentCenterX;
    o.y = engine::Display::contentCenterY;
    o.wrapWidth = EFFECT_WRAP;
    o.scale = scale;
    engine::BitmapTextPtr t = engine::BitmapText::create(m_services.charsets, "qv", o);
    t->name = "effectText";
    view().insert(t);
    return t;
}

// The captured shared pointer keeps the object alive until the timer has run, even if the view
// lets go of it earlier.
void MinigameScene::removeLater(engine::DisplayObject* obj) {
    // Not inside the tween that has just ended on one of its letters.
    timers().after(0, [keep = obj->shared_from_this()] { keep->removeSelf(); });
}

void MinigameScene::doStartEffect() {
    if (m_minigame) m_minigame->setStartTextShowing(true);
    auto show = [this](const std::string& word, bool last) {
        engine::Tweens& tweens = m_services.tweens;
        engine::BitmapTextPtr t = effectText(word, 1);
        engine::BitmapText* raw = t.get();
        // The local tweens hides the scene's method of the same name, hence this->. The letters
        // run on the app's tweens, and the scene adopts the resulting animation.
        this->tweens().adopt(
            engine::animateIn(tweens, *t,
                              {.perCharMs = 150,
                               .timeMs = 350,
                               .easing = engine::Easing::OutQuad,
                               .scale = 4,
                               .alpha = 0,
                               .onComplete = [this, raw, last] {
                                   // The way out is started from the end of the way in, so the
                                   // wait counts from the moment the last letter has settled.
                                   timers().after(START_WAIT_MS, [this, raw, last] {
                                       this->tweens().adopt(engine::animateOut(
                                           m_services.tweens, *raw,
                                           {.perCharMs = 150,
                                            .timeMs = 350,
                                            .easing = engine::Easing::InQuad,
                                            .order = engine::CharOrder::RightToLeft,
                                            .scale = 4,
                                            .alpha = 0,
                                            .onComplete = [this, raw, last] {
                                                removeLater(raw);
                                                // Only the second word ends the start text; the
                                                // first one leaves the flag set for the word still
                                                // to come.
                                                if (last)
                                                    timers().after(0, [this] {
                                                        if (m_minigame)
                                                            m_minigame->setStartTextShowing(false);
                                                    });
                                            }}));
                                   });
                               }}));
    };
    // Both delays count from this call, as does the start of the game in doStartGame. The module
    // therefore starts at 2500 ms, 500 ms before "VIA!" begins at 3000, and the flag set above
    // tells it that the text is still showing. The lambdas copy show, which is gone when this
    // method returns.
    timers().after(PRONTI_AT_MS, [show] { show("PRONTI!", false); });
    timers().after(VIA_AT_MS, [show] { show("VIA!", true); });
}

void MinigameScene::doLevelUpEffect(int level) {
    engine::Tweens& tweens = m_services.tweens;
    // The draw goes from 1 to 6 and the index from 0 to 5, so the upper bound must change together
    // with the number of entries in LEVEL_COLORS.
    const auto colour = LEVEL_COLORS[m_services.random.random(1, 6) - 1];
    engine::BitmapTextPtr t = effectText("LIVELLO " + std::to_string(level), LEVEL_SCALE);
    t->setColor(colour);
    engine::BitmapText* raw = t.get();
    this->tweens().adopt(
        engine::animateIn(tweens, *t,
                          {.delayMs = LEVEL_WAIT_MS,
                           .perCharMs = 50,
                           .timeMs = 200,
                           .easing = engine::Easing::OutQuad,
                           .alpha = 0,
                           .dy = LEVEL_RISE,
                           .onComplete = [this, raw] {
                               this->tweens().adopt(engine::animateOut(
                                   m_services.tweens, *raw,
                                   {.perCharMs = 50,
                                    .timeMs = 200,
                                    .easing = engine::Easing::InQuad,
                                    .alpha = 0,
                                    .dy = -LEVEL_RISE,
                                    .onComplete = [this, raw] { removeLater(raw); }}));
                           }}));
}

void MinigameScene::onMinigameEvent(const MinigameEvent& e) {
    // Events are matched by game name, so those of another minigame are ignored.
    if (!m_minigame || e.game != m_minigame->gamename) return;
    // A tick's value is the number for the counter, not a percentage, so it must return before the
    // score bar reads it.
    if (e.type == MinigameEvent::TICK) {
        if (m_closeButton) m_closeButton->isVisible = true;
        m_timeText->setText(std::to_string(e.value));
        return;
    }
    // Not every event carries a raw score. The last one is kept because a quit has no event of its
    // own to take it from; with none received it stays 0.
    if (e.rawScore) m_lastRawScore = *e.rawScore;
    // The value is a percentage and the bar takes a fraction: 45 fills it to 0.45.
    m_scoreBar->update(e.value / 100.0);
    // Once lit, the sign stays lit even if a later value falls below 100.
    if (e.value >= 100 && m_scoreMax && !m_maxLit) {
        m_maxLit = true;
        m_scoreMax->setFillColor(ui::palette::WHITE);
    }
    if (e.type == MinigameEvent::LEVEL_UP && e.level) {
        doLevelUpEffect(*e.level);
        m_level = *e.level;
        // In a timed game this text belongs to the ticks, so the new level appears only in the
        // effect.
        if (!m_record.time) m_timeText->setText(std::to_string(m_level));
    }
    // The raw score is recorded, not the percentage, and it already includes the one this event
    // may have brought.
    if (e.type == MinigameEvent::GAMEOVER && !m_gameOver) goToGameOverScene(m_lastRawScore);
}

void MinigameScene::close() {
    if (!m_minigame || m_gameOver || m_services.alert.isShowing()) return;
    // The game is held before the question appears, so it does not run on behind it.
    m_minigame->pause();
    m_services.alert.show(QUIT_TITLE, QUIT_MESSAGE, {"Sì", "No"}, scope().guard([this](int index) {
        if (!m_minigame) return;
        // The answer counts from the next frame: the tap that gave it is still being handed
        // out, and with the game held it cannot turn a card under the alert's button.
        timers().after(0, [this, index] {
            // Checked again because the scene may have been destroyed between the answer and this
            // timer.
            if (!m_minigame) return;
            // Answers count from 1 in the order of the labels, so 1 is "Sì". Any other index
            // resumes the game.
            if (index == 1) {
                m_minigame->close();
                // If closing the module has already raised a game over, the result is on its way
                // and a second one would record the play twice. Otherwise a quit play is recorded
                // with the last raw score.
                if (!m_gameOver) goToGameOverScene(m_lastRawScore);
            } else {
                m_minigame->resume();
            }
        });
    }));
}

MinigameResultArgs MinigameScene::recordPlay(const PlayRecording& recording,
                                             const MinigameRecord& record, int score, int level,
                                             int duration) {
    MinigameResultArgs result{
        .record = record, .score = score, .level = level, .duration = duration};
    PersistentDataManager& store = recording.store;
    // This call both writes the play and returns the gains the result overlay shows, so it must
    // run once per play.
    result.gains = recordMinigamePlay(record, score, recording.rules, store, recording.time,
                                      recording.strings, recording.random);
    // Only the post depends on the authorization; the leaderboard below gets the score either way.
    if (store.isFacebookAuthorized())
        recording.facebook.postScoreLater(MiniGameGameOverScene::POST_DELAY_MS, record.id,
                                          MiniGameGameOverScene::FACEBOOK_TITLE,
                                          MiniGameGameOverScene::scoreText(record, score));
    recording.gameNetwork.setMinigameScore(record.id, score);
    return result;
}

void MinigameScene::holdForQuestion() {
    // A game the player has paused is left alone and not marked as held, so turning the question
    // down does not resume it.
    if (!m_minigame || m_gameOver || !m_started || m_minigame->isPausedByPlayer()) return;
    m_minigame->pause();
    m_heldForQuestion = true;
}

void MinigameScene::releaseHold() {
    // Only a hold taken by holdForQuestion is released. The flag is cleared at once, so a repeated
    // closing event does not resume twice.
    if (!m_heldForQuestion) return;
    m_heldForQuestion = false;
    // From the next frame, as after the quit question: the answering tap is still handed out.
    timers().after(0, [this] {
        if (m_minigame && !m_gameOver) m_minigame->resume();
    });
}

void MinigameScene::goToGameOverScene(int score) {
    // Set before anything else, so that a further game over, a suspend or a quit press finds the
    // play already finished.
    m_gameOver = true;
    // In whole seconds: a scene created at 1000 and ending at 1095 records 95.
    const int64_t duration = m_services.clock.nowSec() - m_startTime;
    engine::OverlayOptions o;
    o.effect = engine::Effect::ZoomOutInFade;
    o.time = RESULT_FADE_MS;
    o.isModal = true;
    // recordPlay is an argument, so it has finished writing before show runs, and the overlay
    // opens on a play already recorded.
    m_services.navigator.show(
        recordPlay(m_services.recording, m_record, score, m_level, int(duration)), o);
}

}  // namespace quivera
