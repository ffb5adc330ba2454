#ifndef TESTS_SUPPORT_PEAKMEMORY_H
#define TESTS_SUPPORT_PEAKMEMORY_H

#include <cstddef>
#include <functional>

namespace gxtest {

// How much the address space grew at its peak while `work` ran, in bytes:
// every allocation counts, touched or not. The work runs in a forked child,
// so nothing it does reaches this process; -1 when the child failed.
long long peakAddedMemory(const std::function<void()>& work);

}  // namespace gxtest

#endif
