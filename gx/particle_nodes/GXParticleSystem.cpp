/*
 * Runs a particle effect over one heap-allocated pool whose first m_uParticleCount records are
 * alive. initWithTotalParticles allocates the pool and must succeed before anything can be
 * emitted. After that, each update emits through addParticle and initParticle, then ages and moves
 * the live records and passes them to updateQuadWithParticle, ending in postStep when there is no
 * batch node. Both of those hooks are empty here, for subclasses to fill. initParticle turns start
 * and end values into per-second deltas, so update only has to add them. The texture setter and
 * the blend function are tied together by updateBlendFunc.
 */
#include "gx/particle_nodes/GXParticleSystem.h"

#include "gx/particle_nodes/GXParticleBatchNode.h"
#include "gx/platform/GXCommon.h"
#include "gx/support/GXPointExtension.h"
#include "gx/textures/GXTexture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>  // Required for: rand(), calloc(), free()

namespace gx {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// Uniform in [-1, 1): the top 24 bits of rand() stay exact in a float.
float randomMinus1To1()
{
    // With a 31-bit rand() the shift leaves 0 to 16777215; scaling by 1/8388608 gives 0 up to just
    // under 2. So 0 becomes -1, 8388608 becomes 0, and 1 itself is not reached.
    return static_cast<float>(std::rand() >> 7) * (1.0f / 8388608.0f) - 1.0f;
}

// value ± variance.
float vary(float value, float variance)
{
    return value + variance * randomMinus1To1();
}

bool sameBlend(const gxBlendFunc& a, GLenum src, GLenum dst)
{
    return a.src == src && a.dst == dst;
}

}  // namespace

GXParticleSystem::GXParticleSystem() : m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA} {}

GXParticleSystem::~GXParticleSystem()
{
    // The pool is still null if no initialiser succeeded, which free() accepts.
    std::free(m_pParticles);
    if (m_pTexture)
        m_pTexture->release();
}

GXParticleSystem* GXParticleSystem::create(const char* plistFile)
{
    GXParticleSystem* system = new GXParticleSystem();
    if (!system->initWithFile(plistFile)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool GXParticleSystem::init()
{
    return initWithTotalParticles(150);
}

bool GXParticleSystem::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (numberOfParticles < 1 || numberOfParticles > kGXParticleMaxTotal) {
        GXLog("a particle system holds 1 to %u particles, not %u", kGXParticleMaxTotal, numberOfParticles);
        return false;
    }
    // A repeated call replaces the pool and loses its particles. The counts are zeroed before the
    // allocation is checked, so a failure leaves an empty system that addParticle refuses to fill.
    // A count rejected above leaves the old pool untouched.
    std::free(m_pParticles);
    m_pParticles = static_cast<sGXParticle*>(std::calloc(numberOfParticles, sizeof(sGXParticle)));
    m_uAllocatedParticles = 0;
    m_uTotalParticles = 0;
    m_uParticleCount = 0;
    if (!m_pParticles)
        return false;
    m_uTotalParticles = numberOfParticles;
    m_uAllocatedParticles = numberOfParticles;
    if (m_pBatchNode) {
        for (unsigned int i = 0; i < m_uTotalParticles; ++i)
            m_pParticles[i].atlasIndex = i;
    }
    m_bIsActive = true;
    m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_ePositionType = kGXPositionTypeFree;
    m_nEmitterMode = kGXParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    scheduleUpdateWithPriority(1);
    return true;
}

// Emission and life

bool GXParticleSystem::isFull()
{
    return m_uParticleCount == m_uTotalParticles;
}

bool GXParticleSystem::addParticle()
{
    // setTotalParticles in this class can raise the total without growing the pool, so the
    // allocated count is checked as well to keep the write inside the allocation.
    if (isFull() || m_uParticleCount >= m_uAllocatedParticles)
        return false;
    // The record just past the live ones is filled first and counted afterwards. Its atlasIndex is
    // not touched by initParticle, so it keeps the quad number it already had.
    initParticle(&m_pParticles[m_uParticleCount]);
    ++m_uParticleCount;
    return true;
}

void GXParticleSystem::initParticle(sGXParticle* particle)
{
    // A life of 0 makes the divisions below yield infinities or NaN. They are not used, because
    // update subtracts dt first and drops a particle whose remaining time is not above 0.
    particle->timeToLive = std::max(0.0f, vary(m_fLife, m_fLifeVar));
    const float life = particle->timeToLive;

    particle->pos.x = vary(m_tSourcePosition.x, m_tPosVar.x);
    particle->pos.y = vary(m_tSourcePosition.y, m_tPosVar.y);

    // Both ends are clamped before the delta is taken, so the fade runs between two valid colours:
    // a start red of 0.9 varied to 1.2 begins at 1.
    gxColor4F start;
    start.r = clampf(vary(m_tStartColor.r, m_tStartColorVar.r), 0, 1);
    start.g = clampf(vary(m_tStartColor.g, m_tStartColorVar.g), 0, 1);
    start.b = clampf(vary(m_tStartColor.b, m_tStartColorVar.b), 0, 1);
    start.a = clampf(vary(m_tStartColor.a, m_tStartColorVar.a), 0, 1);
    gxColor4F end;
    end.r = clampf(vary(m_tEndColor.r, m_tEndColorVar.r), 0, 1);
    end.g = clampf(vary(m_tEndColor.g, m_tEndColorVar.g), 0, 1);
    end.b = clampf(vary(m_tEndColor.b, m_tEndColorVar.b), 0, 1);
    end.a = clampf(vary(m_tEndColor.a, m_tEndColorVar.a), 0, 1);
    particle->color = start;
    particle->deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                            (end.a - start.a) / life};

    const float startSize = std::max(0.0f, vary(m_fStartSize, m_fStartSizeVar));
    particle->size = startSize;
    // The marker is compared with the configured end size, before any variance. Otherwise a start
    // of 10 and an end of 30 over 2 seconds give 10 per second.
    if (m_fEndSize == kGXParticleStartSizeEqualToEndSize) {
        particle->deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, vary(m_fEndSize, m_fEndSizeVar));
        particle->deltaSize = (endSize - startSize) / life;
    }

    const float startSpin = vary(m_fStartSpin, m_fStartSpinVar);
    const float endSpin = vary(m_fEndSpin, m_fEndSpinVar);
    particle->rotation = startSpin;
    particle->deltaRotation = (endSpin - startSpin) / life;

    // The space chosen here must match the one update uses for currentPosition. Grouped particles
    // need no birth position, as update does not read it for them.
    if (m_ePositionType == kGXPositionTypeFree)
        particle->startPos = convertToWorldSpace(GXPointZero);
    else if (m_ePositionType == kGXPositionTypeRelative)
        particle->startPos = m_obPosition;

    const float angle = vary(m_fAngle, m_fAngleVar) * kDegreesToRadians;
    if (m_nEmitterMode == kGXParticleModeGravity) {
        // Angles run counter-clockwise from the x axis: 0 is (1, 0) and 90 degrees is (0, 1). A
        // negative speed reverses the direction.
        const GXPoint direction(std::cos(angle), std::sin(angle));
        particle->modeA.dir = direction * vary(m_fSpeed, m_fSpeedVar);
        particle->modeA.radialAccel = vary(m_fRadialAccel, m_fRadialAccelVar);
        particle->modeA.tangentialAccel = vary(m_fTangentialAccel, m_fTangentialAccelVar);
        // This replaces the start spin with the launch direction, negated because node rotation is
        // clockwise: a particle heading along (0, 1) gets -90. It is set once; later only
        // deltaRotation changes it.
        if (m_bRotationIsDir)
            particle->rotation = -gxpToAngle(particle->modeA.dir) * kRadiansToDegrees;
    } else {
        const float startRadius = vary(m_fStartRadius, m_fStartRadiusVar);
        const float endRadius = vary(m_fEndRadius, m_fEndRadiusVar);
        particle->modeB.radius = startRadius;
        particle->modeB.deltaRadius =
            m_fEndRadius == kGXParticleStartRadiusEqualToEndRadius ? 0 : (endRadius - startRadius) / life;
        particle->modeB.angle = angle;
        particle->modeB.degreesPerSecond = vary(m_fRotatePerSecond, m_fRotatePerSecondVar) * kDegreesToRadians;
    }
}

void GXParticleSystem::stopSystem()
{
    m_bIsActive = false;
    // Clearing the emit counter below keeps leftover time from producing particles if emission is
    // started again.
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0;
}

void GXParticleSystem::resetSystem()
{
    m_bIsActive = true;
    m_fElapsed = 0;
    // Lives are zeroed rather than the count, so that update retires each particle by its usual
    // path, which also disables its quad in a batch node.
    for (unsigned int i = 0; i < m_uParticleCount; ++i)
        m_pParticles[i].timeToLive = 0;
}

// One step: emission, then every live particle aged, moved and handed to
// its quad; dead ones are replaced by the last live one so the pool stays packed.
void GXParticleSystem::update(float dt)
{
    if (m_bIsActive && m_fEmissionRate != 0) {
        const float rate = 1.0f / m_fEmissionRate;
        // Time is not saved up while the pool is full, so freed places are not refilled in one
        // burst.
        if (m_uParticleCount < m_uTotalParticles)
            m_fEmitCounter += dt;
        // At 50 particles per second the interval is 0.02 s. Starting from an empty counter, a
        // step of 0.05 s emits two and carries about 0.01 s into the next step.
        while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate) {
            if (!addParticle())
                break;
            m_fEmitCounter -= rate;
        }
        m_fElapsed += dt;
        if (m_fDuration != kGXParticleDurationInfinity && m_fDuration < m_fElapsed)
            stopSystem();
    }

    m_uParticleIdx = 0;
    GXPoint currentPosition = GXPointZero;
    if (m_ePositionType == kGXPositionTypeFree)
        currentPosition = convertToWorldSpace(GXPointZero);
    else if (m_ePositionType == kGXPositionTypeRelative)
        currentPosition = m_obPosition;

    // While the node is hidden, live particles neither age nor move, though the emission above
    // goes on until the pool is full.
    if (m_bVisible) {
        while (m_uParticleIdx < m_uParticleCount) {
            sGXParticle* p = &m_pParticles[m_uParticleIdx];
            p->timeToLive -= dt;
            if (p->timeToLive > 0) {
                if (m_nEmitterMode == kGXParticleModeGravity) {
                    GXPoint radial = GXPointZero;
                    // A particle exactly on the emitter's origin has no outward direction, so it
                    // gets neither radial nor tangential acceleration in this step.
                    if (p->pos.x != 0 || p->pos.y != 0)
                        radial = gxpNormalize(p->pos);
                    // The outward direction turned by 90 degrees counter-clockwise: (1, 0) becomes
                    // (0, 1).
                    GXPoint tangential(-radial.y, radial.x);
                    radial = radial * p->modeA.radialAccel;
                    tangential = tangential * p->modeA.tangentialAccel;
                    // Velocity is advanced first and the position then uses the new velocity.
                    p->modeA.dir = p->modeA.dir + (radial + tangential + m_tGravity) * dt;
                    p->pos = p->pos + p->modeA.dir * dt;
                } else {
                    p->modeB.angle += p->modeB.degreesPerSecond * dt;
                    p->modeB.radius += p->modeB.deltaRadius * dt;
                    // The position is rebuilt from angle and radius, so the one set at birth is
                    // overwritten. Angle 0 with radius 10 gives (-10, 0).
                    p->pos.x = -std::cos(p->modeB.angle) * p->modeB.radius;
                    p->pos.y = -std::sin(p->modeB.angle) * p->modeB.radius;
                }
                p->color.r += p->deltaColor.r * dt;
                p->color.g += p->deltaColor.g * dt;
                p->color.b += p->deltaColor.b * dt;
                p->color.a += p->deltaColor.a * dt;
                p->size = std::max(0.0f, p->size + p->deltaSize * dt);
                p->rotation += p->deltaRotation * dt;

                GXPoint newPosition = p->pos;
                // Subtracting the emitter's movement since birth keeps the particle in place. If
                // the emitter went from x 100 to 130, an offset of 5 becomes -25, which is still
                // 105.
                if (m_ePositionType != kGXPositionTypeGrouped)
                    newPosition = p->pos - (currentPosition - p->startPos);
                if (m_pBatchNode)
                    newPosition = newPosition + m_obPosition;
                updateQuadWithParticle(p, newPosition);
                ++m_uParticleIdx;
            } else {
                // Saved first, because the copy below overwrites this record.
                const unsigned int deadAtlasIndex = p->atlasIndex;
                if (m_uParticleIdx != m_uParticleCount - 1)
                    m_pParticles[m_uParticleIdx] = m_pParticles[m_uParticleCount - 1];
                if (m_pBatchNode) {
                    m_pBatchNode->disableParticle(m_uAtlasIndex + deadAtlasIndex);
                    // The two records swap quad numbers, so no number is lost or used twice. With
                    // quads 0, 1, 2 and the first particle dying, slot 0 takes quad 2 and the
                    // vacated slot 2 keeps quad 0. The index is not advanced, so the moved
                    // particle is handled next.
                    m_pParticles[m_uParticleCount - 1].atlasIndex = deadAtlasIndex;
                }
                --m_uParticleCount;
                if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish) {
                    removeWhenFinished();
                    return;
                }
            }
        }
    }
    if (!m_pBatchNode)
        postStep();
}

void GXParticleSystem::removeWhenFinished()
{
    // The parent may hold the last reference, and whoever runs this step
    // still uses the node: it lives on until the frame's pool drains.
    retain();
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
    autorelease();
}

void GXParticleSystem::updateWithNoTime()
{
    // A zero step moves nothing but hands the live particles over again at their current
    // positions, and removes those whose time is already 0, as after resetSystem.
    update(0.0f);
}

void GXParticleSystem::updateQuadWithParticle(sGXParticle*, const GXPoint&) {}

void GXParticleSystem::postStep() {}

// Texture and blending

void GXParticleSystem::setTexture(GXTexture2D* texture)
{
    if (m_pTexture == texture)
        return;
    // The new texture is retained before the old one is released, and the blend function is then
    // matched to its alpha format.
    if (texture)
        texture->retain();
    if (m_pTexture)
        m_pTexture->release();
    m_pTexture = texture;
    updateBlendFunc();
}

void GXParticleSystem::updateBlendFunc()
{
    if (!m_pTexture)
        return;
    m_bOpacityModifyRGB = false;
    // Only this pair is adapted to the texture; any other blend function is kept as set. Without
    // premultiplied alpha, the source has to be multiplied by its alpha during blending.
    if (sameBlend(m_tBlendFunc, GL_ONE, GL_ONE_MINUS_SRC_ALPHA)) {
        if (m_pTexture->hasPremultipliedAlpha())
            m_bOpacityModifyRGB = true;
        else
            m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

void GXParticleSystem::setBlendFunc(gxBlendFunc blendFunc)
{
    if (m_tBlendFunc.src == blendFunc.src && m_tBlendFunc.dst == blendFunc.dst)
        return;
    m_tBlendFunc = blendFunc;
    // May replace the pair just stored: GL_ONE, GL_ONE_MINUS_SRC_ALPHA becomes GL_SRC_ALPHA,
    // GL_ONE_MINUS_SRC_ALPHA for a texture without premultiplied alpha.
    updateBlendFunc();
}

bool GXParticleSystem::isBlendAdditive()
{
    return sameBlend(m_tBlendFunc, GL_SRC_ALPHA, GL_ONE);
}

void GXParticleSystem::setBlendAdditive(bool additive)
{
    if (additive)
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE};
    else if (m_pTexture && !m_pTexture->hasPremultipliedAlpha())
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    else
        m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
}

void GXParticleSystem::setBatchNode(GXParticleBatchNode* batchNode)
{
    if (m_pBatchNode == batchNode)
        return;
    m_pBatchNode = batchNode;
    if (batchNode) {
        // Before the pool exists this loop does nothing, and initWithTotalParticles does the
        // numbering instead.
        for (unsigned int i = 0; i < m_uAllocatedParticles; ++i)
            m_pParticles[i].atlasIndex = i;
    }
}

}  // namespace gx
