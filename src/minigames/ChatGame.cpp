/*
 * Plays a repeat-the-sequence game in which the housemate's icon messages are shown on timers and
 * the player's taps are checked against them one at a time. Filling the board deals a level: the
 * icons in play, the answer buttons, the hidden balloon icons and the random messages. Starting
 * the action schedules the messages, and the last one hands the turn to the player. A tap shows
 * its icon rising from the player's balloon, and the verdict comes when that rise ends. The status
 * is the shared gate: taps count during Input, and a finished game turns late timers and verdicts
 * away.
 */
#include "minigames/ChatGame.h"

#include <algorithm>
#include <filesystem>

#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/display/Display.h"
#include "engine/display/Transition.h"
#include "engine/widget/PressedLook.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "ui/Motion.h"
#include "ui/UiText.h"
#include "utilities/utils.h"

namespace quivera {

namespace {

// The host sets the canvas this far below the content's top.
constexpr float CANVAS_TOP = Minigame::BOARD_TOP;
// The turn sign, under the answer panel; it breathes slowly while it shows.
constexpr float TURN_BELOW_PANEL = 56;
constexpr engine::Color TURN_COLOR{0.15f, 0.88f, 1, 1};
constexpr motion::GlowOptions TURN_GLOW{.low = 0.6f, .high = 1, .periodMs = 2000, .stepMs = 200};
constexpr float RING_WIDTH = 4;
constexpr engine::Color RING_COLOR{0.15f, 0.88f, 1, 1};

}  // namespace

ChatGame::ChatGame(const MinigameServices& services) : Minigame(services, GAME_ID, "chat") {}

// Dropping the room makes the next fillBoard build a new one on the current canvas. Without that,
// its check for an existing room would keep the old pieces.
engine::GroupPtr ChatGame::init(int levelId) {
    m_room.reset();
    m_input.clear();
    m_said = 0;
    m_talking = false;
    m_rightShown = 0;
    engine::GroupPtr canvas = Minigame::init(levelId);
    forceStatus(MinigameStatus::Paused);
    return canvas;
}

// The lower screen edge in canvas coordinates. The display gives it in content coordinates, so the
// canvas offset is subtracted.
float ChatGame::bottom() const {
    const engine::Display& d = display();
    return d.screenOriginY() + d.actualContentHeight() - CANVAS_TOP;
}

// Built once per init and kept from level to level. It must run before the places are made, since
// it sets the balloon positions they use. Being at the back keeps it behind the buttons and icons
// on the board.
void ChatGame::buildRoom() {
    engine::Display& d = display();
    engine::Random& rnd = random();
    m_room = d.newGroup(m_canvas.get());
    m_room->name = "chatRoom";
    m_room->toBack();
    const float cx = d.screenOriginX() + d.actualContentWidth() / 2;
    const float top = d.screenOriginY() - CANVAS_TOP;
    const float bot = bottom();

    auto veil = d.newRect(m_room.get(), cx, (top + bot) / 2, d.actualContentWidth(), bot - top);
    veil->setFillColor(0, 0, 0, 1);
    veil->alpha = 0.9f;

    // Little room above the content: the pictures drawn for the short screens.
    const bool scaled = -d.screenOriginY() < 20;
    m_roomPicture = std::string(scaled ? "images/room_scaled_" : "images/room_") +
                    std::to_string(rnd.random(1, 4)) + ".png";
    // Half the picture height above the bottom edge, so the picture stands on the edge and any
    // space left over is at the top.
    const float roomY = bot - ROOM_H / 2;
    for (const std::string& picture :
         {m_roomPicture, std::string("images/vignette.png"), std::string("images/vignette.png")})
        if (auto img = d.newImageRect(m_room.get(), picture, ROOM_W, ROOM_H)) {
            img->x = cx;
            img->y = roomY;
        }

    // The housemate: someone of the other sex; in a house with none left, anyone still in it.
    const std::optional<std::string> gender = store().getCurrentUserGender();
    // Shuffling first makes the first match a random choice. With no stored gender the first in
    // the shuffled list is taken, and with no active opponents the name stays empty.
    std::vector<Opponent> housemates = store().getActiveOpponents();
    utils::shuffle(housemates, rnd);
    m_housemate.clear();
    for (const Opponent& o : housemates)
        if (!gender || o.sex != *gender) {
            m_housemate = o.name;
            break;
        }
    if (m_housemate.empty() && !housemates.empty()) m_housemate = housemates.front().name;

    // The figures stand on the answer panel's top edge.
    const float figureY = bot - 114 - FIGURE_H / 2;
    const float headTop = figureY - FIGURE_H / 2;
    const auto docs = device().documentsDirectory();
    auto figure = [&](const std::string& file, float x) -> engine::DisplayObjectPtr {
        std::error_code ec;
        // The empty name needs its own test: joined to the directory it would give the directory
        // itself, which exists. The error code overload reports a failed lookup without throwing,
        // and the room then simply lacks that figure.
        if (file.empty() || !std::filesystem::exists(docs / file, ec)) return nullptr;
        auto img = d.newImageRect(m_room.get(), (docs / file).string(), FIGURE_W, FIGURE_H);
        if (img) {
            img->x = x;
            img->y = figureY;
        }
        return img;
    };
    m_housemateFigure = figure(m_housemate.empty() ? "" : m_housemate + ".png", cx - 100);
    m_playerFigure = figure("avatar.png", cx + 100);

    if (auto panel = sprites().newImageRect(m_room.get(), "chat", "balloon_bottom", cx, bot - 80))
        panel->name = "balloonBottom";

    // The balloons' tails point just above the heads: the tip is 50 to the side of and 60 below
    // the frame's centre, and the icon line 11 above it.
    const float balloonY = headTop + 15 - 60;
    // The tails point outwards, so a balloon 50 left of the centre has its tip at 100 left, which
    // is the housemate figure's x. The player's side mirrors this.
    m_sxX = cx - 50;
    m_dxX = cx + 50;
    m_lineY = balloonY - 11;
    m_balloonSx = sprites().newImageRect(m_room.get(), "chat", "balloon_sx", m_sxX, balloonY);
    m_balloonDx = sprites().newImageRect(m_room.get(), "chat", "balloon_dx", m_dxX, balloonY);
    for (auto* b : {m_balloonSx.get(), m_balloonDx.get()})
        if (b) b->isVisible = false;

    auto turn = ui::newEmbossedLabel(d, m_room.get(), TURN_TEXT, "Orbitron-Black", 16);
    turn->name = "chatTurn";
    turn->x = cx;
    turn->y = bot - 80 + TURN_BELOW_PANEL;
    turn->setFillColor(TURN_COLOR);
    turn->isVisible = false;
    m_turn = turn;
    // The sign follows the status wherever it changes (a pause holds it back, a level moves on).
    m_scope.frames().add([this](const engine::FrameEvent&) {
        if (m_turn) m_turn->isVisible = status() == MinigameStatus::Input;
    });
    motion::glow(m_scope, m_turn, TURN_GLOW);
}

// Needs m_permutation filled and the board in place. The home position is stored because say
// shifts the group sideways and rise moves it up, and both start again from it.
ChatGame::Place ChatGame::makePlace(float x, float y) {
    Place p;
    p.group = display().newGroup(m_board.get());
    p.group->x = p.homeX = x;
    p.group->y = p.homeY = y;
    for (int s = 1; s <= level().symbols; ++s) {
        auto icon = sprites().newImageRect(p.group.get(), "icons",
                                           "icon_" + std::to_string(m_permutation[s - 1]), 0.f, 0.f,
                                           ICON_SIZE, ICON_SIZE);
        if (icon) icon->isVisible = false;
        // A picture that failed to load is still stored as null, so that index symbol - 1 stays
        // right for the icons after it.
        p.icons.push_back(icon);
    }
    return p;
}

// Deals a level from scratch. The order matters: the room gives the balloon positions and the
// permutation gives the icons, and both are read when the places are made. Clearing m_talking lets
// startAction schedule this level's messages.
void ChatGame::fillBoard() {
    if (!m_room) buildRoom();
    engine::Display& d = display();
    engine::Random& rnd = random();
    const ChatLevel& l = level();
    const int n = std::min(l.symbols, 4);
    m_input.clear();
    m_said = 0;
    m_talking = false;

    // Symbols 1 to n are positions in this shuffled list. If it starts 9, 17, 3, 20, symbol 2
    // shows icon 17 on its button and in both balloons.
    m_permutation.clear();
    for (int i = 1; i <= ICON_COUNT; ++i) m_permutation.push_back(i);
    utils::shuffle(m_permutation, rnd);

    // Four buttons a quarter of the width apart, on the answer panel's body.
    const float width = d.actualContentWidth();
    // With a width of 320 the step is 80 and the button centres are 40, 120, 200 and 280 from the
    // left edge, leaving 10 between buttons 70 wide.
    const float step = width / 4;
    const float buttonY = bottom() - 80 + 6;
    m_buttons.clear();
    for (int k = 1; k <= n; ++k) {
        const float x = d.screenOriginX() + step * (k - 0.5f);
        auto b = sprites().newImageRect(m_board.get(), "icons",
                                        "icon_" + std::to_string(m_permutation[k - 1]), x, buttonY,
                                        BUTTON_SIZE, BUTTON_SIZE);
        if (!b) continue;
        b->name = "chatButton";
        b->onTap = [this, k](const engine::TapEvent&) {
            onButton(k);
            return true;
        };
        engine::addPressedLook(*b);
        m_buttons.push_back(b);
    }

    // The messages: a message's icon count from the cumulative chances, its icons distinct.
    std::array<double, 3> thresholds{};
    double sum = 0;
    // Running totals in percent. Chances of 0.5, 0.3 and 0.2 give 50, 80 and 100, so a draw of 65
    // passes one threshold and yields two icons. Chances of 1, 0, 0 give 100 three times, which no
    // draw exceeds, so the message has one icon.
    for (int i = 0; i < 3; ++i) thresholds[i] = 100 * (sum += l.probability[i]);
    m_sequenceSymbols.clear();
    for (int m = 0; m < l.chatLength; ++m) {
        const int r = static_cast<int>(rnd.random(1, 100));
        int count = 1;
        for (double t : thresholds)
            if (t < r) ++count;
        // Keeps the count within the balloon's places and the pool's size. It also covers a
        // rounded total just under 100, where a draw of 100 would otherwise count to four.
        count = std::min({count, PLACES, n});
        // A fresh pool per message keeps its icons distinct, while the same icon may return in a
        // later message.
        std::vector<int> pool;
        for (int s = 1; s <= n; ++s) pool.push_back(s);
        utils::shuffle(pool, rnd);
        m_sequenceSymbols.emplace_back(pool.begin(), pool.begin() + count);
    }

    m_places.clear();
    for (int p = 0; p < PLACES; ++p) m_places.push_back(makePlace(m_sxX + PLACE_GAP * p, m_lineY));
    m_answer = makePlace(m_dxX, m_lineY);
}

// Flattens the messages: {2}, {4, 1} becomes 2, 4, 1, the order in which judge compares the taps.
std::vector<int> ChatGame::sequence() const {
    std::vector<int> out;
    for (const auto& m : m_sequenceSymbols) out.insert(out.end(), m.begin(), m.end());
    return out;
}

engine::DisplayObject* ChatGame::button(int k) const {
    if (k < 1 || k > static_cast<int>(m_buttons.size())) return nullptr;
    return m_buttons[k - 1].get();
}

// Reads the visible flags and not the alpha, so an icon that has nearly faded out still counts
// until it is hidden.
int ChatGame::shownAt(int place) const {
    if (place < 0 || place >= static_cast<int>(m_places.size())) return 0;
    const Place& p = m_places[place];
    for (size_t s = 0; s < p.icons.size(); ++s)
        if (p.icons[s] && p.icons[s]->isVisible) return static_cast<int>(s) + 1;
    return 0;
}

int ChatGame::answerShown() const {
    for (size_t s = 0; s < m_answer.icons.size(); ++s)
        if (m_answer.icons[s] && m_answer.icons[s]->isVisible) return static_cast<int>(s) + 1;
    return 0;
}

void ChatGame::startAction() {
    if (isOver()) {
        close();
        return;
    }
    // The conversation is already under way (a resume and the host's start both asked).
    if (m_talking) return;
    m_talking = true;
    setStatus(MinigameStatus::Sequence);
    const int count = static_cast<int>(m_sequenceSymbols.size());
    // Three messages are said at 1500, 3000 and 4500 ms after this call.
    for (int i = 0; i < count; ++i)
        m_timers.after(MESSAGE_PERIOD_MS * (i + 1), [this, i] { say(i); });
}

// Symbols count from 1, so passing 0 hides the whole stack.
void ChatGame::showOnly(Place& place, int symbol) {
    for (size_t s = 0; s < place.icons.size(); ++s)
        if (place.icons[s]) place.icons[s]->isVisible = static_cast<int>(s) + 1 == symbol;
}

// An earlier fade is cancelled first, or it would go on dimming the balloon just shown again. Hold
// and fade add up to 1400 ms, the same as the icons' rise.
void ChatGame::fadeBalloon(const engine::DisplayObjectPtr& balloon) {
    if (!balloon) return;
    engine::transition::cancel(app().tweens(), balloon.get());
    balloon->isVisible = true;
    balloon->alpha = 1;
    engine::transition::to(m_tweens, balloon,
                           {.time = BALLOON_FADE_MS,
                            .delay = BALLOON_HOLD_MS,
                            .transition = engine::Easing::InExpo,
                            .alpha = 0.f});
}

// Lifts the group while it fades, slowly at first so the icon can be read, then puts it back at
// home and fully opaque before calling done. The callback holds the group and its home height by
// value, so it doesn't depend on the Place staying where it was.
void ChatGame::rise(Place& place, std::function<void()> done) {
    engine::GroupPtr g = place.group;
    const float homeY = place.homeY;
    engine::transition::cancel(app().tweens(), g.get());
    g->y = homeY;
    g->alpha = 1;
    engine::transition::to(m_tweens, g,
                           {.time = RISE_MS,
                            .transition = engine::Easing::InExpo,
                            .y = homeY - RISE,
                            .alpha = 0.f,
                            .onComplete = [g, homeY, done] {
                                g->y = homeY;
                                g->alpha = 1;
                                if (done) done();
                            }});
}

void ChatGame::say(int index) {
    if (isOver() || index >= static_cast<int>(m_sequenceSymbols.size())) return;
    const std::vector<int>& message = m_sequenceSymbols[index];
    m_said = index + 1;
    // Centres the message on the balloon: one icon isn't shifted, two stand at -30 and +30, three
    // at -60, 0 and +60. The shift is taken from homeX, so it doesn't add up over messages.
    const float shift = 30.f * (static_cast<float>(message.size()) - 1);
    for (int p = 0; p < PLACES; ++p) {
        Place& place = m_places[p];
        showOnly(place, p < static_cast<int>(message.size()) ? message[p] : 0);
        place.group->x = place.homeX - shift;
        rise(place, nullptr);
    }
    fadeBalloon(m_balloonSx);
    if (m_said == static_cast<int>(m_sequenceSymbols.size())) setStatus(MinigameStatus::Input);
    // Hiding at 1300 ms comes before the rise ends at 1400 and restores full opacity; later, the
    // icons would flash up again at their starting point. Both are over before the next message at
    // 1500.
    m_timers.after(MESSAGE_HIDE_MS, [this] { hidePlaces(); });
}

void ChatGame::hidePlaces() {
    for (Place& p : m_places) showOnly(p, 0);
}

void ChatGame::onButton(int k) {
    if (status() != MinigameStatus::Input) return;
    sound().playSoundEffect(EVENT_BTNCLICK);
    showOnly(m_answer, k);
    fadeBalloon(m_balloonDx);
    // Leaving Input blocks further taps while the icon rises, so answers are judged one at a time.
    // judge gives the turn back.
    forceStatus(MinigameStatus::Sequence);
    rise(m_answer, [this, k] { judge(k); });
}

void ChatGame::judge(int k) {
    // A close cancels the rise, but the judgement must never outlive it either way.
    if (isOver()) return;
    showOnly(m_answer, 0);
    setStatus(MinigameStatus::Input);
    m_input.push_back(k);
    const std::vector<int> seq = sequence();
    // The taps so far must be a prefix of the sequence. For 2, 4, 1 the taps 2, 4 are right, while
    // 2, 3 loses with 4 as the right symbol. The size test comes first so that the comparison
    // can't read past the end.
    const bool right =
        m_input.size() <= seq.size() && std::equal(m_input.begin(), m_input.end(), seq.begin());
    if (!right) {
        lose(m_input.size() <= seq.size() ? seq[m_input.size() - 1] : 0);
        return;
    }
    sound().playSoundEffect(EVENT_MINIGAME_OK);
    // The last right tap earns the level score, 300 on level 3, in place of the progress score.
    // Sequence status then keeps taps out until the next level loads.
    if (m_input.size() == seq.size()) {
        addScore(LEVEL_SCORE * levelId());
        sendEvent(MinigameEvent::LEVEL_UP, true, levelId() + 1);
        m_input.clear();
        setStatus(MinigameStatus::Sequence);
        m_timers.after(LEVEL_WON_DELAY_MS, [this] {
            loadNextLevel();
            if (isOver()) close();
        });
        return;
    }
    addScore(PROGRESS_SCORE);
    sendEvent(MinigameEvent::PROGRESS, true);
}

void ChatGame::lose(int rightSymbol) {
    forceStatus(MinigameStatus::Over);  // no more answers
    if (rightSymbol > 0) {
        showOnly(m_answer, rightSymbol);
        // The rise has just ended and judge has hidden the icon, so the answer place is set up
        // again at home, now with the right symbol.
        m_answer.group->y = m_answer.homeY;
        m_answer.group->alpha = 1;
        if (m_balloonDx) {
            // The balloon's fade began with the tap and may still be running or have reached zero,
            // so it is stopped and the balloon made opaque for the reveal.
            engine::transition::cancel(app().tweens(), m_balloonDx.get());
            m_balloonDx->isVisible = true;
            m_balloonDx->alpha = 1;
        }
        // A missing button skips the ring and leaves m_rightShown as it was, but the result still
        // follows.
        if (engine::DisplayObject* b = button(rightSymbol)) {
            const float side = BUTTON_SIZE + RING_WIDTH;  // inside the screen at the edge
            auto ring = display().newRoundedRect(m_board.get(), b->x, b->y, side, side, side / 2);
            ring->name = "rightButtonRing";
            ring->setFillColor(0, 0, 0, 0);
            ring->strokeWidth = RING_WIDTH;
            ring->strokeColor = RING_COLOR;
            m_rightShown = rightSymbol;
        }
    }
    m_timers.after(LOST_REVEAL_MS, [this] { sendGameOver(true); });
}

}  // namespace quivera
