// Fashion ("FASHION ADDICT"): tokens showing a garment in a colour fall into a heap that lasts
// from level to level; the balloon beside the player's figure asks for a colour, a garment or
// both, and the player taps tokens that match until the level's requests are met.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnterFrame.h"
#include "engine/display/Image.h"
#include "engine/physics/PhysicsWorld.h"
#include "minigames/FashionLevels.h"
#include "minigames/Minigame.h"
#include "ui/common.h"

namespace quivera {

class FashionGame : public Minigame {
public:
    static constexpr int GAME_ID = 4;
    static constexpr const char* SHEET = "fashion";
    static constexpr int GARMENT_COUNT = 10;
    static constexpr int COLOR_COUNT = 8;
    // Frame names of the garments, in the order draws use.
    static constexpr std::array<const char*, GARMENT_COUNT> DRESS_ITEMS = {
        "bottom_1", "bottom_2", "bottom_3", "shoes_1", "shoes_2",
        "top_1",    "top_2",    "top_3",    "top_4",   "top_5"};
    struct Rgb {
        int r, g, b;
        bool operator==(const Rgb&) const = default;
    };
    // Colour c (1 to 8) is COLORS[c - 1].
    static constexpr std::array<Rgb, COLOR_COUNT> COLORS = {{{255, 60, 0},
                                                             {255, 240, 0},
                                                             {255, 148, 201},
                                                             {0, 213, 5},
                                                             {228, 129, 0},
                                                             {0, 120, 255},
                                                             {0, 246, 255},
                                                             {190, 88, 255}}};

    static constexpr uint64_t DROP_PERIOD_MS = 200;
    static constexpr uint64_t REQUEST_DELAY_MS = 1000;  // after a request is met
    static constexpr uint64_t INDICATOR_MS = 2500;
    static constexpr uint64_t OK_FADE_IN_MS = 200, OK_HOLD_MS = 700, OK_FADE_OUT_MS = 100;
    static constexpr int MAX_TRIES = 6;
    static constexpr int LEVEL_POINTS = 500;
    static constexpr int POINTS_PER_SECOND = 10;
    static constexpr int TIME_WARNING = 5;
    static constexpr float DROP_HEIGHT = 1000;  // above the scene's top
    static constexpr float DROP_MIN_X = 50, DROP_MAX_X = 280;
    // The player's saved figure (205 x 333) at 0.4.
    static constexpr float FIGURE_W = 82, FIGURE_H = 133.2f;
    static constexpr float FIGURE_HIDDEN = 28;  // under the screen's bottom edge
    static constexpr float BALLOON_W = 88, BALLOON_H = 51;
    static constexpr float REQUEST_SIZE = 40;
    // A garment's picture is the middle of the token's square that every garment keeps within:
    // it is drawn at this share of the token's (or the request's) size.
    static constexpr float GARMENT_SHARE = 58.f / 70.f;
    static constexpr float LED_W = 196, LED_H = 36;
    static constexpr float GREY = 0.7f;
    // The colour aid's mark: at the token's lower right, 0.9 of its radius across.
    static constexpr float MARK_OFFSET = 0.55f, MARK_SCALE = 0.9f;
    static constexpr float REQUEST_MARK_SIZE =
        18;  // the level indicator's tint until a level is won
    static constexpr engine::BodyOptions TOKEN_BODY{.density = 5, .friction = 0.5f, .bounce = 0.2f};
    static constexpr engine::BodyOptions WALL_BODY{.density = 1, .friction = 0.5f, .bounce = 0.3f};

    struct Token {
        int element = 0;  // index into DRESS_ITEMS
        int color = 1;    // 1 to 8
        int radius = 0;
        engine::GroupPtr view{};
    };
    using TokenPtr = std::shared_ptr<Token>;

    // At least one of the two is present.
    struct Request {
        std::optional<int> element{};
        std::optional<int> color{};
    };
    static bool matches(const Token& token, const Request& request);

    explicit FashionGame(const MinigameServices& services);
    ~FashionGame() override;

    engine::GroupPtr init(int levelId) override;
    void close() override;

    const FashionLevel& level() const { return FashionLevels::LEVELS[levelId() - 1]; }
    const std::vector<TokenPtr>& heap() const { return m_heap; }
    const std::optional<Request>& request() const { return m_request; }
    int ballHitCount() const { return m_hitCount; }
    int matchingCount(const Request& request) const;
    // The sum of the level's requestGroup: the taps the level needs.
    int tapsNeeded() const;
    const Token* pendingTap() const { return m_pending.get(); }
    engine::PhysicsWorld* world() const { return m_world.get(); }
    bool isFrameCheckRunning() const { return m_frame != 0; }

    // Puts the request up in the balloon and opens play, as a new request does once chosen.
    void ask(const Request& request);
    // The player's tap on a token: only remembered, judged by the frame check.
    void tapToken(const TokenPtr& token);

    // The pieces, for the tests' eyes.
    engine::DisplayObject* balloon() const { return m_balloon.get(); }
    engine::DisplayObject* requestPicture() const { return m_requestPicture.get(); }
    engine::DisplayObject* okMark() const { return m_okMark.get(); }
    engine::DisplayObject* indicator() const { return m_indicator.get(); }
    engine::DisplayObject* playerFigure() const { return m_figure.get(); }
    LedBar* progressBar() const { return m_progress.get(); }
    engine::DisplayObject* requestMark() const { return m_requestMark.get(); }
    bool colorAid() const { return m_colorAid; }
    // The frame of colour c's mark.
    static std::string markFrame(int color);

protected:
    int levelCount() const override { return FashionLevels::COUNT; }
    int levelTime(int id) const override { return FashionLevels::LEVELS[id - 1].time; }
    void fillBoard() override;
    void startAction() override;
    void ticked() override;

private:
    void buildScene();
    void buildWalls();
    void addRandomToken();
    void addToken(int element, int color);
    void generateNextRequest();
    void showRequest();
    void onFrame();
    void judge(const TokenPtr& token);
    void levelWon();
    void showOkMark();
    void removeToken(const TokenPtr& token);
    void stopPlay();
    int nextRequestSize() const;
    // Whether ballHitCount ends a request: one of the running totals of requestGroup.
    bool requestComplete() const;
    float bottom() const;
    void removeRequestPicture();

    std::unique_ptr<engine::PhysicsWorld> m_world;
    engine::FrameCallbackId m_frame = 0;
    std::vector<TokenPtr> m_heap;
    std::optional<Request> m_request;
    TokenPtr m_pending;
    int m_hitCount = 0;
    bool m_requested = false;
    bool m_colorAid = false;  // this level's first request is made
    engine::TimerId m_requestTimer = 0, m_hideTimer = 0, m_indicatorTimer = 0;
    std::vector<engine::TimerId> m_drops;
    engine::GroupPtr m_scene, m_heapLayer, m_front;
    engine::DisplayObjectPtr m_figure, m_balloon, m_requestPicture, m_requestMark, m_okMark,
        m_indicator;
    LedBarPtr m_progress;
};

}  // namespace quivera
