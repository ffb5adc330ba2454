// Web pages' costs: the first paint of a page served on this machine, the
// memory an open page adds (this process and the engine's own processes),
// and the game's start (`velmora --headless --frames 1`), which loads no web
// engine.
#include "Commom_ios/platform/native/WebViewController.h"
#include "gx/GXConfiguration.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServerProcess.h"

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;

gx::GXNativeView* headlessView()
{
    static std::string error;
    static std::unique_ptr<gx::GXNativeView> view = gx::GXNativeView::createHeadless(kWidth, kHeight, &error);
    if (view) {
        view->makeCurrent();
        gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
        gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BUNDLE_DIR);
    }
    return view.get();
}

gxtest::TestServerProcess& server()
{
    static gxtest::TestServerProcess process(VELMORA_TEST_SERVER,
                                             {"--port", "0", "--fixtures", VELMORA_WEB_FIXTURES});
    return process;
}

// Whether the page's red heading is on screen yet.
bool headingShown(gx::GXNativeView* view)
{
    view->bindFramebuffer();
    view->swapBuffers();
    const std::vector<unsigned char> pixels = view->readPixels();
    const size_t at = (static_cast<size_t>(kHeight - 1 - 40) * kWidth + 300) * 4;
    return pixels[at] > 180 && pixels[at + 1] < 60 && pixels[at + 2] < 60;
}

// Refreshes until the heading shows, at most 30 s; false when it did not.
bool untilPainted(gx::GXNativeView* view)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!headingShown(view)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        gx::GXRunLoop::mainRunLoop()->refresh();
    }
    return true;
}

// The headless view, or null with the run skipped when it or the server is missing.
gx::GXNativeView* viewOrSkip(benchmark::State& state)
{
    gx::GXNativeView* view = headlessView();
    if (!view || server().baseURL().empty()) {
        state.SkipWithError("no headless view or no test server");
        return nullptr;
    }
    return view;
}

// The page shows the server's first page until it paints; false (the run
// skipped) when it did not within 30 s.
bool firstPagePainted(benchmark::State& state, gx::GXNativeView* view, WebViewController& page)
{
    page.present();
    page.showUrl(server().baseURL() + "/first.html");
    if (untilPainted(view))
        return true;
    state.SkipWithError("the page did not paint within 30 s");
    return false;
}

// Proportional set size in kB of the process and every process below it.
long long treePss(pid_t root)
{
    std::vector<pid_t> tree = {root};
    for (size_t i = 0; i < tree.size(); ++i) {
        DIR* proc = opendir("/proc");
        while (dirent* entry = proc ? readdir(proc) : nullptr) {
            const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
            if (pid <= 0)
                continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            std::getline(stat, line);
            const size_t close = line.rfind(')');
            if (close == std::string::npos)
                continue;
            std::istringstream fields(line.substr(close + 2));
            char state = 0;
            pid_t parent = 0;
            fields >> state >> parent;
            if (parent == tree[i])
                tree.push_back(pid);
        }
        if (proc)
            closedir(proc);
    }
    long long total = 0;
    for (pid_t pid : tree) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        std::string key;
        long long value = 0;
        while (rollup >> key) {
            if (key == "Pss:" && rollup >> value) {
                total += value;
                break;
            }
        }
    }
    return total;
}

void BM_MemoryOfAnOpenPage(benchmark::State& state)
{
    gx::GXNativeView* view = viewOrSkip(state);
    if (!view)
        return;
    for (auto _ : state) {
        const long long before = treePss(getpid());
        WebViewController page;
        if (!firstPagePainted(state, view, page))
            return;
        state.counters["grown_MB"] = static_cast<double>(treePss(getpid()) - before) / 1024.0;
        page.closeView();
    }
}
// First, so that no engine process of an earlier page is counted before it.
BENCHMARK(BM_MemoryOfAnOpenPage)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_FirstPaintFromALocalServer(benchmark::State& state)
{
    gx::GXNativeView* view = viewOrSkip(state);
    if (!view)
        return;
    for (auto _ : state) {
        WebViewController page;
        if (!firstPagePainted(state, view, page))
            return;
        page.closeView();
    }
}
// The first run starts the engine (its module and processes); the later ones each make a new page.
BENCHMARK(BM_FirstPaintFromALocalServer)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_GameStartOneFrame(benchmark::State& state)
{
    gxtest::TempDir writable;
    long maxRss = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            execl(VELMORA_EXECUTABLE, VELMORA_EXECUTABLE, "--headless", "--frames", "1", "--writable",
                  writable.path().c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage = {};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("velmora --headless --frames 1 failed");
            return;
        }
        maxRss = std::max(maxRss, usage.ru_maxrss);
    }
    state.counters["max_rss_MB"] = static_cast<double>(maxRss) / 1024.0;
}
BENCHMARK(BM_GameStartOneFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
