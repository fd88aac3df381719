// The settings overlay: the effects, music and colour-mark switches, kept across launches,
// restarting the game from scratch after a confirmation, and the way back to the start screen.
#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "engine/widget/Switch.h"
#include "managers/PersistentDataManager.h"
#include "ui/Popups.h"

namespace quivera {

class AdsManager;
class Analytics;
class NativeAlert;
class Navigator;
class PersistentDataManager;
class SoundManager;
class TimeManager;

// Nothing is built in the constructor: it only stores the kit and the services, so the scene has
// no widgets until create() runs.
class SettingsScene : public engine::Scene {
public:
    static constexpr const char* TITLE = "Impostazioni";
    static constexpr float CONTENT_HEIGHT = 195;
    static constexpr float POPUP_TOP = 80;
    static constexpr const char* SOUNDS_ID = "soundsBtn";
    static constexpr const char* MUSIC_ID = "musicBtn";
    static constexpr const char* COLOR_AID_ID = "colorAidBtn";
    static constexpr const char* COLOR_AID_LABEL = "SIMBOLI COLORI";
    // Aliases the store's own constant, so both use one key. Reading it needs the full class,
    // which is why PersistentDataManager.h is included.
    static constexpr const char* COLOR_AID_SETTING = PersistentDataManager::COLOR_AID_SETTING;
    static constexpr const char* RESTART_LABEL = "RICOMINCIA IL GIOCO";
    static constexpr const char* HOME_LABEL = "TORNA ALLA HOME";

    static constexpr const char* RESTART_TITLE = "Attenzione";
    // The two literals join into one string; the space after "attuali" keeps the words apart.
    static constexpr const char* RESTART_MESSAGE =
        "Sei sicuro di voler abbandonare la partita corrente e perdere tutti i tuoi attuali "
        "progressi?";
    static constexpr const char* RESTART_NO = "Meglio di no";
    // Alert callbacks count buttons from 1 in the order passed, as StartScene::onFacebook() relies
    // on, so this label's place in that list decides which index means yes.
    static constexpr const char* RESTART_YES = "Sicuro!";
    static constexpr const char* ENDED_TITLE = "Partita conclusa";
    static constexpr const char* ENDED_MESSAGE = "Ora puoi iniziare una nuova partita!";
    static constexpr uint64_t ENDED_ALERT_DELAY_MS = 700;
    static constexpr uint64_t CLOSE_DELAY_MS = 200;

    // References only: whatever they point to must outlive the scene, and every member has to be
    // bound when the struct is made.
    struct Services {
        PersistentDataManager& store;
        TimeManager& time;
        SoundManager& sound;
        AdsManager& ads;
        NativeAlert& alert;
        Analytics& analytics;
        Navigator& navigator;
    };
    SettingsScene(const ui::Kit& kit, const Services& services)
        : m_kit(kit), m_services(services) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;

private:
    void close(uint64_t delayMs);
    void onSounds(bool on);
    void onMusic(bool on);
    void onColorAid(bool on);
    void onRestart();
    // Over the title screen, StartScene::overlayEnded() rereads getStartGameTime() to choose
    // "Gioca" or "Continua", so the store must show the edition as ended before that call.
    void restartConfirmed();
    void onHome();
    bool onStartScreen() const;

    ui::Kit m_kit;
    Services m_services;
    PopupPtr m_popup;
    engine::SwitchPtr m_sounds, m_music, m_colorAid;
    bool m_closing = false;
};

}  // namespace quivera
