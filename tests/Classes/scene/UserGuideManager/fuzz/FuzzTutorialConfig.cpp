// Feeds arbitrary files as the tutorial's configuration,
// "home/userguideConfig.xml", to CUserGuideManager's InitConfig. Whatever it
// reads, every step lies in level 1's list and the first is the one due.
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/support/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        // "home/" of the bundle is the scratch folder itself.
        gxfuzz::Scratch::alias("home", gxfuzz::Scratch::file(""));
        gx::GXFileUtilsIOS::setBundleRoot(gxfuzz::Scratch::file(""));
        return true;
    }();
    (void)ready;
    if (!gxfuzz::Scratch::write("userguideConfig.xml", data, size))
        return 0;
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    CUserGuideManager guide;
    guide.InitConfig();
    const auto& levels = guide.GetLevelSteps();
    if (levels.size() != 1 || levels.count(1) != 1 || !guide.IsEnabled() || guide.GetCurStep() != 1) {
        std::fprintf(stderr, "the tutorial did not start afresh on level 1's steps\n");
        std::abort();
    }
    // A second read starts afresh from the same file.
    const size_t steps = levels.at(1)->m_steps.size();
    guide.InitConfig();
    if (guide.GetLevelSteps().at(1)->m_steps.size() != steps) {
        std::fprintf(stderr, "a second read of the same file gave other steps\n");
        std::abort();
    }
    return 0;
}
