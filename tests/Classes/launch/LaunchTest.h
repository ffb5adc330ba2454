#ifndef TESTS_CLASSES_LAUNCH_LAUNCHTEST_H
#define TESTS_CLASSES_LAUNCH_LAUNCHTEST_H

#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/gx/director/DirectorFixture.h"

namespace launchtest {

// A director on the headless view with the sample bundle as the resources.
class LaunchTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BUNDLE_DIR);
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    void TearDown() override
    {
        DirectorTest::TearDown();
        gx::GXFileUtilsIOS::setBundleRoot("");
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
};

}  // namespace launchtest

#endif
