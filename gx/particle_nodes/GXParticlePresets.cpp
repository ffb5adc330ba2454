/*
 * Builds ready-made particle effects from a table of constant rows, one row per effect class. Each
 * class follows the same path: create or init passes the row's particle count to
 * initWithTotalParticles, which lets the quad base class set up its particles and then has
 * applyPreset copy the row onto the system. Positions are worked out from the window size at that
 * moment, and emission usually from the particle count asked for. The effects share one texture,
 * decoded from embedded PNG data and cached under a fixed key.
 */
#include "gx/particle_nodes/GXParticlePresets.h"

#include "gx/GXDirector.h"
#include "gx/particle_nodes/gxFirePngData.h"
#include "gx/platform/GXImage.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"

namespace gx {

namespace {

// A base value and its variance, handed to a pair of setters.
struct Varied {
    float value;
    float var;
};

// A point that follows the window: window size * ofWindow + offset.
struct WindowPoint {
    GXPoint ofWindow;
    GXPoint offset;
};

// What sets one preset apart. Tangential acceleration and position variance
// are left at their defaults by the presets that do not name them.
struct PresetValues {
    // The default for create and init only. applyPreset works with the count it is given, which
    // may differ.
    unsigned int count;
    float duration;
    GXPoint gravity;
    Varied speed;
    Varied radialAccel;
    // When false, the zeros in tangentialAccel are mere fillers and are not applied; when true,
    // even zeros are set explicitly.
    bool setsTangentialAccel;
    Varied tangentialAccel;
    Varied angle;
    WindowPoint position;
    bool setsPosVar;
    WindowPoint posVar;
    Varied life;
    // Most rows repeat the life here. Emitting count / life particles a second while each lives
    // for life seconds keeps about count of them alive.
    float emitCountOver;  // seconds to emit the whole count in; 0 keeps fixedRate
    float fixedRate;
    Varied startSize;
    gxColor4F startColor;
    gxColor4F startColorVar;
    gxColor4F endColor;
    gxColor4F endColorVar;
    bool additive;
    // The sun blends additively before it takes the texture, which leaves its
    // colours unpremultiplied.
    bool blendFirst;
};

constexpr float kForever = kGXParticleDurationInfinity;
constexpr GXPoint kZero(0, 0);
constexpr GXPoint kHalfWidth(0.5f, 0);
constexpr GXPoint kHalfSize(0.5f, 0.5f);
constexpr WindowPoint kMiddle = {kHalfSize, kZero};
constexpr WindowPoint kNone = {kZero, kZero};
// As a variance this means no variation. As a colour it is fully transparent, unlike kBlack, whose
// alpha is 1.
constexpr gxColor4F kClear = {0, 0, 0, 0};
constexpr gxColor4F kBlack = {0, 0, 0, 1};

// Rows in field order: count, duration, gravity, speed, radial and tangential
// acceleration, angle, position, position variance, life, emission, start
// size, the four colours, blending.
// clang-format off
constexpr PresetValues kFire = {
    250, kForever, {0, 0}, {60, 20}, {0, 0}, false, {0, 0}, {90, 10},
    {kHalfWidth, {0, 60}}, true, {kZero, {40, 20}}, {3, 0.25f}, 3, 0, {54, 10},
    {0.76f, 0.25f, 0.12f, 1}, kClear, kBlack, kClear, true, false};
// Launched upwards within 20 degrees of vertical and pulled back by the gravity of -90. 1500
// particles over 3.5 seconds make about 429 a second. This is the one row that leaves the position
// variance at its default.
constexpr PresetValues kFireworks = {
    1500, kForever, {0, -90}, {180, 50}, {0, 0}, false, {0, 0}, {90, 20},
    kMiddle, false, kNone, {3.5f, 1}, 3.5f, 0, {8, 2},
    {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.1f, 0.2f}, {0.1f, 0.1f, 0.1f, 0.2f}, false, false};
// An angle variance of 360 sends particles in every direction from one point, as the position
// variance is explicitly zero.
constexpr PresetValues kSun = {
    350, kForever, {0, 0}, {20, 5}, {0, 0}, false, {0, 0}, {90, 360},
    kMiddle, true, kNone, {1, 0.5f}, 1, 0, {30, 10},
    {0.76f, 0.25f, 0.12f, 1}, kClear, kBlack, kClear, true, true};
// The negative radial acceleration draws particles back to the centre while an equally strong
// tangential one turns them. The rate is 200 / 4 = 50 a second.
constexpr PresetValues kGalaxy = {
    200, kForever, {0, 0}, {60, 10}, {-80, 0}, true, {80, 0}, {90, 360},
    kMiddle, true, kNone, {4, 1}, 4, 0, {37, 10},
    {0.12f, 0.25f, 0.76f, 1}, kClear, kBlack, kClear, true, false};
constexpr PresetValues kFlower = {
    250, kForever, {0, 0}, {80, 10}, {-60, 0}, true, {15, 0}, {90, 360},
    kMiddle, true, kNone, {4, 1}, 4, 0, {30, 10},
    {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, kBlack, kClear, true, false};
// The gravity of (-200, 200) outweighs the small start speed and sweeps the particles up and to
// the left.
constexpr PresetValues kMeteor = {
    150, kForever, {-200, 200}, {15, 5}, {0, 0}, true, {0, 0}, {90, 360},
    kMiddle, true, kNone, {2, 1}, 2, 0, {60, 10},
    {0.2f, 0.4f, 0.7f, 1}, {0, 0, 0.2f, 0.1f}, kBlack, kClear, true, false};
// Apart from colour every variance is 0, so the particles follow one another along the same path,
// about 42 starting each second.
constexpr PresetValues kSpiral = {
    500, kForever, {0, 0}, {150, 0}, {-380, 0}, true, {45, 0}, {90, 0},
    kMiddle, true, kNone, {12, 0}, 12, 0, {20, 0},
    {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, false, false};
// The one row that ends by itself. Duration and emission time are both 0.1 seconds, so the rate of
// 700 / 0.1 = 7000 a second releases the whole count in that single burst. The end alpha of 0
// fades the particles out.
constexpr PresetValues kExplosion = {
    700, 0.1f, {0, 0}, {70, 40}, {0, 0}, true, {0, 0}, {90, 360},
    kMiddle, true, kNone, {5, 2}, 0.1f, 0, {15, 10},
    {0.7f, 0.1f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0}, false, false};
// Rises from the middle of the bottom edge, with starts spread 20 points to either side.
constexpr PresetValues kSmoke = {
    200, kForever, {0, 0}, {25, 10}, {0, 0}, false, {0, 0}, {90, 5},
    {kHalfWidth, kZero}, true, {kZero, {20, 0}}, {4, 1}, 4, 0, {60, 10},
    {0.8f, 0.8f, 0.8f, 1}, {0.02f, 0.02f, 0.02f, 0}, kBlack, kClear, false, false};
// Starts 10 points above the top edge, and the half-width variance around the middle covers the
// full width. At the fixed 10 a second and a life of 45 seconds about 450 flakes are alive, within
// the count of 700.
constexpr PresetValues kSnow = {
    700, kForever, {0, -1}, {5, 1}, {0, 1}, true, {0, 1}, {-90, 5},
    {{0.5f, 1}, {0, 10}}, true, {kHalfWidth, kZero}, {45, 15}, 0, 10, {10, 5},
    {1, 1, 1, 1}, kClear, {1, 1, 1, 0}, kClear, false, false};
// The rate is fixed here too: 20 a second for 4.5 seconds keeps about 90 drops alive, so the count
// acts as a ceiling and not as the density.
constexpr PresetValues kRain = {
    1000, kForever, {10, -10}, {130, 30}, {0, 1}, true, {0, 1}, {-90, 5},
    {{0.5f, 1}, kZero}, true, {kHalfWidth, kZero}, {4.5f, 0}, 0, 20, {4, 2},
    {0.7f, 0.8f, 1, 1}, kClear, {0.7f, 0.8f, 1, 0.5f}, kClear, false, false};
// clang-format on

GXPoint onWindow(const WindowPoint& point, const GXSize& winSize)
{
    // For the fire's position on a 480 x 320 window: 480 * 0.5 + 0 = 240 across and 320 * 0 + 60 =
    // 60 up. The same sum serves variances, where the result is a spread instead of a place.
    return GXPoint(winSize.width * point.ofWindow.x + point.offset.x,
                   winSize.height * point.ofWindow.y + point.offset.y);
}

// The shared body of the create methods: an autoreleased system, or null with nothing left behind
// when its initialiser fails.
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

// Sets a preset's values on a system whose particles are allocated. Every
// preset runs in gravity mode with a constant size on the default texture.
void applyPreset(GXParticleSystem* system, const PresetValues& values, unsigned int numberOfParticles)
{
    // Read once, so a system already set up does not follow a later change of window size.
    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    system->setDuration(values.duration);
    system->setGravity(values.gravity);
    system->setSpeed(values.speed.value);
    system->setSpeedVar(values.speed.var);
    system->setRadialAccel(values.radialAccel.value);
    system->setRadialAccelVar(values.radialAccel.var);
    if (values.setsTangentialAccel) {
        system->setTangentialAccel(values.tangentialAccel.value);
        system->setTangentialAccelVar(values.tangentialAccel.var);
    }
    system->setAngle(values.angle.value);
    system->setAngleVar(values.angle.var);
    system->setPosition(onWindow(values.position, winSize));
    if (values.setsPosVar)
        system->setPosVar(onWindow(values.posVar, winSize));
    system->setLife(values.life.value);
    system->setLifeVar(values.life.var);
    // Uses the requested count, so a smaller system emits proportionally less: a fire of 250 gives
    // about 83 particles a second, one of 100 about 33. The test also keeps rows with 0 here from
    // dividing by zero.
    if (values.emitCountOver > 0)
        system->setEmissionRate(static_cast<float>(numberOfParticles) / values.emitCountOver);
    else
        system->setEmissionRate(values.fixedRate);
    system->setStartSize(values.startSize.value);
    system->setStartSizeVar(values.startSize.var);
    system->setStartColor(values.startColor);
    system->setStartColorVar(values.startColorVar);
    system->setEndColor(values.endColor);
    system->setEndColorVar(values.endColorVar);
    system->setEmitterMode(kGXParticleModeGravity);
    system->setEndSize(kGXParticleStartSizeEqualToEndSize);
    // May be null when the embedded image cannot be used. The system then keeps the texture state
    // it had, and the initialiser still succeeds.
    GXTexture2D* texture = gxParticleDefaultTexture();
    if (values.blendFirst)
        system->setBlendAdditive(values.additive);
    if (texture)
        system->setTexture(texture);
    // Set after the texture for these rows, so that the row's choice has the last word on
    // blending.
    if (!values.blendFirst)
        system->setBlendAdditive(values.additive);
}

}  // namespace

GXTexture2D* gxParticleDefaultTexture()
{
    GXTextureCache* cache = GXTextureCache::sharedTextureCache();
    // Later calls end here while the texture stays cached, so the PNG is decoded once and not for
    // each system.
    if (GXTexture2D* texture = cache->textureForKey(kGXParticleDefaultTextureKey))
        return texture;
    GXImage* image = new GXImage();
    GXTexture2D* texture = nullptr;
    if (image->initWithImageData(const_cast<unsigned char*>(kGXFirePngData), static_cast<int>(kGXFirePngDataLength),
                                 GXImage::kFmtPng))
        texture = cache->addUIImage(image, kGXParticleDefaultTextureKey);
    // The image is needed only to make the texture and is released whether or not decoding worked.
    // A failure returns null and caches nothing here, so the next call tries again.
    image->release();
    return texture;
}

GXParticleFire* GXParticleFire::create()
{
    return createPreset<GXParticleFire>(kFire.count);
}

bool GXParticleFire::init()
{
    return initWithTotalParticles(kFire.count);
}

// The base class goes first because the values need a system whose particles exist; if it fails,
// no preset value is applied. The other classes below keep the same order.
bool GXParticleFire::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    applyPreset(this, kFire, numberOfParticles);
    return true;
}

GXParticleFireworks* GXParticleFireworks::create()
{
    return createPreset<GXParticleFireworks>(kFireworks.count);
}

bool GXParticleFireworks::init()
{
    return initWithTotalParticles(kFireworks.count);
}

bool GXParticleFireworks::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    applyPreset(this, kFireworks, numberOfParticles);
    return true;
}

GXParticleSun* GXParticleSun::create()
{
    return createPreset<GXParticleSun>(kSun.count);
}

bool GXParticleSun::init()
{
    return initWithTotalParticles(kSun.count);
}

// With an emission time of 1 second the rate equals the count: 100 particles mean 100 a second.
bool GXParticleSun::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    applyPreset(this, kSun, numberOfParticles);
    return true;
}

GXParticleGalaxy* GXParticleGalaxy::create()
{
    return createPreset<GXParticleGalaxy>(kGalaxy.count);
}

bool GXParticleGalaxy::init()
{
    return initWithTotalParticles(kGalaxy.count);
}

bool GXParticleGalaxy::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    applyPreset(this, kGalaxy, numberOfParticles);
    return true;
}

GXParticleFlower* GXParticleFlower::create()
{
    return createPreset<GXParticleFlower>(kFlower.count);
}

bool GXParticleFlower::init()
{
    return initWithTotalParticles(kFlower.count);
}

bool GXParticleFlower::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    applyPreset(this, kFlower, numberOfParticles);
    return true;
}

GXParticleMeteor* GXParticleMeteor::create()
{
    return createPreset<GXParticleMeteor>(kMeteor.count);
}

bool GXParticleMeteor::init()
{
    return initWithTotalParticles(kMeteor.count);
}

bool GXParticleMeteor::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    applyPreset(this, kMeteor, numberOfParticles);
    return true;
}

GXParticleSpiral* GXParticleSpiral::create()
{
    return createPreset<GXParticleSpiral>(kSpiral.count);
}

bool GXParticleSpiral::init()
{
    return initWithTotalParticles(kSpiral.count);
}

// The count sets the spacing along the path: 120 particles over 12 seconds start 10 a second,
// against about 42 for the default 500.
bool GXParticleSpiral::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    applyPreset(this, kSpiral, numberOfParticles);
    return true;
}

GXParticleExplosion* GXParticleExplosion::create()
{
    return createPreset<GXParticleExplosion>(kExplosion.count);
}

bool GXParticleExplosion::init()
{
    return initWithTotalParticles(kExplosion.count);
}

// Any count is still released within the 0.1 seconds: 70 particles give a rate of 700 a second.
bool GXParticleExplosion::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    applyPreset(this, kExplosion, numberOfParticles);
    return true;
}

GXParticleSmoke* GXParticleSmoke::create()
{
    return createPreset<GXParticleSmoke>(kSmoke.count);
}

bool GXParticleSmoke::init()
{
    return initWithTotalParticles(kSmoke.count);
}

bool GXParticleSmoke::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    applyPreset(this, kSmoke, numberOfParticles);
    return true;
}

GXParticleSnow* GXParticleSnow::create()
{
    return createPreset<GXParticleSnow>(kSnow.count);
}

bool GXParticleSnow::init()
{
    return initWithTotalParticles(kSnow.count);
}

// The count does not change the rate of 10 a second; it only limits how many flakes can exist at
// once, which matters below roughly 450.
bool GXParticleSnow::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    applyPreset(this, kSnow, numberOfParticles);
    return true;
}

GXParticleRain* GXParticleRain::create()
{
    return createPreset<GXParticleRain>(kRain.count);
}

bool GXParticleRain::init()
{
    return initWithTotalParticles(kRain.count);
}

// As with snow, a larger count does not make the rain denser; a caller who wants that has to raise
// the emission rate after this returns.
bool GXParticleRain::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!GXParticleSystemQuad::initWithTotalParticles(numberOfParticles))
        return false;
    applyPreset(this, kRain, numberOfParticles);
    return true;
}

}  // namespace gx
