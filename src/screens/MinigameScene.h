// The host of every minigame: the game bar (counter, score bar, title, quit), the rules before
// the first plays, the start and level-up effects, and the result overlay at the end. It follows
// the minigame only through minigameEvent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/scene/Scene.h"
#include "engine/text/BitmapText.h"
#include "engine/widget/Button.h"
#include "managers/ApplicationManager.h"
#include "managers/GameManager.h"
#include "managers/SceneId.h"
#include "minigames/Minigame.h"
#include "minigames/MinigameEvent.h"
#include "ui/Kit.h"
#include "ui/common.h"

namespace engine {
class CharsetLibrary;
class Random;
class Tweens;
class WallClock;
}  // namespace engine

namespace quivera {

class Analytics;
class FacebookManager;
class GameNetworkManager;
class LanguageManager;
class NativeAlert;
class Navigator;
class PersistentDataManager;
class SoundManager;
class TimeManager;

class MinigameScene : public engine::Scene {
public:
    static constexpr uint64_t HELP_FADE_MS = 400;
    static constexpr uint64_t START_DELAY_MS = 2500;
    static constexpr uint64_t RESULT_FADE_MS = 150;
    static constexpr float SCORE_BAR_WIDTH = 220, SCORE_LED_HEIGHT = 26;
    static constexpr float MAX_DIM = 0.7f;
    static constexpr float EFFECT_WRAP = 350;
    static constexpr const char* QUIT_TITLE = "Attenzione";
    static constexpr const char* QUIT_MESSAGE = "Vuoi veramente abbandonare il gioco?";
    static constexpr engine::Color LEVEL_COLORS[] = {{0.8f, 0.9f, 0.3f, 1}, {1, 0.2f, 0.3f, 1},
                                                     {0.6f, 0.3f, 0.5f, 1}, {0.2f, 0.7f, 0.8f, 1},
                                                     {0.5f, 0.6f, 1, 1},    {0.7f, 0.5f, 0.8f, 1}};

    // What recording a finished play writes to and tells.
    struct PlayRecording {
        PersistentDataManager& store;
        const GameManager& rules;
        TimeManager& time;
        const LanguageManager& strings;
        engine::Random& random;
        FacebookManager& facebook;
        GameNetworkManager& gameNetwork;
    };
    struct Services {
        PlayRecording recording;
        MinigameServices minigames;
        engine::WallClock& clock;
        engine::Tweens& tweens;  // the app's, which the effects' letters run on
        engine::CharsetLibrary& charsets;
        engine::Random& random;
        PersistentDataManager& store;
        const LanguageManager& strings;
        SoundManager& sound;
        NativeAlert& alert;
        Analytics& analytics;
        Navigator& navigator;
    };
    MinigameScene(const ui::Kit& kit, const Services& services)
        : m_kit(kit), m_services(services) {}
    ~MinigameScene() override;

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;
    void enter(const engine::Params& params) override;
    void exit() override;
    void destroy() override;
    void overlayEnded(const std::string& overlayName) override;

    // The quit button's action: the question, with the game held meanwhile.
    void close();
    void doStartGame();
    void doStartEffect();
    void doLevelUpEffect(int level);
    void goToGameOverScene(int score);
    // What a finished play writes, once, when it ends (the save file, the automatic post, the
    // leaderboard), and the result overlay's arguments that show it.
    static MinigameResultArgs recordPlay(const PlayRecording& recording,
                                         const MinigameRecord& record, int score, int level,
                                         int duration);

    Minigame* minigame() const { return m_minigame.get(); }
    const MinigameRecord& record() const { return m_record; }
    int currentLevel() const { return m_level; }
    int lastRawScore() const { return m_lastRawScore; }
    bool isGameOver() const { return m_gameOver; }
    bool hasStarted() const { return m_started; }
    engine::Group* gameBar() const { return m_bar.get(); }
    LedBar* scoreBar() const { return m_scoreBar.get(); }
    engine::Image* scoreMax() const { return m_scoreMax.get(); }
    engine::Text* timeText() const { return m_timeText.get(); }
    engine::Button* closeButton() const { return m_closeButton.get(); }

private:
    void buildBar();
    // Another question over the play (the back key's exit): the game holds as behind the quit
    // button's, and goes on when the question is turned down.
    void holdForQuestion();
    void releaseHold();
    void onMinigameEvent(const MinigameEvent& e);
    // A bitmap text that comes in, waits and goes out, then is removed.
    engine::BitmapTextPtr effectText(const std::string& text, float scale);
    void removeLater(engine::DisplayObject* obj);

    ui::Kit m_kit;
    Services m_services;
    MinigameRecord m_record{};
    std::unique_ptr<Minigame> m_minigame;
    engine::GroupPtr m_canvas;
    int64_t m_startTime = 0;
    int m_level = 1;
    int m_firstLevel = 1;
    int m_lastRawScore = 0;
    bool m_gameOver = false;
    bool m_started = false;
    bool m_maxLit = false;
    bool m_heldForQuestion = false;
    engine::Subscription m_listener;

    engine::ImagePtr m_background;
    engine::GroupPtr m_bar;
    LedBarPtr m_scoreBar;
    engine::ImagePtr m_scoreMax;
    engine::TextPtr m_timeCaption;
    engine::EmbossedTextPtr m_timeText;
    engine::EmbossedTextPtr m_title;
    engine::ButtonPtr m_closeButton;
};

}  // namespace quivera
