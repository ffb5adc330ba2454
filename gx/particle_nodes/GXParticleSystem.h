#ifndef GX_PARTICLE_NODES_GXPARTICLESYSTEM_H
#define GX_PARTICLE_NODES_GXPARTICLESYSTEM_H

#include "gx/base_nodes/GXNode.h"
#include "gx/base_nodes/GXTextureProtocol.h"

#include <string>

namespace gx {

class GXDictionary;
class GXParticleBatchNode;

// Emits for ever.
constexpr float kGXParticleDurationInfinity = -1;
constexpr float kParticleDurationInfinity = -1;
// An end size or end radius equal to the start one.
constexpr float kGXParticleStartSizeEqualToEndSize = -1;
constexpr float kParticleStartSizeEqualToEndSize = -1;
constexpr float kGXParticleStartRadiusEqualToEndRadius = -1;

enum {
    kGXParticleModeGravity = 0,
    kGXParticleModeRadius = 1,
};

// Where emitted particles live when the emitter moves.
typedef enum {
    kGXPositionTypeFree = 0,      // fixed in the world
    kGXPositionTypeRelative = 1,  // fixed in the emitter's parent
    kGXPositionTypeGrouped = 2,   // moving with the emitter
} tGXPositionType;

// Most particles one system holds: four corners each must stay within the
// quads' 16-bit indices.
constexpr unsigned int kGXParticleMaxTotal = 16384;

// One pool record.
typedef struct sGXParticle {
    GXPoint pos;       // relative to the emitter
    GXPoint startPos;  // the emitter's position at birth
    gxColor4F color;
    gxColor4F deltaColor;  // per second
    float size;
    float deltaSize;
    float rotation;  // degrees
    float deltaRotation;
    float timeToLive;  // seconds
    unsigned int atlasIndex;  // the particle's quad inside a batch node

    struct {
        GXPoint dir;  // points per second
        float radialAccel;
        float tangentialAccel;
    } modeA;  // gravity mode

    struct {
        float angle;             // radians
        float degreesPerSecond;  // stored in radians per second
        float radius;
        float deltaRadius;
    } modeB;  // radius mode
} sGXParticle;

// The simulation of a particle effect: a fixed pool of particles emitted at
// a rate, moved in gravity or radius mode, fading in colour, size and spin
// over their life; the live ones are packed at the front of the pool. Each
// live particle is handed to updateQuadWithParticle, which the drawing
// subclass fills; this class draws nothing. Random values come from the
// process-wide rand(). Main thread only.
class GXParticleSystem : public GXNode, public GXTextureProtocol {
public:
    GXParticleSystem();
    ~GXParticleSystem() override;

    // Autoreleased; null when the file cannot be read or initialised.
    static GXParticleSystem* create(const char* plistFile);

    // 150 particles.
    bool init() override;
    // A pool of n particles, 1 to kGXParticleMaxTotal; false otherwise or
    // when the pool cannot be allocated.
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);
    // Reads the particle file's dictionary; the texture is found relative to
    // the file's folder.
    bool initWithFile(const char* plistFile);
    // dirname: the folder texture names are resolved in (ending in "/"), or
    // null to take them as they are. False for a particle count out of range,
    // an unknown emitter type or embedded texture data that cannot be read.
    bool initWithDictionary(GXDictionary* dictionary, const char* dirname = nullptr);

    // False when the pool is full.
    bool addParticle();
    void initParticle(sGXParticle* particle);
    // Emission ends; live particles finish their lives.
    void stopSystem();
    // Emission restarts; live particles die at the next update.
    void resetSystem();
    bool isFull();

    void update(float dt) override;
    virtual void updateQuadWithParticle(sGXParticle* particle, const GXPoint& newPosition);
    virtual void postStep();
    virtual void updateWithNoTime();
    virtual void updateBlendFunc();

    // Accessors: each setter stores its value as given; the gravity-mode and
    // radius-mode ones work in either mode.
    virtual GXParticleBatchNode* getBatchNode() { return m_pBatchNode; }
    // A batch node numbers the whole pool's quads from 0.
    virtual void setBatchNode(GXParticleBatchNode* batchNode);
    virtual unsigned int getAtlasIndex() { return m_uAtlasIndex; }
    virtual void setAtlasIndex(unsigned int atlasIndex) { m_uAtlasIndex = atlasIndex; }
    virtual unsigned int getParticleCount() { return m_uParticleCount; }
    virtual float getDuration() { return m_fDuration; }
    virtual void setDuration(float duration) { m_fDuration = duration; }
    virtual const GXPoint& getSourcePosition() { return m_tSourcePosition; }
    virtual void setSourcePosition(const GXPoint& position) { m_tSourcePosition = position; }
    virtual const GXPoint& getPosVar() { return m_tPosVar; }
    virtual void setPosVar(const GXPoint& posVar) { m_tPosVar = posVar; }
    virtual float getLife() { return m_fLife; }
    virtual void setLife(float life) { m_fLife = life; }
    virtual float getLifeVar() { return m_fLifeVar; }
    virtual void setLifeVar(float lifeVar) { m_fLifeVar = lifeVar; }
    virtual float getAngle() { return m_fAngle; }
    virtual void setAngle(float angle) { m_fAngle = angle; }
    virtual float getAngleVar() { return m_fAngleVar; }
    virtual void setAngleVar(float angleVar) { m_fAngleVar = angleVar; }

    virtual const GXPoint& getGravity() { return m_tGravity; }
    virtual void setGravity(const GXPoint& gravity) { m_tGravity = gravity; }
    virtual float getSpeed() { return m_fSpeed; }
    virtual void setSpeed(float speed) { m_fSpeed = speed; }
    virtual float getSpeedVar() { return m_fSpeedVar; }
    virtual void setSpeedVar(float speedVar) { m_fSpeedVar = speedVar; }
    virtual float getTangentialAccel() { return m_fTangentialAccel; }
    virtual void setTangentialAccel(float accel) { m_fTangentialAccel = accel; }
    virtual float getTangentialAccelVar() { return m_fTangentialAccelVar; }
    virtual void setTangentialAccelVar(float accelVar) { m_fTangentialAccelVar = accelVar; }
    virtual float getRadialAccel() { return m_fRadialAccel; }
    virtual void setRadialAccel(float accel) { m_fRadialAccel = accel; }
    virtual float getRadialAccelVar() { return m_fRadialAccelVar; }
    virtual void setRadialAccelVar(float accelVar) { m_fRadialAccelVar = accelVar; }
    virtual bool getRotationIsDir() { return m_bRotationIsDir; }
    virtual void setRotationIsDir(bool rotationIsDir) { m_bRotationIsDir = rotationIsDir; }

    virtual float getStartRadius() { return m_fStartRadius; }
    virtual void setStartRadius(float radius) { m_fStartRadius = radius; }
    virtual float getStartRadiusVar() { return m_fStartRadiusVar; }
    virtual void setStartRadiusVar(float radiusVar) { m_fStartRadiusVar = radiusVar; }
    virtual float getEndRadius() { return m_fEndRadius; }
    virtual void setEndRadius(float radius) { m_fEndRadius = radius; }
    virtual float getEndRadiusVar() { return m_fEndRadiusVar; }
    virtual void setEndRadiusVar(float radiusVar) { m_fEndRadiusVar = radiusVar; }
    virtual float getRotatePerSecond() { return m_fRotatePerSecond; }
    virtual void setRotatePerSecond(float degrees) { m_fRotatePerSecond = degrees; }
    virtual float getRotatePerSecondVar() { return m_fRotatePerSecondVar; }
    virtual void setRotatePerSecondVar(float degrees) { m_fRotatePerSecondVar = degrees; }

    virtual bool isActive() { return m_bIsActive; }
    // (GL_SRC_ALPHA, GL_ONE).
    virtual bool isBlendAdditive();
    virtual void setBlendAdditive(bool additive);

    virtual float getStartSize() { return m_fStartSize; }
    virtual void setStartSize(float size) { m_fStartSize = size; }
    virtual float getStartSizeVar() { return m_fStartSizeVar; }
    virtual void setStartSizeVar(float sizeVar) { m_fStartSizeVar = sizeVar; }
    virtual float getEndSize() { return m_fEndSize; }
    virtual void setEndSize(float size) { m_fEndSize = size; }
    virtual float getEndSizeVar() { return m_fEndSizeVar; }
    virtual void setEndSizeVar(float sizeVar) { m_fEndSizeVar = sizeVar; }
    virtual const gxColor4F& getStartColor() { return m_tStartColor; }
    virtual void setStartColor(const gxColor4F& color) { m_tStartColor = color; }
    virtual const gxColor4F& getStartColorVar() { return m_tStartColorVar; }
    virtual void setStartColorVar(const gxColor4F& color) { m_tStartColorVar = color; }
    virtual const gxColor4F& getEndColor() { return m_tEndColor; }
    virtual void setEndColor(const gxColor4F& color) { m_tEndColor = color; }
    virtual const gxColor4F& getEndColorVar() { return m_tEndColorVar; }
    virtual void setEndColorVar(const gxColor4F& color) { m_tEndColorVar = color; }
    virtual float getStartSpin() { return m_fStartSpin; }
    virtual void setStartSpin(float spin) { m_fStartSpin = spin; }
    virtual float getStartSpinVar() { return m_fStartSpinVar; }
    virtual void setStartSpinVar(float spinVar) { m_fStartSpinVar = spinVar; }
    virtual float getEndSpin() { return m_fEndSpin; }
    virtual void setEndSpin(float spin) { m_fEndSpin = spin; }
    virtual float getEndSpinVar() { return m_fEndSpinVar; }
    virtual void setEndSpinVar(float spinVar) { m_fEndSpinVar = spinVar; }
    virtual float getEmissionRate() { return m_fEmissionRate; }
    virtual void setEmissionRate(float rate) { m_fEmissionRate = rate; }
    virtual unsigned int getTotalParticles() { return m_uTotalParticles; }
    // Only stores the count; the drawing subclass reallocates.
    virtual void setTotalParticles(unsigned int totalParticles) { m_uTotalParticles = totalParticles; }

    GXTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(GXTexture2D* texture) override;
    gxBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(gxBlendFunc blendFunc) override;
    virtual bool getOpacityModifyRGB() { return m_bOpacityModifyRGB; }
    virtual void setOpacityModifyRGB(bool modify) { m_bOpacityModifyRGB = modify; }
    virtual tGXPositionType getPositionType() { return m_ePositionType; }
    virtual void setPositionType(tGXPositionType type) { m_ePositionType = type; }
    virtual bool isAutoRemoveOnFinish() { return m_bIsAutoRemoveOnFinish; }
    virtual void setAutoRemoveOnFinish(bool autoRemove) { m_bIsAutoRemoveOnFinish = autoRemove; }
    virtual int getEmitterMode() { return m_nEmitterMode; }
    virtual void setEmitterMode(int mode) { m_nEmitterMode = mode; }

    void setScaleX(float scaleX) override { GXNode::setScaleX(scaleX); }
    void setScaleY(float scaleY) override { GXNode::setScaleY(scaleY); }
    void setScale(float scale) override { GXNode::setScale(scale); }
    void setRotation(float rotation) override { GXNode::setRotation(rotation); }

    // The full path of the particle file, else empty.
    const std::string& getPlistFile() const { return m_sPlistFile; }
    // The live particles handed to updateQuadWithParticle in the last step.
    unsigned int getParticleIndex() const { return m_uParticleIdx; }
    // The pool, getTotalParticles() records long.
    const sGXParticle* getParticles() const { return m_pParticles; }

protected:
    // The texture named by the file, else the embedded one; false when the
    // embedded data cannot be read as an image.
    bool readTexture(GXDictionary* dictionary, const char* dirname);
    // Leaves the parent at the end of the step in which the last particle died.
    void removeWhenFinished();

    std::string m_sPlistFile;
    float m_fElapsed = 0;
    GXPoint m_tGravity;
    float m_fSpeed = 0;
    float m_fSpeedVar = 0;
    float m_fTangentialAccel = 0;
    float m_fTangentialAccelVar = 0;
    float m_fRadialAccel = 0;
    float m_fRadialAccelVar = 0;
    bool m_bRotationIsDir = false;
    float m_fStartRadius = 0;
    float m_fStartRadiusVar = 0;
    float m_fEndRadius = 0;
    float m_fEndRadiusVar = 0;
    float m_fRotatePerSecond = 0;
    float m_fRotatePerSecondVar = 0;
    sGXParticle* m_pParticles = nullptr;  // calloc'ed, owned
    float m_fEmitCounter = 0;
    unsigned int m_uParticleIdx = 0;
    GXParticleBatchNode* m_pBatchNode = nullptr;  // not retained
    unsigned int m_uAtlasIndex = 0;
    unsigned int m_uAllocatedParticles = 0;
    bool m_bIsActive = true;
    unsigned int m_uParticleCount = 0;
    float m_fDuration = 0;
    GXPoint m_tSourcePosition;
    GXPoint m_tPosVar;
    float m_fLife = 0;
    float m_fLifeVar = 0;
    float m_fAngle = 0;
    float m_fAngleVar = 0;
    float m_fStartSize = 0;
    float m_fStartSizeVar = 0;
    float m_fEndSize = 0;
    float m_fEndSizeVar = 0;
    gxColor4F m_tStartColor = {};
    gxColor4F m_tStartColorVar = {};
    gxColor4F m_tEndColor = {};
    gxColor4F m_tEndColorVar = {};
    float m_fStartSpin = 0;
    float m_fStartSpinVar = 0;
    float m_fEndSpin = 0;
    float m_fEndSpinVar = 0;
    float m_fEmissionRate = 0;
    unsigned int m_uTotalParticles = 0;
    GXTexture2D* m_pTexture = nullptr;  // retained
    gxBlendFunc m_tBlendFunc;
    bool m_bOpacityModifyRGB = false;
    tGXPositionType m_ePositionType = kGXPositionTypeFree;
    bool m_bIsAutoRemoveOnFinish = false;
    int m_nEmitterMode = kGXParticleModeGravity;
};

}  // namespace gx

#endif
