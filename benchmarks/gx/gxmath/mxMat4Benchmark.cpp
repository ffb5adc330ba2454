/*
 * Times 4 × 4 matrix multiplication, once into a separate output and once over its own left
 * operand. DoNotOptimize and ClobberMemory make the compiler treat the product as used, so the
 * call is not dropped.
 */
#include <benchmark/benchmark.h>

#include "gx/gxmath/mxMat4.h"

namespace {

mxMat4 sample(float seed)
{
    mxMat4 m;
    for (int i = 0; i < 16; ++i) {
        m.mat[i] = seed + static_cast<float>(i) * 0.25f;
    }
    return m;
}

void BM_mxMat4Multiply(benchmark::State& state)
{
    const mxMat4 a = sample(1.0f);
    const mxMat4 b = sample(-2.0f);
    mxMat4 out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mxMat4Multiply(&out, &a, &b));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_mxMat4Multiply);

// The node visit's form: the model-view top multiplied in place.
void BM_mxMat4MultiplyInPlace(benchmark::State& state)
{
    mxMat4 top;
    mxMat4Identity(&top);
    mxMat4 step;
    // A translation only adds (0.5, 0.25, 0) to top each time, so the values grow linearly rather
    // than exponentially.
    mxMat4Translation(&step, 0.5f, 0.25f, 0.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mxMat4Multiply(&top, &top, &step));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_mxMat4MultiplyInPlace);

}  // namespace

BENCHMARK_MAIN();
