// A batch node of 10,000 sprites that all move every frame, headless: the
// sprites' transforms rebuilt, the atlas uploaded and drawn with one call.
// Times are milliseconds per frame. The CPU column of the whole frame also
// holds the work Mesa's software renderer does on the calling thread (the
// vertex stage a GPU would run); the engine's own share, to keep under 2 ms,
// is the frame without GL, and the GL share the upload and draw alone.
//
// Then the frame SDL's sprite test draws (1,000 or 10,000 opaque 32 x 32
// sprites that all move, on a 1024 x 768 view, cleared each frame), once as
// self-drawn sprites under one node and once in a batch node; "fps" is the
// frame rate to set beside that test's own. The second argument is how a
// frame ends: 0 waits for nothing, as a present of SDL's off-screen surface
// (a pixel buffer, whose swap does nothing) does, so the frames to set beside
// that test's; 1 as the game's headless frames end.
#include "gx/GXDirector.h"
#include "gx/platform/linux/GXOffscreenFlush.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "tests/support/BenchmarkScene.h"
#include "tests/support/NodeTest.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace {

using namespace gx;

constexpr unsigned int kSprites = 10000;
constexpr int kTarget = 512;

// The target a sprite benchmark draws into, its one texture and the node
// holding the sprites, let go by tearDown.
class SpriteScene {
public:
    void tearDown()
    {
        if (m_root)
            m_root->release();
        if (m_texture)
            m_texture->release();
        GXPoolManager::purgePoolManager();
        m_target.close();
    }

protected:
    // The set-up's autoreleases drained and a first frame drawn and
    // finished, so that timing starts on a settled GL.
    template <class Draw>
    bool drawnOnce(Draw draw)
    {
        GXPoolManager::sharedPoolManager()->pop();
        draw();
        glFinish();
        return true;
    }

    gxtest::EngineTarget m_target;
    GXTexture2D* m_texture = nullptr;
    GXNode* m_root = nullptr;
};

// Everything a frame needs, made once per benchmark run.
class MovingSprites : public SpriteScene {
public:
    bool setUp(std::string* error)
    {
        if (!m_target.open(kTarget, kTarget, error))
            return false;

        GXPoolManager::sharedPoolManager()->push();
        std::vector<unsigned char> pixels(16 * 16 * 4, 255);
        m_texture = new GXTexture2D();
        m_texture->initWithData(pixels.data(), kGXTexture2DPixelFormat_RGBA8888, 16, 16, GXSize(16, 16));
        m_batch = GXSpriteBatchNode::createWithTexture(m_texture, kSprites);
        m_root = m_batch;
        m_root->retain();
        for (unsigned int i = 0; i < kSprites; ++i) {
            GXSprite* sprite = GXSprite::createWithTexture(m_texture, GXRect(0, 0, 4, 4));
            sprite->setRotation(static_cast<float>(i % 360));
            m_batch->addChild(sprite, static_cast<int>(i % 7));
            m_sprites.push_back(sprite);
        }
        // The one-time sort.
        return drawnOnce([this] { m_batch->visit(); });
    }

    void move(unsigned int frame)
    {
        for (unsigned int i = 0; i < kSprites; ++i) {
            const float x = static_cast<float>((i * 5 + frame) % kTarget);
            const float y = static_cast<float>((i / 100 * 5 + frame) % kTarget);
            m_sprites[i]->setPosition(GXPoint(x, y));
        }
    }

    GXSpriteBatchNode* batch() { return m_batch; }

private:
    GXSpriteBatchNode* m_batch = nullptr;  // the root
    std::vector<GXSprite*> m_sprites;  // held by the batch
};

// Move, rebuild, upload and draw: one whole frame of the batch.
void BM_BatchOfMovingSprites(benchmark::State& state)
{
    MovingSprites scene;
    if (!gxtest::setUpOrSkip(scene, state))
        return;
    unsigned int frame = 0;
    for (auto _ : state) {
        scene.move(++frame);
        glClear(GL_COLOR_BUFFER_BIT);
        scene.batch()->visit();
        glFinish();
    }
    scene.tearDown();
}
BENCHMARK(BM_BatchOfMovingSprites)->Unit(benchmark::kMillisecond);

// The engine's share alone: marking the moved sprites and rebuilding their
// quads into the atlas, without GL.
void BM_BatchTransformsOnly(benchmark::State& state)
{
    MovingSprites scene;
    if (!gxtest::setUpOrSkip(scene, state))
        return;
    unsigned int frame = 0;
    for (auto _ : state) {
        scene.move(++frame);
        GXArray* children = scene.batch()->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i)
            static_cast<GXNode*>(children->objectAtIndex(i))->updateTransform();
    }
    scene.tearDown();
}
BENCHMARK(BM_BatchTransformsOnly)->Unit(benchmark::kMillisecond);

// The GL share alone: nothing moves, the whole atlas is uploaded and drawn.
void BM_BatchUploadAndDrawOnly(benchmark::State& state)
{
    MovingSprites scene;
    if (!gxtest::setUpOrSkip(scene, state))
        return;
    for (auto _ : state) {
        scene.batch()->getTextureAtlas()->getQuads();  // marks every quad for upload
        glClear(GL_COLOR_BUFFER_BIT);
        scene.batch()->visit();
        glFinish();
    }
    scene.tearDown();
}
BENCHMARK(BM_BatchUploadAndDrawOnly)->Unit(benchmark::kMillisecond);

// N opaque sprites of one 32 x 32 texture bouncing over a 1024 x 768 view.
class BouncingSprites : public SpriteScene {
public:
    BouncingSprites(unsigned int count, bool batched) : m_count(count), m_batched(batched) {}

    bool setUp(std::string* error)
    {
        if (!m_target.open(kViewWidth, kViewHeight, error))
            return false;
        GXPoolManager::sharedPoolManager()->push();
        std::vector<unsigned char> pixels(kSide * kSide * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : (i * 37) % 256);
        m_texture = new GXTexture2D();
        m_texture->initWithData(pixels.data(), kGXTexture2DPixelFormat_RGBA8888, kSide, kSide, GXSize(kSide, kSide));
        // Nearest texels, SDL's default scale mode; the sprites stand on whole pixels.
        m_texture->setAliasTexParameters();
        const gxBlendFunc opaque = {GL_ONE, GL_ZERO};
        if (m_batched) {
            GXSpriteBatchNode* batch = GXSpriteBatchNode::createWithTexture(m_texture, m_count);
            batch->setBlendFunc(opaque);
            m_root = batch;
        } else {
            m_root = GXNode::create();
        }
        m_root->retain();
        for (unsigned int i = 0; i < m_count; ++i) {
            GXSprite* sprite = GXSprite::createWithTexture(m_texture);
            sprite->setBlendFunc(opaque);
            sprite->setAnchorPoint(GXPoint(0, 0));
            m_root->addChild(sprite);
            Mover mover = {sprite, static_cast<float>((i * 7919) % (kViewWidth - kSide)),
                           static_cast<float>((i * 104729) % (kViewHeight - kSide)), (i % 2) ? 1.0f : -1.0f,
                           (i % 3) ? 1.0f : -1.0f};
            m_movers.push_back(mover);
        }
        return drawnOnce([this] { frame(); });
    }

    // Every sprite moves one step, bouncing off the edges; then the view is
    // cleared and drawn.
    void frame()
    {
        for (Mover& m : m_movers) {
            m.x += m.dx;
            m.y += m.dy;
            if (m.x < 0 || m.x > kViewWidth - kSide) {
                m.dx = -m.dx;
                m.x += 2 * m.dx;
            }
            if (m.y < 0 || m.y > kViewHeight - kSide) {
                m.dy = -m.dy;
                m.y += 2 * m.dy;
            }
            m.sprite->setPosition(GXPoint(m.x, m.y));
        }
        glClear(GL_COLOR_BUFFER_BIT);
        m_root->visit();
    }

private:
    static constexpr int kViewWidth = 1024;
    static constexpr int kViewHeight = 768;
    static constexpr int kSide = 32;

    struct Mover {
        GXSprite* sprite;
        float x, y, dx, dy;
    };

    unsigned int m_count;
    bool m_batched;
    std::vector<Mover> m_movers;  // the sprites held by the root
};

void bouncingSprites(benchmark::State& state, bool batched)
{
    BouncingSprites scene(static_cast<unsigned int>(state.range(0)), batched);
    if (!gxtest::setUpOrSkip(scene, state))
        return;
    const bool endsAsTheGame = state.range(1) != 0;
    GXOffscreenFlush flush;
    const unsigned long draws = g_uNumberOfDraws;
    for (auto _ : state) {
        scene.frame();
        if (endsAsTheGame)
            flush.frameEnded();
    }
    glFinish();
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["draws_per_frame"] = static_cast<double>(g_uNumberOfDraws - draws) / frames;
    scene.tearDown();
}

void BM_SelfDrawnBouncingSprites(benchmark::State& state)
{
    bouncingSprites(state, false);
}
BENCHMARK(BM_SelfDrawnBouncingSprites)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BatchedBouncingSprites(benchmark::State& state)
{
    bouncingSprites(state, true);
}
BENCHMARK(BM_BatchedBouncingSprites)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
