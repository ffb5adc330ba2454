#ifndef TESTS_SUPPORT_FUZZWRITABLEROOT_H
#define TESTS_SUPPORT_FUZZWRITABLEROOT_H

#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/support/FuzzScratch.h"

namespace gxfuzz {

// The scratch folder as the writable root, set once per process, so the
// files a target saves stay in it.
inline void useScratchAsWritableRoot()
{
    static const bool ready = [] {
        gx::GXFileUtilsIOS::setWritableRoot(Scratch::file(""));
        return true;
    }();
    (void)ready;
}

}  // namespace gxfuzz

#endif
