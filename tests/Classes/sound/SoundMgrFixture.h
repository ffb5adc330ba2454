#ifndef TESTS_CLASSES_SOUND_SOUNDMGRFIXTURE_H
#define TESTS_CLASSES_SOUND_SOUNDMGRFIXTURE_H

#include "Classes/sound/CSoundMgr.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace gxtest {

// The sample bundle's sounds, fresh settings in a folder of the test's own,
// and a sound manager made the way the boot scene makes it.
class SoundMgrTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the switches as the settings dialog does, then starts the manager.
    void startWithSwitches(bool music, bool effects);
    CSoundMgr* sound() { return Singleton<CSoundMgr>::s_instance; }

    std::unique_ptr<TempDir> m_writable;
    std::unique_ptr<TempDir> m_caches;
};

}  // namespace gxtest

#endif
