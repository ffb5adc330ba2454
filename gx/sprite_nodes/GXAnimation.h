#ifndef GX_SPRITE_NODES_GXANIMATION_H
#define GX_SPRITE_NODES_GXANIMATION_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

namespace gx {

class GXArray;
class GXDictionary;
class GXSpriteFrame;
class GXTexture2D;

// One step of a frame animation: a sprite frame shown for a number of delay
// units, with optional user data.
class GXAnimationFrame : public GXObject {
public:
    GXAnimationFrame() = default;
    ~GXAnimationFrame() override;

    // Always true.
    bool initWithSpriteFrame(GXSpriteFrame* spriteFrame, float delayUnits, GXDictionary* userInfo);

    virtual GXSpriteFrame* getSpriteFrame() { return m_pSpriteFrame; }
    virtual void setSpriteFrame(GXSpriteFrame* spriteFrame);
    virtual float getDelayUnits() { return m_fDelayUnits; }
    virtual void setDelayUnits(float delayUnits) { m_fDelayUnits = delayUnits; }
    virtual GXDictionary* getUserInfo() { return m_pUserInfo; }
    virtual void setUserInfo(GXDictionary* userInfo);

    // Copies the sprite frame and the user info; one reference owned by the caller.
    GXObject* copyWithZone(GXZone* zone) override;

private:
    GXSpriteFrame* m_pSpriteFrame = nullptr;  // retained
    float m_fDelayUnits = 0;
    GXDictionary* m_pUserInfo = nullptr;  // retained
};

// An ordered list of animation frames, the seconds of one delay unit, a loop
// count and whether the sprite's previous frame comes back at the end.
class GXAnimation : public GXObject {
public:
    GXAnimation() = default;
    ~GXAnimation() override;

    // Each autoreleased. create(): loops 1, no delay, no frames.
    static GXAnimation* create();
    static GXAnimation* createWithSpriteFrames(GXArray* spriteFrames, float delay);
    static GXAnimation* create(GXArray* animationFrames, float delayPerUnit, unsigned int loops);

    // One unit per sprite frame, up to the array's end (a null array gives
    // no frames). Always true.
    bool initWithSpriteFrames(GXArray* spriteFrames, float delay);
    // Holds the same animation frames (not copies). Always true.
    bool initWithAnimationFrames(GXArray* animationFrames, float delayPerUnit, unsigned int loops);

    // Each appends a frame of one unit.
    void addSpriteFrame(GXSpriteFrame* spriteFrame);
    // The whole image; nothing when it cannot be loaded.
    void addSpriteFrameWithFileName(const char* fileName);
    // Rect in points.
    void addSpriteFrameWithTexture(GXTexture2D* texture, const GXRect& rect);

    virtual float getTotalDelayUnits() { return m_fTotalDelayUnits; }
    virtual float getDelayPerUnit() { return m_fDelayPerUnit; }
    virtual void setDelayPerUnit(float delayPerUnit) { m_fDelayPerUnit = delayPerUnit; }
    // Seconds: total delay units × delay per unit.
    virtual float getDuration();
    virtual GXArray* getFrames() { return m_pFrames; }
    // The total delay units are not recomputed.
    virtual void setFrames(GXArray* frames);
    virtual bool getRestoreOriginalFrame() { return m_bRestoreOriginalFrame; }
    virtual void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
    virtual unsigned int getLoops() { return m_uLoops; }
    virtual void setLoops(unsigned int loops) { m_uLoops = loops; }

    // Shares the animation frames; one reference owned by the caller.
    GXObject* copyWithZone(GXZone* zone) override;

private:
    void appendFrames(GXArray* animationFrames);

    float m_fTotalDelayUnits = 0;
    float m_fDelayPerUnit = 0;
    GXArray* m_pFrames = nullptr;  // retained
    bool m_bRestoreOriginalFrame = false;
    unsigned int m_uLoops = 0;
};

}  // namespace gx

#endif
