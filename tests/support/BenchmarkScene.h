#ifndef TESTS_SUPPORT_BENCHMARKSCENE_H
#define TESTS_SUPPORT_BENCHMARKSCENE_H

#include <benchmark/benchmark.h>

#include <string>

namespace gxtest {

// Sets up a benchmark's scene (a bool setUp(std::string* error)); when it
// cannot be set up the run is marked skipped with the reason.
template <class Scene>
bool setUpOrSkip(Scene& scene, benchmark::State& state)
{
    std::string error;
    if (scene.setUp(&error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

}  // namespace gxtest

#endif
