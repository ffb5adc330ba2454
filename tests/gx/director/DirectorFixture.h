#ifndef TESTS_GX_DIRECTOR_DIRECTORFIXTURE_H
#define TESTS_GX_DIRECTOR_DIRECTORFIXTURE_H

#include "gx/GXDirector.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/linux/GXApplication.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/platform/GXEGLViewProtocol.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gxtest {

// What the scenes of a test heard, as "name:message".
extern std::vector<std::string> g_lifeCycle;

class RecordingScene : public gx::GXScene {
public:
    static RecordingScene* create(const char* name);
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

private:
    std::string m_name;
};

// An application that starts nothing itself: the display link follows the
// director's start, as on the device.
class TestApplication : public gx::GXApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A headless 64 x 64 native view under the GL view for the whole process,
// a director attached to it, the main run loop in virtual time.
class DirectorTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override;
    void TearDown() override;

    // Purges the director the way end() does, at the next tick.
    void purgeDirector();
    // Refreshes the main run loop: each refresh is 1/60 s of virtual time.
    void refresh(int times);
    // Steps the scheduler by frames of exactly 1/60 s.
    void frame(int times = 1);
    // Draws `root` on the cleared view; the window's pixels, rows bottom to top.
    std::vector<RGBA> drawAndRead(gx::GXNode* root);
    RGBA at(const std::vector<RGBA>& image, int x, int y) const
    {
        return image[static_cast<size_t>(y * kSize + x)];
    }
    // One finger's touch phase at a design point, through the GL view.
    typedef void (gx::GXEGLViewProtocol::*TouchHandler)(int, int[], float[], float[]);
    void touch(TouchHandler handler, int id, float x, float y);
    // Releases what was autoreleased so far.
    void drainPool();

    gx::GXDirector* m_director = nullptr;
    TestApplication m_application;
    long m_liveObjects = 0;
};

}  // namespace gxtest

#endif
