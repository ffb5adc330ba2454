#ifndef TESTS_CLASSES_LAUNCH_LAUNCHTEST_H
#define TESTS_CLASSES_LAUNCH_LAUNCHTEST_H

#include "tests/gx/director/DirectorFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/MainThreadFrames.h"
#include "tests/support/TempDir.h"

#include <functional>

namespace launchtest {

// A director on the headless view with the sample bundle as the resources,
// a fresh writable folder (and so fresh settings), and the fake game server
// (with the update packages as its content) in place of every server the
// base configuration names.
class LaunchTest : public gxtest::DirectorTest {
protected:
    void SetUp() override;
    // Lets every transfer end and be delivered, then removes the HTTP client.
    void TearDown() override;

    // Refreshes, 1 ms of wall time apart, until done() (10 s at most).
    bool runUntil(const std::function<bool()>& done, double seconds = 10);
    // Until the HTTP client has delivered everything it was given.
    bool settle();
    // The services the launch scenes make, gone.
    static void destroyServices();

    gxtest::TempDir m_writable;
    gxtest::FakeGameServer m_server{VELMORA_NETWORK_FIXTURES};
    gxtest::MainThreadFrames m_frames;
};

}  // namespace launchtest

#endif
