// Ten quad particle systems of 1,000 particles each (gravity, spinning,
// steady emission, the pools full), headless. Times are milliseconds per
// frame. The engine's share, to keep under 1 ms, is the step of every
// system: moving the particles, writing their squares and uploading them.
// The whole frame adds the draws, and Mesa's software renderer working on
// the calling thread.
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/particle_nodes/GXParticleSystemQuad.h"
#include "gx/textures/GXTexture2D.h"
#include "tests/support/BenchmarkScene.h"
#include "tests/support/NodeTest.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace gx;

constexpr unsigned int kSystems = 10;
constexpr unsigned int kParticles = 1000;
constexpr int kTarget = 512;
constexpr float kFrame = 1.0f / 60;

class Fountains {
public:
    bool setUp(std::string* error)
    {
        if (!m_target.open(kTarget, kTarget, error))
            return false;

        std::srand(7);
        GXPoolManager::sharedPoolManager()->push();
        std::vector<unsigned char> pixels(16 * 16 * 4, 255);
        m_texture = new GXTexture2D();
        m_texture->initWithData(pixels.data(), kGXTexture2DPixelFormat_RGBA8888, 16, 16, GXSize(16, 16));
        for (unsigned int i = 0; i < kSystems; ++i) {
            GXParticleSystemQuad* system = new GXParticleSystemQuad();
            system->initWithTotalParticles(kParticles);
            system->setTexture(m_texture);
            system->setDuration(kGXParticleDurationInfinity);
            system->setPosition(GXPoint(40.0f + i * 48, 40));
            system->setGravity(GXPoint(0, -60));
            system->setAngle(90);
            system->setAngleVar(25);
            system->setSpeed(180);
            system->setSpeedVar(30);
            system->setLife(2);
            system->setLifeVar(0.2f);
            system->setStartSize(6);
            system->setEndSize(2);
            system->setStartSpin(0);
            system->setEndSpin(360);
            system->setStartColor(gxc4f(1, 0.6f, 0.2f, 1));
            system->setEndColor(gxc4f(1, 0.1f, 0.0f, 0));
            system->setEmissionRate(kParticles / 2.0f);
            m_systems.push_back(system);
        }
        GXPoolManager::sharedPoolManager()->pop();
        // Three seconds: the pools fill and emission runs steady.
        for (int frame = 0; frame < 180; ++frame)
            step();
        glFinish();
        return true;
    }

    void tearDown()
    {
        for (GXParticleSystemQuad* system : m_systems) {
            system->cleanup();
            system->release();
        }
        if (m_texture)
            m_texture->release();
        GXPoolManager::purgePoolManager();
        m_target.close();
    }

    void step()
    {
        for (GXParticleSystemQuad* system : m_systems)
            system->update(kFrame);
    }

    void draw()
    {
        for (GXParticleSystemQuad* system : m_systems)
            system->visit();
    }

    unsigned int liveParticles() const
    {
        unsigned int live = 0;
        for (GXParticleSystemQuad* system : m_systems)
            live += system->getParticleCount();
        return live;
    }

private:
    gxtest::EngineTarget m_target;
    GXTexture2D* m_texture = nullptr;
    std::vector<GXParticleSystemQuad*> m_systems;
};

// Step, write the squares, upload and draw the ten systems: one whole frame.
void BM_ParticleFrame(benchmark::State& state)
{
    Fountains scene;
    if (!gxtest::setUpOrSkip(scene, state))
        return;
    for (auto _ : state) {
        scene.step();
        glClear(GL_COLOR_BUFFER_BIT);
        scene.draw();
        glFinish();
    }
    state.counters["particles"] = scene.liveParticles();
    scene.tearDown();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond);

// The engine's share: the steps with their squares and uploads, no draws.
void BM_ParticleStep(benchmark::State& state)
{
    Fountains scene;
    if (!gxtest::setUpOrSkip(scene, state))
        return;
    for (auto _ : state)
        scene.step();
    glFinish();
    state.counters["particles"] = scene.liveParticles();
    scene.tearDown();
}
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
