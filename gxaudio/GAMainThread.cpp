/*
 * Forwards audio tasks to the main run loop's queue and drains it on request.
 */
#include "gxaudio/GAMainThread.h"

#include "gx/platform/linux/GXRunLoop.h"

namespace gx {

void GAPostToMainThread(std::function<void()> task)
{
    GXRunLoop::mainRunLoop()->post(std::move(task));
}

int GARunMainThreadTasks()
{
    return GXRunLoop::mainRunLoop()->runDueTasks();
}

}  // namespace gx
