// Headless, on a 1024 x 1024 view: 1,000 nine-slice sprites drawn each frame,
// unchanged (engine share to keep under 1 ms) and all resized every frame
// (under 3 ms); and a zooming button pressed and released with five
// listeners on every event (under 20 us), its title empty so that no text is
// rendered. The pieces of all the sprites join one queue of quads; the visit
// runs with the queue held open, so that its time is the engine's share
// (layout, transforms, queueing), and the draw of the queue after it is the
// GL share, which Mesa's software renderer runs on the calling thread; so
// is the clear before the visit, where it lets go of the last frame's
// commands. The whole frame also waits for the pixels. On a shared machine the wall clock
// also counts the time others hold the core, so the engine's share is given
// in the thread's CPU time as well.
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/touch_dispatcher/GXTouch.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gx;
using namespace gx::extension;

constexpr int kView = 1024;
constexpr int kSprites = 1000;

// The view, the director on it with the 2D projection, and a running scene.
GXScene* stage(std::string* error)
{
    static std::unique_ptr<GXNativeView> view;
    static GXScene* scene = nullptr;
    if (scene) {
        return scene;
    }
    view = GXNativeView::createHeadless(kView, kView, error);
    if (!view || !view->makeCurrent()) {
        return nullptr;
    }
    view->bindFramebuffer();
    GXFileUtilsIOS::setBundleRoot(VELMORA_BENCH_FIXTURES);
    GXDirector* director = GXDirector::sharedDirector();
    director->setOpenGLView(GXEGLView::sharedOpenGLView());
    GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kView, kView, kResolutionExactFit);
    director->setProjection(kGXDirectorProjection2D);
    GXShaderCache::sharedShaderCache();
    GXPoolManager::sharedPoolManager()->push();
    scene = GXScene::create();
    scene->retain();
    scene->onEnter();
    return scene;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// 40 x 25 sprites of 60 x 40 over the view.
GXNode* spriteField()
{
    GXNode* field = GXNode::create();
    for (int i = 0; i < kSprites; ++i) {
        GXScale9Sprite* sprite = GXScale9Sprite::create("nine.png");
        sprite->setPreferredSize(GXSize(60, 40));
        sprite->setPosition(GXPoint(static_cast<float>(i % 40) * 25 + 30, static_cast<float>(i / 40) * 40 + 20));
        field->addChild(sprite);
    }
    field->retain();
    return field;
}

std::vector<GXScale9Sprite*> spritesOf(GXNode* field)
{
    std::vector<GXScale9Sprite*> sprites;
    for (unsigned int i = 0; i < field->getChildrenCount(); ++i) {
        sprites.push_back(static_cast<GXScale9Sprite*>(field->getChildren()->objectAtIndex(i)));
    }
    return sprites;
}

void nineSliceFrames(benchmark::State& state, bool resize)
{
    std::string error;
    if (!stage(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GXNode* field = spriteField();
    const std::vector<GXScale9Sprite*> sprites = spritesOf(field);
    field->visit();
    glFinish();
    using Clock = std::chrono::steady_clock;
    GXQuadQueue* queue = GXQuadQueue::sharedQueue();
    double visits = 0;
    double visitsCpu = 0;
    double drawCalls = 0;
    double frames = 0;
    const unsigned long draws = g_uNumberOfDraws;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const Clock::time_point cleared = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT);
        const Clock::time_point start = Clock::now();
        const double startCpu = threadSeconds();
        queue->beginBatch();
        if (resize) {
            const float grow = static_cast<float>(frame % 8);
            for (GXScale9Sprite* sprite : sprites) {
                sprite->setPreferredSize(GXSize(60 + grow, 40 + grow));
            }
        }
        field->visit();
        const Clock::time_point visited = Clock::now();
        visitsCpu += threadSeconds() - startCpu;
        queue->endBatch();
        const Clock::time_point drawn = Clock::now();
        glFinish();
        const Clock::time_point finished = Clock::now();
        visits += std::chrono::duration<double>(visited - start).count();
        drawCalls += std::chrono::duration<double>(drawn - visited).count();
        frames += std::chrono::duration<double>(finished - cleared).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draws_per_frame"] = static_cast<double>(g_uNumberOfDraws - draws) / n;
    state.counters["engine_share_us"] = visits / n * 1e6;
    state.counters["engine_share_cpu_us"] = visitsCpu / n * 1e6;
    state.counters["draw_calls_us"] = drawCalls / n * 1e6;
    state.counters["frame_us"] = frames / n * 1e6;
    field->release();
    GXPoolManager::sharedPoolManager()->pop();
    GXPoolManager::sharedPoolManager()->push();
}

void BM_NineSliceSpritesUnchanged(benchmark::State& state)
{
    nineSliceFrames(state, false);
}
BENCHMARK(BM_NineSliceSpritesUnchanged)->Unit(benchmark::kMillisecond);

void BM_NineSliceSpritesResizedEachFrame(benchmark::State& state)
{
    nineSliceFrames(state, true);
}
BENCHMARK(BM_NineSliceSpritesResizedEachFrame)->Unit(benchmark::kMillisecond);

class Counter : public GXObject {
public:
    void heard(GXObject*, unsigned int) { ++count; }
    unsigned long count = 0;
};

// Press and release through the touch methods the dispatcher calls.
void BM_ZoomingButtonPressAndRelease(benchmark::State& state)
{
    std::string error;
    GXScene* scene = stage(&error);
    if (!scene) {
        state.SkipWithError(error.c_str());
        return;
    }
    GXControlButton* button = GXControlButton::create(GXScale9Sprite::create("nine.png"));
    button->setPreferredSize(GXSize(120, 48));
    button->setPosition(GXPoint(512, 512));
    scene->addChild(button);
    Counter listeners[5];
    for (Counter& listener : listeners) {
        button->addTargetWithActionForControlEvents(&listener, static_cast<SEL_GXControlHandler>(&Counter::heard),
                                                    0x1FF);
    }
    GXTouch* touch = new GXTouch();
    touch->setTouchInfo(1, 512, 512);
    for (auto _ : state) {
        button->gxTouchBegan(touch, nullptr);
        button->gxTouchEnded(touch, nullptr);
    }
    state.counters["events_heard"] = static_cast<double>(listeners[0].count) / static_cast<double>(state.iterations());
    touch->release();
    button->removeFromParentAndCleanup(true);
    GXPoolManager::sharedPoolManager()->pop();
    GXPoolManager::sharedPoolManager()->push();
}
BENCHMARK(BM_ZoomingButtonPressAndRelease)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
