#include "ui/common.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "engine/core/Log.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/widget/PressedLook.h"
#include "managers/GameManager.h"
#include "managers/HouseStatus.h"
#include "managers/PersistentDataManager.h"
#include "ui/UiText.h"

namespace quivera {

namespace {
// Help canvas: the text box's side margins, and how far above it the backdrop begins.
constexpr float HELP_SIDE_MARGIN = 10;
constexpr float HELP_CANVAS_ABOVE = 40;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Led bar

LedBar::LedBar(float width, float ledHeight, double fraction) : numLeds(ledCountFor(width)) {
    name = "ledBar";
    for (int i = 1; i <= numLeds; ++i) {
        auto led = std::make_shared<engine::Rect>(LED_WIDTH, ledHeight);
        led->anchorX = 0, led->anchorY = 0;
        led->x = (i - 1) * LED_STEP;
        led->setFillColor(1, 1, 1);
        insert(led);
    }
    update(fraction);
}

int LedBar::ledCountFor(float width) {
    return std::max(0, static_cast<int>(std::ceil(width / LED_STEP)));
}

int LedBar::litCountFor(double fraction, int numLeds) {
    if (!(fraction > 0)) return 0;  // also NaN
    fraction = std::min(fraction, 1.0);
    // The small allowance keeps 0.7 x 10 from flooring to 6.
    return std::min(numLeds, static_cast<int>(std::floor(fraction * numLeds + 1e-9)));
}

void LedBar::update(double fraction) {
    m_lit = litCountFor(fraction, numLeds);
    for (int i = 1; i <= numLeds; ++i) led(i)->alpha = i <= m_lit ? 1.f : UNLIT_ALPHA;
}

// ---------------------------------------------------------------------------------------------
// Housemate records

GuestRecord GuestRecord::from(const ChartEntry& e, std::optional<int> order) {
    return {e.name, e.isPlayer, e.popolarita, e.active, e.nominated, order};
}

GuestRecord GuestRecord::from(const RankedGuest& g) {
    return from(g.entry, g.order);
}

GuestRecord GuestRecord::from(const TeamMember& m, bool isPlayer) {
    return {m.name, isPlayer, m.popolarita, m.active, false, std::nullopt};
}

// ---------------------------------------------------------------------------------------------
// Statistic button

void AxisDisplay::update(int value) {
    if (frame) frame->setFillColor(1, 1, 1);
    if (bar) bar->update(value / 100.0);
}

bool AxisDisplay::isHighlighted() const {
    return frame && frame->fillColor == PRESS_TINT;
}

// ---------------------------------------------------------------------------------------------
// Help canvas

void HelpCanvas::update(const std::string& t) {
    if (text) text->setText(t);
}

void HelpCanvas::layout() {
    if (!m_display || !text) return;
    const engine::Display& d = *m_display;
    const float bottom = d.screenOriginY() + d.actualContentHeight();
    const float boxTop = bottom - m_boxHeight;
    text->x = d.screenOriginX() + HELP_SIDE_MARGIN;
    text->y = boxTop;
    text->setWrapWidth(d.actualContentWidth() - 2 * HELP_SIDE_MARGIN);
    if (canvas) canvas->y = boxTop - HELP_CANVAS_ABOVE;
}

namespace common {

namespace {
// Tile pieces, from the tile's centre, for the 74 x 106 tile the frame is drawn for; other sizes
// keep the same distances from the edges.
constexpr float FACE_ABOVE_CENTRE = 18;
constexpr float NAME_FROM_FOOT = 29.5f;  // the middle of the light band
constexpr float NAME_MARGIN = 4;         // the band is the tile less 4 points at each side
constexpr float BAND_FROM_FOOT = 12;     // the middle of the dark band
constexpr float ICON_FROM_LEFT = 11;
constexpr float LEDS_FROM_LEFT = 22;
constexpr float BADGE_FROM_RIGHT = 7, BADGE_FROM_TOP = 6;
constexpr float ICON_SCALE = 0.82f;
constexpr engine::Color MISSING_FACE{0.85f, 0.85f, 0.88f, 1};

// Statistic button pieces, from the frame's centre (the frame is 160 x 54).
constexpr float AXIS_ICON_X = -58, AXIS_ICON_Y = -1;
constexpr float AXIS_TITLE_LEFT = -34, AXIS_TITLE_BASELINE = -8;
constexpr float AXIS_BAR_LEFT = -35, AXIS_BAR_TOP = 3.5f, AXIS_BAR_SCALE = 1.2f;
constexpr float AXIS_PLAY_X = 63, AXIS_PLAY_Y = 10;

void showOverlayModal(Game& game, SceneId id) {
    engine::OverlayOptions o;
    o.effect = engine::Effect::ZoomOutInFade;
    o.time = OVERLAY_TIME_MS;
    o.isModal = true;
    game.navigator().show(id, o);
}
}  // namespace

LedBarPtr createLedBar(float width, float ledHeight, double fraction) {
    return std::make_shared<LedBar>(width, ledHeight, fraction);
}

GuestTilePtr createGuestRenderer(Game& game, const GuestRecord& guest, float width, float height) {
    auto tile = std::make_shared<GuestTile>();
    tile->name = "guestTile";
    tile->record = guest;
    engine::Display& d = game.display();
    SpritesManager& sprites = game.sprites();
    const float left = -width / 2, top = -height / 2, foot = height / 2;

    engine::Random& rnd = game.random();
    const float r = static_cast<float>(rnd.random()), g = static_cast<float>(rnd.random()),
                b = static_cast<float>(rnd.random());
    tile->background = d.newRect(tile.get(), 0, 0, width - 10, height - 8);
    tile->background->setFillColor(r, g, b);

    const std::string faceFile = guest.isPlayer ? "avatar_face.png" : guest.name + "_face.png";
    const auto facePath = game.device().documentsDirectory() / faceFile;
    if (auto face = d.newImageRect(tile.get(), facePath.string(), GuestTile::FACE_SIZE,
                                   GuestTile::FACE_SIZE)) {
        tile->face = face;
    } else {
        auto square = d.newRect(tile.get(), 0, 0, GuestTile::FACE_SIZE, GuestTile::FACE_SIZE);
        square->setFillColor(MISSING_FACE);
        tile->face = square;
    }
    tile->face->y = -FACE_ABOVE_CENTRE;

    tile->frame = sprites.newImageRect(tile.get(), "gui", "guest_base", 0.f, 0.f, width, height);

    const float band = foot - BAND_FROM_FOOT;
    tile->popularityIcon =
        sprites.newImageRect(tile.get(), "gui", "icon_popolarita", left + ICON_FROM_LEFT, band);
    if (tile->popularityIcon)
        tile->popularityIcon->xScale = tile->popularityIcon->yScale = ICON_SCALE;
    tile->popularity = tile->insert(createLedBar(52, 12, guest.popolarita / 100.0));
    tile->popularity->x = left + LEDS_FROM_LEFT;
    tile->popularity->y = band - 6;

    if (guest.order && guest.active) {
        const float bx = width / 2 - BADGE_FROM_RIGHT, by = top + BADGE_FROM_TOP;
        tile->badge = sprites.newImageRect(
            tile.get(), "gui", guest.nominated ? "guest_badge_nominated" : "guest_badge", bx, by);
        tile->rankLabel =
            ui::newEmbossedLabel(d, tile.get(), std::to_string(*guest.order), "Orbitron-Bold", 13);
        tile->rankLabel->name = "rankLabel";
        tile->rankLabel->x = bx;
        tile->rankLabel->y = by;
        tile->rankLabel->setFillColor(1, 1, 1);
    }

    // Long names shrink until they fit the light band.
    const std::string shown = guest.isPlayer ? GuestTile::PLAYER_NAME : guest.name;
    const float size = ui::fittingFontSize(d, "Orbitron-Bold", GuestTile::NAME_FONT_SIZE, shown,
                                           width - 2 * NAME_MARGIN);
    tile->nameLabel = ui::newEmbossedLabel(d, tile.get(), shown, "Orbitron-Bold", size);
    tile->nameLabel->name = "guestName";
    tile->nameLabel->y = foot - NAME_FROM_FOOT;

    if (guest.isPlayer || !guest.active) {
        if (tile->frame)
            tile->frame->setFillColor(guest.isPlayer ? GuestTile::PLAYER_TINT
                                                     : GuestTile::INACTIVE_TINT);
        tile->nameLabel->setFillColor(1, 1, 1);
    } else {
        tile->nameLabel->setFillColor(GuestTile::NAME_COLOR);
    }
    // Shows only once the caller gives the tile its tap.
    engine::addPressedLook(*tile);
    return tile;
}

std::string axisTitle(const std::string& axis) {
    if (axis == "simpatia") return "SIMPATIA";
    if (axis == "fascino") return "FASCINO";
    if (axis == "popolarita") return "POPOLARITA'";
    return axis;
}

AxisDisplayPtr createAxisDisplay(Game& game, const std::string& axis, int value,
                                 std::function<void()> action) {
    auto button = std::make_shared<AxisDisplay>();
    button->name = "axis_" + axis;
    button->axis = axis;
    button->action = std::move(action);
    engine::Display& d = game.display();
    SpritesManager& sprites = game.sprites();

    button->frame = sprites.newImageRect(button.get(), "gui", "btn_" + axis, 0.f, 0.f);
    button->icon =
        sprites.newImageRect(button.get(), "gui", "icon_" + axis, AXIS_ICON_X, AXIS_ICON_Y);
    if (button->icon) button->icon->xScale = button->icon->yScale = ICON_SCALE;
    button->title = ui::newEmbossedLabel(d, button.get(), axisTitle(axis), "Orbitron-Bold", 12,
                                         engine::TextAlign::Left);
    button->title->x = AXIS_TITLE_LEFT;
    ui::setBaseline(d, *button->title, AXIS_TITLE_BASELINE);
    button->bar = button->insert(createLedBar(52, 12, value / 100.0));
    button->bar->x = AXIS_BAR_LEFT, button->bar->y = AXIS_BAR_TOP;
    button->bar->xScale = button->bar->yScale = AXIS_BAR_SCALE;
    button->playIcon =
        sprites.newImageRect(button.get(), "gui", "icon_play", AXIS_PLAY_X, AXIS_PLAY_Y);

    if (button->frame) {
        AxisDisplay* self = button.get();
        button->frame->onTouch = [self](const engine::TouchEvent& e) {
            switch (e.phase) {
                case engine::TouchPhase::Began:
                    self->frame->setFillColor(AxisDisplay::PRESS_TINT);
                    break;
                case engine::TouchPhase::Moved:
                case engine::TouchPhase::Cancelled:
                    self->frame->setFillColor(1, 1, 1);
                    break;
                case engine::TouchPhase::Ended:
                    self->frame->setFillColor(1, 1, 1);
                    if (self->action) self->action();
                    break;
            }
            return true;
        };
    }
    return button;
}

HelpCanvasPtr displayHelp(Game& game, const std::string& text, float boxHeight) {
    auto help = std::make_shared<HelpCanvas>();
    help->name = "helpCanvas";
    engine::Display& d = game.display();

    // The backdrop goes first so the text lies on it.
    help->canvas = game.sprites().newImageRect(help.get(), "catalog", "canvas");
    if (help->canvas) {
        help->canvas->anchorY = 0;
        help->canvas->x = engine::Display::contentCenterX;
    }
    engine::TextOptions o;
    o.text = text;
    o.font = "Orbitron-Light";
    o.fontSize = 13;
    o.align = engine::TextAlign::Left;
    o.height = boxHeight;
    help->text = d.newText(help.get(), o);
    help->text->name = "helpText";
    help->text->anchorX = 0, help->text->anchorY = 0;
    help->text->setFillColor(1, 1, 1);

    help->m_display = &d;
    help->m_boxHeight = boxHeight;
    help->layout();
    HelpCanvas* self = help.get();
    help->m_resized = game.events().subscribe<engine::ResizeEvent>(
        [self](const engine::ResizeEvent&) { self->layout(); });
    return help;
}

engine::SpinnerPtr createSpinner(Game& game) {
    engine::SpinnerOptions o;
    o.file = "images/spinner_hover.png";
    o.width = 80, o.height = 80;
    o.deltaAngle = 40;
    o.incrementEvery = 70;
    auto spinner = std::make_shared<engine::Spinner>(game.widgets().context(), o);
    spinner->name = "spinner";
    spinner->start();
    return spinner;
}

void creditsAction(Game& game) {
    showOverlayModal(game, SceneId::Credits);
}
void coinsAction(Game& game) {
    showOverlayModal(game, SceneId::CoinStore);
}
void energyAction(Game& game) {
    showOverlayModal(game, SceneId::EnergyStore);
}
void settingsAction(Game& game) {
    showOverlayModal(game, SceneId::Settings);
}

void tellLinkNotOpened(Game& game) {
    if (game.alert().isShowing()) return;
    game.alert().show(LINK_FAILED_TITLE, LINK_FAILED_MESSAGE, {"OK"}, [](int) {});
}

void enableLinkButton(engine::Button* button, bool hasLink) {
    if (!button) return;
    button->setEnabled(hasLink);
    button->alpha = hasLink ? 1.f : 0.5f;
}

void shareOnTwitter(Game& game, const std::string& message, const std::string& /*image*/,
                    const std::string& link) {
    // The sheet takes one text: a link, when there is one, follows the message.
    const std::string text = link.empty() ? message : message + " " + link;
    Analytics* analytics = &game.analytics();
    game.share().shareMessage(text, [analytics](bool cancelled) {
        analytics->logEvent("twitterPost", {{"value", cancelled ? "no" : "yes"}});
    });
}

}  // namespace common
}  // namespace quivera
