/*
 * Leads the player through the stages held in m_stage: Gender, Editing, Naming and Leaving. A tap
 * on a figure calls chooseGender, which points m_edited at it and soon builds the tab and item
 * strips. The select methods and shake then change that figure and bring the highlights and the
 * swatch up to date. confirmFigure trades the strips for a name field, and enterHouse saves the
 * result and moves on to the team scene. Handlers check the stage first, so a late tap or timer
 * does nothing. On a change of window shape the strips are rebuilt from m_category and m_edited.
 */
#include "screens/AvatarCreatorScreen.h"

#include "catalog/AvatarCatalog.h"
#include "catalog/AvatarPalettes.h"
#include "engine/core/Log.h"
#include "engine/display/Transition.h"
#include "engine/input/InputEvents.h"
#include "engine/widget/PressedLook.h"
#include "managers/ApplicationManager.h"
#include "managers/HelpManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "managers/TimeManager.h"
#include "platform/analytics/Analytics.h"
#include "ui/Style.h"
#include "ui/TextField.h"
#include "ui/common.h"
#include "utilities/utils.h"

namespace quivera {

namespace {
constexpr const char* CATALOG = "catalog";

constexpr float FIGURE_SCALE = 0.7f;
constexpr float FIGURE_DX = 68, FIGURE_DY = 30;  // from the centre and the middle
constexpr float SYMBOL_DY = 140, PODIUM_DY = 113;
constexpr uint64_t CHOICE_MS = 200;

constexpr float TAB_STRIP_HEIGHT = 60, TAB_STEP = 60, TAB_STEP_WIDE = 57;
constexpr float ITEM_STRIP_HEIGHT = 64, ICON_SIZE = 60, ICON_STEP = 62;
constexpr float LIST_WIDTH = 40, LIST_HEIGHT = 220, LIST_TOP = 135, SWATCH_W = 40, SWATCH_H = 30;
constexpr float HELP_HEIGHT = 58;
constexpr float CONFIRM_ABOVE_BOTTOM = 84, NAME_BELOW_TOP = 40;
constexpr float BACKGROUND_W = 380, BACKGROUND_H = 568;
// FATTO and its arrow, drawn at CONFIRM_SCALE; the label leaves room for the arrow.
constexpr float CONFIRM_FONT_SIZE = 28, CONFIRM_LABEL_DX = -14, CONFIRM_ARROW_DX = 40,
                CONFIRM_SCALE = 0.6f;

const char* HELP_START =
    "Sei pronto per entrare nella casa del Quivera?\nCrea subito il tuo personaggio!";
const char* HELP_NAMING =
    "Sei quasi pronto per entrare nella casa!\nNon ti resta che inserire il tuo nome.";
// By then the player has chosen a figure, and is addressed as it.
const char* HELP_NAMING_F =
    "Sei quasi pronta per entrare nella casa!\nNon ti resta che inserire il tuo nome.";

engine::Color toColor(const Colour& c) {
    return {float(c[0]), float(c[1]), float(c[2]), 1};
}

// An item without a gender suits both figures; otherwise it must match exactly.
bool mayWear(const AvatarItem& item, const std::string& gender) {
    return !item.gender || *item.gender == gender;
}
}  // namespace

// Changes ASCII letters only: "anna" becomes "Anna", while a name starting with an accented
// letter, a digit or a capital comes back unchanged. The length in bytes stays the same.
std::string AvatarCreatorScreen::capitaliseFirst(const std::string& text) {
    if (text.empty() || text[0] < 'a' || text[0] > 'z') return text;
    std::string out = text;
    out[0] = char(out[0] - 'a' + 'A');
    return out;
}

void AvatarCreatorScreen::create(const engine::Params&) {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    // The sheet has to be loaded before the podiums, symbols and tabs below ask for frames from
    // it.
    sprites.loadSheet(CATALOG);

    if (auto bg = d.newImageRect(&view(), "images/catalog_bg.png", BACKGROUND_W, BACKGROUND_H)) {
        bg->x = engine::Display::contentCenterX;
        bg->y = engine::Display::contentCenterY;
    }

    // The two starting figures with their symbols and podiums; a tap on either picks it.
    const float cx = engine::Display::contentCenterX, my = engine::Display::contentCenterY;
    // Adds podium, figure and symbol in that order, so the figure stands in front of its podium.
    // Heights are counted from a point 30 above the middle, which puts the podium 83 below the
    // middle and the symbol 170 above it.
    auto place = [&](const std::string& gender, float x, AvatarPtr& figure, engine::ImagePtr& sym,
                     engine::ImagePtr& podium) {
        podium = sprites.newImageRect(&view(), CATALOG, "podio_" + gender, x,
                                      my - FIGURE_DY + PODIUM_DY);
        figure = m_services.avatars.createAvatar(std::nullopt, gender);
        figure->name = "figure_" + gender;
        figure->x = x;
        figure->y = my - FIGURE_DY;
        figure->xScale = figure->yScale = FIGURE_SCALE;
        view().insert(figure);
        sym =
            sprites.newImageRect(&view(), CATALOG, "sym_" + gender, x, my - FIGURE_DY - SYMBOL_DY);
        engine::addPressedLook(*figure);
        // The gender is captured by value because the parameter refers to a temporary string that
        // ends with the call to place.
        figure->onTap = [this, gender](const engine::TapEvent&) {
            chooseGender(gender);
            return true;
        };
    };
    place("M", cx - FIGURE_DX, m_male, m_symM, m_podM);
    place("F", cx + FIGURE_DX, m_female, m_symF, m_podF);

    // The help canvas along the bottom edge.
    m_help = view().insert(common::displayHelp(m_kit, HELP_START, HELP_HEIGHT));
    buildConfirmButtons();
    buildColourColumn();
}

// FATTO and its arrow, hidden until the figure wears a top, a bottom and shoes.
void AvatarCreatorScreen::buildConfirmButtons() {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    const float cx = engine::Display::contentCenterX;
    const float bottom = d.screenOriginY() + d.actualContentHeight();
    engine::ButtonOptions label = ui::buttonLabel(CONFIRM_FONT_SIZE);
    label.labelXOffset = CONFIRM_LABEL_DX;
    const float confirmY = bottom - CONFIRM_ABOVE_BOTTOM;
    m_done = sprites.newButton(
        &view(), "btnDone", "gui", "btn_base", "btn_base",
        [this](const engine::ButtonEvent&) { confirmFigure(); }, cx, confirmY, "FATTO", label);
    m_arrow = sprites.newButton(
        &view(), "btnDoneArrow", "gui", "btn_play", "btn_play",
        [this](const engine::ButtonEvent&) { confirmFigure(); }, cx + CONFIRM_ARROW_DX, confirmY);
    // Either button may be null when its frame is missing, hence the check here and in the other
    // loops over the pair. Both start hidden and disabled, and revealConfirm undoes the two
    // together.
    for (auto* b : {m_done.get(), m_arrow.get()}) {
        if (!b) continue;
        b->xScale = b->yScale = CONFIRM_SCALE;
        b->isVisible = false;
        b->setEnabled(false);
    }
}

void AvatarCreatorScreen::buildColourColumn() {
    engine::Display& d = m_kit.display;
    // The column's own origin is the visible top right corner (see layout).
    const float x = -5 - LIST_WIDTH / 2;

    m_colourColumn = d.newGroup(&view());
    m_colourColumn->name = "colourColumn";
    m_colourColumn->isVisible = false;
    m_roller = m_kit.sprites.newImageRect(m_colourColumn.get(), CATALOG, "rullo", x,
                                          TAB_STRIP_HEIGHT + 37);
    m_swatch = m_kit.sprites.newImageRect(m_colourColumn.get(), CATALOG, "rullo_color", x,
                                          TAB_STRIP_HEIGHT + 37);
    if (m_roller) m_roller->name = "roller";
    if (m_swatch) m_swatch->name = "rollerColour";

    // One scrolling list per palette is built here, once and hidden. Changing category afterwards
    // merely switches visibility in refreshColourColumn, and each list keeps its scroll position.
    for (const auto& [palette, colours] : AvatarPalettes::all()) {
        engine::ScrollViewOptions o;
        o.id = "colours_" + palette;
        o.left = x - LIST_WIDTH / 2;
        o.top = LIST_TOP;
        o.width = LIST_WIDTH;
        o.height = LIST_HEIGHT;
        o.horizontalScrollDisabled = true;
        o.hideBackground = true;
        auto list = m_kit.widgets.newScrollView(o, m_colourColumn.get());
        list->isVisible = false;
        // Swatches are placed by their centres, so the first sits half a height down. After ten of
        // them y is 15 + 10 * 30 = 315, while the last one ends at 300; the scroll height
        // therefore leaves 15 points spare at the bottom.
        float y = SWATCH_H / 2;
        for (const std::string& hex : colours) {
            auto swatch = d.newRect(&list->content(), LIST_WIDTH / 2, y, SWATCH_W, SWATCH_H);
            swatch->name = "swatch_" + hex;
            swatch->setFillColor(toColor(utils::convertHexToRGB(hex)));
            swatch->strokeWidth = 1;
            swatch->setStrokeColor(0, 0, 0, 0.35f);
            engine::addPressedLook(*swatch);
            swatch->onTap = [this, hex](const engine::TapEvent&) {
                selectColour(hex);
                return true;
            };
            y += SWATCH_H;
        }
        list->setScrollHeight(y);
        m_colourLists[palette] = list;
    }
}

void AvatarCreatorScreen::willEnter(const engine::Params&) {
    layout();
    listen<engine::ResizeEvent>([this](const engine::ResizeEvent&) { layout(); });
}

// Everything held to the visible edges, which move when the window changes shape.
void AvatarCreatorScreen::layout() {
    engine::Display& d = m_kit.display;
    const float left = d.screenOriginX(), top = d.screenOriginY();
    const float right = left + d.actualContentWidth(), bottom = top + d.actualContentHeight();
    for (auto* b : {m_done.get(), m_arrow.get()})
        if (b) b->y = bottom - CONFIRM_ABOVE_BOTTOM;
    m_colourColumn->x = right;
    m_colourColumn->y = top;
    // The strips take their size from the screen when they are created, so they are built anew and
    // not stretched. Before the Editing stage and after it both pointers are null, and a resize
    // must not bring the strips into being then.
    if (m_tabStrip) buildTabStrip();
    if (m_itemStrip) buildItemStrip();
    if (m_fieldGroup) m_fieldGroup->y = top + NAME_BELOW_TOP;
    if (m_nameButton) m_nameButton->y = top + NAME_BELOW_TOP;
}

void AvatarCreatorScreen::enter(const engine::Params&) {
    Navigator& nav = m_services.navigator;
    // The team is drawn afresh after every visit here.
    if (nav.find(SceneId::Team)) nav.purge(SceneId::Team);
    m_services.time.resetGame();
    m_services.analytics.logEvent("avatarCreationStarted");
    m_services.sound.playSceneMusic();
}

void AvatarCreatorScreen::exit() {
    // The name field's text input would otherwise stay above the next screen.
    removeNameField();
    // Shake handling goes with the scene's listeners, which the scene manager drops on exit.
}

void AvatarCreatorScreen::chooseGender(const std::string& gender) {
    // Only the first pick counts: the stage changes a few lines down, and a tap on the other
    // figure then ends here.
    if (m_stage != Stage::Gender) return;
    if (HelpManager* help = m_services.help) help->showOverlay();
    m_stage = Stage::Editing;
    m_male->onTap = nullptr;
    m_female->onTap = nullptr;
    AvatarPtr chosen = gender == "M" ? m_male : m_female;
    AvatarPtr other = gender == "M" ? m_female : m_male;
    // A borrowed pointer: m_male or m_female keeps the figure alive. It stays null until a figure
    // is picked, so code that can run earlier has to check it or the stage.
    m_edited = chosen.get();

    for (const auto& piece : {m_symM, m_symF, m_podM, m_podF})
        if (piece)
            engine::transition::to(
                tweens(), piece, {.time = CHOICE_MS, .xScale = 0.2f, .yScale = 0.2f, .alpha = 0.f});
    engine::transition::to(
        tweens(), chosen,
        {.time = CHOICE_MS, .x = engine::Display::contentCenterX, .xScale = 1.f, .yScale = 1.f});
    engine::transition::to(tweens(), other,
                           {.time = CHOICE_MS,
                            .xScale = 0.2f,
                            .yScale = 0.2f,
                            .alpha = 0.f,
                            .onComplete = [o = other.get()] { o->isVisible = false; }});
    // A tap on the figure puts the keyboard away while naming.
    chosen->onTap = [this](const engine::TapEvent&) {
        if (m_field && m_field->hasKeyboardFocus()) m_field->setKeyboardFocus(false);
        return false;
    };

    // Heard from the tap on, so a shake while the figures move is not lost.
    listen<engine::ShakeEvent>([this](const engine::ShakeEvent&) { shake(); });
    // Waits until the figures have finished moving before showing the strips.
    timers().after(CHOICE_MS, [this] {
        // The stage may have moved on during the wait: a shake can dress the figure and reveal the
        // confirm button, and a quick tap on it starts Naming. Strips built then would lie over
        // the name field's stage with nothing to remove them.
        if (m_stage != Stage::Editing) return;
        buildTabStrip();
        buildItemStrip();
        setHelpText("");
        m_colourColumn->isVisible = true;
        m_colourColumn->toFront();
    });
}

// Replaces the strip as a whole, so it can be called again at any time during Editing. The
// highlighted tab comes from m_category and thus survives the rebuild.
void AvatarCreatorScreen::buildTabStrip() {
    if (m_tabStrip) m_tabStrip->removeSelf();
    m_tabs.clear();
    engine::Display& d = m_kit.display;
    engine::ScrollViewOptions o;
    o.id = "tabStrip";
    o.left = d.screenOriginX();
    o.top = d.screenOriginY();
    o.width = d.actualContentWidth();
    o.height = TAB_STRIP_HEIGHT;
    o.verticalScrollDisabled = true;
    o.backgroundColor = ui::palette::BLACK;
    m_tabStrip = m_kit.widgets.newScrollView(o, &view());

    // A negative origin means the visible area is wider than the design content; the tabs then sit
    // 57 points apart instead of 60.
    const float step = d.screenOriginX() < 0 ? TAB_STEP_WIDE : TAB_STEP;
    float x = step / 2;
    for (const std::string& category : AvatarFigure::categoriesOrder()) {
        auto tab = m_kit.sprites.newImageRect(&m_tabStrip->content(), CATALOG, category, x,
                                              TAB_STRIP_HEIGHT / 2);
        if (!tab) {
            // Without the frame the tab still works as a plain square.
            tab = m_tabStrip->add(std::make_shared<engine::Image>(engine::TexturePtr{}, 52, 52));
            tab->x = x, tab->y = TAB_STRIP_HEIGHT / 2;
        }
        tab->name = "tab_" + category;
        engine::addPressedLook(*tab);
        tab->onTap = [this, category](const engine::TapEvent&) {
            selectCategory(category);
            return true;
        };
        tab->setFillColor(category == m_category ? ui::palette::YELLOW : ui::palette::WHITE);
        m_tabs.emplace_back(category, tab);
        x += step;
    }
    // After the loop x is half a step past the last tab's edge. With eight tabs at 60 it is 510,
    // and taking off 30 gives 480, exactly eight steps.
    m_tabStrip->setScrollWidth(x - step / 2);
}

// Fills the strip with the icons of m_category that the figure may wear. It reads m_edited without
// a check, so a figure must have been picked before it is called. The icons are stored first,
// because scrollToWorn at the end searches m_icons.
void AvatarCreatorScreen::buildItemStrip() {
    if (m_itemStrip) m_itemStrip->removeSelf();
    m_icons.clear();
    engine::Display& d = m_kit.display;
    engine::ScrollViewOptions o;
    o.id = "itemStrip";
    o.left = d.screenOriginX();
    o.top = d.screenOriginY() + d.actualContentHeight() - ITEM_STRIP_HEIGHT;
    o.width = d.actualContentWidth();
    o.height = ITEM_STRIP_HEIGHT;
    o.verticalScrollDisabled = true;
    o.hideBackground = true;
    m_itemStrip = m_kit.widgets.newScrollView(o, &view());

    const auto worn = m_edited->figure().itemOf(m_category);
    const auto& items = AvatarCatalog::items(m_category);
    float x = ICON_STEP / 2;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!mayWear(items[i], m_edited->gender())) continue;
        // The index is the item's place in the whole category, counted from 1 and including items
        // this figure may not wear. If the second of three is skipped, the icons carry 1 and 3.
        // Numbering the visible icons instead would fetch the wrong pictures and dress the figure
        // in the wrong items.
        const int index = int(i) + 1;
        auto icon =
            d.newImageRect(&m_itemStrip->content(), AvatarCatalog::iconImage(m_category, index),
                           ICON_SIZE, ICON_SIZE);
        if (!icon)
            icon = m_itemStrip->add(
                std::make_shared<engine::Image>(engine::TexturePtr{}, ICON_SIZE, ICON_SIZE));
        icon->x = x;
        icon->y = ITEM_STRIP_HEIGHT / 2;
        icon->name = "item_" + m_category + "_" + std::to_string(index);
        // A category in which nothing is worn has no value here, and then no icon is yellow.
        icon->setFillColor(worn && *worn == index ? ui::palette::YELLOW : ui::palette::WHITE);
        engine::addPressedLook(*icon);
        icon->onTap = [this, index](const engine::TapEvent&) {
            selectItem(index);
            return true;
        };
        m_icons.push_back({index, icon});
        x += ICON_STEP;
    }
    // Ten icons leave x at 651; less 31 and plus the 1-point half gap that makes 621, just past
    // the last icon's right edge at 619.
    m_itemStrip->setScrollWidth(x - ICON_STEP / 2 + (ICON_STEP - ICON_SIZE) / 2);
    scrollToWorn();
    refreshColourColumn();
}

// The worn item's icon is brought into view, so the yellow one is always on screen.
void AvatarCreatorScreen::scrollToWorn() {
    if (!m_itemStrip) return;  // a shake before the strips are built
    const auto worn = m_edited->figure().itemOf(m_category);
    const float width = m_itemStrip->viewWidth();
    for (const auto& icon : m_icons) {
        if (!worn || icon.index != *worn) continue;
        // Turns the icon's place in the content into its place in the view. In a view 320 wide
        // with the content at 0, the seventh icon is centred at 403 and reaches 434, so the
        // content moves to 160 - 403 = -243 and the icon lands in the middle. An icon already
        // fully visible causes no scrolling.
        const float shownX = icon.image->x + m_itemStrip->getContentPosition().x;
        if (shownX - ICON_STEP / 2 < 0 || shownX + ICON_STEP / 2 > width)
            m_itemStrip->scrollToPosition(width / 2 - icon.image->x, 0);
    }
}

// Matches the column to the current category. A category without a palette has an empty name,
// which hides the lists and shows the roller at half opacity; selectColour refuses taps by the
// same test.
void AvatarCreatorScreen::refreshColourColumn() {
    const std::string palette = AvatarPalettes::paletteOf(m_category);
    for (const auto& [name, list] : m_colourLists) list->isVisible = name == palette;
    const float opacity = palette.empty() ? 0.5f : 1.f;
    if (m_roller) m_roller->alpha = opacity;
    if (m_swatch) {
        m_swatch->alpha = opacity;
        const auto& tints = m_edited->tints();
        // The swatch shows the tint chosen for this category, failing that the palette's first
        // colour, and white when there is no palette. Taking element 0 relies on a palette never
        // being empty.
        auto it = tints.find(m_category);
        if (it != tints.end())
            m_swatch->setFillColor(toColor(it->second));
        else if (!palette.empty())
            m_swatch->setFillColor(
                toColor(utils::convertHexToRGB(AvatarPalettes::palette(palette)[0])));
        else
            m_swatch->setFillColor(ui::palette::WHITE);
    }
}

void AvatarCreatorScreen::selectCategory(const std::string& category) {
    if (m_stage != Stage::Editing) return;
    m_category = category;
    // The tabs are recoloured in place, which keeps their strip scrolled where the player left it.
    // The item strip has other contents for each category and has to be rebuilt, which also
    // refreshes the colour column.
    for (const auto& [name, tab] : m_tabs)
        tab->setFillColor(name == category ? ui::palette::YELLOW : ui::palette::WHITE);
    buildItemStrip();
}

void AvatarCreatorScreen::selectItem(int index) {
    if (m_stage != Stage::Editing) return;
    for (const auto& icon : m_icons)
        icon.image->setFillColor(icon.index == index ? ui::palette::YELLOW : ui::palette::WHITE);
    // The figure is changed before the calls below, since scrollToWorn, isComplete and
    // refreshColourColumn read the new state from it.
    m_edited->addItem(m_category, index);
    scrollToWorn();
    if (m_edited->isComplete()) revealConfirm();
    refreshColourColumn();
}

// The palette is checked again here, so a category that cannot be coloured never gets a tint,
// whatever called this.
void AvatarCreatorScreen::selectColour(const std::string& hex) {
    if (m_stage != Stage::Editing || AvatarPalettes::paletteOf(m_category).empty()) return;
    m_edited->tint(m_category, utils::convertHexToRGB(hex));
    refreshColourColumn();
}

void AvatarCreatorScreen::shake() {
    // Shaking works in Naming as well as in Editing, so the player can still change the looks
    // while typing a name. Once the stage is Leaving the pictures are being saved, and the figure
    // must stay as it is.
    if (!m_edited || m_stage == Stage::Gender || m_stage == Stage::Leaving) return;
    m_services.analytics.logEvent("shake");
    m_edited->randomize(m_services.random);
    // During Naming the strips are gone and the confirm buttons have done their work, so the
    // figure alone changes.
    if (m_stage == Stage::Editing) {
        revealConfirm();
        // The strip and the swatch follow the new figure.
        const auto worn = m_edited->figure().itemOf(m_category);
        for (const auto& icon : m_icons)
            icon.image->setFillColor(worn && *worn == icon.index ? ui::palette::YELLOW
                                                                 : ui::palette::WHITE);
        scrollToWorn();
        refreshColourColumn();
    }
}

void AvatarCreatorScreen::revealConfirm() {
    for (auto* b : {m_done.get(), m_arrow.get()}) {
        if (!b) continue;
        b->isVisible = true;
        b->setEnabled(true);
        // The buttons were created before the strips, so they are raised to stay visible and
        // within reach. Repeated calls do no harm, as they set the same state again.
        b->toFront();
    }
}

void AvatarCreatorScreen::confirmFigure() {
    // The label and the arrow both lead here, and the change of stage lets one call through.
    // Completeness is tested again, because a revealed button is not hidden if the figure later
    // stops being complete.
    if (m_stage != Stage::Editing || !m_edited->isComplete()) return;
    m_stage = Stage::Naming;
    m_services.analytics.logEvent("avatarCreationEnded", {{"gender", m_edited->gender()}});
    setHelpText(m_edited->gender() == "F" ? HELP_NAMING_F : HELP_NAMING);
    m_colourColumn->isVisible = false;
    for (auto* b : {m_done.get(), m_arrow.get()}) {
        if (!b) continue;
        b->isVisible = false;
        b->setEnabled(false);
    }
    // The pointers are cleared as well as the objects removed, because layout takes a non-null
    // strip as a reason to build it again.
    if (m_itemStrip) m_itemStrip->removeSelf(), m_itemStrip.reset();
    if (m_tabStrip) m_tabStrip->removeSelf(), m_tabStrip.reset();
    m_icons.clear();
    m_tabs.clear();
    showNameField();
}

void AvatarCreatorScreen::showNameField() {
    engine::Display& d = m_kit.display;
    const float x = engine::Display::contentCenterX - 20, y = d.screenOriginY() + NAME_BELOW_TOP;
    const float w = 200, h = 40, radius = 4, stroke = 2;

    double size = 36;
    // Android takes its size from the screen's height in inches when the device reports one, and
    // the helper is told when it does not. Elsewhere the size stays 36, which the factor below
    // turns into 27.
    if (m_services.application.isAndroid) {
        auto inches = m_services.device.displayHeightInches();
        size = utils::getAndroidFontSize(36, inches ? std::optional<double>(*inches) : std::nullopt,
                                         d.screenOriginY());
    }
    TextFieldOptions o;
    o.x = x, o.y = y;
    o.width = w;
    o.height = h;
    // The placeholder is put in as ordinary text, so the field's content alone cannot tell whether
    // a name was entered. m_name holds the real name, and the button is judged by that.
    o.text = NAME_PLACEHOLDER;
    o.font = ui::font::INPUT;
    // Our field counts its font in content points, and a 36-point line would stand taller than
    // the frame; three quarters of it fills the frame as the phones' native field does.
    o.fontSize = float(size) * 0.75f;
    o.strokeWidth = stroke;
    o.cornerRadius = radius;
    o.strokeColor = ui::palette::BLUE;
    o.backgroundColor = ui::palette::WHITE;
    o.listener = [this](const engine::TextFieldEvent& e) { onNameInput(e); };
    m_fieldGroup = newTextField(m_kit, m_services.frames, o, &view());
    m_fieldGroup->name = "nameFrame";
    m_field = m_fieldGroup->textField;
    if (m_field) m_field->name = "nameField";

    m_nameButton = m_kit.sprites.newButton(
        &view(), "btnName", "gui", "btn_play", "btn_play",
        [this](const engine::ButtonEvent&) { enterHouse(); }, engine::Display::contentCenterX + 105,
        y);
    if (m_nameButton) m_nameButton->xScale = m_nameButton->yScale = 0.6f;
    refreshNameButton();
}

// Keeps m_name in step with the field and hides the placeholder while the player types. Each phase
// ends by refreshing the button, so it reacts to every keystroke.
void AvatarCreatorScreen::onNameInput(const engine::TextFieldEvent& e) {
    switch (e.phase) {
        case engine::TextFieldPhase::Began:
            if (m_field->text() == NAME_PLACEHOLDER) m_field->setText("");
            break;
        case engine::TextFieldPhase::Editing: {
            // Typing or pasting past the limit keeps the first characters.
            std::string text = capitaliseFirst(
                utils::firstCharacters(m_field->text(), utils::MAX_NAME_CHARACTERS));
            // Written back only when shortening or capitalising changed something, so ordinary
            // typing does not have its text replaced under the cursor.
            if (text != m_field->text()) m_field->setText(text);
            m_name = text;
            break;
        }
        case engine::TextFieldPhase::Ended:
        case engine::TextFieldPhase::Submitted:
            // The name is read before the placeholder goes back in. The other way round, an empty
            // field would make the placeholder the player's name.
            m_name = m_field->text();
            if (m_field->hasKeyboardFocus()) m_field->setKeyboardFocus(false);
            if (m_field->text().empty()) m_field->setText(NAME_PLACEHOLDER);
            break;
    }
    refreshNameButton();
}

void AvatarCreatorScreen::refreshNameButton() {
    if (!m_nameButton) return;
    const bool ok = isNameLongEnough(m_name);
    m_nameButton->setEnabled(ok);
    m_nameButton->alpha = ok ? 1.f : 0.5f;
}

void AvatarCreatorScreen::enterHouse() {
    // The length is tested here too and not left to the disabled button alone. The stage is then
    // set at once, so a second tap cannot save or navigate again.
    if (m_stage != Stage::Naming || !isNameLongEnough(m_name)) return;
    m_stage = Stage::Leaving;
    if (m_field && m_field->hasKeyboardFocus()) m_field->setKeyboardFocus(false);
    // A failed write is logged and the player still goes on; the name, gender and energy below do
    // not depend on the pictures.
    if (!m_edited->save(true))
        engine::logWarning("creator: the player's pictures could not be written");
    {
        // Name, gender and energy are changed within one transaction, and the block ends it before
        // the next scene is asked for.
        PersistentDataManager::Transaction tx(m_services.store);
        m_services.store.renameCurrentUser(m_name, m_edited->gender());
        m_services.time.maximizeEnergy();
    }
    m_services.navigator.go(SceneId::Team, {.effect = engine::Effect::CrossFade});
}

void AvatarCreatorScreen::setHelpText(const std::string& text) {
    if (m_help) m_help->update(text);
}

void AvatarCreatorScreen::removeNameField() {
    // Focus is given up while m_field is still set, because onNameInput uses that pointer without
    // a check. The method also runs on leaving before any naming began, and then finds both
    // pointers null.
    if (m_field && m_field->hasKeyboardFocus()) m_field->setKeyboardFocus(false);
    m_field.reset();
    // The framed field takes its text input with it.
    if (m_fieldGroup) m_fieldGroup->removeSelf(), m_fieldGroup.reset();
}

// Returns catalogue indices in strip order, so numbers may be missing where an item does not suit
// the figure. The list is empty while no strip is built.
std::vector<int> AvatarCreatorScreen::shownItems() const {
    std::vector<int> out;
    for (const auto& icon : m_icons) out.push_back(icon.index);
    return out;
}

// Reads the highlight back from the icons' colours and not from the figure, so it reports what the
// screen shows. Zero can stand for none because item indices start at 1.
int AvatarCreatorScreen::highlightedItem() const {
    for (const auto& icon : m_icons)
        if (icon.image->fillColor.r == ui::palette::YELLOW.r &&
            icon.image->fillColor.b == ui::palette::YELLOW.b)
            return icon.index;
    return 0;
}

// refreshColourColumn leaves at most one list visible, and none for a category without a palette.
// The lists' own flags are read and not the column's, so a list still counts after confirmFigure
// has hidden the column around it.
engine::ScrollView* AvatarCreatorScreen::visibleColourList() const {
    for (const auto& [name, list] : m_colourLists)
        if (list->isVisible) return list.get();
    return nullptr;
}

// An unknown palette name gives null. The pointer is borrowed: the map keeps the list.
engine::ScrollView* AvatarCreatorScreen::colourList(const std::string& palette) const {
    auto it = m_colourLists.find(palette);
    return it == m_colourLists.end() ? nullptr : it->second.get();
}

}  // namespace quivera
