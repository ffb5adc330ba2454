#ifndef BENCHMARKS_GX_ACTIONS_ALLOCATIONCOUNTER_H
#define BENCHMARKS_GX_ACTIONS_ALLOCATIONCOUNTER_H

#include <benchmark/benchmark.h>

namespace gx {
class GXActionManager;
}

namespace gxbench {

// Heap allocations the process has made through operator new so far; the
// benchmark binary replaces the global allocation functions to count them.
unsigned long allocations();

// One manager update of `frame` seconds an iteration; counter "allocs/frame".
void updateFrames(benchmark::State& state, gx::GXActionManager* manager, float frame);

}  // namespace gxbench

#endif
