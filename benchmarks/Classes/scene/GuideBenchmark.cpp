// The tutorial's costs: building the mask (one hole, the arrow, the dark
// picture drawn into a 768 x 1024 render texture, finished on the GPU) and
// reading a configuration of 500 steps. Goals on the development machine:
// under 10 ms a mask and under 5 ms a read.
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "benchmarks/gx/platform/linux/BenchApplication.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXDirectorCaller.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/shaders/GXShaderCache.h"
#include "tests/support/TempDir.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

void BM_InitMaskOneHole768x1024(benchmark::State& state)
{
    std::string error;
    // The window is a mere 64 x 64 pixels. The exact-fit design resolution set below is what gives
    // the layers their 768 x 1024 points.
    std::unique_ptr<gx::GXNativeView> view = gx::GXNativeView::createHeadless(64, 64, &error);
    if (!view) {
        state.SkipWithError(error.c_str());
        return;
    }
    view->bindFramebuffer();
    gxbench::BenchApplication application;
    // The run loop is shared by the process, so the wall clock is put back at the end.
    gx::GXRunLoop::mainRunLoop()->setClock(gx::GXRunLoop::Clock::Virtual);
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    director->setOpenGLView(gx::GXEGLView::sharedOpenGLView());
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(768, 1024, gx::kResolutionExactFit);
    gx::GXShaderCache::sharedShaderCache();
    director->setProjection(gx::kGXDirectorProjection2D);
    gx::GXPoolManager* pools = gx::GXPoolManager::sharedPoolManager();

    gx::GXNode* target = gx::GXNode::create();
    // create() hands out an autoreleased node, and the pool is drained in every iteration. Without
    // this reference the target would be gone after the first one.
    target->retain();
    target->setContentSize(gx::GXSize(100, 40));
    target->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    // With the anchor in the middle, the 100 x 40 target covers x 334 to 434 and y 492 to 532, the
    // centre of the design area.
    target->setPosition(gx::GXPoint(384, 512));
    for (auto _ : state) {
        CMaskModalLayer* mask = new CMaskModalLayer();
        mask->AddMaskTarget(target, kMaskModalWorld);
        mask->InitMask();
        // GL calls may return before the GPU has done the work. Waiting here puts the drawing
        // itself into the measured time, not just its queueing.
        glFinish();
        mask->release();
        pools->pop();
    }
    // The target and the pool's leftovers go while the director is still up; the director is shut
    // down after them.
    target->release();
    pools->pop();
    director->end();
    director->mainLoop();
    gx::GXDirectorCaller::destroy();
    gx::GXRunLoop::mainRunLoop()->setClock(gx::GXRunLoop::Clock::Wall);
}
BENCHMARK(BM_InitMaskOneHole768x1024)->Unit(benchmark::kMillisecond);

void BM_ReadA500StepConfiguration(benchmark::State& state)
{
    gxtest::TempDir dir;
    std::filesystem::create_directories(dir.file("home"));
    {
        // The inner block closes the stream, so the whole file is on disk before the first read.
        std::ofstream out(dir.file("home/userguideConfig.xml"));
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config><Steps>\n";
        // Every step belongs to level 1. For i = 35 the step has type 1, menu 35 % 34 = 1, border
        // node_35 and button btn_35.
        for (int i = 1; i <= 500; ++i)
            out << "<step><condition><level>1</level><stepNo>" << i << "</stepNo><type>" << i % 2
                << "</type><menu>" << i % 34 << "</menu></condition><action><actionType>" << i % 2
                << "</actionType><modalType>1</modalType><borderName>node_" << i << "</borderName><maskButton>btn_"
                << i << "</maskButton><text>Step " << i << " of the tutorial.</text></action></step>\n";
        out << "</Steps></Config>\n";
    }
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths({dir.path()});
    // Drops path lookups remembered from before, so the configuration is looked for in the new
    // directory.
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    CUserGuideManager guide;
    // The two log lines a step are written, to nowhere.
    std::fflush(stdout);
    // Keeps a second descriptor for the real standard output, as dup2 below replaces descriptor 1
    // and the benchmark's report still has to be printed.
    const int saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    for (auto _ : state)
        guide.InitConfig();
    // Log text still in the buffer must be flushed while descriptor 1 points to /dev/null; after
    // the next line it would land in the report.
    std::fflush(stdout);
    dup2(saved, 1);
    close(null);
    close(saved);
    state.counters["steps"] = static_cast<double>(guide.GetLevelSteps().at(1)->m_steps.size());
}
BENCHMARK(BM_ReadA500StepConfiguration)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
