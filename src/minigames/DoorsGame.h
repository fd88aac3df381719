// The secret-doors game: some doors of a grid open for a moment on housemates' faces and close;
// the player opens exactly those, in the order they were shown in a sequence stage.
#pragma once

#include <string>
#include <vector>

#include "minigames/DoorsLevels.h"
#include "minigames/DoorsLib.h"
#include "minigames/Minigame.h"

namespace quivera {

class DoorsGame : public Minigame {
public:
    static constexpr int GAME_ID = 2;
    static constexpr const char* SEQUENCE = "sequence";
    static constexpr const char* PATTERN = "pattern";
    static constexpr uint64_t openTime = 2000;  // ms the faces stay revealed
    static constexpr uint64_t SEQUENCE_STEP_MS = 500;
    static constexpr uint64_t LEVEL_UP_DELAY_MS = 1000;
    // A lost play shows the doors that were right this long before the result.
    static constexpr uint64_t LOST_REVEAL_MS = 1400;
    static constexpr int LEVEL_SCORE = 100;
    static constexpr float GAP = 5;

    struct DoorSymbol {
        int sym, i, j;
    };

    explicit DoorsGame(const MinigameServices& services);

    // The cell size for a grid gridW wide on a visible width W (points).
    static float cellSize(float visibleWidth, int gridW);
    // The stage's number over the whole play (1 to 50).
    static int stageNumber(int levelId, int subLevelIndex);

    engine::GroupPtr init(int levelId) override;
    void resume() override;

    // The player's tap on a door (the doors' tap handler).
    void onDoorTap(DoorsLib::Door& door);
    // Judges the last door opened; true when the move was right.
    bool checkMove();
    // Swings every door of the grid shut.
    void closeAll();

    const DoorsLevel& level() const { return DoorsLevels::LEVELS[levelId() - 1]; }
    int subLevelIndex() const { return m_subLevelIndex; }
    // Stages built so far in this play.
    int stageCounter() const { return m_stageCounter; }
    int numDoors() const { return m_numDoors; }
    int currLength() const { return m_currLength; }
    const std::string& currMode() const { return m_currMode; }
    const std::vector<DoorSymbol>& doorsSymbols() const { return m_doorsSymbols; }
    const std::vector<DoorsLib::Door*>& doorsOpened() const { return m_doorsOpened; }
    float cardSize() const { return m_cardSize; }
    // Rows of cells, a null entry for a hole.
    const std::vector<std::vector<DoorsLib::DoorPtr>>& grid() const { return m_grid; }
    // The door hiding face sym (1 to currLength).
    DoorsLib::Door* faceDoor(int sym) const;
    // The doors a lost play opens and rings before the result: the next face of a sequence, or
    // every face still shut of a pattern.
    const std::vector<DoorsLib::Door*>& rightDoors() const { return m_rightDoors; }

protected:
    int levelCount() const override { return static_cast<int>(DoorsLevels::LEVELS.size()); }
    int levelTime(int id) const override { return DoorsLevels::LEVELS[id - 1].time; }
    void fillBoard() override;
    void startAction() override;
    void startTextGone() override;
    // The clock's last second: the faces missed show before the result, as for a wrong door.
    void ticked() override;

private:
    void loadNextStage();
    // The play is lost after `correct` right doors: the right ones show, then the result.
    void lose(int correct, bool complete, DoorsLib::Door* wrong);

    int m_subLevelIndex = 1;
    int m_stageCounter = 0;
    int m_numDoors = 0;
    int m_currLength = 0;
    std::string m_currMode = PATTERN;
    bool m_revealed = false;
    // The reveal came due behind the quit question: resume starts it.
    bool m_revealHeld = false;
    // The reveal came due under the host's start text, which would hide the faces.
    bool m_revealAwaitsText = false;
    float m_cardSize = 0;
    std::vector<DoorSymbol> m_doorsSymbols;
    std::vector<DoorsLib::Door*> m_doorsOpened;
    std::vector<DoorsLib::Door*> m_faceDoors;  // by face number - 1
    std::vector<std::string> m_faceNames;      // the picture of each face, by face number - 1
    std::vector<std::vector<DoorsLib::DoorPtr>> m_grid;
    std::vector<DoorsLib::Door*> m_rightDoors;
    engine::TimerId m_stageTimer = 0;
};

}  // namespace quivera
