// Particle bursts on the manual frame clock: how many, where, how they fade and grow, and that
// they leave the screen at the end of their life or when their emitter stops.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/display/Group.h"
#include "engine/particles/ParticleSystem.h"

using engine::Group;
using engine::ParticleSystem;
using engine::ParticleType;

namespace {

// Checks particle bursts by moving a hand-driven clock and then looking at the display tree. The
// fixture nests a cell in a board in a layer, defines one type and makes an emitter that follows
// the cell and puts its particles in the layer. A test attaches a type to an emitter by name,
// starts it, then moves the clock and updates the system in turn. The board stays the layer's
// first child, so its particles are found from the second child on.
class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        layer = std::make_shared<Group>();
        board = layer->insert(std::make_shared<Group>());
        board->x = 100;
        board->y = 50;
        cell = board->insert(std::make_shared<engine::DisplayObject>());
        cell->x = 20;
        cell->y = 30;  // at (120, 80) in the layer
        // As the wink minigame's hearts: 20 x 20, any direction, from a tenth of their size.
        heart.name = "Heart";
        heart.speed = 95;
        heart.speedVariation = 15;
        heart.emissionRadius = 30;
        heart.startAlpha = 1;
        heart.lifeMs = 1000;
        heart.startScale = 0.1f;
        particles.defineType(heart);
        emitter = particles.createEmitter(cell, layer);
    }
    // Moves in steps of 10 ms with an update after each, so births and expiries are seen close to
    // their time. The length is rounded up to a multiple of 10: advance(25) moves 30 ms, and
    // advance(0) neither moves the clock nor updates.
    void advance(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.advance(10);
            particles.update();
        }
    }
    // Measures in the layer's coordinates, where the cell sits at 100 + 20 and 50 + 30. The sums
    // are written out as numbers, so they must change together with the positions in SetUp.
    float distanceFromCell(const engine::DisplayObject* p) const {
        return std::hypot(p->x - 120, p->y - 80);
    }

    // Must stay declared before the particle system, whose initialiser takes it: members are built
    // in the order they are declared.
    engine::ManualFrameClock clock;
    ParticleSystem particles{clock, nullptr, 42};
    ParticleType heart;
    std::shared_ptr<Group> layer, board;
    std::shared_ptr<engine::DisplayObject> cell;
    ParticleSystem::EmitterId emitter = 0;
};

}  // namespace

TEST_F(ParticlesTest, ABurstEmitsForItsTimeAndEachParticleExpiresAfterItsLife) {
    ASSERT_TRUE(particles.attach(emitter, "Heart", 10, 300));
    particles.start(emitter);
    EXPECT_EQ(particles.particleCount(emitter), 1u) << "the first one comes at once";
    // Births fall at 0, 100 and 200 ms. One at 300 ms would be outside the burst, which is why the
    // count is still 3 at 750 ms.
    advance(250);
    EXPECT_EQ(particles.particleCount(emitter), 3u) << "10 a second for 300 ms";
    advance(500);
    EXPECT_EQ(particles.particleCount(emitter), 3u);
    EXPECT_FALSE(particles.isEmitting(emitter));
    advance(400);  // 1150 ms: those born at 0 and 100 are gone
    EXPECT_EQ(particles.particleCount(emitter), 1u);
    advance(100);
    EXPECT_EQ(particles.particleCount(), 0u);
    EXPECT_EQ(layer->numChildren(), 1) << "only the board is left in the layer";

    particles.start(emitter);
    EXPECT_EQ(particles.particleCount(emitter), 1u) << "an emitter bursts again when restarted";
}

TEST_F(ParticlesTest, StoppingTheEmitterTakesItsParticlesAway) {
    particles.attach(emitter, "Heart", 50, 1000);
    particles.start(emitter);
    advance(200);
    ASSERT_GT(particles.particleCount(emitter), 5u);
    particles.stop(emitter);
    EXPECT_EQ(particles.particleCount(), 0u);
    EXPECT_EQ(layer->numChildren(), 1);
    advance(500);
    EXPECT_EQ(particles.particleCount(), 0u) << "a stopped emitter emits no more";
}

TEST_F(ParticlesTest, ParticlesStartAroundTheEmitterAndFlyAtTheirSpeed) {
    particles.attach(emitter, "Heart", 100, 200);
    particles.start(emitter);
    advance(0);
    // advance(0) did nothing, so the first update comes here, at an age of 1 ms, which gives the
    // scale of 0.1 + 0.9 x 1/1000 checked below.
    clock.advance(1);
    particles.update();
    std::vector<engine::DisplayObject*> born;
    for (int i = 2; i <= layer->numChildren(); ++i) born.push_back(layer->child(i));
    ASSERT_FALSE(born.empty());
    for (auto* p : born) EXPECT_LE(distanceFromCell(p), 30.5f) << "within the emission radius";
    EXPECT_FLOAT_EQ(born[0]->xScale, 0.1f + 0.9f * 0.001f);

    advance(500);
    // After half a second: 0.5 x (95 to 110) points from where they began, within 30 of the cell.
    for (auto* p : born) {
        float d = distanceFromCell(p);
        EXPECT_LE(d, 30 + 55.5f);
        // The nearest case is a particle born 30 points out that flies straight back past the
        // cell: 47.5 - 30 leaves 17.5, less 0.5 for tolerance.
        EXPECT_GE(d, 47.5f - 30 - 0.5f);
        EXPECT_NEAR(p->xScale, 0.1f + 0.9f * 0.501f, 0.01f) << "growing over its life";
    }
}

TEST_F(ParticlesTest, OpacityRisesFromItsStartAndFadesOutAtTheEnd) {
    ParticleType kiss = heart;
    kiss.name = "Kiss";
    kiss.startAlpha = 0;
    kiss.fadeInMs = 200;
    kiss.fadeOutMs = 300;
    particles.defineType(kiss);
    auto e = particles.createEmitter(cell, layer);
    // One a second for 1 ms gives just the particle born at the start, so child 2 is the one
    // followed below.
    particles.attach(e, "Kiss", 1, 1);
    particles.start(e);
    auto* p = layer->child(2);
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->alpha, 0);
    struct Step {
        int toMs;
        float alpha;
    };
    int now = 0;
    // With a life of 1000 ms the fade-out begins at 1000 - 300 = 700, so 850 is halfway through
    // it, as 100 is halfway through the 200 ms fade-in.
    for (const Step& s : {Step{100, 0.5f}, Step{200, 1}, Step{700, 1}, Step{850, 0.5f}}) {
        advance(s.toMs - now);
        now = s.toMs;
        EXPECT_NEAR(p->alpha, s.alpha, 0.02f) << "at " << s.toMs << " ms";
    }
}

TEST_F(ParticlesTest, UnknownTypesAndEmittersAreRefusedQuietly) {
    EXPECT_FALSE(particles.attach(emitter, "Nope", 10, 300));
    EXPECT_FALSE(particles.attach(999, "Heart", 10, 300));
    particles.start(999);
    particles.stop(999);
    // Without a layer, particles go beside the object they follow.
    auto beside = particles.createEmitter(cell);
    particles.attach(beside, "Heart", 10, 100);
    particles.start(beside);
    EXPECT_EQ(board->numChildren(), 2);
    particles.clear();
    EXPECT_EQ(board->numChildren(), 1);
}

TEST_F(ParticlesTest, ParticlesOfASheetFrameShowThatFrameAtTheTypesSize) {
    // Two types on one sheet, taking turns in the layer as a kiss-and-heart burst does.
    auto sheet = std::make_shared<engine::ImageSheet>(
        nullptr, std::vector<engine::SheetFrame>{{"kiss", 0, 0, 20, 20}, {"heart", 22, 0, 20, 20}},
        64, 32);
    ParticleType kiss = heart;
    kiss.name = "Kiss";
    kiss.sheet = sheet;
    kiss.frame = sheet->frameIndex("kiss");
    heart.sheet = sheet;
    heart.frame = sheet->frameIndex("heart");
    heart.width = heart.height = 12;
    particles.defineType(kiss);
    particles.defineType(heart);
    ParticleType lost = heart;  // a frame the sheet lacks draws as a plain particle
    lost.name = "Lost";
    lost.frame = 7;
    particles.defineType(lost);
    particles.attach(emitter, "Kiss", 10, 100);
    particles.attach(emitter, "Heart", 10, 100);
    particles.attach(emitter, "Lost", 10, 100);
    particles.start(emitter);
    ASSERT_EQ(layer->numChildren(), 4);
    struct Expect {
        int frame;
        float size;
    };
    // In the order the types were attached. Frames count from 1, and 0 means no sheet frame. Kiss
    // was copied before heart's size was set, so it takes the 20 of its frame.
    const Expect expected[] = {{1, 20}, {2, 12}, {0, 12}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* p = dynamic_cast<engine::Image*>(layer->child(i + 2));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->sheet() != nullptr, expected[i].frame > 0);
        EXPECT_EQ(p->frame(), expected[i].frame);
        EXPECT_EQ(p->width(), expected[i].size);
    }
}
