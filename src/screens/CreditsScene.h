// The credits overlay: the game's name and version, the makers' logos, and a link to the
// broadcaster's other apps.
#pragma once

#include <string>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "ui/Popups.h"

namespace quivera {

class Analytics;
class LinkOpener;
class NativeAlert;

class CreditsScene : public engine::Scene {
public:
    static constexpr const char* TITLE = "Credits";
    static constexpr float CONTENT_HEIGHT = 200;
    static constexpr const char* TEXT = "Quivera - The Reality Game\nVer.1.5\n\nsviluppato da";
    static constexpr const char* LOGOS = "images/loghi_credits.png";
    static constexpr const char* APPS_LABEL = "LE NOSTRE APP";

    // appsPageLink: where "LE NOSTRE APP" leads; empty in a build without it.
    struct Services {
        Analytics& analytics;
        LinkOpener& links;
        NativeAlert& alert;
        std::string appsPageLink;
    };
    CreditsScene(const ui::Kit& kit, Services services)
        : m_kit(kit), m_services(std::move(services)) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;

private:
    void close();
    void openApps();

    ui::Kit m_kit;
    Services m_services;
    PopupPtr m_popup;
    bool m_closing = false;
    engine::ButtonPtr m_apps;
};

}  // namespace quivera
