/*
 * Checks which frame a sprite shows as time passes, through its loops, its end and a pause. A
 * hand-driven clock moves in 10 ms ticks, each followed by a frame dispatch, and the sprite picks
 * its frame from these.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/display/Sprite.h"

using namespace engine;

namespace {
ImageSheetPtr sheetOf(int frames) {
    std::vector<SheetFrame> f;
    for (int i = 0; i < frames; ++i)
        f.push_back({"f" + std::to_string(i + 1), 10.f * i, 0, 10, 10});
    return std::make_shared<ImageSheet>(nullptr, f, 10.f * frames, 10);
}
}  // namespace

TEST(Sprite, ShowsItsSequenceAtItsPaceAndStopsAfterItsLoops) {
    ManualFrameClock clock;
    EnterFrame frames;
    auto run = [&](uint64_t until) {
        while (clock.nowMs() < until) {
            clock.advance(10);
            frames.dispatch({clock.nowMs(), 10, 0});
        }
    };
    // Frames 3 to 6 of the sheet, 400 ms for the four, twice.
    auto s =
        std::make_shared<Sprite>(sheetOf(8), SpriteSequence{"walk", 3, 4, 400, 2}, frames, clock);
    EXPECT_EQ(s->frame(), 3);
    s->play();
    struct Step {
        uint64_t at;
        int frame;
    };
    // Each frame lasts 400 / 4 = 100 ms, so 350 ms gives 3 + 3 = 6 and 400 starts the second loop
    // at 3. After 800 ms the last frame stays.
    for (Step st :
         {Step{90, 3}, Step{100, 4}, Step{350, 6}, Step{400, 3}, Step{790, 6}, Step{2000, 6}}) {
        run(st.at);
        EXPECT_EQ(s->frame(), st.frame) << st.at;
    }
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(frames.count(), 0u);

    // Paused mid-way, it goes on from the same frame.
    auto loop =
        std::make_shared<Sprite>(sheetOf(8), SpriteSequence{"spin", 1, 8, 800, 0}, frames, clock);
    loop->play();
    run(clock.nowMs() + 250);
    int at = loop->sequenceFrame();
    loop->pause();
    // Were the pause counted, 1250 ms would be 450 into a loop of 800: frame 5, not 3.
    run(clock.nowMs() + 1000);
    EXPECT_EQ(loop->sequenceFrame(), at);
    loop->play();
    run(clock.nowMs() + 100);
    EXPECT_EQ(loop->sequenceFrame(), at % 8 + 1);
}
