#ifndef TESTS_CLASSES_LAUNCH_LAUNCHTEST_H
#define TESTS_CLASSES_LAUNCH_LAUNCHTEST_H

#include "gx/cocoa/GXArray.h"
#include "tests/gx/director/DirectorFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/MainThreadFrames.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <vector>

class CLoadScene;

namespace gx {
class GXNode;
}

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

    // The first child of the running scene of that class, or null.
    template <typename T>
    T* runningLayer() const
    {
        gx::GXScene* scene = m_director ? m_director->getRunningScene() : nullptr;
        gx::GXArray* children = scene ? scene->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (T* layer = dynamic_cast<T*>(static_cast<gx::GXNode*>(children->objectAtIndex(i))))
                return layer;
        }
        return nullptr;
    }
    // The boot scene in an empty scene of its own, running, as the
    // application starts; its layer.
    CLoadScene* runBootScene();
    // Lays the window out for the bundle's design size, 768 x 1024 over the
    // test window, as the game does: the launch screens are laid out for it.
    static void useBundleDesign();
    // A touch through the GL view and its dispatcher, at design coordinates
    // from the bottom-left.
    void tap(float x, float y);
    // The window's pixels as the last frame drew them, rows bottom to top.
    static std::vector<unsigned char> pixels();
    // The (r, g, b) of the pixel under a design point near the expected ones.
    static void expectColour(const std::vector<unsigned char>& image, int x, int y, int r, int g, int b,
                             int tolerance = 2);

    gxtest::TempDir m_writable;
    gxtest::FakeGameServer m_server{VELMORA_NETWORK_FIXTURES};
    gxtest::MainThreadFrames m_frames;
};

}  // namespace launchtest

#endif
