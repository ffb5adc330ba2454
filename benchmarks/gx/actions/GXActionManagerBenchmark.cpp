// 10,000 nodes, each running repeat-forever(sequence(spawn(delay, interval),
// call-function N)), stepped by one action-manager update per frame of
// 1/60 s. Times are microseconds per frame; "allocs/frame" counts the heap
// allocations of a frame in steady state, which should stay at 0.
#include "benchmarks/gx/actions/AllocationCounter.h"
#include "gx/GXDirector.h"
#include "gx/actions/GXActionInterval.h"
#include "gx/actions/GXActionManager.h"
#include "gx/actions/GXCallFuncN.h"
#include "gx/actions/GXDelayTime.h"
#include "gx/actions/GXRepeatForever.h"
#include "gx/actions/GXSequence.h"
#include "gx/actions/GXSpawn.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace gx;

constexpr int kNodes = 10000;
constexpr float kFrame = 1.0f / 60;

// What the call-function actions call.
class Counter : public GXObject {
public:
    void arrived(GXNode*) { ++calls; }
    unsigned long calls = 0;
};

void BM_ActionManagerUpdate(benchmark::State& state)
{
    GXDirector::sharedDirector();
    GXPoolManager::sharedPoolManager()->push();
    GXActionManager* manager = new GXActionManager();
    Counter* counter = new Counter();
    std::vector<GXNode*> nodes;
    nodes.reserve(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        GXNode* node = new GXNode();
        // Spread the durations so the boundaries fall on different frames.
        float d = 0.2f + 0.01f * static_cast<float>(i % 50);
        GXFiniteTimeAction* spawn =
            GXSpawn::create(GXDelayTime::create(d), GXActionInterval::create(d * 0.5f), nullptr);
        GXFiniteTimeAction* call =
            GXCallFuncN::create(counter, static_cast<CallFuncNSelector>(&Counter::arrived));
        manager->addAction(GXRepeatForever::create(GXSequence::create(spawn, call, nullptr)), node, false);
        nodes.push_back(node);
    }
    GXPoolManager::sharedPoolManager()->pop();
    // Reach steady state: every sequence has restarted at least once.
    for (int i = 0; i < 120; ++i) {
        manager->update(kFrame);
    }

    gxbench::updateFrames(state, manager, kFrame);
    state.counters["calls"] = static_cast<double>(counter->calls);

    manager->removeAllActions();
    for (GXNode* node : nodes) {
        node->release();
    }
    counter->release();
    manager->release();
}
BENCHMARK(BM_ActionManagerUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace


BENCHMARK_MAIN();
