/*
 * Builds interface pieces for the screens and carries out a few small shared actions. The create
 * functions assemble a group from sprites, texts and led bars, fill in its fields and hand it back
 * for the caller to insert. A statistic from 0 to 100 becomes a fraction, which LedBar turns into
 * a count of lit leds. AxisDisplay and HelpCanvas go on reacting after they are built, one through
 * a touch listener on its frame and the other through a resize subscription. The overlay actions
 * differ only in the scene they name.
 */
#include "ui/common.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/widget/PressedLook.h"
#include "managers/AvatarManager.h"
#include "managers/GameManager.h"
#include "managers/HouseStatus.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SpritesManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "platform/share/ShareSheet.h"
#include "ui/Style.h"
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
    // The leds go in from left to right because led(i) finds them by child index, and update comes
    // last because it needs them all in place. A width of 52 gives 13 leds at x 0 to 48, the last
    // ending at 51.
    name = "ledBar";
    for (int i = 1; i <= numLeds; ++i) {
        auto led = std::make_shared<engine::Rect>(LED_WIDTH, ledHeight);
        led->anchorX = 0, led->anchorY = 0;
        led->x = (i - 1) * LED_STEP;
        led->setFillColor(ui::palette::WHITE);
        insert(led);
    }
    update(fraction);
}

int LedBar::ledCountFor(float width) {
    // A part of a step still gets a led: width 50 is 12.5 steps and makes 13 leds. A negative
    // width makes none.
    return std::max(0, static_cast<int>(std::ceil(width / LED_STEP)));
}

// Rounds down, so a small fraction may light nothing: of 13 leds, 0.55 gives 7.15 and lights 7,
// while 0.05 gives 0.65 and lights none.
int LedBar::litCountFor(double fraction, int numLeds) {
    if (!(fraction > 0)) return 0;  // also NaN
    fraction = std::min(fraction, 1.0);
    // The small allowance keeps 0.7 x 10 from flooring to 6.
    return std::min(numLeds, static_cast<int>(std::floor(fraction * numLeds + 1e-9)));
}

void LedBar::update(double fraction) {
    m_lit = litCountFor(fraction, numLeds);
    // led(i) casts without checking, so the first numLeds children must stay the leds; anything
    // inserted ahead of them would be treated as a Rect.
    for (int i = 1; i <= numLeds; ++i) led(i)->alpha = i <= m_lit ? 1.f : UNLIT_ALPHA;
}

// ---------------------------------------------------------------------------------------------
// Housemate records

GuestRecord GuestRecord::from(const ChartEntry& e, std::optional<int> order) {
    // The values are matched to GuestRecord's fields by position. Reordering the fields there must
    // be followed here, as two swapped flags would still compile.
    return {e.name, e.isPlayer, e.popolarita, e.active, e.nominated, order};
}

GuestRecord GuestRecord::from(const RankedGuest& g) {
    return from(g.entry, g.order);
}

GuestRecord GuestRecord::from(const TeamMember& m, bool isPlayer) {
    // A team member comes without nomination or rank, so its tile gets no badge.
    return {m.name, isPlayer, m.popolarita, m.active, false, std::nullopt};
}

// ---------------------------------------------------------------------------------------------
// Statistic button

void AxisDisplay::update(int value) {
    if (frame) frame->setFillColor(ui::palette::WHITE);
    // Dividing by 100.0 keeps the fraction; whole-number division would turn 55 into 0.
    if (bar) bar->update(value / 100.0);
}

bool AxisDisplay::isHighlighted() const {
    // There is no separate pressed flag: the frame's fill colour is the state, written by the
    // touch listener and by update.
    return frame && frame->fillColor == PRESS_TINT;
}

// ---------------------------------------------------------------------------------------------
// Help canvas

void HelpCanvas::update(const std::string& t) {
    // No new layout is needed, since the box keeps its top edge, height and wrap width whatever
    // the text.
    if (text) text->setText(t);
}

void HelpCanvas::layout() {
    // Does nothing until displayHelp has supplied both the display and the text.
    if (!m_display || !text) return;
    const engine::Display& d = *m_display;
    // Works upwards from the visible bottom. With an origin of -20, a visible height of 520 and a
    // box of 80, the bottom is 500, the text starts at 420 and the backdrop at 380.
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
// On a tile 74 wide the leds start at -37 + 22 = -15 and the 13th ends at 36, one point inside the
// right edge.
constexpr float LEDS_FROM_LEFT = 22;
constexpr float BADGE_FROM_RIGHT = 7, BADGE_FROM_TOP = 6;
constexpr float ICON_SCALE = 0.82f;
constexpr float BACKGROUND_INSET_W = 10, BACKGROUND_INSET_H = 8;  // the colour inside the frame
// A led bar's origin is its top-left corner, so it is raised by half the led height, 6 of 12, to
// centre it on the band. Change the two together.
constexpr float TILE_BAR_W = 52, TILE_LED_H = 12, TILE_BAR_ABOVE_BAND = 6;
constexpr float RANK_FONT_SIZE = 13;
constexpr engine::Color MISSING_FACE{0.85f, 0.85f, 0.88f, 1};

// Statistic button pieces, from the frame's centre (the frame is 160 x 54).
constexpr float AXIS_ICON_X = -58, AXIS_ICON_Y = -1;
constexpr float AXIS_TITLE_LEFT = -34, AXIS_TITLE_BASELINE = -8;
constexpr float AXIS_BAR_LEFT = -35, AXIS_BAR_TOP = 3.5f, AXIS_BAR_SCALE = 1.2f;
constexpr float AXIS_PLAY_X = 63, AXIS_PLAY_Y = 10;

void showOverlayModal(Navigator& navigator, SceneId id) {
    engine::OverlayOptions o;
    o.effect = engine::Effect::ZoomOutInFade;
    o.time = OVERLAY_TIME_MS;
    o.isModal = true;
    navigator.show(id, o);
}
}  // namespace

namespace {
// Declared ahead because createGuestRenderer calls them before their definitions.
void addRankBadge(engine::Display& d, SpritesManager& sprites, GuestTile& tile, int order,
                  bool nominated, float x, float y);
void addTileName(engine::Display& d, GuestTile& tile, const GuestRecord& guest, float width,
                 float foot);
}  // namespace

LedBarPtr createLedBar(float width, float ledHeight, double fraction) {
    return std::make_shared<LedBar>(width, ledHeight, fraction);
}

GuestTilePtr createGuestRenderer(const ui::Kit& kit, engine::Random& rnd,
                                 const AvatarManager& avatars, const GuestRecord& guest,
                                 float width, float height) {
    auto tile = std::make_shared<GuestTile>();
    tile->name = "guestTile";
    tile->record = guest;
    engine::Display& d = kit.display;
    SpritesManager& sprites = kit.sprites;
    // The tile's origin is its centre: 74 x 106 gives left -37, top -53 and foot 53. Children
    // inserted later lie over earlier ones, so the order below is also the drawing order, with the
    // frame over the colour and the face.
    const float left = -width / 2, top = -height / 2, foot = height / 2;

    // Three draws in a fixed order. Passed straight to setFillColor as arguments, the calls could
    // run in any order and the same generator state could give another colour.
    const float r = static_cast<float>(rnd.random()), g = static_cast<float>(rnd.random()),
                b = static_cast<float>(rnd.random());
    tile->background =
        d.newRect(tile.get(), 0, 0, width - BACKGROUND_INSET_W, height - BACKGROUND_INSET_H);
    tile->background->setFillColor(r, g, b);

    // The player's picture is looked up under PLAYER_FIGURE rather than under the player's name.
    const auto facePath =
        avatars.facePath(guest.isPlayer ? std::string(AvatarManager::PLAYER_FIGURE) : guest.name);
    // When the picture cannot be had, a square of the same size takes its place, so face is set
    // either way and can be moved below without a check.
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

    // With the foot at 53 the band's middle is at 41, and the leds run from 35 to 47.
    const float band = foot - BAND_FROM_FOOT;
    tile->popularityIcon =
        sprites.newImageRect(tile.get(), "gui", "icon_popolarita", left + ICON_FROM_LEFT, band);
    if (tile->popularityIcon)
        tile->popularityIcon->xScale = tile->popularityIcon->yScale = ICON_SCALE;
    tile->popularity = tile->insert(createLedBar(TILE_BAR_W, TILE_LED_H, guest.popolarita / 100.0));
    tile->popularity->x = left + LEDS_FROM_LEFT;
    tile->popularity->y = band - TILE_BAR_ABOVE_BAND;

    // A rank alone is not enough: an inactive guest gets no badge, and a nominated one without a
    // rank shows no sign of the nomination. On a 74 x 106 tile the badge is centred at 30, -47.
    if (guest.order && guest.active)
        addRankBadge(d, sprites, *tile, *guest.order, guest.nominated, width / 2 - BADGE_FROM_RIGHT,
                     top + BADGE_FROM_TOP);
    addTileName(d, *tile, guest, width, foot);
    // Shows only once the caller gives the tile its tap.
    engine::addPressedLook(*tile);
    return tile;
}

namespace {
void addRankBadge(engine::Display& d, SpritesManager& sprites, GuestTile& tile, int order,
                  bool nominated, float x, float y) {
    tile.badge = sprites.newImageRect(&tile, "gui",
                                      nominated ? "guest_badge_nominated" : "guest_badge", x, y);
    // The number is created even when the badge sprite is missing, so the rank can still be read.
    tile.rankLabel =
        ui::newEmbossedLabel(d, &tile, std::to_string(order), ui::font::BOLD, RANK_FONT_SIZE);
    tile.rankLabel->name = "rankLabel";
    tile.rankLabel->x = x;
    tile.rankLabel->y = y;
    tile.rankLabel->setFillColor(ui::palette::WHITE);
}

// Long names shrink until they fit the light band.
void addTileName(engine::Display& d, GuestTile& tile, const GuestRecord& guest, float width,
                 float foot) {
    const std::string shown = guest.isPlayer ? GuestTile::PLAYER_NAME : guest.name;
    // A tile 74 wide leaves 66 points for the name. The size starts at NAME_FONT_SIZE and may fall
    // to fittingFontSize's default minimum of 7.
    const float size = ui::fittingFontSize(d, ui::font::BOLD, GuestTile::NAME_FONT_SIZE, shown,
                                           width - 2 * NAME_MARGIN);
    tile.nameLabel = ui::newEmbossedLabel(d, &tile, shown, ui::font::BOLD, size);
    tile.nameLabel->name = "guestName";
    tile.nameLabel->y = foot - NAME_FROM_FOOT;

    // The player's tint wins over the inactive one, so an inactive player is still drawn in the
    // player's colour. White goes with a tinted frame and NAME_COLOR with an untinted one; the
    // name is coloured even if the frame is missing.
    if (guest.isPlayer || !guest.active) {
        if (tile.frame)
            tile.frame->setFillColor(guest.isPlayer ? GuestTile::PLAYER_TINT
                                                    : GuestTile::INACTIVE_TINT);
        tile.nameLabel->setFillColor(ui::palette::WHITE);
    } else {
        tile.nameLabel->setFillColor(GuestTile::NAME_COLOR);
    }
}
}  // namespace

std::string axisTitle(const std::string& axis) {
    if (axis == "simpatia") return "SIMPATIA";
    if (axis == "fascino") return "FASCINO";
    if (axis == "popolarita") return "POPOLARITA'";
    // An unknown axis is shown as its own key.
    return axis;
}

AxisDisplayPtr createAxisDisplay(const ui::Kit& kit, const std::string& axis, int value,
                                 std::function<void()> action) {
    auto button = std::make_shared<AxisDisplay>();
    button->name = "axis_" + axis;
    button->axis = axis;
    button->action = std::move(action);
    engine::Display& d = kit.display;
    SpritesManager& sprites = kit.sprites;

    // The axis key also picks the sprites: "fascino" uses "btn_fascino" and "icon_fascino", so the
    // keys must match the names in the "gui" sheet.
    button->frame = sprites.newImageRect(button.get(), "gui", "btn_" + axis, 0.f, 0.f);
    button->icon =
        sprites.newImageRect(button.get(), "gui", "icon_" + axis, AXIS_ICON_X, AXIS_ICON_Y);
    if (button->icon) button->icon->xScale = button->icon->yScale = ICON_SCALE;
    // Left alignment makes the x set below the title's left edge, so titles of different lengths
    // start at the same place.
    button->title = ui::newEmbossedLabel(d, button.get(), axisTitle(axis), ui::font::BOLD, 12,
                                         engine::TextAlign::Left);
    button->title->x = AXIS_TITLE_LEFT;
    ui::setBaseline(d, *button->title, AXIS_TITLE_BASELINE);
    button->bar = button->insert(createLedBar(52, 12, value / 100.0));
    button->bar->x = AXIS_BAR_LEFT, button->bar->y = AXIS_BAR_TOP;
    // The 13 leds span 51 x 12 points before scaling and 61.2 x 14.4 after it.
    button->bar->xScale = button->bar->yScale = AXIS_BAR_SCALE;
    button->playIcon =
        sprites.newImageRect(button.get(), "gui", "icon_play", AXIS_PLAY_X, AXIS_PLAY_Y);

    // Touches are heard on the frame, so without its sprite the button is drawn but does not
    // respond.
    if (button->frame) {
        // A plain pointer is enough because the button owns the frame and the frame owns the
        // listener. Capturing the shared pointer would close a circle and the button would never
        // be freed.
        AxisDisplay* self = button.get();
        button->frame->onTouch = [self](const engine::TouchEvent& e) {
            switch (e.phase) {
                case engine::TouchPhase::Began:
                    self->frame->setFillColor(AxisDisplay::PRESS_TINT);
                    break;
                // A move clears the tint but does not give up the touch: if Ended follows, the
                // action still runs.
                case engine::TouchPhase::Moved:
                case engine::TouchPhase::Cancelled:
                    self->frame->setFillColor(ui::palette::WHITE);
                    break;
                case engine::TouchPhase::Ended:
                    // The tint goes first, so the action finds the button already white. Nothing
                    // here reads the button once the action has run.
                    self->frame->setFillColor(ui::palette::WHITE);
                    if (self->action) self->action();
                    break;
            }
            return true;
        };
    }
    return button;
}

HelpCanvasPtr displayHelp(const ui::Kit& kit, const std::string& text, float boxHeight) {
    auto help = std::make_shared<HelpCanvas>();
    help->name = "helpCanvas";
    engine::Display& d = kit.display;

    // The backdrop goes first so the text lies on it.
    help->canvas = kit.sprites.newImageRect(help.get(), "catalog", "canvas");
    if (help->canvas) {
        // layout sets the backdrop's y as its top edge, which holds only with this anchor.
        help->canvas->anchorY = 0;
        help->canvas->x = engine::Display::contentCenterX;
    }
    engine::TextOptions o;
    o.text = text;
    o.font = ui::font::LIGHT;
    o.fontSize = 13;
    o.align = engine::TextAlign::Left;
    // Only the height is fixed here; the wrap width depends on the visible screen and comes from
    // layout.
    o.height = boxHeight;
    help->text = d.newText(help.get(), o);
    help->text->name = "helpText";
    help->text->anchorX = 0, help->text->anchorY = 0;
    help->text->setFillColor(ui::palette::WHITE);

    // Both must be set before the first layout, which returns early without a display and would
    // put the box at the wrong height without boxHeight.
    help->m_display = &d;
    help->m_boxHeight = boxHeight;
    help->layout();
    // The subscription is stored in the help canvas itself, so a shared pointer in the listener
    // would keep the canvas alive for good.
    HelpCanvas* self = help.get();
    help->m_resized = kit.events.subscribe<engine::ResizeEvent>(
        [self](const engine::ResizeEvent&) { self->layout(); });
    return help;
}

engine::SpinnerPtr createSpinner(const ui::Kit& kit) {
    engine::SpinnerOptions o;
    o.file = "images/spinner_hover.png";
    o.width = 80, o.height = 80;
    // Nine steps of 40 degrees make a full turn.
    o.deltaAngle = 40;
    o.incrementEvery = 70;
    auto spinner = std::make_shared<engine::Spinner>(kit.widgets.context(), o);
    spinner->name = "spinner";
    spinner->start();
    return spinner;
}

void creditsAction(Navigator& navigator) {
    showOverlayModal(navigator, SceneId::Credits);
}
void coinsAction(Navigator& navigator) {
    showOverlayModal(navigator, SceneId::CoinStore);
}
void energyAction(Navigator& navigator) {
    showOverlayModal(navigator, SceneId::EnergyStore);
}
void settingsAction(Navigator& navigator) {
    showOverlayModal(navigator, SceneId::Settings);
}

void tellLinkNotOpened(NativeAlert& alert) {
    // Further failed links add no second alert while one is showing. The button handler is empty
    // because "OK" has nothing to do.
    if (alert.isShowing()) return;
    alert.show(LINK_FAILED_TITLE, LINK_FAILED_MESSAGE, {"OK"}, [](int) {});
}

void enableLinkButton(engine::Button* button, bool hasLink) {
    // A null button is accepted, so callers need not check that theirs was created.
    if (!button) return;
    button->setEnabled(hasLink);
    button->alpha = hasLink ? 1.f : 0.5f;
}

void shareOnTwitter(ShareSheet& share, Analytics& analytics, const std::string& message,
                    const std::string& /*image*/, const std::string& link) {
    // The sheet takes one text: a link, when there is one, follows the message.
    const std::string text = link.empty() ? message : message + " " + link;
    // Nothing is logged until the sheet reports back, and a cancelled one logs "no". The callback
    // holds analytics by reference, so that object must still exist when it runs.
    share.shareMessage(text, [&analytics](bool cancelled) {
        analytics.logEvent("twitterPost", {{"value", cancelled ? "no" : "yes"}});
    });
}

}  // namespace common
}  // namespace quivera
