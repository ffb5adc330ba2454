// Checking and unpacking a 64 MB update package: wall time per package and
// how far the resident set grows while it runs (goal: under 1 s, under 16 MB).
#include "extensions/AssetsManager/PackageInstaller.h"
#include "gx/platform/linux/FileUtil.h"
#include "gx/support/md5/md5c.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using gx::extension::PackageInstaller;

// Measures PackageInstaller::verify followed by unpack on a package whose path is fixed at build
// time. digestOf first computes the MD5 that verify is given, and its empty result stops the run
// when the package cannot be opened. Each iteration resets the peak, reads the resident set,
// installs into a new temporary directory and reads the peak again. The timer is paused around
// those memory readings.
std::string digestOf(const std::string& path)
{
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return "";
    MD5_CTX context;
    MD5cInit(&context);
    // Hashing in 64 KB blocks keeps the whole package out of memory.
    std::vector<uint8_t> block(1 << 16);
    size_t read = 0;
    while ((read = std::fread(block.data(), 1, block.size(), in)) > 0)
        MD5cUpdate(&context, block.data(), read);
    std::fclose(in);
    uint8_t digest[16];
    MD5cFinal(digest, &context);
    char hex[33] = {};
    // Each call writes two digits and a terminator that the next one overwrites; the last, at
    // offset 30, ends exactly at hex[32].
    for (int i = 0; i < 16; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when missing.
long statusKB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon is part of the match, so a longer field name with the same start is not taken.
        // stol skips the padding and stops before the unit.
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// The peak resident set starts again from the current one.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_VerifyAndUnpackPackage(benchmark::State& state)
{
    const std::string package = VELMORA_BENCH_PACKAGE;
    const std::string digest = digestOf(package);
    if (digest.empty()) {
        state.SkipWithError("the benchmark package is missing");
        return;
    }
    long growthKB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gxtest::TempDir storage;
        resetPeak();
        const long before = statusKB("VmRSS");
        state.ResumeTiming();
        const bool ok = PackageInstaller::verify(package, digest) && PackageInstaller::unpack(package, storage.path());
        state.PauseTiming();
        // Keeps the worst iteration, not the average.
        growthKB = std::max(growthKB, statusKB("VmHWM") - before);
        if (!ok)
            state.SkipWithError("the package did not install");
        state.ResumeTiming();
    }
    state.counters["peak_rss_growth_MB"] = static_cast<double>(growthKB) / 1024.0;
    // Opened at its end, so tellg gives the size in bytes.
    std::ifstream size(package, std::ios::binary | std::ios::ate);
    state.counters["package_MB"] = static_cast<double>(size.tellg()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_VerifyAndUnpackPackage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
