// A 480 x 640 film at 30 pictures a second played full screen on a headless
// view: decoded, uploaded and drawn over the frame 30 times a second (the
// loop refreshes 60 times a second; every other refresh composes a frame). "core" is the process's CPU time (every thread: the
// decoders' too) over the film's own time: the share of one core it takes.
#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "gx/GXConfiguration.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

namespace {

double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_FilmAt30PicturesASecond(benchmark::State& state)
{
    static std::string error;
    static std::unique_ptr<gx::GXNativeView> view = gx::GXNativeView::createHeadless(480, 640, &error);
    if (!view || !view->makeCurrent()) {
        state.SkipWithError(error.c_str());
        return;
    }
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BENCH_FILMS);
    gx::GXRunLoop* loop = gx::GXRunLoop::mainRunLoop();
    loop->setClock(gx::GXRunLoop::Clock::Virtual);
    VideoPlayerHelper* helper = VideoPlayerHelper::sharedVideoPlayerHelper();
    double cpu = 0, film = 0;
    for (auto _ : state) {
        const double before = processSeconds();
        helper->playVideo(nullptr, true, "bench", "mp4");
        double played = 0;
        for (int refresh = 0; g_iPlayVideoState != 0; ++refresh) {
            played = helper->filmTime();
            loop->refresh();
            if (refresh % 2)
                continue;
            view->bindFramebuffer();
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            view->swapBuffers();
        }
        cpu += processSeconds() - before;
        film += played;
    }
    if (film <= 0) {
        state.SkipWithError("the film did not play");
        return;
    }
    state.counters["core"] = cpu / film;
    state.counters["film_s"] = film / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FilmAt30PicturesASecond)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
