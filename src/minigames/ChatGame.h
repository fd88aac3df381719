// The chat game: a housemate of the opposite sex talks in icons in a speech balloon, one message
// after another; the player answers by tapping the same icons in the same order.
#pragma once

#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "minigames/ChatLevels.h"
#include "minigames/Minigame.h"

namespace quivera {

class ChatGame : public Minigame {
public:
    static constexpr int GAME_ID = 3;
    static constexpr int ICON_COUNT = 22;
    static constexpr int PLACES = 3;
    static constexpr uint64_t START_DELAY_MS = 1500;
    static constexpr uint64_t MESSAGE_PERIOD_MS = 1500;
    static constexpr uint64_t MESSAGE_HIDE_MS = 1300;
    static constexpr uint64_t BALLOON_HOLD_MS = 1000;
    static constexpr uint64_t BALLOON_FADE_MS = 400;
    static constexpr uint64_t RISE_MS = 1400;
    static constexpr uint64_t LEVEL_WON_DELAY_MS = 500;
    static constexpr float RISE = 100;
    static constexpr float PLACE_GAP = 60;
    static constexpr float BUTTON_GAP = 80;
    static constexpr float BUTTON_SIZE = 70;
    static constexpr float ICON_SIZE = 50;
    // The saved full figure is 205 x 333, shown at half its size.
    static constexpr float FIGURE_W = 205 / 2.f, FIGURE_H = 333 / 2.f;
    static constexpr float ROOM_W = 380, ROOM_H = 359;
    // A wrong answer shows the right icon this long before the result.
    static constexpr uint64_t LOST_REVEAL_MS = 1400;
    static constexpr const char* TURN_TEXT = "TOCCA A TE!";
    static constexpr int PROGRESS_SCORE = 50;
    static constexpr int LEVEL_SCORE = 100;

    explicit ChatGame(const MinigameServices& services);

    engine::GroupPtr init(int levelId) override;

    // The player's tap on answer button k (1 to n).
    void onButton(int k);

    const ChatLevel& level() const { return ChatLevels::LEVELS[levelId() - 1]; }
    // The level's icon numbers: button k and symbol k show icon permutation()[k - 1].
    const std::vector<int>& permutation() const { return m_permutation; }
    const std::vector<std::vector<int>>& sequenceSymbols() const { return m_sequenceSymbols; }
    // Every message's symbols in order: what the player repeats.
    std::vector<int> sequence() const;
    const std::vector<int>& input() const { return m_input; }
    // Messages said so far in this level.
    int messagesSaid() const { return m_said; }
    // The housemate in the room, empty when the house has none to show.
    const std::string& housemate() const { return m_housemate; }
    const std::string& roomPicture() const { return m_roomPicture; }

    // The pieces, for the tests' hands and eyes.
    engine::DisplayObject* button(int k) const;
    engine::DisplayObject* housemateBalloon() const { return m_balloonSx.get(); }
    engine::DisplayObject* playerBalloon() const { return m_balloonDx.get(); }
    engine::DisplayObject* housemateFigure() const { return m_housemateFigure.get(); }
    engine::DisplayObject* playerFigure() const { return m_playerFigure.get(); }
    // "TOCCA A TE!", shown while the buttons take the player's answer.
    engine::DisplayObject* turnSign() const { return m_turn.get(); }
    // The button ringed after a wrong answer, 0 before.
    int rightButtonShown() const { return m_rightShown; }
    // The symbol place p (0 to 2) shows, 0 when none.
    int shownAt(int place) const;
    // The symbol the answer place shows, 0 when none.
    int answerShown() const;

protected:
    int levelCount() const override { return ChatLevels::COUNT; }
    int levelTime(int) const override { return 0; }
    void fillBoard() override;
    MinigameStatus runningStatus() const override { return MinigameStatus::Sequence; }
    bool clockCounts(MinigameStatus) const override { return false; }
    uint64_t startDelayMs() const override { return START_DELAY_MS; }
    uint64_t nextLevelDelayMs() const override { return 0; }
    void startAction() override;

private:
    // One place of a balloon: the level's n icons stacked, at most one shown.
    struct Place {
        engine::GroupPtr group;
        std::vector<engine::ImagePtr> icons;  // by symbol - 1
        float homeX = 0, homeY = 0;
    };

    void buildRoom();
    void say(int index);
    void hidePlaces();
    void showOnly(Place& place, int symbol);
    void rise(Place& place, std::function<void()> done);
    void fadeBalloon(const engine::DisplayObjectPtr& balloon);
    void judge(int k);
    // The answer was wrong: the right icon shows in the player's balloon and its button is
    // ringed, then the result.
    void lose(int rightSymbol);
    Place makePlace(float x, float y);
    float bottom() const;

    std::vector<int> m_permutation;
    std::vector<std::vector<int>> m_sequenceSymbols;
    std::vector<int> m_input;
    int m_said = 0;
    bool m_talking = false;
    std::string m_housemate;
    std::string m_roomPicture;
    engine::GroupPtr m_room;
    engine::DisplayObjectPtr m_balloonSx, m_balloonDx, m_housemateFigure, m_playerFigure;
    std::vector<engine::DisplayObjectPtr> m_buttons;
    engine::DisplayObjectPtr m_turn;
    int m_rightShown = 0;
    std::vector<Place> m_places;
    Place m_answer;
    // Where the balloons' icon lines are, set with the room.
    float m_sxX = 0, m_dxX = 0, m_lineY = 0;
};

}  // namespace quivera
