// The screen framework's costs: building and destroying a 100-node screen
// from the byte cache with two sheets while 200 textures stay cached (each
// destruction sweeps them), and one touch handed by a dialog to 20 buttons.
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/dlg/CModalLayer.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/GXImage.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "gx/touch_dispatcher/GXTouch.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

class BenchScreen : public ISubView {
public:
    // Calls GXLayer::init directly rather than the ISubView one, then reads the layout; false
    // means that the base layer failed and no file was read.
    bool init() override
    {
        if (!GXLayer::init())
            return false;
        ReadUIFile("bench/screen.ccbi", uifile::ScreenSize(), true);
        return true;
    }
};

// On false the run is already marked skipped, so the caller must return before it touches any
// engine object.
bool prepare(benchmark::State& state)
{
    if (!HubBench::makeContext(state))
        return false;
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths({VELMORA_BENCH_DATA, VELMORA_BENCH_SHEETS});
    return true;
}

// 200 one-pixel textures the cache holds, each also held by this list.
std::vector<gx::GXTexture2D*> cacheTextures()
{
    std::vector<gx::GXTexture2D*> textures;
    unsigned char pixel[4] = {1, 2, 3, 255};
    for (int i = 0; i < 200; ++i) {
        gx::GXImage* image = new gx::GXImage();
        image->initWithImageData(pixel, 4, gx::GXImage::kFmtRawData, 1, 1, 8);
        // Each texture needs its own key, "held/0" to "held/199"; with one shared key the cache
        // would not hold 200 entries.
        gx::GXTexture2D* texture =
            gx::GXTextureCache::sharedTextureCache()->addUIImage(image, ("held/" + std::to_string(i)).c_str());
        // This extra reference keeps the texture alive through the sweeps; the loop after the
        // timing gives it back.
        texture->retain();
        textures.push_back(texture);
        image->release();
    }
    return textures;
}

void BM_BuildAndDestroyAScreen(benchmark::State& state)
{
    if (!prepare(state))
        return;
    UserPlistCache icons;
    // The singleton points at a local object, so it has to be reset to null before this function
    // returns or it would dangle.
    UserPlistCache::s_instance = &icons;
    std::vector<gx::GXTexture2D*> held = cacheTextures();
    {
        BenchScreen* warm = new BenchScreen();  // the first read fills the byte cache
        warm->init();
        warm->release();
    }
    for (auto _ : state) {
        BenchScreen* screen = new BenchScreen();
        screen->init();
        benchmark::DoNotOptimize(screen->getNode("layer_back"));
        screen->cleanup();
        screen->release();
        // Draining the pool inside the timed loop charges each pass with its own autoreleased
        // objects and stops them piling up across iterations.
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
    // The list's references go first, then the purges drop both shared caches, so no texture from
    // here carries over into the next benchmark.
    for (gx::GXTexture2D* texture : held)
        texture->release();
    UserPlistCache::s_instance = nullptr;
    gx::GXSpriteFrameCache::purgeSharedSpriteFrameCache();
    gx::GXTextureCache::purgeSharedTextureCache();
}
BENCHMARK(BM_BuildAndDestroyAScreen)->Unit(benchmark::kMillisecond);

void BM_OneTouchForwardedToTwentyButtons(benchmark::State& state)
{
    if (!prepare(state))
        return;
    CModalLayer* dialog = new CModalLayer();
    dialog->init();
    for (int i = 0; i < 20; ++i) {
        gx::extension::GXControlButton* button = gx::extension::GXControlButton::create();
        button->setContentSize(gx::GXSize(16, 16));
        // Steps of 20 points against a width of 16 leave 4 points between neighbours: the buttons
        // start from x = 0, 20, 40 and end at 380.
        button->setPosition(gx::GXPoint(static_cast<float>(i * 20), 8));
        dialog->addChild(button);
        // Each button is added twice: as a child, and as a delegate so that the dialog hands it
        // touches.
        dialog->addDelegate(button);
    }
    gx::GXTouch* touch = new gx::GXTouch();
    touch->setTouchInfo(0, 8, 8);
    // The handlers are called directly, without the touch dispatcher, and every began is paired
    // with an ended so that no pass starts with a touch still open.
    for (auto _ : state) {
        dialog->gxTouchBegan(touch, nullptr);
        dialog->gxTouchEnded(touch, nullptr);
    }
    touch->release();
    dialog->cleanup();
    dialog->release();
    // The buttons came from create(), which autoreleases them, so this pop lets go of the pool's
    // hold; the touch and the dialog came from new and are released by hand.
    gx::GXPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_OneTouchForwardedToTwentyButtons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
