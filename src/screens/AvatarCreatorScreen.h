// The avatar creator: where a new edition begins. The player picks a gender, dresses and colours
// the figure (or shakes it), names it, and goes on to meet the team.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnterFrame.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/TextField.h"
#include "managers/AvatarManager.h"
#include "ui/Kit.h"

namespace quivera {

class Analytics;
class ApplicationManager;
class HelpManager;
class Navigator;
class PersistentDataManager;
class SoundManager;
class TimeManager;
class HelpCanvas;
class FramedTextField;

class AvatarCreatorScreen : public engine::Scene {
public:
    static constexpr const char* NAME_PLACEHOLDER = "Nome";
    // The shortest name the house takes, counted in UTF-8 bytes.
    static constexpr size_t MIN_NAME_BYTES = 3;

    enum class Stage { Gender, Editing, Naming, Leaving };

    struct Services {
        PersistentDataManager& store;
        TimeManager& time;
        AvatarManager& avatars;
        engine::Random& random;
        engine::EnterFrame& frames;
        engine::Device& device;
        ApplicationManager& application;
        HelpManager* help;  // the tutorials, when the game has them
        SoundManager& sound;
        Analytics& analytics;
        Navigator& navigator;
    };
    AvatarCreatorScreen(const ui::Kit& kit, const Services& services)
        : m_kit(kit), m_services(services) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;
    void enter(const engine::Params& params) override;
    void exit() override;

    // The name rules, kept apart so they read as the player sees them: a lowercase a-z at the
    // start becomes its capital; a name counts once it has MIN_NAME_BYTES bytes; typing stops at
    // utils::MAX_NAME_CHARACTERS characters, what the name plate and the diary can show.
    static std::string capitaliseFirst(const std::string& text);
    static bool isNameLongEnough(const std::string& name) { return name.size() >= MIN_NAME_BYTES; }

    // What tests and the tour look at.
    Stage stage() const { return m_stage; }
    Avatar* edited() const { return m_edited; }
    const std::string& currentCategory() const { return m_category; }
    const std::string& chosenName() const { return m_name; }
    engine::Button* doneButton() const { return m_done.get(); }
    engine::Button* arrowButton() const { return m_arrow.get(); }
    engine::Button* nameButton() const { return m_nameButton.get(); }
    engine::TextField* nameField() const { return m_field.get(); }
    engine::ScrollView* tabStrip() const { return m_tabStrip.get(); }
    engine::ScrollView* itemStrip() const { return m_itemStrip.get(); }
    // The item indices the strip shows now, in order, and the one tinted as worn (0: none).
    std::vector<int> shownItems() const;
    int highlightedItem() const;
    engine::Image* colourSwatch() const { return m_swatch.get(); }
    engine::Image* roller() const { return m_roller.get(); }
    // The colour list on show (absent for a category without a palette).
    engine::ScrollView* visibleColourList() const;
    engine::ScrollView* colourList(const std::string& palette) const;

    // The player's actions, as taps reach them.
    void chooseGender(const std::string& gender);
    void selectCategory(const std::string& category);
    void selectItem(int index);
    void selectColour(const std::string& hex);
    void shake();
    void confirmFigure();
    void enterHouse();

private:
    struct Icon {
        int index;
        engine::ImagePtr image;
    };
    void buildConfirmButtons();
    void buildColourColumn();
    void layout();
    void buildTabStrip();
    void buildItemStrip();
    void refreshColourColumn();
    void scrollToWorn();
    void revealConfirm();
    void showNameField();
    void onNameInput(const engine::TextFieldEvent& e);
    void refreshNameButton();
    void setHelpText(const std::string& text);
    void removeNameField();

    ui::Kit m_kit;
    Services m_services;
    Stage m_stage = Stage::Gender;
    std::string m_category = "head";
    std::string m_name;

    AvatarPtr m_male, m_female;
    Avatar* m_edited = nullptr;
    engine::ImagePtr m_symM, m_symF, m_podM, m_podF;

    std::shared_ptr<HelpCanvas> m_help;
    engine::ButtonPtr m_done, m_arrow;

    engine::GroupPtr m_colourColumn;
    engine::ImagePtr m_roller, m_swatch;
    std::map<std::string, engine::ScrollViewPtr> m_colourLists;

    engine::ScrollViewPtr m_tabStrip, m_itemStrip;
    std::vector<std::pair<std::string, engine::ImagePtr>> m_tabs;
    std::vector<Icon> m_icons;

    std::shared_ptr<FramedTextField> m_fieldGroup;
    engine::TextFieldPtr m_field;
    engine::ButtonPtr m_nameButton;
};

}  // namespace quivera
