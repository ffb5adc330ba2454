// Reading a 200-node screen from the byte cache, and starting its timelines.
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"
#include "gx/GXDirector.h"
#include "gx/actions/GXActionManager.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace gx;
using namespace gx::extension;

// Takes every named node, as a screen does.
class Screen : public GXObject, public GXBMemberVariableAssigner {
public:
    bool onAssignGXBMemberVariable(GXObject*, const char*, GXNode* node) override
    {
        // Held without a retain, so the pointer is good only while the tree it came from lives.
        last = node;
        return true;
    }
    GXNode* last = nullptr;
};

// Callers push an autorelease pool first and never release the root themselves; popping that pool
// lets the tree go. Pass null for timelines when only the nodes are wanted.
GXNode* readScreen(Screen* screen, GXBAnimationManager** timelines)
{
    GXBReader* reader = new GXBReader(GXNodeLoaderLibrary::newDefaultGXNodeLoaderLibrary(), nullptr, nullptr, nullptr);
    GXNode* root = reader->readNodeGraphFromFile("bench/screen", screen, GXSize(768, 1024));
    if (timelines) {
        *timelines = reader->getAnimationManager();
    }
    // Gives up the reference from new, so the animation manager has to be fetched before this
    // line.
    reader->release();
    return root;
}

void prepare()
{
    GXFileUtilsIOS::setBundleRoot(VELMORA_FIXTURES_DIR);
}

void BM_ReadNodeGraphFromCache(benchmark::State& state)
{
    prepare();
    Screen* screen = new Screen();
    GXPoolManager::sharedPoolManager()->push();
    // An untimed read ahead of the loop, so that the timed ones find the file's bytes cached. If
    // it fails, the loop below makes no pass and control falls through to the release.
    if (!readScreen(screen, nullptr)) {
        state.SkipWithError("the screen does not read");
    }
    GXPoolManager::sharedPoolManager()->pop();
    // The read alone: the tree goes when the frame's pool drains.
    for (auto _ : state) {
        GXPoolManager::sharedPoolManager()->push();
        benchmark::DoNotOptimize(readScreen(screen, nullptr));
        state.PauseTiming();
        GXPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
    screen->release();
}
BENCHMARK(BM_ReadNodeGraphFromCache)->Unit(benchmark::kMicrosecond);

void BM_RunAnimationsForSequenceNamed(benchmark::State& state)
{
    prepare();
    Screen* screen = new Screen();
    // This outer pool keeps the tree and its timelines alive for the whole run, while the pool
    // inside the loop drains only what each start leaves behind.
    GXPoolManager::sharedPoolManager()->push();
    GXBAnimationManager* timelines = nullptr;
    GXNode* root = readScreen(screen, &timelines);
    if (!root) {
        state.SkipWithError("the screen does not read");
        GXPoolManager::sharedPoolManager()->pop();
        return;
    }
    // No scene holds this tree, so it is entered by hand, and left again with onExit after the
    // loop.
    root->onEnter();
    bool show = true;
    for (auto _ : state) {
        GXPoolManager::sharedPoolManager()->push();
        // Passes alternate, show first and then hide, so each start switches from the other
        // sequence.
        timelines->runAnimationsForSequenceNamed(show ? "show" : "hide");
        show = !show;
        state.PauseTiming();
        GXPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
    root->onExit();
    // The action manager belongs to the shared director and outlives this benchmark, so its
    // actions are cleared before the pool lets their nodes go.
    GXDirector::sharedDirector()->getActionManager()->removeAllActions();
    GXPoolManager::sharedPoolManager()->pop();
    screen->release();
}
BENCHMARK(BM_RunAnimationsForSequenceNamed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
