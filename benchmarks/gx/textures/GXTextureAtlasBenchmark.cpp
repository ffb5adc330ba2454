// An atlas of 10,000 quads drawn once a frame headless: uploaded every frame
// (as a batch node whose sprites all move), and drawn from the buffer as it
// stands. The quads_per_ms column (wall time, GPU work included) is the
// figure to watch.
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "tests/gx/textures/ClipSpaceProgram.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <string>

namespace {

using namespace gx;

constexpr unsigned int kQuads = 10000;

// Small quads in a 100 x 100 grid over the clip square.
void fill(GXTextureAtlas* atlas)
{
    // Index i fills the grid row by row from the bottom left: i = 250 is column 50 of row 2, with
    // its corner at (0, -0.96). The last quad, 9999, starts at (0.98, 0.98) and ends on the
    // square's edge at 1.
    for (unsigned int i = 0; i < kQuads; ++i) {
        const float x = -1.0f + 0.02f * static_cast<float>(i % 100);
        const float y = -1.0f + 0.02f * static_cast<float>(i / 100);
        // The cast keeps the low byte of i, so red repeats after 256 quads: quad 300 gets 44.
        const gxColor4B colour = {static_cast<unsigned char>(i), 128, 255, 255};
        gxV3F_C4B_T2F_Quad quad;
        quad.tl = {{x, y + 0.02f, 0}, colour, {0, 0}};
        quad.bl = {{x, y, 0}, colour, {0, 1}};
        quad.tr = {{x + 0.02f, y + 0.02f, 0}, colour, {1, 0}};
        quad.br = {{x + 0.02f, y, 0}, colour, {1, 1}};
        atlas->updateQuad(&quad, i);
    }
}

// Both benchmarks share this set-up and loop, and only uploadEveryFrame tells them apart.
void runAtlas(benchmark::State& state, bool uploadEveryFrame)
{
    std::string error;
    if (!gxtest::makeGLCurrent(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    gxtest::GLTarget target(256, 256);
    target.bind();
    glViewport(0, 0, 256, 256);
    // glViewport above is raw GL that bypasses the engine's state cache, so the cache is reset
    // before engine calls rely on it.
    gxGLInvalidateStateCache();

    GXGLProgram* program = texturestest::newClipSpaceProgram();

    const unsigned char white[] = {255, 255, 255, 255};
    GXTexture2D* texture = new GXTexture2D();
    texture->initWithData(white, kGXTexture2DPixelFormat_RGBA8888, 1, 1, GXSize(1, 1));
    GXTextureAtlas* atlas = new GXTextureAtlas();
    if (!atlas->initWithTexture(texture, kQuads)) {
        state.SkipWithError("the atlas could not be made");
        return;
    }
    fill(atlas);
    gxGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program->use();

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Asking for the quads marks them for upload, and the flip turns the first green between
        // 128 and 129, so the data really changes. The glFinish below keeps the GPU's work inside
        // the timed frame.
        if (uploadEveryFrame)
            atlas->getQuads()[0].tl.colors.g ^= 1;
        glClear(GL_COLOR_BUFFER_BIT);
        atlas->drawQuads();
        glFinish();
    }

    const double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // 200 frames in 1000 ms give 200 * 10000 / 1000 = 2000 quads per ms.
    state.counters["quads_per_ms"] = static_cast<double>(state.iterations()) * kQuads / elapsedMs;
    atlas->release();
    texture->release();
    program->release();
    // The next run makes its own program and atlas, so nothing cached here may carry over.
    gxGLInvalidateStateCache();
    gxGLBindVAO(0);
}

void BM_AtlasUploadAndDraw(benchmark::State& state)
{
    runAtlas(state, true);
}
BENCHMARK(BM_AtlasUploadAndDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AtlasDrawOnly(benchmark::State& state)
{
    runAtlas(state, false);
}
BENCHMARK(BM_AtlasDrawOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
