// The engine's own cost of one frame: the director's main loop with an empty
// scene, headless, in virtual time (no sleeping), through the display link.
#include "benchmarks/gx/platform/linux/BenchApplication.h"
#include "gx/GXDirector.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXDirectorCaller.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

namespace {

using namespace gx;

void BM_EmptyFrameLoop(benchmark::State& state)
{
    std::string error;
    std::unique_ptr<GXNativeView> view = GXNativeView::createHeadless(256, 256, &error);
    if (!view) {
        state.SkipWithError(error.c_str());
        return;
    }
    view->bindFramebuffer();
    gxbench::BenchApplication application;
    GXRunLoop* loop = GXRunLoop::mainRunLoop();
    loop->setClock(GXRunLoop::Clock::Virtual);
    GXDirector* director = GXDirector::sharedDirector();
    GXEGLView* glView = GXEGLView::sharedOpenGLView();
    director->setOpenGLView(glView);
    glView->setDesignResolutionSize(256, 256, kResolutionExactFit);
    director->runWithScene(GXScene::create());

    for (auto _ : state)
        loop->refresh();
    // Make sure the GPU work of the last frame is counted too.
    glFinish();

    // The time column is the cost of one frame; the goal is under 0.2 ms.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    director->end();
    director->mainLoop();
    GXDirectorCaller::destroy();
    loop->setClock(GXRunLoop::Clock::Wall);
}
BENCHMARK(BM_EmptyFrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
