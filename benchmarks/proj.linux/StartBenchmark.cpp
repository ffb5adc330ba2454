// The game's start: `velmora --headless --frames 1` run as a process, from
// exec to exit (the boot scene's first frame), with the child's CPU time and
// peak memory. VELMORA_EXECUTABLE in the environment measures another build.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

double seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

void BM_StartOneFrame(benchmark::State& state)
{
    const char* chosen = std::getenv("VELMORA_EXECUTABLE");
    // An unset or empty variable falls back to the compiled-in path. The string must outlive the
    // loop, because arguments[0] points into its buffer.
    const std::string velmora = chosen && *chosen ? chosen : VELMORA_EXECUTABLE;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Opened in the child as its stdout and stderr, so the game's output does not mix with the
    // benchmark's report.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    char* arguments[] = {const_cast<char*>(velmora.c_str()), const_cast<char*>("--headless"),
                         const_cast<char*>("--frames"), const_cast<char*>("1"), nullptr};
    double cpu = 0;
    long peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        // posix_spawn returns an error number directly. After a failure there is no child, so the
        // loop ends before wait4.
        if (posix_spawn(&child, velmora.c_str(), &quiet, nullptr, arguments, environ) != 0) {
            state.SkipWithError(("cannot run " + velmora).c_str());
            break;
        }
        int status = 0;
        rusage usage{};
        // Blocks until this child exits and fills in its usage alone, not a total over earlier
        // runs.
        wait4(child, &status, 0, &usage);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("velmora --headless --frames 1 failed");
            break;
        }
        cpu += seconds(usage.ru_utime) + seconds(usage.ru_stime);
        peak = std::max(peak, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&quiet);
    // The sum is divided by the iterations: 3 s of CPU time over 20 runs shows as 150 ms.
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB. It is the largest of the runs,
    // not their average.
    state.counters["peak_mb"] = static_cast<double>(peak) / 1024;
}
BENCHMARK(BM_StartOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
