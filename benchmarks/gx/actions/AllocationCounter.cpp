/*
 * Counts calls to the global operator new and turns them into a per-frame figure for benchmarks
 * that step an action manager. The count is atomic and only ever goes up, so a cost is the
 * difference between two readings.
 */
#include "benchmarks/gx/actions/AllocationCounter.h"

#include "gx/actions/GXActionManager.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<unsigned long> s_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    ++s_allocations;
    // malloc(0) may return null, which would pass for a failure here, so a size of 0 asks for 1
    // byte.
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace gxbench {

unsigned long allocations()
{
    return s_allocations.load();
}

void updateFrames(benchmark::State& state, gx::GXActionManager* manager, float frame)
{
    unsigned long frames = 0;
    const unsigned long before = allocations();
    for (auto _ : state) {
        manager->update(frame);
        ++frames;
    }
    const unsigned long made = allocations() - before;
    state.counters["allocs/frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0;
}

}  // namespace gxbench
