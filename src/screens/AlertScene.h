// The game's own message box: a title, an optional text and "OK", in the popup style, shown as
// an overlay with the parameters `title`, `text` and `height`.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Scene.h"
#include "ui/Popups.h"

namespace quivera {

class Navigator;

class AlertScene : public engine::Scene {
public:
    static constexpr float DEFAULT_HEIGHT = 100;
    static constexpr float POPUP_TOP = 100;
    static constexpr uint64_t OPEN_MS = 150;
    static constexpr uint64_t CLOSE_DELAY_MS = 100;

    explicit AlertScene(const ui::Kit& kit) : m_kit(kit) {}

    // Shows the alert above the current screen, modally, with its zoom-and-fade.
    static void show(Navigator& navigator, const std::string& title,
                     std::optional<std::string> text = std::nullopt,
                     std::optional<float> height = std::nullopt);

    void create(const engine::Params& params) override;

private:
    ui::Kit m_kit;
    PopupPtr m_popup;
    bool m_closing = false;
};

}  // namespace quivera
