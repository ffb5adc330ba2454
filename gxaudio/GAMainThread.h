#ifndef GXAUDIO_GAMAINTHREAD_H
#define GXAUDIO_GAMAINTHREAD_H

#include <functional>

namespace gx {

// Hands a task from an audio thread to the main thread: whoever runs the
// main loop drains the queue with GARunMainThreadTasks().
void GAPostToMainThread(std::function<void()> task);
// Runs the tasks posted so far, on the main thread; answers how many ran.
int GARunMainThreadTasks();

}  // namespace gx

#endif
