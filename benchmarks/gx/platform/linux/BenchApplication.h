#ifndef BENCHMARKS_GX_PLATFORM_LINUX_BENCHAPPLICATION_H
#define BENCHMARKS_GX_PLATFORM_LINUX_BENCHAPPLICATION_H

#include "gx/platform/linux/GXApplication.h"

namespace gxbench {

// An application that launches nothing: the benchmark drives the frames.
class BenchApplication : public gx::GXApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace gxbench

#endif
