// A 100 x 100 TMX layer of 32 x 32 tiles, headless: building it from a
// zlib-compressed map (to keep under 15 ms), drawing it each frame with one
// draw call, and 100 tile changes a frame (under 0.1 ms). Mesa's software
// renderer runs the vertex stage inside the draw call on the calling thread,
// so the engine's share of a frame (to keep under 20 µs) is the visit less
// the draw call alone; the whole frame waits for the pixels too.
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/textures/GXTextureCache.h"
#include "gx/tilemap_parallax_nodes/GXTMXLayer.h"
#include "gx/tilemap_parallax_nodes/GXTMXTiledMap.h"
#include "tests/support/BenchmarkScene.h"
#include "tests/support/NodeTest.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <string>

namespace {

using namespace gx;

constexpr int kTarget = 512;

class LargeMap {
public:
    bool setUp(std::string* error)
    {
        if (!m_target.open(kTarget, kTarget, error))
            return false;
        GXFileUtils::purgeFileUtils();
        GXFileUtilsIOS::setBundleRoot(VELMORA_BENCH_FIXTURES);
        GXFileUtilsIOS::setWritableRoot(m_writable.path());
        GXFileUtils::sharedFileUtils();
        GXPoolManager::sharedPoolManager()->push();
        return true;
    }

    GXTMXTiledMap* build()
    {
        GXTMXTiledMap* map = GXTMXTiledMap::create("large.tmx");
        if (map)
            map->retain();
        GXPoolManager::sharedPoolManager()->pop();
        GXPoolManager::sharedPoolManager()->push();
        return map;
    }

    void tearDown()
    {
        GXTextureCache::purgeSharedTextureCache();
        GXPoolManager::purgePoolManager();
        GXFileUtils::purgeFileUtils();
        m_target.close();
    }

private:
    gxtest::EngineTarget m_target;
    gxtest::TempDir m_writable;
};

// Reading, inflating and decoding the map, and building the layer's 10,000 quads.
void BM_TMXLayerBuild(benchmark::State& state)
{
    LargeMap scene;
    if (!gxtest::setUpOrSkip(scene, state))
        return;
    for (auto _ : state) {
        GXTMXTiledMap* map = scene.build();
        if (!map) {
            state.SkipWithError("the map cannot be built");
            break;
        }
        map->release();
    }
    scene.tearDown();
}
BENCHMARK(BM_TMXLayerBuild)->Unit(benchmark::kMillisecond);

// The whole frame: clear, visit the map, wait for the pixels.
void BM_TMXLayerFrame(benchmark::State& state)
{
    LargeMap scene;
    if (!gxtest::setUpOrSkip(scene, state))
        return;
    GXTMXTiledMap* map = scene.build();
    map->visit();
    glFinish();
    const unsigned long draws = g_uNumberOfDraws;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        map->visit();
        glFinish();
    }
    state.counters["draws_per_frame"] =
        static_cast<double>(g_uNumberOfDraws - draws) / static_cast<double>(state.iterations());
    map->release();
    scene.tearDown();
}
BENCHMARK(BM_TMXLayerFrame)->Unit(benchmark::kMicrosecond);

// The visit alone, the engine's work and the draw call it issues; each
// iteration also issues the draw call alone, and the counters give the
// mean of each and of the difference, the engine's share.
void BM_TMXLayerVisit(benchmark::State& state)
{
    LargeMap scene;
    if (!gxtest::setUpOrSkip(scene, state))
        return;
    GXTMXTiledMap* map = scene.build();
    GXTMXLayer* layer = map->layerNamed("ground");
    map->visit();
    glFinish();
    using Clock = std::chrono::steady_clock;
    double visits = 0;
    double drawCalls = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        map->visit();
        const Clock::time_point visited = Clock::now();
        layer->getTextureAtlas()->drawQuads();
        const Clock::time_point drawn = Clock::now();
        const double visit = std::chrono::duration<double>(visited - start).count();
        visits += visit;
        drawCalls += std::chrono::duration<double>(drawn - visited).count();
        state.SetIterationTime(visit);
    }
    glFinish();
    const double n = static_cast<double>(state.iterations());
    state.counters["visit_us"] = visits / n * 1e6;
    state.counters["draw_call_us"] = drawCalls / n * 1e6;
    state.counters["engine_share_us"] = (visits - drawCalls) / n * 1e6;
    map->release();
    scene.tearDown();
}
BENCHMARK(BM_TMXLayerVisit)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 100 tiles changed a frame, each to another GID.
void BM_TMXLayerSetTileGID(benchmark::State& state)
{
    LargeMap scene;
    if (!gxtest::setUpOrSkip(scene, state))
        return;
    GXTMXTiledMap* map = scene.build();
    GXTMXLayer* layer = map->layerNamed("ground");
    unsigned int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (unsigned int i = 0; i < 100; ++i) {
            const GXPoint tile(static_cast<float>((i * 37 + frame) % 100), static_cast<float>((i * 11 + frame) % 100));
            layer->setTileGID(1 + (frame + i) % 64, tile);
        }
    }
    map->release();
    scene.tearDown();
}
BENCHMARK(BM_TMXLayerSetTileGID)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
