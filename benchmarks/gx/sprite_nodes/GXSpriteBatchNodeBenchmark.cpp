// A batch node of 10,000 sprites that all move every frame, headless: the
// sprites' transforms rebuilt, the atlas uploaded and drawn with one call.
// Times are milliseconds per frame. The CPU column of the whole frame also
// holds the work Mesa's software renderer does on the calling thread (the
// vertex stage a GPU would run); the engine's own share, to keep under 2 ms,
// is the frame without GL, and the GL share the upload and draw alone.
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

// Everything a frame needs, made once per benchmark run.
class MovingSprites {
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
        m_batch->retain();
        for (unsigned int i = 0; i < kSprites; ++i) {
            GXSprite* sprite = GXSprite::createWithTexture(m_texture, GXRect(0, 0, 4, 4));
            sprite->setRotation(static_cast<float>(i % 360));
            m_batch->addChild(sprite, static_cast<int>(i % 7));
            m_sprites.push_back(sprite);
        }
        GXPoolManager::sharedPoolManager()->pop();
        m_batch->visit();  // the one-time sort
        glFinish();
        return true;
    }

    void tearDown()
    {
        if (m_batch)
            m_batch->release();
        if (m_texture)
            m_texture->release();
        GXPoolManager::purgePoolManager();
        m_target.close();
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
    gxtest::EngineTarget m_target;
    GXTexture2D* m_texture = nullptr;
    GXSpriteBatchNode* m_batch = nullptr;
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

}  // namespace

BENCHMARK_MAIN();
