#ifndef BENCHMARKS_GX_ACTIONS_ALLOCATIONCOUNTER_H
#define BENCHMARKS_GX_ACTIONS_ALLOCATIONCOUNTER_H

namespace gxbench {

// Heap allocations the process has made through operator new so far; the
// benchmark binary replaces the global allocation functions to count them.
unsigned long allocations();

}  // namespace gxbench

#endif
