#include "gx/particle_nodes/GXParticlePresets.h"

#include "gx/GXDirector.h"
#include "gx/particle_nodes/gxFirePngData.h"
#include "gx/platform/GXImage.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"

namespace gx {

namespace {

template <class Preset>
Preset* createPreset(unsigned int count)
{
    Preset* preset = new Preset();
    if (!preset->initWithTotalParticles(count)) {
        preset->release();
        return nullptr;
    }
    preset->autorelease();
    return preset;
}

// What every preset shares: gravity mode, a constant size, the default
// texture and its blending. The sun blends additively before it takes the
// texture, which leaves its colours unpremultiplied.
void finish(GXParticleSystem* system, bool additive, bool blendFirst = false)
{
    system->setEmitterMode(kGXParticleModeGravity);
    system->setEndSize(kGXParticleStartSizeEqualToEndSize);
    GXTexture2D* texture = gxParticleDefaultTexture();
    if (blendFirst)
        system->setBlendAdditive(additive);
    if (texture)
        system->setTexture(texture);
    if (!blendFirst)
        system->setBlendAdditive(additive);
}

}  // namespace

GXTexture2D* gxParticleDefaultTexture()
{
    GXTextureCache* cache = GXTextureCache::sharedTextureCache();
    if (GXTexture2D* texture = cache->textureForKey(kGXParticleDefaultTextureKey))
        return texture;
    GXImage* image = new GXImage();
    GXTexture2D* texture = nullptr;
    if (image->initWithImageData(const_cast<unsigned char*>(kGXFirePngData), static_cast<int>(kGXFirePngDataLength),
                                 GXImage::kFmtPng))
        texture = cache->addUIImage(image, kGXParticleDefaultTextureKey);
    image->release();
    return texture;
}

// Fire

GXParticleFire* GXParticleFire::create()
{
    return createPreset<GXParticleFire>(250);
}

bool GXParticleFire::init()
{
    return initWithTotalParticles(250);
}

bool GXParticleFire::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    const float n = static_cast<float>(numberOfParticles);
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    setDuration(kGXParticleDurationInfinity);
    setGravity(GXPoint(0, 0));
    setSpeed(60);
    setSpeedVar(20);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setAngle(90);
    setAngleVar(10);
    setPosition(GXPoint(winSize.width / 2, 60));
    setPosVar(GXPoint(40, 20));
    setLife(3);
    setLifeVar(0.25);
    setEmissionRate(n / 3);
    setStartSize(54);
    setStartSizeVar(10);
    setStartColor(gxc4f(0.76f, 0.25f, 0.12f, 1));
    setStartColorVar(gxc4f(0, 0, 0, 0));
    setEndColor(gxc4f(0, 0, 0, 1));
    setEndColorVar(gxc4f(0, 0, 0, 0));
    finish(this, true);
    return true;
}

// Fireworks

GXParticleFireworks* GXParticleFireworks::create()
{
    return createPreset<GXParticleFireworks>(1500);
}

bool GXParticleFireworks::init()
{
    return initWithTotalParticles(1500);
}

bool GXParticleFireworks::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    const float n = static_cast<float>(numberOfParticles);
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    setDuration(kGXParticleDurationInfinity);
    setGravity(GXPoint(0, -90));
    setSpeed(180);
    setSpeedVar(50);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setAngle(90);
    setAngleVar(20);
    setPosition(GXPoint(winSize.width / 2, winSize.height / 2));
    setLife(3.5f);
    setLifeVar(1);
    setEmissionRate(n / 3.5f);
    setStartSize(8);
    setStartSizeVar(2);
    setStartColor(gxc4f(0.5f, 0.5f, 0.5f, 1));
    setStartColorVar(gxc4f(0.5f, 0.5f, 0.5f, 0.1f));
    setEndColor(gxc4f(0.1f, 0.1f, 0.1f, 0.2f));
    setEndColorVar(gxc4f(0.1f, 0.1f, 0.1f, 0.2f));
    finish(this, false);
    return true;
}

// Sun

GXParticleSun* GXParticleSun::create()
{
    return createPreset<GXParticleSun>(350);
}

bool GXParticleSun::init()
{
    return initWithTotalParticles(350);
}

bool GXParticleSun::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    const float n = static_cast<float>(numberOfParticles);
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    setDuration(kGXParticleDurationInfinity);
    setGravity(GXPoint(0, 0));
    setSpeed(20);
    setSpeedVar(5);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setAngle(90);
    setAngleVar(360);
    setPosition(GXPoint(winSize.width / 2, winSize.height / 2));
    setPosVar(GXPoint(0, 0));
    setLife(1);
    setLifeVar(0.5f);
    setEmissionRate(n);
    setStartSize(30);
    setStartSizeVar(10);
    setStartColor(gxc4f(0.76f, 0.25f, 0.12f, 1));
    setStartColorVar(gxc4f(0, 0, 0, 0));
    setEndColor(gxc4f(0, 0, 0, 1));
    setEndColorVar(gxc4f(0, 0, 0, 0));
    finish(this, true, true);
    return true;
}

// Galaxy

GXParticleGalaxy* GXParticleGalaxy::create()
{
    return createPreset<GXParticleGalaxy>(200);
}

bool GXParticleGalaxy::init()
{
    return initWithTotalParticles(200);
}

bool GXParticleGalaxy::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    const float n = static_cast<float>(numberOfParticles);
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    setDuration(kGXParticleDurationInfinity);
    setGravity(GXPoint(0, 0));
    setSpeed(60);
    setSpeedVar(10);
    setRadialAccel(-80);
    setRadialAccelVar(0);
    setTangentialAccel(80);
    setTangentialAccelVar(0);
    setAngle(90);
    setAngleVar(360);
    setPosition(GXPoint(winSize.width / 2, winSize.height / 2));
    setPosVar(GXPoint(0, 0));
    setLife(4);
    setLifeVar(1);
    setEmissionRate(n / 4);
    setStartSize(37);
    setStartSizeVar(10);
    setStartColor(gxc4f(0.12f, 0.25f, 0.76f, 1));
    setStartColorVar(gxc4f(0, 0, 0, 0));
    setEndColor(gxc4f(0, 0, 0, 1));
    setEndColorVar(gxc4f(0, 0, 0, 0));
    finish(this, true);
    return true;
}

// Flower

GXParticleFlower* GXParticleFlower::create()
{
    return createPreset<GXParticleFlower>(250);
}

bool GXParticleFlower::init()
{
    return initWithTotalParticles(250);
}

bool GXParticleFlower::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    const float n = static_cast<float>(numberOfParticles);
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    setDuration(kGXParticleDurationInfinity);
    setGravity(GXPoint(0, 0));
    setSpeed(80);
    setSpeedVar(10);
    setRadialAccel(-60);
    setRadialAccelVar(0);
    setTangentialAccel(15);
    setTangentialAccelVar(0);
    setAngle(90);
    setAngleVar(360);
    setPosition(GXPoint(winSize.width / 2, winSize.height / 2));
    setPosVar(GXPoint(0, 0));
    setLife(4);
    setLifeVar(1);
    setEmissionRate(n / 4);
    setStartSize(30);
    setStartSizeVar(10);
    setStartColor(gxc4f(0.5f, 0.5f, 0.5f, 1));
    setStartColorVar(gxc4f(0.5f, 0.5f, 0.5f, 0.5f));
    setEndColor(gxc4f(0, 0, 0, 1));
    setEndColorVar(gxc4f(0, 0, 0, 0));
    finish(this, true);
    return true;
}

// Meteor

GXParticleMeteor* GXParticleMeteor::create()
{
    return createPreset<GXParticleMeteor>(150);
}

bool GXParticleMeteor::init()
{
    return initWithTotalParticles(150);
}

bool GXParticleMeteor::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    const float n = static_cast<float>(numberOfParticles);
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    setDuration(kGXParticleDurationInfinity);
    setGravity(GXPoint(-200, 200));
    setSpeed(15);
    setSpeedVar(5);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setTangentialAccel(0);
    setTangentialAccelVar(0);
    setAngle(90);
    setAngleVar(360);
    setPosition(GXPoint(winSize.width / 2, winSize.height / 2));
    setPosVar(GXPoint(0, 0));
    setLife(2);
    setLifeVar(1);
    setEmissionRate(n / 2);
    setStartSize(60);
    setStartSizeVar(10);
    setStartColor(gxc4f(0.2f, 0.4f, 0.7f, 1));
    setStartColorVar(gxc4f(0, 0, 0.2f, 0.1f));
    setEndColor(gxc4f(0, 0, 0, 1));
    setEndColorVar(gxc4f(0, 0, 0, 0));
    finish(this, true);
    return true;
}

// Spiral

GXParticleSpiral* GXParticleSpiral::create()
{
    return createPreset<GXParticleSpiral>(500);
}

bool GXParticleSpiral::init()
{
    return initWithTotalParticles(500);
}

bool GXParticleSpiral::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    const float n = static_cast<float>(numberOfParticles);
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    setDuration(kGXParticleDurationInfinity);
    setGravity(GXPoint(0, 0));
    setSpeed(150);
    setSpeedVar(0);
    setRadialAccel(-380);
    setRadialAccelVar(0);
    setTangentialAccel(45);
    setTangentialAccelVar(0);
    setAngle(90);
    setAngleVar(0);
    setPosition(GXPoint(winSize.width / 2, winSize.height / 2));
    setPosVar(GXPoint(0, 0));
    setLife(12);
    setLifeVar(0);
    setEmissionRate(n / 12);
    setStartSize(20);
    setStartSizeVar(0);
    setStartColor(gxc4f(0.5f, 0.5f, 0.5f, 1));
    setStartColorVar(gxc4f(0.5f, 0.5f, 0.5f, 0));
    setEndColor(gxc4f(0.5f, 0.5f, 0.5f, 1));
    setEndColorVar(gxc4f(0.5f, 0.5f, 0.5f, 0));
    finish(this, false);
    return true;
}

// Explosion

GXParticleExplosion* GXParticleExplosion::create()
{
    return createPreset<GXParticleExplosion>(700);
}

bool GXParticleExplosion::init()
{
    return initWithTotalParticles(700);
}

bool GXParticleExplosion::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    const float n = static_cast<float>(numberOfParticles);
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    setDuration(0.1f);
    setGravity(GXPoint(0, 0));
    setSpeed(70);
    setSpeedVar(40);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setTangentialAccel(0);
    setTangentialAccelVar(0);
    setAngle(90);
    setAngleVar(360);
    setPosition(GXPoint(winSize.width / 2, winSize.height / 2));
    setPosVar(GXPoint(0, 0));
    setLife(5);
    setLifeVar(2);
    setEmissionRate(n / 0.1f);
    setStartSize(15);
    setStartSizeVar(10);
    setStartColor(gxc4f(0.7f, 0.1f, 0.2f, 1));
    setStartColorVar(gxc4f(0.5f, 0.5f, 0.5f, 0));
    setEndColor(gxc4f(0.5f, 0.5f, 0.5f, 0));
    setEndColorVar(gxc4f(0.5f, 0.5f, 0.5f, 0));
    finish(this, false);
    return true;
}

// Smoke

GXParticleSmoke* GXParticleSmoke::create()
{
    return createPreset<GXParticleSmoke>(200);
}

bool GXParticleSmoke::init()
{
    return initWithTotalParticles(200);
}

bool GXParticleSmoke::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    const float n = static_cast<float>(numberOfParticles);
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    setDuration(kGXParticleDurationInfinity);
    setGravity(GXPoint(0, 0));
    setSpeed(25);
    setSpeedVar(10);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setAngle(90);
    setAngleVar(5);
    setPosition(GXPoint(winSize.width / 2, 0));
    setPosVar(GXPoint(20, 0));
    setLife(4);
    setLifeVar(1);
    setEmissionRate(n / 4);
    setStartSize(60);
    setStartSizeVar(10);
    setStartColor(gxc4f(0.8f, 0.8f, 0.8f, 1));
    setStartColorVar(gxc4f(0.02f, 0.02f, 0.02f, 0));
    setEndColor(gxc4f(0, 0, 0, 1));
    setEndColorVar(gxc4f(0, 0, 0, 0));
    finish(this, false);
    return true;
}

// Snow

GXParticleSnow* GXParticleSnow::create()
{
    return createPreset<GXParticleSnow>(700);
}

bool GXParticleSnow::init()
{
    return initWithTotalParticles(700);
}

bool GXParticleSnow::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    setDuration(kGXParticleDurationInfinity);
    setGravity(GXPoint(0, -1));
    setSpeed(5);
    setSpeedVar(1);
    setRadialAccel(0);
    setRadialAccelVar(1);
    setTangentialAccel(0);
    setTangentialAccelVar(1);
    setAngle(-90);
    setAngleVar(5);
    setPosition(GXPoint(winSize.width / 2, winSize.height + 10));
    setPosVar(GXPoint(winSize.width / 2, 0));
    setLife(45);
    setLifeVar(15);
    setEmissionRate(10);
    setStartSize(10);
    setStartSizeVar(5);
    setStartColor(gxc4f(1, 1, 1, 1));
    setStartColorVar(gxc4f(0, 0, 0, 0));
    setEndColor(gxc4f(1, 1, 1, 0));
    setEndColorVar(gxc4f(0, 0, 0, 0));
    finish(this, false);
    return true;
}

// Rain

GXParticleRain* GXParticleRain::create()
{
    return createPreset<GXParticleRain>(1000);
}

bool GXParticleRain::init()
{
    return initWithTotalParticles(1000);
}

bool GXParticleRain::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    setDuration(kGXParticleDurationInfinity);
    setGravity(GXPoint(10, -10));
    setSpeed(130);
    setSpeedVar(30);
    setRadialAccel(0);
    setRadialAccelVar(1);
    setTangentialAccel(0);
    setTangentialAccelVar(1);
    setAngle(-90);
    setAngleVar(5);
    setPosition(GXPoint(winSize.width / 2, winSize.height));
    setPosVar(GXPoint(winSize.width / 2, 0));
    setLife(4.5f);
    setLifeVar(0);
    setEmissionRate(20);
    setStartSize(4);
    setStartSizeVar(2);
    setStartColor(gxc4f(0.7f, 0.8f, 1, 1));
    setStartColorVar(gxc4f(0, 0, 0, 0));
    setEndColor(gxc4f(0.7f, 0.8f, 1, 0.5f));
    setEndColorVar(gxc4f(0, 0, 0, 0));
    finish(this, false);
    return true;
}

}  // namespace gx
