// The flirting game ("FLIRT"): a grid of faces changes expression at random; the player taps
// the faces that wink and leaves the frowns alone. A level is won when the share of winks caught
// reaches its target by the end of its time.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EnterFrame.h"
#include "engine/display/Text.h"
#include "engine/particles/ParticleSystem.h"
#include "minigames/Minigame.h"
#include "minigames/WinkLevels.h"
#include "minigames/WinkLib.h"
#include "ui/common.h"

namespace quivera {

class WinkGame : public Minigame {
public:
    static constexpr int GAME_ID = 6;
    static constexpr float GAP = 5;
    static constexpr uint64_t START_DELAY_MS = 1500;
    static constexpr uint64_t BACK_TO_IDLE_MS = 600;
    // The bottom panel: its bar, leds and the 0 % and 100 % places of the target marker, from the
    // screen's centre.
    static constexpr float PANEL_HEIGHT = 62;
    static constexpr float LEDS_WIDTH = 196, LED_HEIGHT = 33;
    static constexpr float X0 = -61, X100 = 136;
    static constexpr engine::Color CAUGHT_ENOUGH{0, 1, 0.137f, 1};
    static constexpr engine::Color CAUGHT_SHORT{1, 0, 0, 1};
    static constexpr engine::Color WINK_TINT{0, 1, 0, 1};
    static constexpr engine::Color IDLE_TINT{1, 1, 0, 1};
    static constexpr engine::Color FROWN_TINT{241 / 255.f, 107 / 255.f, 107 / 255.f, 1};

    explicit WinkGame(const MinigameServices& services);
    ~WinkGame() override;

    engine::GroupPtr init(int levelId) override;
    void pause() override;
    void resume() override;
    void close() override;

    // The player's tap on a cell (the cells' tap handler).
    void onCellTap(WinkLib::Cell& cell);
    // The per-frame update of the bottom panel.
    void updateProgress();
    // A fresh face on every cell.
    void startCells();

    // The marker's place for a target of p percent, from the screen's centre.
    static float markerX(int percent) { return X0 + (X100 - X0) * percent / 100.f; }
    static float cellSize(float visibleWidth, int gridW);

    const WinkLevel& level() const { return WinkLevels::LEVELS[levelId() - 1]; }
    WinkLib::Lib& lib() const { return *m_lib; }
    int targetSuccess() const { return m_targetSuccess; }
    int targetTotal() const { return m_lib ? m_lib->targetTotal : 0; }
    int targetSuccessPercentage() const { return m_targetSuccessPercentage; }
    int numSymbols() const { return m_numSymbols; }
    float cardSize() const { return m_cardSize; }
    // Rows of cells, a null entry for a hole.
    const std::vector<std::vector<WinkLib::CellPtr>>& grid() const { return m_grid; }
    std::vector<WinkLib::Cell*> cells() const;

    // The bottom panel, as the tests read it.
    const LedBar* ledBar() const { return m_ledBar.get(); }
    const engine::Group* marker() const { return m_marker.get(); }
    const engine::Text* caughtText() const { return m_caughtText.get(); }
    const engine::Text* shownText() const { return m_shownText.get(); }
    const engine::Text* targetLabel() const { return m_targetLabel.get(); }
    size_t particleCount() const { return m_particles.particleCount(); }
    size_t frameSteps() { return m_scope.frames().count(); }

protected:
    int levelCount() const override { return static_cast<int>(WinkLevels::LEVELS.size()); }
    int levelTime(int id) const override { return WinkLevels::LEVELS[id - 1].time; }
    void loadLevel() override;
    void fillBoard() override;
    void startAction() override;
    void timer() override;
    uint64_t startDelayMs() const override { return START_DELAY_MS; }
    // The next board is built at once; its play begins after the start delay.
    uint64_t nextLevelDelayMs() const override { return 0; }

private:
    void buildPanel();
    void defineParticles();
    void endLevel();
    void stopCells();
    void removeEmitters();
    void burst(uint64_t emitter);

    std::shared_ptr<WinkLib::Lib> m_lib;
    std::vector<std::vector<WinkLib::CellPtr>> m_grid;
    int m_targetSuccess = 0;
    int m_targetSuccessPercentage = 0;
    int m_numSymbols = 0;
    float m_cardSize = 0;
    bool m_cellsRunning = false;

    engine::GroupPtr m_panel;
    LedBarPtr m_ledBar;
    engine::GroupPtr m_marker;
    engine::TextPtr m_targetLabel, m_caughtText, m_shownText;

    engine::ParticleSystem m_particles;
};

}  // namespace quivera
