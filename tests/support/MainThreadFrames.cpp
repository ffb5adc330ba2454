/*
 * Steps the engine by hand from the calling thread: each frame drives the shared run loop,
 * director and pool manager, while the frame count belongs to the object.
 */
#include "tests/support/MainThreadFrames.h"

#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <chrono>
#include <thread>

namespace gxtest {

int MainThreadFrames::frame(float delta)
{
    gx::GXRunLoop::mainRunLoop()->runDueTasks();
    gx::GXDirector::sharedDirector()->getScheduler()->update(delta);
    gx::GXPoolManager::sharedPoolManager()->pop();
    return ++m_count;
}

bool MainThreadFrames::runUntil(const std::function<bool()>& done, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // done() is tested before the deadline, so a condition that already holds returns true without
    // running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void MainThreadFrames::run(int frames)
{
    for (int i = 0; i < frames; ++i)
        frame();
}

}  // namespace gxtest
