// 10,000 coloured nodes, each running repeat-forever(sequence(spawn(move-by,
// rotate-by), ease-in-out(scale-to), ease-sine-out(fade-to), tint-by)),
// stepped by one action-manager update per frame of 1/60 s. Times are
// microseconds per frame; "allocs/frame" counts the heap allocations of a
// frame in steady state, which should stay at 0.
#include "benchmarks/gx/actions/AllocationCounter.h"
#include "gx/GXDirector.h"
#include "gx/actions/GXActionManager.h"
#include "gx/actions/GXEaseRateAction.h"
#include "gx/actions/GXEaseSine.h"
#include "gx/actions/GXFadeTo.h"
#include "gx/actions/GXMoveBy.h"
#include "gx/actions/GXRepeatForever.h"
#include "gx/actions/GXRotateTo.h"
#include "gx/actions/GXScaleTo.h"
#include "gx/actions/GXSequence.h"
#include "gx/actions/GXSpawn.h"
#include "gx/actions/GXTintTo.h"
#include "gx/base_nodes/GXNodeRGBA.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace gx;

constexpr int kNodes = 10000;
constexpr float kFrame = 1.0f / 60;

void BM_TimedActionsUpdate(benchmark::State& state)
{
    GXDirector::sharedDirector();
    GXPoolManager::sharedPoolManager()->push();
    GXActionManager* manager = new GXActionManager();
    std::vector<GXNodeRGBA*> nodes;
    nodes.reserve(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        GXNodeRGBA* node = new GXNodeRGBA();
        node->init();
        // Spread the durations so the boundaries fall on different frames.
        const float d = 0.2f + 0.01f * static_cast<float>(i % 50);
        GXFiniteTimeAction* spawn =
            GXSpawn::create(GXMoveBy::create(d, GXPoint(10, 0)), GXRotateBy::create(d, 90), nullptr);
        GXFiniteTimeAction* sequence =
            GXSequence::create(spawn, GXEaseInOut::create(GXScaleTo::create(d, 1.5f), 2),
                               GXEaseSineOut::create(GXFadeTo::create(d, 100)), GXTintBy::create(d, 10, -10, 5),
                               nullptr);
        manager->addAction(GXRepeatForever::create(static_cast<GXActionInterval*>(sequence)), node, false);
        nodes.push_back(node);
    }
    GXPoolManager::sharedPoolManager()->pop();
    // Reach steady state: every sequence has restarted at least once.
    for (int i = 0; i < 240; ++i)
        manager->update(kFrame);

    gxbench::updateFrames(state, manager, kFrame);

    manager->removeAllActions();
    for (GXNodeRGBA* node : nodes)
        node->release();
    manager->release();
}
BENCHMARK(BM_TimedActionsUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
