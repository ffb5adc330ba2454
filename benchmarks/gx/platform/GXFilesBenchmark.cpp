// Decoding a 1024 × 1024 PNG, rendering a 40-character label and a label of
// 1 MB (a server name as long as a hostile list makes it), in milliseconds.
#include "gx/platform/GXImage.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> encodedPng(int size)
{
    // The cast comes first so that the whole product is computed in size_t.
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
            // The casts keep the low 8 bits, so red and green repeat every 256 pixels: x = 300
            // stores 44. Alpha needs no wrap at size 1024, where its largest value is 2046 / 8 =
            // 255.
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = static_cast<uint8_t>((x + y) / 8);
        }
    }
    png_image image;
    // libpng's simplified API expects a zeroed structure with the version set before any call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t length = 0;
    // With a null buffer libpng writes nothing and only stores the size needed in length; the
    // second call does the writing. A row stride of 0 means tightly packed rows.
    png_image_write_to_memory(&image, nullptr, &length, 0, pixels.data(), 0, nullptr);
    std::vector<unsigned char> out(length);
    png_image_write_to_memory(&image, out.data(), &length, 0, pixels.data(), 0, nullptr);
    // The second call sets length to the bytes actually written, so any surplus is cut off.
    out.resize(length);
    return out;
}

void BM_DecodePng1024(benchmark::State& state)
{
    // Encoded once outside the loop, so only the decoding side is timed: creating the image,
    // reading the PNG and releasing the image.
    std::vector<unsigned char> bytes = encodedPng(1024);
    for (auto _ : state) {
        gx::GXImage* image = new gx::GXImage();
        bool ok = image->initWithImageData(bytes.data(), static_cast<int>(bytes.size()), gx::GXImage::kFmtPng);
        benchmark::DoNotOptimize(ok);
        image->release();
    }
}
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMillisecond);

void BM_RenderLabel40(benchmark::State& state)
{
    const char* label = "Ninja clan battle: round 12, score: 4096";  // 40 characters
    for (auto _ : state) {
        gx::GXImage* image = new gx::GXImage();
        bool ok = image->initWithString(label, 0, 0, gx::GXImage::kAlignCenter, "", 24);
        benchmark::DoNotOptimize(ok);
        image->release();
    }
}
BENCHMARK(BM_RenderLabel40)->Unit(benchmark::kMillisecond);

void BM_RenderLabel40Stroked(benchmark::State& state)
{
    const char* label = "Ninja clan battle: round 12, score: 4096";
    for (auto _ : state) {
        // A new image for each iteration, so its allocation and release are part of the time and
        // no earlier result can be reused.
        gx::GXImage* image = new gx::GXImage();
        bool ok = image->initWithStringShadowStroke(label, 0, 0, gx::GXImage::kAlignCenter, "", 24, 1, 1, 1, true, 2,
                                                    -2, 0.5f, 2, true, 0, 0, 0, 1.5f);
        benchmark::DoNotOptimize(ok);
        image->release();
    }
}
BENCHMARK(BM_RenderLabel40Stroked)->Unit(benchmark::kMillisecond);

// A 1 MB name laid out up to the text cap, well under a second: on one line
// at its own size (argument 0, too wide to draw) and wrapped in a 300-pixel box.
void BM_RenderLabel1MB(benchmark::State& state)
{
    std::string label;
    // The text grows by 12 bytes a turn and stops at the first multiple of 12 that reaches
    // 1,048,576, which is 1,048,584 bytes.
    while (label.size() < (1u << 20))
        label += "Hidden Leaf ";
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        gx::GXImage* image = new gx::GXImage();
        // The height follows the width: argument 0 passes 0 × 0, and argument 300 passes a box of
        // 300 × 40.
        bool ok = image->initWithString(label.c_str(), width, width > 0 ? 40 : 0, gx::GXImage::kAlignCenter, "", 24);
        benchmark::DoNotOptimize(ok);
        image->release();
    }
}
BENCHMARK(BM_RenderLabel1MB)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
