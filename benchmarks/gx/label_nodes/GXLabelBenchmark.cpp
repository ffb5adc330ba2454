// Bitmap fonts on the headless context: parsing a ".fnt" of 200 glyphs and
// 500 kerning pairs outside the cache (to stay under 1 ms), and setting a
// 100-character text on a label with a width limit and centred lines, its
// glyph sprites reused (to stay under 50 µs).
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/label_nodes/GXBMFontConfiguration.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace gx;

const std::string kFont = std::string(VELMORA_BENCH_FONTS) + "/bench.fnt";

void BM_ParseUncachedFnt(benchmark::State& state)
{
    GXPoolManager::sharedPoolManager()->push();
    for (auto _ : state) {
        GXBMFontConfiguration* configuration = new GXBMFontConfiguration();
        if (!configuration->parseConfigFile(kFont.c_str())) {
            state.SkipWithError("cannot read the benchmark font");
            configuration->release();
            break;
        }
        benchmark::DoNotOptimize(configuration->getCharacterSet());
        configuration->release();
        // The file text is autoreleased.
        GXPoolManager::sharedPoolManager()->pop();
        GXPoolManager::sharedPoolManager()->push();
    }
    GXPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_ParseUncachedFnt)->Unit(benchmark::kMicrosecond);

std::string text(char first)
{
    std::string words;
    while (words.size() < 100)
        words += std::string(7, first++) + ' ';
    return words.substr(0, 100);
}

void BM_SetStringWrappedCentred(benchmark::State& state)
{
    std::string error;
    if (!gxtest::makeGLCurrent(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    gxtest::GLTarget target(64, 64);
    target.bind();
    gxGLInvalidateStateCache();
    GXDirector::sharedDirector();
    GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    GXShaderCache::sharedShaderCache();
    GXPoolManager::sharedPoolManager()->push();

    GXLabelBMFont* label = GXLabelBMFont::create("", kFont.c_str(), 100, kGXTextAlignmentCenter);
    if (!label) {
        state.SkipWithError("cannot load the benchmark font");
        GXPoolManager::sharedPoolManager()->pop();
        return;
    }
    label->retain();
    const std::string texts[2] = {text('A'), text('a')};
    label->setString(texts[1].c_str());  // every sprite made once
    unsigned int turn = 0;
    for (auto _ : state) {
        label->setString(texts[turn++ & 1].c_str());
        benchmark::DoNotOptimize(label->getContentSize());
    }
    label->release();
    GXPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_SetStringWrappedCentred)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
