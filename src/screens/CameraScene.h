// The player's postcard: the figure with the show's logo, the name and a phrase in front of a
// backdrop of the player's choice, saved to the photo library or sent by mail.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "engine/device/Device.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "ui/Kit.h"

namespace quivera {

class Analytics;
class ApplicationManager;
class AvatarManager;
class MailComposer;
class NativeAlert;
class Navigator;
class PersistentDataManager;
class PhotoLibrary;
class SoundManager;

class CameraScene : public engine::Scene {
public:
    static constexpr int BACKDROPS = 5;  // the studio, then the four rooms
    static constexpr std::array<const char*, 14> PHRASES = {
        "In finale ci sono anch'io!",   "Sono troppo figo!",
        "Sono una bomba sexy!",         "Tranquilli, arrivo io!",
        "Panico in confessionale",      "Viva il QV!",
        "Rosalba, vienimi a prendere!", "Sono il campione!",
        "Sono la campionessa!",         "Un vero Quiverino",
        "Una vera Quiverina",           "Sono stato nominato!",
        "Sono stata nominata!",         "",
    };
    static constexpr const char* CARD_FILE = "qvcard.png";
    static constexpr const char* MAIL_SUBJECT = "La Cartolina del QV";
    static constexpr const char* SAVED_TITLE = "Fatto!";
    static constexpr const char* SAVED_MESSAGE = "La cartolina è ora nella tua galleria di foto.";
    static constexpr const char* FAILED_TITLE = "Attenzione";
    static constexpr const char* SAVE_FAILED_MESSAGE =
        "Non è stato possibile salvare la cartolina.";
    static constexpr const char* MAIL_FAILED_MESSAGE =
        "Non è stato possibile aprire il programma di posta.";
    static constexpr const char* OK = "Ok";
    static constexpr uint64_t SLIDE_MS = 100, FADE_MS = 150, SLIDE_DY = 60;
    static constexpr uint64_t SHUTTER_DELAY_MS = 120, FLASH_HOLD_MS = 80, FLASH_FADE_MS = 150;
    static constexpr uint64_t SAVE_DELAY_MS = 500;

    struct Services {
        PersistentDataManager& store;
        const AvatarManager& avatars;
        ApplicationManager& application;  // keeps the backdrop and phrase for the run
        engine::Device& device;
        PhotoLibrary& photos;
        MailComposer& mail;
        SoundManager& sound;
        NativeAlert& alert;
        Analytics& analytics;
        Navigator& navigator;
    };
    CameraScene(const ui::Kit& kit, const Services& services) : m_kit(kit), m_services(services) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;
    void destroy() override;

    // The buttons' steps.
    void nextBackdrop();
    void nextPhrase();
    void save();
    void mail();
    // A touch on the backdrop: shows or hides the controls, unless they are on their way.
    void toggleControls();

    int backdrop() const;  // 1 to 5
    int phrase() const;    // 1 to 14
    bool controlsShown() const { return m_controlsShown; }
    bool controlsMoving() const { return m_moving; }
    engine::Group* card() const { return m_card.get(); }
    engine::Group* controls() const { return m_controls.get(); }
    engine::Group* bar() const { return m_bar.get(); }
    engine::DisplayObject* backdropObject() const { return m_backdrop.get(); }
    engine::DisplayObject* podium() const { return m_podium.get(); }
    engine::DisplayObject* figure() const { return m_figure.get(); }
    engine::Rect* flash() const { return m_flash.get(); }
    engine::Text* phraseLabel() const { return m_phrase.get(); }
    engine::Text* nameLabel() const { return m_name.get(); }
    const std::string& figureFile() const { return m_figureFile; }

    // Writes the card alone (no controls, no flash) as a PNG of the visible screen.
    bool writeCard(const std::filesystem::path& file);

private:
    void buildCard();
    void buildControls();
    void buildButtonBar();
    void buildSideButtons();
    void buildBackdrop();
    void showControls(bool shown, bool animated);
    void showFlash();
    void failed(const char* message);

    ui::Kit m_kit;
    Services m_services;
    engine::GroupPtr m_card, m_backdrop, m_controls, m_bar;
    engine::DisplayObjectPtr m_shadow, m_podium, m_figure, m_logo;
    engine::TextPtr m_name, m_phrase;
    engine::RectPtr m_flash;
    std::string m_figureFile;
    bool m_controlsShown = true;
    bool m_moving = false;
    bool m_busy = false;  // a save or a mail on its way
    float m_barY = 0;
};

}  // namespace quivera
