/*
 * Records scores in a local database and draws the leaderboard screen over the game. The board
 * chosen by showLeaderboards() or by a tapped tab is kept in m_shown, and draw() rebuilds the
 * whole screen from it, leaving the title, rank line and rows to drawRows(). Nothing is updated in
 * place, so a score submitted while the screen is up appears at the next draw. The database is
 * opened by the first score or the first drawing, and init() must have supplied the boards before
 * the screen can open.
 */
#include "platform/gameservice/DesktopGameService.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "platform/SheetParts.h"
#include "utilities/utils.h"

namespace quivera {

namespace {

// The look of the game's own panels: night blue, studio purple, magenta and cyan neon.
constexpr engine::Color VEIL{0, 0, 0.2f, 0.6f};
constexpr engine::Color PANEL{0.043f, 0.063f, 0.2f, 1};    // #0b1033
constexpr engine::Color HEADER{0.231f, 0.11f, 0.431f, 1};  // #3b1c6e
constexpr engine::Color TAB{0.106f, 0.141f, 0.4f, 1};      // #1b2466
constexpr engine::Color MAGENTA{1, 0.176f, 0.584f, 1};     // #ff2d95
constexpr engine::Color CYAN{0.153f, 0.882f, 1, 1};        // #27e1ff
constexpr engine::Color GOLD{1, 0.788f, 0.235f, 1};        // #ffc93c
constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color DIM{0.72f, 0.75f, 0.88f, 1};
constexpr engine::Color ROW{1, 1, 1, 0.06f};

// The height holds the fullest list: drawRows() starts 120 below the panel's top and its first row
// is centred 46 lower, at 166. Ten rows and the 8 of extra gap put the last centre at 166 + 9 * 25
// + 8 = 399, so that row ends at 410 of 452. Raising SHOWN_ROWS or ROW_H means checking this sum
// again.
constexpr float PANEL_W = 300, PANEL_H = 452;
// The distance from one row's centre to the next; the row's base is drawn 3 shorter, which leaves
// the gap between rows.
constexpr float ROW_H = 25;

// The date in the player's own time zone, or an empty string for zero and negative times. The text
// takes 10 characters and its terminator, well within the buffer.
std::string dayOf(int64_t t) {
    if (t <= 0) return "";
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%d/%m/%Y", &tm);
    return buf;
}

}  // namespace

DesktopGameService::DesktopGameService(engine::Display& display, const engine::WallClock& clock,
                                       std::filesystem::path folder,
                                       std::function<LocalPlayer()> localPlayer)
    : m_display(display),
      m_clock(clock),
      m_folder(std::move(folder)),
      m_localPlayer(std::move(localPlayer)) {}

// The stage's system layer holds the view too, and the tap handlers in it capture this object, so
// the view must leave the stage before the object goes.
DesktopGameService::~DesktopGameService() {
    if (m_view) m_view->removeSelf();
}

// The time passed is that of the first call, not of the construction; it only serves to name a
// damaged file that is moved aside.
LeaderboardFile& DesktopGameService::file() {
    if (!m_file) m_file = std::make_unique<LeaderboardFile>(m_folder, m_clock.nowSec());
    return *m_file;
}

void DesktopGameService::init(bool isAndroid, std::vector<LeaderboardInfo> boards) {
    m_boards = std::move(boards);
    // Nobody to sign in on the desktop: the local player is whoever plays.
    engine::logInfo(std::string("game service: signed in on the desktop's own boards (") +
                    (isAndroid ? "Android" : "Apple") + " identifiers)");
}

// Without a player callback, or with an empty name, the score is stored under "?". The leading 0
// is only a placeholder for the id, which the database assigns on insertion. A failed write is
// logged and otherwise ignored.
void DesktopGameService::submitScore(const std::string& id, long long score) {
    const LocalPlayer who = m_localPlayer ? m_localPlayer() : LocalPlayer{};
    const bool ok = file().add(
        {0, id, who.name.empty() ? "?" : who.name, score, m_clock.nowSec(), who.edition});
    engine::logInfo("game service: score " + std::to_string(score) + " on " + id +
                    (ok ? " recorded" : " not recorded"));
}

// Does nothing until init() has given at least one board. An empty or unknown id falls back to the
// first board, so m_shown names an existing tab when draw() runs. Calling it while the screen is
// up switches the board.
void DesktopGameService::showLeaderboards(const std::string& id) {
    if (m_boards.empty()) return;
    auto known = std::find_if(m_boards.begin(), m_boards.end(),
                              [&](const LeaderboardInfo& b) { return b.id == id; });
    // The default page is the first board, the global one.
    m_shown = known == m_boards.end() ? m_boards.front().id : id;
    draw();
}

// The handle is moved out first, so isShowingLeaderboards() is already false while the view is
// being removed. The close button's own tap handler comes through here as well, and the local
// handle keeps its hold on the group until the function returns.
bool DesktopGameService::closeLeaderboards() {
    if (!m_view) return false;
    engine::GroupPtr view = std::move(m_view);
    view->removeSelf();
    m_shown.clear();
    return true;
}

// Builds the screen from nothing each time, after taking down the one before it; without that
// removal every change of tab would stack another panel on the stage. Children are added from back
// to front: veil, shadow, panel, header, buttons, rows.
void DesktopGameService::draw() {
    if (m_view) m_view->removeSelf();
    engine::Display& d = m_display;
    m_view = d.newGroup(&d.stage().systemLayer());
    m_view->name = VIEW_NAME;
    engine::Group* g = m_view.get();

    auto text = [&](engine::Group* parent, const std::string& s, float x, float y, float size,
                    const char* font, engine::Color color,
                    engine::TextAlign align = engine::TextAlign::Center, float width = 0) {
        return addSheetText(d, parent, s, x, y, size, font, color, align, width);
    };

    // The veil takes every touch: the game below waits, as under the phone's own screen.
    addTouchVeil(d, g, VEIL, 8);

    const float cx = engine::Display::contentCenterX, cy = engine::Display::contentCenterY;
    // The panel is centred on the content area, and everything below is placed from its left and
    // top edges, while the shapes themselves take their centre as position.
    const float left = cx - PANEL_W / 2, top = cy - PANEL_H / 2;
    auto shadow = d.newRoundedRect(g, cx + 3, cy + 4, PANEL_W, PANEL_H, 16);
    shadow->setFillColor(0, 0, 0, 0.35f);
    auto panel = d.newRoundedRect(g, cx, cy, PANEL_W, PANEL_H, 16);
    panel->setFillColor(PANEL);
    panel->strokeWidth = 2;
    panel->strokeColor = MAGENTA;
    auto header = d.newRoundedRect(g, cx, top + 24, PANEL_W - 8, 40, 12);
    header->setFillColor(HEADER);
    text(g, "CLASSIFICHE", cx, top + 24, 18, "Orbitron-Black", WHITE);

    // The close button: a round magenta badge with a white cross.
    auto close = d.newRoundedRect(g, left + PANEL_W - 22, top + 24, 30, 30, 15);
    close->name = CLOSE_NAME;
    close->setFillColor(MAGENTA);
    close->strokeWidth = 2;
    close->strokeColor = WHITE;
    close->onTouch = [](const engine::TouchEvent&) { return true; };
    close->onTap = [this](const engine::TapEvent&) {
        closeLeaderboards();
        return true;
    };
    // Two thin bars turned 45 degrees each way make the cross. They cannot be hit, so a tap on the
    // cross reaches the badge beneath it.
    for (float r : {45.f, -45.f}) {
        auto bar = d.newRoundedRect(g, close->x, close->y, 16, 3.5f, 1.5f);
        bar->setFillColor(WHITE);
        bar->rotation = r;
        bar->isHitTestable = false;
    }

    // Two rows of tabs: the global board and two minigames, then the other four.
    const float tabTop = top + 58;
    // With seven boards the upper row takes 3 and the lower 4; with three or fewer there is no
    // lower row. The divisor inRow cannot be zero, because it is computed only for a tab that
    // belongs to that row.
    const size_t firstRow = std::min<size_t>(3, m_boards.size());
    for (size_t i = 0; i < m_boards.size(); ++i) {
        const bool upper = i < firstRow;
        const size_t inRow = upper ? firstRow : m_boards.size() - firstRow;
        const size_t index = upper ? i : i - firstRow;
        // The tabs share the panel's width less 8 at each side and 4 between neighbours: three
        // tabs are (300 - 16 - 8) / 3 = 92 wide, four are (300 - 16 - 12) / 4 = 68. With three,
        // the first centre is at left + 54 and the second at left + 150.
        const float w = (PANEL_W - 16 - 4 * float(inRow - 1)) / float(inRow);
        const float x = left + 8 + w / 2 + float(index) * (w + 4);
        const float y = tabTop + (upper ? 12 : 40);
        const bool selected = m_boards[i].id == m_shown;
        auto tab = d.newRoundedRect(g, x, y, w, 24, 8);
        tab->name = tabName(m_boards[i].id);
        tab->setFillColor(selected ? MAGENTA : TAB);
        if (!selected) {
            tab->strokeWidth = 1;
            tab->strokeColor = {CYAN.r, CYAN.g, CYAN.b, 0.35f};
        }
        tab->onTouch = [](const engine::TouchEvent&) { return true; };
        // The handler keeps its own copy of the id, since it runs long after this loop has ended.
        std::string id = m_boards[i].id;
        tab->onTap = [this, id](const engine::TapEvent&) {
            // The board is set before draw(), which reads it and takes down the group this very
            // tab belongs to.
            m_shown = id;
            draw();
            return true;
        };
        text(g, m_boards[i].title, x, y, 10, "Orbitron-Bold", WHITE);
    }
    drawRows(g, tabTop + 62);
}

// Fills the panel below the tabs for the board in m_shown. It first settles which rows fit, then
// draws them downwards from top, which is the upper edge of this area and not of the panel.
void DesktopGameService::drawRows(engine::Group* g, float top) {
    engine::Display& d = m_display;
    const float cx = engine::Display::contentCenterX, left = cx - PANEL_W / 2;
    auto text = [&](const std::string& s, float x, float y, float size, const char* font,
                    engine::Color color, engine::TextAlign align = engine::TextAlign::Center) {
        return addSheetText(d, g, s, x, y, size, font, color, align);
    };

    LeaderboardFile& f = file();
    const std::string& board = m_shown;
    const auto info = std::find_if(m_boards.begin(), m_boards.end(),
                                   [&](const LeaderboardInfo& b) { return b.id == board; });
    const int total = f.count(board);
    // The player's own scores: those of the running edition, or of the latest one played.
    const LocalPlayer who = m_localPlayer ? m_localPlayer() : LocalPlayer{};
    // The fallback is the edition of the newest score on any board, so the player may have no row
    // on this one even though the board has scores.
    const int64_t edition = who.edition ? who.edition : f.latestEdition();
    const std::optional<ScoreEntry> ownBest = f.bestOf(board, edition);
    const std::optional<ScoreEntry> ownLatest = f.latestOf(board, edition);
    // The best ten, fewer when the player's own rows must follow them on the panel.
    std::vector<ScoreEntry> best = f.best(board, SHOWN_ROWS);
    // An entry that does not exist counts as listed, since there is nothing to add for it. The
    // lambda looks at best by reference, so its answer can change as the list is shortened below.
    auto listed = [&](const std::optional<ScoreEntry>& e) {
        return !e || std::any_of(best.begin(), best.end(),
                                 [&](const ScoreEntry& b) { return b.id == e->id; });
    };
    // How many own rows must be added, from 0 to 2; a best that is also the latest counts once.
    // The first test on ownLatest ensures that it holds an entry before its id is read.
    auto missing = [&] {
        return int(!listed(ownBest)) +
               int(!listed(ownLatest) && !(ownBest && ownLatest->id == ownBest->id));
    };
    // This has to be a loop, because shortening the list can push an own row out of it. With the
    // best ranked 10 and the latest 30, one row is missing and the list shrinks to 9; now the best
    // is missing too, so it shrinks to 8, and 8 + 2 fits. If they rank 15 and 40, the first pass
    // already gives 8.
    while (!best.empty() && int(best.size()) + missing() > SHOWN_ROWS)
        best.resize(size_t(SHOWN_ROWS - missing()));

    text(info == m_boards.end() ? board : info->title, cx, top + 4, 14, "Orbitron-Medium", CYAN);
    if (best.empty()) {
        auto empty = text(EMPTY_TEXT, cx, top + 150, 13, engine::fonts::SYSTEM_BOLD, WHITE);
        empty->name = "leaderboardEmpty";
        text(EMPTY_HINT, cx, top + 172, 12, engine::fonts::SYSTEM, DIM);
        return;
    }
    // With an own score this reads like "La tua posizione: 12° su 340"; without one it gives the
    // board's total, with the singular for exactly one score.
    const std::string rankLine =
        ownBest ? "La tua posizione: " + std::to_string(f.rankOf(*ownBest)) + "° su " +
                      std::to_string(total)
                : std::to_string(total) + (total == 1 ? " punteggio" : " punteggi") +
                      ": non ancora il tuo";
    text(rankLine, cx, top + 22, 11, engine::fonts::SYSTEM, DIM)->name = "leaderboardRank";

    float y = top + 46;
    int rowNumber = 0;
    // Draws one row at the current y and moves y and rowNumber on, so the order of the calls is
    // the order on the panel. The row's name follows that position, not its rank: an own row
    // ranked 40 may be leaderboardRow10.
    auto drawRow = [&](const ScoreEntry& e, int rank) {
        ++rowNumber;
        const bool isBest = ownBest && e.id == ownBest->id;
        const bool isLatest = ownLatest && e.id == ownLatest->id;
        auto base = d.newRoundedRect(g, cx, y, PANEL_W - 16, ROW_H - 3, 6);
        base->name = "leaderboardRow" + std::to_string(rowNumber);
        base->setFillColor(isBest ? engine::Color{GOLD.r, GOLD.g, GOLD.b, 0.22f} : ROW);
        base->isHitTestable = false;
        if (isBest || isLatest) {
            base->strokeWidth = 1.5f;
            base->strokeColor = isBest ? GOLD : CYAN;
        }
        // When one entry is both the best and the latest, gold wins over cyan here and in the
        // border.
        const engine::Color ink = isBest ? GOLD : isLatest ? CYAN : WHITE;
        text(std::to_string(rank), left + 24, y, 12, "Orbitron-Bold", ink);
        text(e.player, left + 42, y - 5, 12, engine::fonts::SYSTEM_BOLD, WHITE,
             engine::TextAlign::Left);
        std::string note = e.edition > 0 ? "edizione del " + dayOf(e.edition) : "";
        const char* mark = isBest && isLatest ? "IL TUO MIGLIORE, L'ULTIMO"
                           : isBest           ? "IL TUO MIGLIORE"
                           : isLatest         ? "IL TUO ULTIMO"
                                              : nullptr;
        // The separator goes in only when an edition date stands before the mark.
        if (mark) note += (note.empty() ? "" : "  ·  ") + std::string(mark);
        text(note, left + 42, y + 7, 8, engine::fonts::SYSTEM, isBest || isLatest ? ink : DIM,
             engine::TextAlign::Left);
        text(utils::comma_value(e.score), left + PANEL_W - 16, y, 13, "Orbitron-Medium", ink,
             engine::TextAlign::Right);
        y += ROW_H;
    };
    // The position in the list serves as the rank, which agrees with rankOf() because best() sorts
    // by the same rule.
    for (size_t i = 0; i < best.size(); ++i) drawRow(best[i], int(i) + 1);
    // The player's own rows below the best, when they did not make it.
    if (!listed(ownBest) || !listed(ownLatest)) {
        text("· · ·", cx, y - 6, 12, engine::fonts::SYSTEM_BOLD, DIM);
        y += 8;
        // The best goes before the latest, as it can never rank below it; both show their rank on
        // the whole board.
        if (!listed(ownBest)) drawRow(*ownBest, f.rankOf(*ownBest));
        if (!listed(ownLatest) && !(ownBest && ownLatest->id == ownBest->id))
            drawRow(*ownLatest, f.rankOf(*ownLatest));
    }
}

}  // namespace quivera
