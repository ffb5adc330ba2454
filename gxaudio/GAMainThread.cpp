#include "gxaudio/GAMainThread.h"

#include <mutex>
#include <vector>

namespace gx {

namespace {

std::mutex s_mutex;
std::vector<std::function<void()>> s_tasks;

}  // namespace

void GAPostToMainThread(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_tasks.push_back(std::move(task));
}

int GARunMainThreadTasks()
{
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        tasks.swap(s_tasks);
    }
    for (auto& task : tasks)
        task();
    return static_cast<int>(tasks.size());
}

}  // namespace gx
