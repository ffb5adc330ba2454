#ifndef GXAUDIO_GAMAINTHREAD_H
#define GXAUDIO_GAMAINTHREAD_H

#include <functional>

namespace gx {

// Hands a task from an audio thread to the main thread's run loop, which runs
// it at its next refresh; GARunMainThreadTasks() runs what is due at once.
void GAPostToMainThread(std::function<void()> task);
// Runs the tasks posted so far, on the main thread; answers how many ran.
int GARunMainThreadTasks();

}  // namespace gx

#endif
