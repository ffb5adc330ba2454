// One update of the grid effects the transitions use, on the grids they pick
// for a 768 × 1024 window: the page turn on 12 × 16 (221 vertices), waves on
// the same mesh, and the tile turn-off and fade-out on 9 × 12 (108 tiles).
// Times are microseconds per update; an update belongs in a frame many
// times over.
#include "benchmarks/gx/platform/linux/BenchApplication.h"
#include "gx/GXDirector.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/effects/GXFadeOutTRTiles.h"
#include "gx/effects/GXPageTurn3D.h"
#include "gx/effects/GXShuffleTiles.h"
#include "gx/effects/GXWaves3D.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXDirectorCaller.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace gx;

// Starts the effect on a node under a headless director and times updates
// sweeping t over the effect's course.
void runEffect(benchmark::State& state, const std::function<GXActionInterval*()>& make)
{
    std::string error;
    std::unique_ptr<GXNativeView> view = GXNativeView::createHeadless(64, 64, &error);
    if (!view) {
        state.SkipWithError(error.c_str());
        return;
    }
    view->bindFramebuffer();
    gxbench::BenchApplication application;
    GXRunLoop::mainRunLoop()->setClock(GXRunLoop::Clock::Virtual);
    GXDirector* director = GXDirector::sharedDirector();
    director->setOpenGLView(GXEGLView::sharedOpenGLView());
    GXEGLView::sharedOpenGLView()->setDesignResolutionSize(768, 1024, kResolutionExactFit);
    GXNode* node = GXNode::create();
    node->retain();
    GXActionInterval* effect = make();
    effect->retain();
    effect->startWithTarget(node);

    int step = 0;
    for (auto _ : state) {
        effect->update(static_cast<float>(step % 100) / 100);
        ++step;
    }
    state.counters["updates"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

    effect->release();
    node->release();
    director->end();
    director->mainLoop();
    GXDirectorCaller::destroy();
    GXRunLoop::mainRunLoop()->setClock(GXRunLoop::Clock::Wall);
}

void BM_PageTurn(benchmark::State& state)
{
    runEffect(state, [] { return GXPageTurn3D::create(1, GXSize(12, 16)); });
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMicrosecond);

void BM_Waves3D(benchmark::State& state)
{
    runEffect(state, [] { return GXWaves3D::create(1, GXSize(12, 16), 4, 20); });
}
BENCHMARK(BM_Waves3D)->Unit(benchmark::kMicrosecond);

void BM_TurnOffTiles(benchmark::State& state)
{
    runEffect(state, [] { return GXTurnOffTiles::create(1, GXSize(9, 12)); });
}
BENCHMARK(BM_TurnOffTiles)->Unit(benchmark::kMicrosecond);

void BM_FadeOutTRTiles(benchmark::State& state)
{
    runEffect(state, [] { return GXFadeOutTRTiles::create(1, GXSize(9, 12)); });
}
BENCHMARK(BM_FadeOutTRTiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
