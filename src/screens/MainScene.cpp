/*
 * Builds the house screen and keeps it in step with the stored game. create() ranks the guests,
 * picks a room and builds objects with provisional values; willEnter() fits them to the window,
 * and checksOnArrival() lets the arrival run before the counters, diary and guest strip are
 * filled. The picture hangs on m_screen, which relayout() rebuilds when the window changes and
 * toggleDiary() slides sideways to uncover the diary. m_chart and m_playerRank are shared by the
 * figure, the tiles and the diary rows, which open a card by its place in the chart, counted from
 * 1.
 */
#include "screens/MainScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/Transition.h"
#include "engine/scene/SceneManager.h"
#include "engine/widget/PressedLook.h"
#include "managers/ApplicationManager.h"
#include "managers/AvatarManager.h"
#include "managers/GameManager.h"
#include "managers/HelpManager.h"
#include "managers/InAppPurchaseManager.h"
#include "managers/LanguageManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "managers/TimeManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "ui/Style.h"
#include "utilities/utils.h"

namespace quivera {

namespace {
// Offsets are measured from the edge or neighbour in their name, so one change moves whatever
// hangs on it: FEET_ABOVE_BOTTOM carries the figure, the name plate and the camera,
// ROOM_ABOVE_BOTTOM the statistics, the counters and the strip.
constexpr float ROOM_W = 380, ROOM_H = 359;
constexpr float ROOM_ABOVE_BOTTOM = 209;  // the room's bottom edge above the visible bottom
constexpr float FEET_ABOVE_BOTTOM = 236;
constexpr float FIGURE_W = 205, FIGURE_H = 333, FIGURE_SCALE = 0.76f;
constexpr float FIGURE_DX = 70;  // right of the centre
constexpr float CAMERA_SCALE = 0.85f, CAMERA_INSET = 27, CAMERA_ABOVE_FEET = 28;
constexpr float TITLE_Y = 62, TITLE_BASELINE = 66.5f, TITLE_PLATE_SX = 1.1f, ROOM_FONT_SIZE = 12;
constexpr float NAME_PLATE_BELOW_FEET = 14, NAME_BASELINE_BELOW_PLATE = 4.5f;
constexpr float NAME_FONT_SIZE = 12, NAME_W = 120;  // the name plate's window
constexpr float STATS_X = 82, STATS_STEP = 63;
constexpr float STATS_ABOVE_ROOM_BOTTOM = 161;  // the first button's centre
constexpr float GUESTS_BAR_Y = 13.5f;           // the counters' middle below the area's top
constexpr float STRIP_BELOW_AREA_TOP = 26;
constexpr float BOTTOM_BAR_H = 76;
constexpr float STATUS_BASELINE = 53;
constexpr float CORNER_BUTTON_X = 36, CORNER_BUTTON_ABOVE_BOTTOM = 40;
constexpr float BADGE_DX = 24, BADGE_DY = -22, BADGE_BASELINE = 7.5f;
constexpr float DAY_WORD_BASELINE = -4, DAY_BASELINE = 21;
constexpr float DAY_FONT_SIZE = 28, DAY_TEXT_WIDTH = 48;  // inside the box's window
constexpr float TIMELINE_ABOVE_BOTTOM = 7, THUMB_ABOVE_BOTTOM = 13;
constexpr float TIMELINE_W = 300, THUMB_INSET = 8;
constexpr float DIARY_HEADER_H = 40, DIARY_TITLE_BASELINE = 25;
constexpr float DIARY_TOP_PADDING = 21, DIARY_BOTTOM_PADDING = 40;
constexpr float DIARY_PANEL_GREY = 184.f / 255.f;
constexpr float FACE_SIZE = 64;
// A diary row's texts, from its left edge: the day on its baseline, the entry's box below it
// (four lines, above the row's foot).
constexpr float DIARY_TEXT_LEFT = 80, DIARY_DAY_SIZE = 12, DIARY_DAY_BASELINE = 17;
// The box runs from 24 to 68 down the row, which leaves 11 units for each of the four lines.
constexpr float DIARY_TEXT_TOP = 24, DIARY_TEXT_RIGHT_MARGIN = 10, DIARY_TEXT_H = 44;
constexpr size_t DIARY_TEXT_LINES = 4;
// One size for every row, small enough that the longest entry the game writes, after a name of
// fourteen wide capitals, still takes no more than the row's four lines.
constexpr float DIARY_TEXT_SIZE = 9;

// Where a counter stands and the width its text may take before refreshCounters() makes the font
// smaller.
struct CounterSlot {
    float x, width;
};
// The three wells drawn into the guest area: in the house, nominated, eliminated.
constexpr CounterSlot COUNTER_SLOTS[3] = {{62, 106}, {173, 86}, {271, 82}};

// Top to bottom on the screen. The same words find a display in axis() and name the analytics
// event in openActivities(), so renaming one affects both.
const char* const AXES[3] = {"popolarita", "fascino", "simpatia"};

// An entry opens with the name of whom it tells; a name too long to show is shortened there.
std::string diaryText(const std::string& text, const std::string& name) {
    // Only a name at the very start is touched; an empty name, or one that comes later in the
    // sentence, leaves the text as it was.
    if (name.empty() || text.compare(0, name.size(), name) != 0) return text;
    const std::string shown = utils::shownName(name);
    return shown == name ? text : shown + text.substr(name.size());
}
}  // namespace

MainScene::MainScene(const ui::Kit& kit, const Services& services)
    : m_kit(kit),
      m_services(services),
      m_arrival(services.time, services.store, services.application) {}
MainScene::~MainScene() = default;

// Works out the places from the visible rectangle alone. With the bottom at 568 the room ends at
// 359, the feet stand at 332, the first statistic is at 198 and the camera at 304.
MainScene::Layout MainScene::layoutFor(float ox, float oy, float w, float h) {
    Layout l{};
    l.left = ox, l.top = oy, l.right = ox + w, l.bottom = oy + h;
    // Half the height beyond the canvas: 39 units more give 19.5, a short screen; 40 give 20,
    // which is not.
    l.shortScreen = (h - engine::Display::contentHeight) / 2 < 20;
    l.roomBottom = l.bottom - ROOM_ABOVE_BOTTOM;
    l.feetY = l.bottom - FEET_ABOVE_BOTTOM;
    l.figureX = engine::Display::contentCenterX + FIGURE_DX;
    // On a short screen the factor is applied twice: 0.76 times 0.76 is about 0.58, so the
    // 333-high figure comes to 192 instead of 253.
    l.figureScale = FIGURE_SCALE * (l.shortScreen ? FIGURE_SCALE : 1.f);
    // The statistics keep their place on the room, so tall screens show more ceiling above.
    l.statsTop = l.roomBottom - STATS_ABOVE_ROOM_BOTTOM;
    // Beside the figure's legs, where it is narrowest, so the two never cover each other.
    l.cameraX = l.right - CAMERA_INSET;
    l.cameraY = l.feetY - CAMERA_ABOVE_FEET;
    return l;
}

float MainScene::timelineThumbX(float baseX, double fraction) {
    // Out-of-range fractions stop at the ends. With baseX 160 the thumb starts at 18, has 284
    // units to travel, stands at 160 for 0.5 and ends at 302.
    fraction = std::clamp(fraction, 0.0, 1.0);
    const float left = baseX - TIMELINE_W / 2 + THUMB_INSET;
    return left + static_cast<float>(fraction) * (TIMELINE_W - 2 * THUMB_INSET);
}

AxisDisplay* MainScene::axis(const std::string& name) const {
    for (const auto& a : m_axes)
        if (a && a->axis == name) return a.get();
    return nullptr;
}

// --- building

void MainScene::create(const engine::Params&) {
    engine::Display& d = m_kit.display;
    m_layout = layoutFor(d.screenOriginX(), d.screenOriginY(), d.actualContentWidth(),
                         d.actualContentHeight());
    m_chart = rankedChart(m_services.store);
    m_playerRank = quivera::playerRank(m_chart);
    // The two generators differ by one in their seed, so the diary and the tiles do not start from
    // the same number though both are seeded from the same clock.
    m_diaryColours.seed(static_cast<uint64_t>(m_services.wallClock.nowSec()));
    m_tileColours.seed(static_cast<uint64_t>(m_services.wallClock.nowSec()) + 1);
    const int rooms = std::max<int>(1, static_cast<int>(m_services.rules.rooms().size()));
    // Picked once, so relayout() rebuilds the same room. Six rooms give a draw from 1 to 4, and an
    // empty list still gives 1, which keeps the bounds in order.
    m_room = static_cast<int>(m_services.random.random(1, std::min(4, rooms)));
    // Made outside buildHouse(), because the one top bar is moved from an old screen group to the
    // next on a relayout.
    m_topBar = common::createTopBar(m_kit, m_services.topBar);
    m_topBar->name = "topBar";
    buildHouse();
}

void MainScene::buildHouse() {
    // Everything sits on one group so the diary can slide the whole screen; the scene manager
    // keeps the view itself in place.
    m_screen = m_kit.display.newGroup(&view());
    m_screen->name = "houseScreen";
    buildRoom(m_layout);
    buildPlayer(m_layout);
    buildStatistics(m_layout);
    buildGuestArea(m_layout);
    buildBottomBar(m_layout);
    // Later children are drawn over earlier ones: the top bar goes above the room and the bottom
    // bar, and the diary panel above them all.
    m_screen->insert(m_topBar);
    buildDiaryPanel(m_layout);
}

// Rebuilds the house for a new window shape and fills it again. It runs on entry as well as on
// resizes, and returns early when the four edges are unchanged.
void MainScene::relayout() {
    engine::Display& d = m_kit.display;
    const Layout l = layoutFor(d.screenOriginX(), d.screenOriginY(), d.actualContentWidth(),
                               d.actualContentHeight());
    if (l.left == m_layout.left && l.top == m_layout.top && l.right == m_layout.right &&
        l.bottom == m_layout.bottom)
        return;
    m_layout = l;
    // The slide moves the group about to be dropped, and m_slide is cleared by hand rather than
    // left to the slide's onComplete.
    if (m_slide) tweens().cancel(m_slide);
    m_slide = 0;
    // The room, the player and the rank stay; only where they stand changes.
    m_axes.clear();
    m_tiles.clear();
    // With no old strip to replace, rebuildGuestStrip() does not search the new group for a child
    // of the former one.
    m_strip.reset();
    // Taken out first, so that the top bar does not go with the old group; buildHouse() inserts it
    // in the new one.
    m_topBar->removeSelf();
    m_screen->removeSelf();
    buildHouse();
    // The new group starts at 0, so an open diary is put back at its full distance without a
    // slide.
    m_screen->x = m_sideClosetOpen ? DIARY_WIDTH : 0.f;
    // buildHouse() leaves empty labels, day 1 and axes at 60, so the stored values have to be read
    // again.
    refreshCounters();
    refreshDiary();
    refreshBadge();
    rebuildGuestStrip();
}

void MainScene::buildRoom(const Layout& l) {
    engine::Display& d = m_kit.display;
    engine::Group* v = m_screen.get();
    // A dark floor behind everything, so nothing of the stage shows at the edges.
    auto floor = d.newRect(v, (l.left + l.right) / 2, (l.top + l.bottom) / 2, l.right - l.left + 8,
                           l.bottom - l.top + 8);
    floor->setFillColor(ui::palette::HOUSE_FLOOR);
    floor->name = "houseBackground";

    const std::string n = std::to_string(m_room);
    const std::string file = (l.shortScreen ? "images/room_scaled_" : "images/room_") + n + ".png";
    m_roomImage = d.newImageRect(v, file, ROOM_W, ROOM_H);
    if (m_roomImage) {
        m_roomImage->name = "room";
        m_roomImage->x = engine::Display::contentCenterX;
        // Placed by its centre: with roomBottom 359 that is 179.5, and the picture spans 0 to 359.
        m_roomImage->y = l.roomBottom - ROOM_H / 2;
    }
    // The same place and size as the room, and added after it, so it lies over the room but under
    // the figure that follows.
    m_vignette = d.newImageRect(v, "images/vignette.png", ROOM_W, ROOM_H);
    if (m_vignette) {
        m_vignette->name = "vignette";
        m_vignette->x = engine::Display::contentCenterX;
        m_vignette->y = l.roomBottom - ROOM_H / 2;
    }
}

void MainScene::buildPlayer(const Layout& l) {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    engine::Group* v = m_screen.get();

    m_shadow = sprites.newImageRect(v, "gui", "avatar_shadow", l.figureX, l.feetY);
    const float w = FIGURE_W * l.figureScale, h = FIGURE_H * l.figureScale;
    const auto picture = m_services.avatars.figurePath(AvatarManager::PLAYER_FIGURE);
    engine::DisplayObjectPtr figure = d.newImageRect(v, picture.string(), w, h);
    if (!figure) {
        // Still tappable: the player's own card is reached from here.
        auto blank = d.newRect(v, 0, 0, w, h);
        blank->setFillColor(ui::palette::CLEAR);
        // A clear rectangle draws nothing to see; this keeps it open to taps.
        blank->isHitTestable = true;
        figure = blank;
    }
    figure->name = "playerFigure";
    figure->x = l.figureX;
    // Half the height up from the feet, so the soles stay on feetY at either scale.
    figure->y = l.feetY - h / 2;
    figure->onTap = [this](const engine::TapEvent&) {
        m_services.sound.playSoundEffect(EVENT_BTNCLICK);
        openCharacter(m_playerRank);
        return true;
    };
    engine::addPressedLook(*figure);
    m_figure = figure;
    buildPlayerName(l);
    buildRoomTitle(l);

    m_camera = sprites.newButton(
        v, "cameraButton", "camera", "camera_btn", "camera_btn",
        [this](const engine::ButtonEvent&) {
            m_services.navigator.go(SceneId::Camera, {.effect = engine::Effect::CrossFade});
        },
        l.cameraX, l.cameraY);
    if (m_camera) {
        m_camera->xScale = m_camera->yScale = CAMERA_SCALE;
        auto icon = sprites.newImageRect(m_camera.get(), "camera", "camera", 0, 0);
        if (icon) icon->isHitTestable = false;
    }
}

// The player's name on its plate under the feet.
void MainScene::buildPlayerName(const Layout& l) {
    engine::Display& d = m_kit.display;
    engine::Group* v = m_screen.get();
    m_nameBase = m_kit.sprites.newImageRect(v, "gui", "name_base", l.figureX,
                                            l.feetY + NAME_PLATE_BELOW_FEET);
    const std::string name =
        utils::upperCase(utils::shownName(m_services.store.getCurrentUser().value_or("")));
    // Fitted after shortening and upper-casing, since the capitals are what has to fit the plate;
    // no stored user gives an empty label.
    const float size = ui::fittingFontSize(d, ui::font::BOLD, NAME_FONT_SIZE, name, NAME_W);
    m_playerName = ui::newEmbossedLabel(d, v, name, ui::font::BOLD, size);
    m_playerName->name = "playerName";
    m_playerName->x = l.figureX;
    ui::setBaseline(d, *m_playerName, l.feetY + NAME_PLATE_BELOW_FEET + NAME_BASELINE_BELOW_PLATE);
}

// The room's name on its plate, above the figure's head.
void MainScene::buildRoomTitle(const Layout& l) {
    engine::Display& d = m_kit.display;
    engine::Group* v = m_screen.get();
    m_titleBase = m_kit.sprites.newImageRect(v, "gui", "title_base",
                                             engine::Display::contentCenterX, l.top + TITLE_Y);
    if (m_titleBase) m_titleBase->xScale = TITLE_PLATE_SX;
    const auto& rooms = m_services.rules.rooms();
    // Rooms count from 1 and the list from 0. An empty list still leaves m_room at 1, hence the
    // range test before reading.
    const std::string roomName =
        m_room >= 1 && m_room <= static_cast<int>(rooms.size()) ? rooms[m_room - 1] : "";
    m_roomName = ui::newEmbossedLabel(d, v, roomName, ui::font::BOLD, ROOM_FONT_SIZE);
    m_roomName->name = "roomName";
    m_roomName->x = engine::Display::contentCenterX;
    ui::setBaseline(d, *m_roomName, l.top + TITLE_BASELINE);
}

void MainScene::buildStatistics(const Layout& l) {
    for (int i = 0; i < 3; ++i) {
        const std::string axisName = AXES[i];
        // Provisional until the first arrival writes the player's values.
        AxisDisplayPtr a = common::createAxisDisplay(
            m_kit, axisName, 60, [this, axisName] { openActivities(axisName); });
        a->name = "axis_" + axisName;
        a->x = l.left + STATS_X;
        a->y = l.statsTop + STATS_STEP * i;
        m_screen->insert(a);
        m_axes.push_back(a);
    }
}

void MainScene::buildGuestArea(const Layout& l) {
    engine::Display& d = m_kit.display;
    engine::Group* v = m_screen.get();
    m_guestsBase = m_kit.sprites.newImageRect(v, "gui2", "guests_base");
    if (m_guestsBase) {
        m_guestsBase->name = "guestsBase";
        m_guestsBase->x = engine::Display::contentCenterX;
        // Half its own height down, which puts its top edge exactly on the room's bottom.
        m_guestsBase->y = l.roomBottom + m_guestsBase->height() / 2;
    }
    // The order matches COUNTER_SLOTS and the texts in refreshCounters(), which pair up by index.
    // The labels stay empty until that runs.
    engine::EmbossedTextPtr* labels[3] = {&m_guestsLabel, &m_nominatedLabel, &m_eliminatedLabel};
    const char* names[3] = {"guestsCounter", "nominatedCounter", "eliminatedCounter"};
    for (int i = 0; i < 3; ++i) {
        auto t = ui::newEmbossedLabel(d, v, "", ui::font::BOLD, 10);
        t->name = names[i];
        t->x = COUNTER_SLOTS[i].x;
        t->y = l.roomBottom + GUESTS_BAR_Y;
        *labels[i] = t;
    }
}

void MainScene::buildBottomBar(const Layout& l) {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    engine::Group* v = m_screen.get();
    const float width = l.right - l.left;

    m_barBottom = sprites.newImageRect(v, "gui", "bar_bottom", (l.left + l.right) / 2,
                                       l.bottom - BOTTOM_BAR_H / 2, width + 2, BOTTOM_BAR_H);
    m_status = ui::newLabel(d, v, "", ui::font::MEDIUM, 14);
    m_status->name = "statusLine";
    m_status->x = engine::Display::contentCenterX;
    m_status->setFillColor(ui::palette::WHITE);
    ui::setBaseline(d, *m_status, l.bottom - STATUS_BASELINE);

    const float buttonY = l.bottom - CORNER_BUTTON_ABOVE_BOTTOM;
    m_diaryButton = sprites.newButton(
        v, "diaryButton", "gui", "btn_menu", "btn_menu",
        [this](const engine::ButtonEvent&) { toggleDiary(); }, l.left + CORNER_BUTTON_X, buttonY);
    m_badge = sprites.newImageRect(v, "gui", "badge", l.left + CORNER_BUTTON_X + BADGE_DX,
                                   buttonY + BADGE_DY);
    if (m_badge) m_badge->name = "badge";
    m_badgeLabel = ui::newLabel(d, v, "", ui::font::BLACK, 20);
    m_badgeLabel->name = "badgeLabel";
    m_badgeLabel->x = l.left + CORNER_BUTTON_X + BADGE_DX;
    m_badgeLabel->setFillColor(ui::palette::WHITE);
    // The badge's centre is 22 above the button's and the baseline 7.5 below that, so the digits
    // rest 14.5 above the button's centre.
    ui::setBaseline(d, *m_badgeLabel, buttonY + BADGE_DY + BADGE_BASELINE);

    const float dayX = l.right - CORNER_BUTTON_X;
    m_dayBox = sprites.newButton(v, "dayBox", "gui", "btn_day", "btn_day", {}, dayX, buttonY);
    // A button in looks only: it has an empty handler and takes no touches.
    if (m_dayBox) m_dayBox->isHitTestable = false;
    m_dayWord = ui::newLabel(d, v, "GIORNO", ui::font::MEDIUM, 10);
    m_dayWord->setFillColor(ui::palette::WHITE);
    m_dayWord->x = dayX;
    ui::setBaseline(d, *m_dayWord, buttonY + DAY_WORD_BASELINE);
    m_dayLabel = ui::newEmbossedLabel(d, v, "1", ui::font::MEDIUM, DAY_FONT_SIZE);
    m_dayLabel->name = "dayLabel";
    m_dayLabel->x = dayX;
    ui::setBaseline(d, *m_dayLabel, buttonY + DAY_BASELINE);

    m_timeline = sprites.newImageRect(v, "gui", "timeline_base", engine::Display::contentCenterX,
                                      l.bottom - TIMELINE_ABOVE_BOTTOM);
    m_thumb = sprites.newImageRect(v, "gui", "timeline_indicator",
                                   timelineThumbX(engine::Display::contentCenterX, 0),
                                   l.bottom - THUMB_ABOVE_BOTTOM);
    if (m_thumb) m_thumb->name = "timelineThumb";
}

void MainScene::buildDiaryPanel(const Layout& l) {
    engine::Display& d = m_kit.display;
    const float height = l.bottom - l.top;
    m_panel = d.newGroup(m_screen.get());
    m_panel->name = "diaryPanel";
    // Just off the left edge, inside m_screen: moving the screen right by DIARY_WIDTH brings it
    // exactly into view.
    m_panel->x = l.left - DIARY_WIDTH;
    m_panel->y = l.top;
    auto bg = d.newRect(m_panel.get(), DIARY_WIDTH / 2, height / 2, DIARY_WIDTH, height);
    bg->setFillColor(DIARY_PANEL_GREY, DIARY_PANEL_GREY, DIARY_PANEL_GREY);
    // The panel catches its own touches, so nothing behind it is reached through the grey.
    bg->onTouch = [](const engine::TouchEvent&) { return true; };

    engine::TableViewOptions o;
    o.id = "diaryList";
    o.left = 0;
    // The list starts at 19, under the header, and its padding of 21 puts the first row at 40,
    // right where the header ends. Rows scrolled up pass beneath the header, which is added after
    // the list.
    o.top = DIARY_HEADER_H - DIARY_TOP_PADDING;
    o.width = DIARY_WIDTH;
    o.height = height - o.top;
    o.topPadding = DIARY_TOP_PADDING;
    o.bottomPadding = DIARY_BOTTOM_PADDING;
    o.noLines = true;
    o.hideBackground = true;
    o.onRowRender = [this](const engine::RowRenderEvent& e) { renderDiaryRow(e); };
    m_diary = m_kit.widgets.newTableView(o, m_panel.get());
    m_diary->name = "diaryList";

    auto header = m_kit.sprites.newImageRect(m_panel.get(), "gui", "diario_bar", DIARY_WIDTH / 2,
                                             DIARY_HEADER_H / 2);
    auto title = ui::newEmbossedLabel(d, m_panel.get(), DIARY_TITLE, ui::font::BOLD, 14);
    title->x = DIARY_WIDTH / 2;
    ui::setBaseline(d, *title, DIARY_TITLE_BASELINE);
}

// --- the diary

void MainScene::renderDiaryRow(const engine::RowRenderEvent& e) {
    engine::TableRow& row = e.row;
    // Rows count from 1, so row 1 shows m_entries[0]; an index outside the list draws nothing.
    if (row.index < 1 || row.index > static_cast<int>(m_entries.size())) return;
    const DiaryEntry& entry = m_entries[row.index - 1];
    engine::Display& d = m_kit.display;
    engine::Random& random = m_diaryColours;
    const bool mine = entry.isplayerentry;

    auto back =
        d.newRect(&row, row.rowWidth / 2, row.rowHeight / 2, row.rowWidth - 2, row.rowHeight - 4);
    back->name = "rowBackground";
    if (mine)
        back->setFillColor(PLAYER_ROW_COLOR.r, PLAYER_ROW_COLOR.g, PLAYER_ROW_COLOR.b);
    else
        back->setFillColor(ui::palette::WHITE);

    const float faceX = 3 + FACE_SIZE / 2, faceY = 4 + FACE_SIZE / 2;
    // Left showing by itself when the entry names nobody or the face cannot be loaded.
    auto square = d.newRect(&row, faceX, faceY, FACE_SIZE, FACE_SIZE);
    const float r = static_cast<float>(random.random()), g = static_cast<float>(random.random()),
                b = static_cast<float>(random.random());
    square->setFillColor(r, g, b);
    if (mine || !entry.name.empty()) {
        const auto file = m_services.avatars.facePath(
            mine ? std::string(AvatarManager::PLAYER_FIGURE) : entry.name);
        if (auto face = d.newImageRect(&row, file.string(), FACE_SIZE, FACE_SIZE)) {
            face->name = "rowFace";
            face->x = faceX, face->y = faceY;
        }
    }
    if (auto frame = m_kit.sprites.newImageRect(&row, "gui", "diario_frame", row.rowWidth / 2,
                                                row.rowHeight / 2)) {
        if (mine) frame->setFillColor(PLAYER_ROW_COLOR.r, PLAYER_ROW_COLOR.g, PLAYER_ROW_COLOR.b);
    }
    addDiaryRowTexts(row, entry);

    // A row opens the card of whom it tells, as that guest's tile does.
    const std::string who = mine ? std::string() : entry.name;
    row.onTap = [this, mine, who](const engine::TapEvent&) {
        if (m_diary->touchStoppedAGlide()) return true;  // it only stopped the list
        // Looked up at the tap, from a copied name, because the chart may have been ranked again
        // and m_entries replaced since the row was drawn.
        const int index = mine ? m_playerRank : chartIndexOf(who);
        // Zero means nobody in the chart, for example an entry without a name; the tap is then
        // left unclaimed.
        if (index == 0) return false;
        m_services.sound.playSoundEffect(EVENT_BTNCLICK);
        openCharacter(index);
        return true;
    };
    engine::addPressedLook(row, {.scale = 1});
}

// The day and, below it, the entry's text in at most four lines.
void MainScene::addDiaryRowTexts(engine::TableRow& row, const DiaryEntry& entry) {
    engine::Display& d = m_kit.display;
    const bool mine = entry.isplayerentry;
    auto day = ui::newLabel(d, &row, std::to_string(entry.giorno) + "° GIORNO", ui::font::BLACK,
                            DIARY_DAY_SIZE, engine::TextAlign::Left);
    day->name = "rowDay";
    day->x = DIARY_TEXT_LEFT;
    day->setFillColor(ui::palette::DAY_BLUE);
    ui::setBaseline(d, *day, DIARY_DAY_BASELINE);

    engine::TextOptions t;
    t.text =
        diaryText(entry.testo, mine ? m_services.store.getCurrentUser().value_or("") : entry.name);
    t.x = DIARY_TEXT_LEFT;
    t.y = DIARY_TEXT_TOP;
    t.width = row.rowWidth - DIARY_TEXT_LEFT - DIARY_TEXT_RIGHT_MARGIN;
    t.height = DIARY_TEXT_H;
    t.font = engine::fonts::SYSTEM_BOLD;
    t.fontSize = DIARY_TEXT_SIZE;
    t.align = engine::TextAlign::Left;
    auto text = d.newText(&row, t);
    text->name = "rowText";
    // Anchored at the top left, so x and y mean the corner of the box and not its centre.
    text->anchorX = 0, text->anchorY = 0;
    text->x = DIARY_TEXT_LEFT, text->y = DIARY_TEXT_TOP;
    text->setFillColor(ui::palette::BLACK);
    // Only reported; the text is not cut here.
    if (text->lines().size() > DIARY_TEXT_LINES)
        engine::logWarning("house: a diary entry takes more than its row's lines");
}

// Gives the guest's place counted from 1, or 0 for none. The player's own line is skipped, so a
// guest who shares the player's name is still the one found.
int MainScene::chartIndexOf(const std::string& name) const {
    if (name.empty()) return 0;
    for (size_t i = 0; i < m_chart.size(); ++i)
        if (!m_chart[i].entry.isPlayer && m_chart[i].entry.name == name)
            return static_cast<int>(i) + 1;
    return 0;
}

void MainScene::refreshDiary() {
    // The old rows hold the face pictures until the new ones are built, so they are not read
    // from the disk again.
    std::vector<engine::DisplayObjectPtr> keep;
    for (int i = 1; i <= m_diary->getNumRows(); ++i)
        if (engine::TableRow* row = m_diary->getRowAtIndex(i))
            for (int c = 1; c <= row->numChildren(); ++c) keep.push_back(row->childPtr(c));
    m_diary->deleteAllRows();
    // Replaced before any row goes in, because renderDiaryRow() reads the entry by the row's
    // index.
    m_entries = m_services.store.getDiarioEntries();
    engine::RowOptions o;
    o.rowHeight = DIARY_ROW_HEIGHT;
    o.rowColorDefault = ui::palette::CLEAR;
    o.rowColorOver = ui::palette::CLEAR;
    o.lineColor = ui::palette::CLEAR;
    for (size_t i = 0; i < m_entries.size(); ++i) m_diary->insertRow(o);
}

void MainScene::toggleDiary() {
    m_services.sound.playSoundEffect(EVENT_OPENDIARY);
    engine::DisplayObjectPtr screen = m_screen;
    const float target = m_sideClosetOpen ? 0.f : DIARY_WIDTH;
    if (!m_sideClosetOpen) {
        m_services.application.unreadDiaryEvents = 0;
        refreshBadge();
        m_services.analytics.logEvent("diario");
    }
    m_sideClosetOpen = !m_sideClosetOpen;
    // The flag already holds the destination, so a second tap in mid-slide turns the screen round;
    // the first slide is stopped, or two would pull on x at once.
    if (m_slide) tweens().cancel(m_slide);
    m_slide = engine::transition::to(
        tweens(), screen,
        {.time = DIARY_SLIDE_MS, .x = target, .onComplete = [this] { m_slide = 0; }});
}

void MainScene::refreshBadge() {
    const std::string text = unreadBadgeText(m_services.application.unreadDiaryEvents);
    const bool shown = !text.empty();
    if (m_badge) m_badge->isVisible = shown;
    m_badgeLabel->setText(text);
    m_badgeLabel->isVisible = shown;
}

// --- counters and the strip

void MainScene::refreshCounters() {
    const HouseStatus s = readHouseStatus(m_services.store, m_services.time);
    if (AxisDisplay* a = axis("popolarita")) a->update(s.popolarita);
    if (AxisDisplay* a = axis("simpatia")) a->update(s.simpatia);
    if (AxisDisplay* a = axis("fascino")) a->update(s.fascino);
    m_topBar->updateCounters();
    // "100" is wider than the box at the full size.
    const std::string day = std::to_string(s.day);
    // Size, then text, then baseline: the baseline depends on the font size, which may have
    // shrunk, so it is set again here. With the bottom at 568 it lies at 549.
    m_dayLabel->setFontSize(
        ui::fittingFontSize(m_kit.display, ui::font::MEDIUM, DAY_FONT_SIZE, day, DAY_TEXT_WIDTH));
    m_dayLabel->setText(day);
    ui::setBaseline(m_kit.display, *m_dayLabel,
                    m_layout.bottom - CORNER_BUTTON_ABOVE_BOTTOM + DAY_BASELINE);
    if (m_thumb) m_thumb->x = timelineThumbX(engine::Display::contentCenterX, s.timelineFraction);

    engine::Display& d = m_kit.display;
    const std::string* texts[3] = {&s.guestsText, &s.nominatedText, &s.eliminatedText};
    engine::EmbossedText* labels[3] = {m_guestsLabel.get(), m_nominatedLabel.get(),
                                       m_eliminatedLabel.get()};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setFontSize(
            ui::fittingFontSize(d, ui::font::BOLD, 10, *texts[i], COUNTER_SLOTS[i].width));
        labels[i]->setText(*texts[i]);
    }
}

void MainScene::rebuildGuestStrip() {
    // Ranked again before the tiles are made, since a tile's number, the player's rank and the
    // card it opens all refer to places in this chart.
    m_chart = rankedChart(m_services.store);
    m_playerRank = quivera::playerRank(m_chart);
    // The old strip keeps the faces loaded until the new one holds them.
    engine::ScrollViewPtr old = m_strip;
    std::vector<GuestTilePtr> oldTiles = std::move(m_tiles);
    // A vector that has been moved from may hold anything, so it is emptied explicitly.
    m_tiles.clear();

    const Layout& l = m_layout;
    engine::ScrollViewOptions o;
    o.id = "guestStrip";
    o.left = l.left;
    o.top = l.roomBottom + STRIP_BELOW_AREA_TOP;
    o.width = l.right - l.left;
    o.height = STRIP_HEIGHT;
    // Five units of margin at either end and one step for each guest; with no guests it is 10.
    o.scrollWidth = 5 + TILE_STEP * static_cast<float>(m_chart.size()) + 5;
    o.verticalScrollDisabled = true;
    o.hideBackground = true;
    m_strip = m_kit.widgets.newScrollView(o, m_screen.get());
    m_strip->name = "guestStrip";
    // Keeps the drawing order: the strip over the guest area, below the bottom bar and panel.
    if (old) {
        // The new strip takes the old one's index. On the first build after buildHouse() there is
        // no old one, and it stays where newScrollView() put it.
        for (int i = 1; i <= m_screen->numChildren(); ++i)
            if (m_screen->child(i) == old.get()) {
                m_screen->insert(i, m_strip);
                break;
            }
    }
    for (size_t i = 0; i < m_chart.size(); ++i) addGuestTile(i);
    if (old) old->removeSelf();
    m_status->setText(rankLine(m_playerRank));
    // The player's place may have changed: the figure opens the card at the new rank.
}

// One tile of the strip, for the guest at place i of the chart.
void MainScene::addGuestTile(size_t i) {
    GuestTilePtr tile =
        common::createGuestRenderer(m_kit, m_tileColours, m_services.avatars,
                                    GuestRecord::from(m_chart[i]), TILE_WIDTH, TILE_HEIGHT);
    const int index = static_cast<int>(i) + 1;
    tile->guestId = index;
    tile->name = "guestTile" + std::to_string(index);
    tile->x = 5 + TILE_WIDTH / 2 + TILE_STEP * static_cast<float>(i);
    tile->y = STRIP_HEIGHT / 2;
    // The index is copied; it stays right because a new ranking in rebuildGuestStrip() replaces
    // the tiles as well.
    tile->onTap = [this, index](const engine::TapEvent&) {
        if (m_strip->touchStoppedAGlide()) return true;  // it only stopped the strip
        m_services.sound.playSoundEffect(EVENT_BTNCLICK);
        openCharacter(index);
        return true;
    };
    // Out of the house: the whole tile is greyed, not only its frame, so it reads at a glance.
    if (!m_chart[i].entry.active) {
        if (tile->face) tile->face->setFillColor(ui::palette::INACTIVE_GREY);
        if (tile->background) tile->background->setFillColor(ui::palette::DIMMED_TILE);
    }
    m_strip->add(tile);
    m_tiles.push_back(tile);
}

// --- arriving

void MainScene::willEnter(const engine::Params&) {
    // The window may have changed shape while another screen was showing.
    relayout();
    listen<engine::ResizeEvent>([this](const engine::ResizeEvent&) { relayout(); });
    // After relayout(), so the arrival's news goes into the objects that will stay.
    checksOnArrival();
    // Nor the creator's catalog, which only the housemates' cards and the camera use again: it
    // goes before the house's pictures are first drawn.
    m_kit.sprites.releaseSheet("catalog");
}

// Runs the arrival first, then reads the counters and the diary, raises what the player must be
// told, and builds the strip last. The arrival may change the stored game, so refreshing before it
// could show old values.
void MainScene::checksOnArrival() {
    m_gameOverRequested = false;
    m_topBar->start();
    const ArrivalNews news = m_arrival.arrive();
    // Raised before the last day's alert, which showNativeAlert() refuses while this one is up, so
    // elimination comes first when both are due.
    if (news.eliminated)
        showNativeAlert("USER_ELIMINATED_ALERTTITLE", "USER_ELIMINATED_ALERTMESSAGE",
                        [this] { showGameOver(); });

    refreshCounters();
    refreshDiary();

    if (news.nominationNotice) {
        m_services.sound.playSoundEffect(EVENT_GAMEOVER_NEGATIVE, NOMINATION_SOUND_DELAY_MS);
        engine::OverlayOptions o;
        o.effect = engine::Effect::ZoomOutInFade;
        o.time = OVERLAY_MS;
        o.isModal = true;
        m_services.navigator.show(
            AlertArgs{.title = m_services.strings.text("USER_NOMINATED_ALERTTITLE"),
                      .text = m_services.strings.text("USER_NOMINATED_ALERTMESSAGE")},
            o);
    }

    // Drops a follow-up left from an earlier arrival.
    m_afterNotice = nullptr;
    if (news.lastDay) {
        auto lastDay = [this] {
            // Asked when the alert is about to be raised and not when the news came, as time may
            // pass while the notice is open. Ended leads to the game over; otherwise closing the
            // warning reports it as read.
            if (m_arrival.lastDayAlert() == LastDayAlert::Ended)
                showNativeAlert("GAMEENDED_ALERTTITLE", "GAMEENDED_ALERTMESSAGE",
                                [this] { showGameOver(); });
            else
                showNativeAlert("GAMEWILLEND_ALERTTITLE", "GAMEWILLEND_ALERTMESSAGE",
                                [this] { m_arrival.lastDayWarningRead(); });
        };
        // One dialog at a time: the last day's alert waits for the notice to be closed.
        if (news.nominationNotice)
            m_afterNotice = lastDay;
        else
            lastDay();
    }

    rebuildGuestStrip();
}

// Shows a one-button alert from two language keys. When another alert is up this one is dropped,
// not queued, and dismissed is never called, so a caller cannot count on its callback running.
void MainScene::showNativeAlert(const std::string& titleKey, const std::string& messageKey,
                                std::function<void()> dismissed) {
    NativeAlert& alert = m_services.alert;
    // One question at a time: a second alert would hide the first one's answer.
    if (alert.isShowing()) {
        engine::logInfo("house: an alert is already up; " + titleKey + " is not raised");
        return;
    }
    alert.show(m_services.strings.text(titleKey), m_services.strings.text(messageKey), {"OK"},
               [dismissed = std::move(dismissed)](int) {
                   if (dismissed) dismissed();
               });
}

void MainScene::showGameOver() {
    // Reset by the next arrival, so one visit asks for the overlay once at most.
    if (m_gameOverRequested) return;
    m_gameOverRequested = true;
    engine::OverlayOptions o;
    o.effect = engine::Effect::ZoomOutInFade;
    o.time = OVERLAY_MS;
    o.isModal = true;
    m_services.navigator.show(SceneId::GameOver, o);
}

void MainScene::enter(const engine::Params&) {
    refreshBadge();
    m_services.sound.playSceneMusic();
    m_services.navigator.purge(SceneId::Minigame);
    // The team is shown once, before the edition starts: its pictures need not stay.
    m_services.navigator.purge(SceneId::Team);
    // Back from a minigame the activities' pictures are at rest; its play buttons lead there.
    m_services.navigator.prepare(SceneId::Activities);
    m_services.analytics.logEvent("hub");
    if (HelpManager* help = m_services.help) help->showOverlay();
}

void MainScene::exit() {
    m_topBar->dispose();
    // Otherwise the last day's alert could come up after the house has been left.
    m_afterNotice = nullptr;
    // A slide cut short by leaving ends where it was going.
    if (m_slide) {
        tweens().cancel(m_slide);
        m_slide = 0;
        // Set by hand because relayout() returns early on the way back if the window has not
        // changed, and would leave the screen halfway.
        m_screen->x = m_sideClosetOpen ? DIARY_WIDTH : 0.f;
    }
}

void MainScene::destroy() {
    // May follow a dispose() from exit(), or a scene that never got its top bar.
    if (m_topBar) m_topBar->dispose();
    m_tiles.clear();
    m_axes.clear();
}

void MainScene::overlayEnded(const std::string& overlayName) {
    if (!m_topBar) return;
    if (overlayName == quivera::sceneName(SceneId::Alert) && m_afterNotice) {
        // Moved out and cleared before the call, so a follow-up runs once even if it leads back
        // here.
        auto next = std::move(m_afterNotice);
        m_afterNotice = nullptr;
        next();
    }
    // An overlay may have changed the energy or the coins, so the counters are read again
    // whichever one has closed.
    refreshCounters();
    retryPurchases();
}

namespace {
// Calls init() unless some product already has its details. It is a template because if constexpr
// discards a branch only when its condition depends on a template parameter: a store without
// listOfProducts then compiles, with that loop left out.
template <typename Store>
void retryStoreWhenEmpty(Store& purchases) {
    // Without a product list of its own, the store has nothing loaded by definition.
    if constexpr (requires { purchases.listOfProducts; }) {
        for (const auto& product : purchases.listOfProducts) {
            // The list may hold records with a productId or the ids themselves.
            if constexpr (requires { product.productId; }) {
                if (purchases.getProductDetails(product.productId)) return;
            } else {
                if (purchases.getProductDetails(product)) return;
            }
        }
    }
    // Reached with no list, an empty one, or one in which no product has details.
    purchases.init();
}
}  // namespace

void MainScene::retryPurchases() {
    retryStoreWhenEmpty(m_services.purchases);
}

// --- leaving

void MainScene::openCharacter(int index) {
    // Index 0, the value for nobody, stops here, as does a place beyond the chart.
    if (index < 1 || index > static_cast<int>(m_chart.size())) return;
    engine::SceneOptions o;
    o.effect = engine::Effect::CrossFade;
    m_services.navigator.go(CharacterArgs{.team = m_chart, .index = index}, o);
}

// The three statistics lead to the same screen; the axis is only used to name the event.
void MainScene::openActivities(const std::string& axisName) {
    m_services.analytics.logEvent(axisName);
    m_services.sound.playSoundEffect(EVENT_BTNCLICK);
    m_services.navigator.go(SceneId::Activities, {.effect = engine::Effect::CrossFade});
}

}  // namespace quivera
