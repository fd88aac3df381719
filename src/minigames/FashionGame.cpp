/*
 * Runs a heap of falling tokens from which the player taps those that fit the request in the
 * balloon, until the level's groups are filled. init starts the physics world and a frame handler,
 * fillBoard drops the tokens, and generateNextRequest draws a request from what lies in the heap.
 * A tap is only noted by tapToken; onFrame steps the world and then passes it to judge, which
 * counts it, replaces the token and leads on to the next request or to levelWon. The status
 * decides when a tap may be judged, and m_hitCount gives the place within the level's groups.
 */
#include "minigames/FashionGame.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "engine/app/App.h"
#include "engine/device/Device.h"
#include "engine/display/Display.h"
#include "engine/display/Transition.h"
#include "engine/widget/PressedLook.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"

namespace quivera {

namespace {

// The host sets the canvas this far below the content's top.
constexpr float CANVAS_TOP = Minigame::BOARD_TOP;

engine::Color tintOf(int color) {
    const FashionGame::Rgb& c = FashionGame::COLORS[color - 1];
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1};
}

}  // namespace

// A request naming one trait ignores the other: colour 3 alone fits any element in colour 3. With
// both set both must agree, and an empty request fits nothing.
bool FashionGame::matches(const Token& token, const Request& request) {
    const bool sameColor = request.color && token.color == *request.color;
    const bool sameElement = request.element && token.element == *request.element;
    if (!request.element) return sameColor;
    if (!request.color) return sameElement;
    return sameColor && sameElement;
}

FashionGame::FashionGame(const MinigameServices& services)
    : Minigame(services, GAME_ID, "fashion") {}

FashionGame::~FashionGame() {
    stopPlay();
}

// The old play is stopped before its world is replaced, and the reset scene makes fillBoard build
// a new one. The colour aid is read once here, so a change takes effect at the next init.
engine::GroupPtr FashionGame::init(int levelId) {
    stopPlay();
    m_heap.clear();
    m_request.reset();
    m_pending.reset();
    m_hitCount = 0;
    m_scene.reset();
    m_colorAid = store().isColorAidOn();
    m_world = std::make_unique<engine::PhysicsWorld>(app().frameClock());
    m_world->setGravity(0, 9.8f);
    m_world->start();
    m_frame = app().enterFrame().add([this](const engine::FrameEvent&) { onFrame(); });
    return Minigame::init(levelId);
}

// init, close and the destructor call this, so it must bear being repeated: the zeroed id keeps
// the frame handler from being removed twice.
void FashionGame::stopPlay() {
    if (m_frame) app().enterFrame().remove(m_frame);
    m_frame = 0;
    if (m_world) m_world->stop();
    m_drops.clear();
    m_requestTimer = m_hideTimer = m_indicatorTimer = 0;
}

void FashionGame::close() {
    Minigame::close();
    stopPlay();
    m_pending.reset();
}

// The screen's lower edge in canvas coordinates; the canvas starts CANVAS_TOP lower than the
// content, hence the subtraction.
float FashionGame::bottom() const {
    const engine::Display& d = display();
    return d.screenOriginY() + d.actualContentHeight() - CANVAS_TOP;
}

void FashionGame::buildScene() {
    engine::Display& d = display();
    const float left = d.screenOriginX();
    const float width = d.actualContentWidth();
    const float cx = left + width / 2;
    const float top = d.screenOriginY() - CANVAS_TOP;
    const float b = bottom();

    m_scene = d.newGroup(m_canvas.get());
    m_scene->name = "fashionScene";
    m_scene->toBack();
    auto veil = d.newRect(m_scene.get(), cx, (top + b) / 2, width, b - top);
    veil->setFillColor(0, 0, 0, 1);
    veil->alpha = 0.6f;
    m_heapLayer = d.newGroup(m_scene.get());
    m_heapLayer->name = "fashionHeap";
    m_front = d.newGroup(m_scene.get());
    m_front->name = "fashionFront";

    SpritesManager& sheets = sprites();
    sheets.newImageRect(m_front.get(), SHEET, "bottom_bar", cx, b - 83 / 2.f);
    // The led bar and the indicator sit in the bar's dark trough.
    m_progress = common::createLedBar(LED_W, LED_H, 0);
    // The trough runs from 74 left of the centre to 150 right of it; the indicator keeps inside
    // the 320-point screen.
    m_progress->x = cx - 78;
    m_progress->y = b - 42;
    m_front->insert(m_progress);
    m_indicator = sheets.newImageRect(m_front.get(), SHEET, "indicator_ok", cx + 139, b - 24);
    if (m_indicator) m_indicator->setFillColor(GREY, GREY, GREY);

    const auto file = device().documentsDirectory() / "avatar.png";
    const float figureX = left + FIGURE_W / 2 + 2;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        m_figure = d.newImageRect(m_front.get(), file.string(), FIGURE_W, FIGURE_H);
        if (m_figure) {
            m_figure->x = figureX;
            // Places the centre so that the lowest FIGURE_HIDDEN points of the figure fall below
            // the screen. The balloon is placed from the same constants and so does not need the
            // picture.
            m_figure->y = b + FIGURE_HIDDEN - FIGURE_H / 2;
        }
    }
    // The balloon's tail points at the figure's head; its body's centre is 4 right of the frame's.
    const float balloonX = figureX + FIGURE_W / 2 + BALLOON_W / 2 - 6;
    const float balloonY = b + FIGURE_HIDDEN - FIGURE_H - 6;
    m_balloon = sheets.newImageRect(m_front.get(), SHEET, "balloon", balloonX, balloonY);
    if (m_balloon) m_balloon->isVisible = false;
    m_okMark = sheets.newImageRect(m_front.get(), "dinner", "check_ok",
                                   balloonX + BALLOON_W / 2 + 20, balloonY, 45.f, 30.f);
    if (m_okMark) m_okMark->alpha = 0;
    buildWalls();
}

void FashionGame::buildWalls() {
    const engine::Display& d = display();
    const float left = d.screenOriginX();
    const float right = left + d.actualContentWidth();
    const float b = bottom();
    const float logicalTop = -CANVAS_TOP;
    const float far = b + 2000;
    m_world->addEdge(left, logicalTop - 920, left, far, WALL_BODY);
    m_world->addEdge(right, logicalTop - 920, right, far, WALL_BODY);
    // The floor is three steps falling to the right: 80 above the screen's edge up to x = 70, 50
    // above from 85 to 310, and 28 above from 323 to 548. The small box stands in the gap between
    // the first two, halfway between their heights.
    m_world->addEdge(left, b - 80, 70, b - 80, WALL_BODY);
    m_world->addEdge(85, b - 50, 85 + 225, b - 50, WALL_BODY);
    m_world->addEdge(323, b - 28, 323 + 225, b - 28, WALL_BODY);
    m_world->addStaticBox(76, b - 65, 2, 2, WALL_BODY);
}

// Tokens left from the level before stay in the heap, which is not emptied here. Unfinished drops
// are cancelled so they don't add to the new level's count.
void FashionGame::fillBoard() {
    if (!m_scene) buildScene();
    m_requested = false;
    for (engine::TimerId id : m_drops) m_timers.cancel(id);
    m_drops.clear();
    const int balls = level().balls;
    if (balls <= 0) return;
    // The first at once, so a request made at the start always has a token to come from.
    addRandomToken();
    if (balls > 1)
        m_drops.push_back(m_timers.every(
            DROP_PERIOD_MS, [this] { addRandomToken(); }, balls - 1));
}

void FashionGame::addRandomToken() {
    engine::Random& rnd = random();
    const int element = static_cast<int>(rnd.random(0, GARMENT_COUNT - 1));
    const int color = static_cast<int>(rnd.random(1, COLOR_COUNT));
    addToken(element, color);
}

// Elements count from 0 and colours from 1. Nothing is added once the play is over or before the
// scene exists.
void FashionGame::addToken(int element, int color) {
    if (isOver() || !m_heapLayer) return;
    engine::Random& rnd = random();
    auto token = std::make_shared<Token>();
    token->element = element;
    token->color = color;
    token->radius = static_cast<int>(rnd.random(level().minRadius, level().maxRadius));
    const float size = 2.f * token->radius;
    token->view = display().newGroup(m_heapLayer.get());
    token->view->name = "fashionToken";
    token->view->x = static_cast<float>(
        rnd.random(static_cast<int64_t>(DROP_MIN_X), static_cast<int64_t>(DROP_MAX_X)));
    token->view->y = -DROP_HEIGHT;
    sprites().newImageRect(token->view.get(), SHEET, "base", 0.f, 0.f, size, size);
    if (auto garment = sprites().newImageRect(token->view.get(), SHEET, DRESS_ITEMS[element], 0.f,
                                              0.f, size * GARMENT_SHARE, size * GARMENT_SHARE))
        garment->setFillColor(tintOf(color));
    if (m_colorAid)
        sprites().newImageRect(token->view.get(), SHEET, markFrame(color),
                               MARK_OFFSET * token->radius, MARK_OFFSET * token->radius,
                               MARK_SCALE * token->radius, MARK_SCALE * token->radius);
    // The token owns its view and the view holds this handler, so a strong pointer would form a
    // cycle that frees neither.
    std::weak_ptr<Token> weak = token;
    token->view->onTap = [this, weak](const engine::TapEvent&) {
        if (auto t = weak.lock()) tapToken(t);
        return true;
    };
    engine::addPressedLook(*token->view, {.scale = 1});
    m_world->addCircle(token->view, static_cast<float>(token->radius), TOKEN_BODY);
    m_heap.push_back(token);
}

// The argument must not be a reference into m_heap, since std::remove shifts the elements while
// comparing against it. onFrame passes its own copy, which also keeps the token alive to the end.
void FashionGame::removeToken(const TokenPtr& token) {
    m_world->removeBody(token->view.get());
    token->view->removeSelf();
    m_heap.erase(std::remove(m_heap.begin(), m_heap.end(), token), m_heap.end());
}

int FashionGame::matchingCount(const Request& request) const {
    return static_cast<int>(std::count_if(m_heap.begin(), m_heap.end(),
                                          [&](const TokenPtr& t) { return matches(*t, request); }));
}

int FashionGame::tapsNeeded() const {
    const std::vector<int>& group = level().requestGroup;
    return std::accumulate(group.begin(), group.end(), 0);
}

// Compares hits with the running totals: for groups 2 and 3 it is true at 2 and 5 hits.
bool FashionGame::requestComplete() const {
    int total = 0;
    for (int n : level().requestGroup)
        if ((total += n) == m_hitCount) return true;
    return false;
}

// With groups 2 and 3 it gives 2 at no hits, 3 at 2 hits and 0 at 5. Hits in the middle of a group
// also give 0, so ask between requests.
int FashionGame::nextRequestSize() const {
    const std::vector<int>& group = level().requestGroup;
    if (m_hitCount == 0) return group.empty() ? 0 : group.front();
    int total = 0;
    for (size_t i = 0; i < group.size(); ++i)
        if ((total += group[i]) == m_hitCount) return i + 1 < group.size() ? group[i + 1] : 0;
    return 0;
}

void FashionGame::startAction() {
    if (isOver()) {
        close();
        return;
    }
    // A resume and the host's start may both ask: the level's first request is made once.
    if (m_requested) return;
    m_requested = true;
    Minigame::startAction();
    generateNextRequest();
}

void FashionGame::generateNextRequest() {
    if (isOver()) return;
    m_requestTimer = 0;
    // The hide timer of a level just won could otherwise remove the picture and balloon of this
    // new request.
    if (m_hideTimer) m_timers.cancel(m_hideTimer);
    m_hideTimer = 0;
    removeRequestPicture();
    if (m_heap.empty()) return;  // no level leaves the heap empty
    engine::Random& rnd = random();
    const int n = nextRequestSize();
    const FashionLevel& l = level();
    Request r;
    // Each try copies traits from a token in the heap, so at least one token fits. Tries stop when
    // the heap has n matches; if none reaches that, the last one stands and judge supplies the
    // missing tokens.
    for (int attempt = 0; attempt < MAX_TRIES; ++attempt) {
        const Token& from = *m_heap[rnd.random(0, static_cast<int64_t>(m_heap.size()) - 1)];
        const double u = rnd.random();
        r = {};
        // The draw is split by running sums: with shares 0.3 and 0.3, 0.2 asks for a colour, 0.5
        // for an element and 0.8 for both.
        if (u <= l.requestProbability[0]) {
            r.color = from.color;
        } else if (u <= l.requestProbability[0] + l.requestProbability[1]) {
            r.element = from.element;
        } else {
            r.element = from.element;
            r.color = from.color;
        }
        if (matchingCount(r) >= n) break;
    }
    ask(r);
}

// Running is set last, once the request is in place, because onFrame may then judge a tap against
// it.
void FashionGame::ask(const Request& request) {
    if (isOver()) return;
    removeRequestPicture();
    m_request = request;
    showRequest();
    setStatus(MinigameStatus::Running);
}

void FashionGame::showRequest() {
    if (!m_balloon || !m_request) return;
    const float x = m_balloon->x + 4, y = m_balloon->y - 3;
    const std::string frame =
        m_request->element ? DRESS_ITEMS[*m_request->element] : "color_swatch";
    const float size = m_request->element ? REQUEST_SIZE * GARMENT_SHARE : REQUEST_SIZE;
    m_requestPicture = sprites().newImageRect(m_front.get(), SHEET, frame, x, y, size, size);
    if (m_requestPicture && m_request->color)
        m_requestPicture->setFillColor(tintOf(*m_request->color));
    if (m_requestPicture) m_requestPicture->name = "fashionRequest";
    if (m_requestMark) m_requestMark->removeSelf();
    m_requestMark.reset();
    if (m_colorAid && m_request->color)
        m_requestMark =
            sprites().newImageRect(m_front.get(), SHEET, markFrame(*m_request->color), x + 15,
                                   y + 13, REQUEST_MARK_SIZE, REQUEST_MARK_SIZE);
    m_balloon->isVisible = true;
}

void FashionGame::removeRequestPicture() {
    for (engine::DisplayObjectPtr* p : {&m_requestPicture, &m_requestMark}) {
        if (*p) (*p)->removeSelf();
        p->reset();
    }
}

std::string FashionGame::markFrame(int color) {
    return "mark_" + std::to_string(color);
}

// A later tap replaces an earlier one not yet judged, and one made while the status is not Running
// waits until it is.
void FashionGame::tapToken(const TokenPtr& token) {
    if (isOver()) return;
    m_pending = token;
}

void FashionGame::onFrame() {
    if (m_world) m_world->update();
    if (m_pending && status() == MinigameStatus::Running) {
        TokenPtr token = std::move(m_pending);
        m_pending.reset();
        // A token taken away since the tap (it met the request before) is not judged again.
        if (std::find(m_heap.begin(), m_heap.end(), token) != m_heap.end()) judge(token);
    }
}

void FashionGame::judge(const TokenPtr& token) {
    forceStatus(MinigameStatus::Busy);
    if (!m_request || !matches(*token, *m_request)) {
        sound().playSoundEffect(EVENT_FASHION_KO);
        forceStatus(MinigameStatus::Running);
        return;
    }
    sound().playSoundEffect(EVENT_FASHION_OK);
    m_hitCount += 1;
    const int needed = tapsNeeded();
    if (m_progress) m_progress->update(needed > 0 ? static_cast<double>(m_hitCount) / needed : 1);
    removeToken(token);
    if (m_hitCount >= needed) {
        levelWon();
        return;
    }
    // A right token is replaced unless it wins the level, so the heap keeps its size. When no
    // match is left, the new token is built from the request, with random values for what it
    // leaves open: element 2 alone gives element 2 in a random colour, so the request can still be
    // finished.
    if (matchingCount(*m_request) > 0) {
        addRandomToken();
    } else {
        engine::Random& rnd = random();
        addToken(m_request->element.value_or(static_cast<int>(rnd.random(0, GARMENT_COUNT - 1))),
                 m_request->color.value_or(static_cast<int>(rnd.random(1, COLOR_COUNT))));
    }
    // After a full request the status stays Busy, which holds taps back until ask sets Running
    // again.
    if (requestComplete()) {
        showOkMark();
        m_requestTimer = m_timers.after(REQUEST_DELAY_MS, [this] { generateNextRequest(); });
    } else {
        forceStatus(MinigameStatus::Running);
    }
}

void FashionGame::showOkMark() {
    if (!m_okMark) return;
    engine::transition::cancel(app().tweens(), m_okMark.get());
    m_okMark->alpha = 0;
    engine::transition::to(m_tweens, m_okMark, {.time = OK_FADE_IN_MS, .alpha = 1.f});
    engine::transition::to(m_tweens, m_okMark,
                           {.time = OK_FADE_OUT_MS, .delay = OK_HOLD_MS, .alpha = 0.f});
}

// Order matters: the score and the event use the time and number of the level just won, and
// m_hitCount must be 0 before loadNextLevel so the next request is sized by the first group.
void FashionGame::levelWon() {
    showOkMark();
    m_hideTimer = m_timers.after(REQUEST_DELAY_MS, [this] {
        m_hideTimer = 0;
        if (m_balloon) m_balloon->isVisible = false;
        removeRequestPicture();
    });
    m_request.reset();
    addScore(LEVEL_POINTS + POINTS_PER_SECOND * m_time);
    setStatus(MinigameStatus::Paused);
    sendEvent(MinigameEvent::LEVEL_UP, true, levelId() + 1);
    if (m_indicator) m_indicator->setFillColor(1, 1, 1);
    if (m_indicatorTimer) m_timers.cancel(m_indicatorTimer);
    m_indicatorTimer = m_timers.after(INDICATOR_MS, [this] {
        m_indicatorTimer = 0;
        if (m_progress) m_progress->update(0);
        if (m_indicator) m_indicator->setFillColor(GREY, GREY, GREY);
    });
    m_hitCount = 0;
    loadNextLevel();
}

// Testing for equality plays the warning at one value of the clock instead of at each later tick.
void FashionGame::ticked() {
    if (m_time == TIME_WARNING) sound().playSoundEffect(EVENT_TIMEFINISHING);
}

}  // namespace quivera
