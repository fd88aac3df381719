// The cost of one physics step with the largest heap the game builds: 51 circles in a
// walled box, as the fashion minigame's tokens.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

struct Heap {
    engine::ManualFrameClock clock;
    engine::PhysicsWorld world{clock};
    std::shared_ptr<engine::Group> root = std::make_shared<engine::Group>();

    Heap() {
        engine::BodyOptions walls{.friction = 0.5f, .bounce = 0.3f};
        world.addEdge(0, -920, 0, 600, walls);
        world.addEdge(320, -920, 320, 600, walls);
        world.addEdge(0, 480, 320, 480, walls);
        world.addEdge(85, 430, 310, 430, walls);
        engine::Random random(7);
        for (int i = 0; i < 51; ++i) {
            auto token = root->insert(std::make_shared<engine::DisplayObject>());
            token->x = static_cast<float>(random.random(50, 280));
            token->y = static_cast<float>(-20 * i);
            float r = static_cast<float>(random.random(18, 24));
            world.addCircle(token, r, {.density = 5, .friction = 0.5f, .bounce = 0.2f});
        }
    }
};

// Tokens still falling and piling up: every body awake.
void BM_PhysicsStep51CirclesPiling(benchmark::State& state) {
    auto heap = std::make_unique<Heap>();
    int steps = 0;
    for (auto _ : state) {
        if (++steps == 240) {
            state.PauseTiming();
            heap = std::make_unique<Heap>();
            steps = 0;
            state.ResumeTiming();
        }
        heap->world.step();
    }
}
BENCHMARK(BM_PhysicsStep51CirclesPiling)->Unit(benchmark::kMicrosecond);

// The heap at rest, as it lies most of a level.
void BM_PhysicsStep51CirclesAtRest(benchmark::State& state) {
    Heap heap;
    for (int i = 0; i < 900; ++i) heap.world.step();
    for (auto _ : state) heap.world.step();
}
BENCHMARK(BM_PhysicsStep51CirclesAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
