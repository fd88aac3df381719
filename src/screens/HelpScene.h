// The minigame help: the rules on a panel over a faint veil, shown before a game until the
// player ticks "Non mostrare più"; a touch anywhere but the check box closes it.
#pragma once

#include <string>

#include "engine/display/Rect.h"
#include "engine/scene/Scene.h"
#include "ui/Popups.h"

namespace quivera {

class PersistentDataManager;
class SoundManager;

class HelpScene : public engine::Scene {
public:
    static constexpr float DEFAULT_HEIGHT = 250;  // the panel's middle piece
    static constexpr float PANEL_TOP = 110;       // from the canvas's top
    static constexpr uint64_t FADE_IN_MS = 250;
    static constexpr uint64_t CLOSE_DELAY_MS = 100;
    static constexpr uint64_t CLOSE_FADE_MS = 150;
    static constexpr float BACKDROP_ALPHA = 0.1f;

    HelpScene(const ui::Kit& kit, SoundManager& sound, PersistentDataManager& store)
        : m_kit(kit), m_sound(sound), m_store(store) {}

    // Parameters: `text` (the rules), `gamename` (the help code), `height` (optional).
    void create(const engine::Params& params) override;

    engine::Rect* backdrop() const { return m_backdrop.get(); }
    HelpPanel* panel() const { return m_panel.get(); }
    bool isClosing() const { return m_closing; }

private:
    void onCheck(bool isOn);
    void close();

    ui::Kit m_kit;
    SoundManager& m_sound;
    PersistentDataManager& m_store;
    std::string m_gamename;
    engine::RectPtr m_backdrop;
    HelpPanelPtr m_panel;
    bool m_closing = false;
};

}  // namespace quivera
