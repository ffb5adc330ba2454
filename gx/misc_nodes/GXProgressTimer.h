#ifndef GX_MISC_NODES_GXPROGRESSTIMER_H
#define GX_MISC_NODES_GXPROGRESSTIMER_H

#include "gx/base_nodes/GXNodeRGBA.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/gxTypes.h"

#include <vector>

namespace gx {

class GXSprite;

enum GXProgressTimerType {
    // A sector sweeping round the midpoint from 12 o'clock.
    kGXProgressTimerTypeRadial = 0,
    // A rectangle growing from the midpoint.
    kGXProgressTimerTypeBar = 1,
};

// Shows a part of a sprite's image, set by a percentage from 0 to 100.
// The geometry is rebuilt only when the percentage changes: a new type,
// direction, midpoint, change rate or sprite shows from the next change.
// Every vertex takes the colour of the sprite's quad.
class GXProgressTimer : public GXNodeRGBA {
public:
    GXProgressTimer() = default;
    ~GXProgressTimer() override;

    // Autoreleased; a null sprite gives a timer that draws nothing.
    static GXProgressTimer* create(GXSprite* sprite);
    bool initWithSprite(GXSprite* sprite);

    GXProgressTimerType getType() const { return m_eType; }
    void setType(GXProgressTimerType type);
    float getPercentage() const { return m_fPercentage; }
    // Clamped to 0..100; an unchanged value does nothing.
    void setPercentage(float percentage);
    GXSprite* getSprite() const { return m_pSprite; }
    // Null releases the sprite: no size, nothing drawn.
    void setSprite(GXSprite* sprite);
    // Radial: counter-clockwise. Bar: the outside of the bar.
    void setReverseProgress(bool reverse);
    void setReverseDirection(bool reverse) { setReverseProgress(reverse); }
    bool isReverseDirection() const { return m_bReverseDirection; }

    // In the sprite's unit square, clamped to (0, 0)..(1, 1).
    virtual GXPoint getMidpoint() { return m_tMidpoint; }
    virtual void setMidpoint(GXPoint midpoint);
    // How much each axis of the bar follows the percentage, 0 to 1.
    virtual GXPoint getBarChangeRate() { return m_tBarChangeRate; }
    virtual void setBarChangeRate(GXPoint barChangeRate) { m_tBarChangeRate = barChangeRate; }

    void draw() override;

    // The current geometry, empty when there is none to draw.
    const std::vector<gxV2F_C4B_T2F>& getVertexData() const { return m_vertexData; }

protected:
    GXProgressTimerType m_eType = kGXProgressTimerTypeRadial;
    float m_fPercentage = 0;
    GXSprite* m_pSprite = nullptr;  // retained
    std::vector<gxV2F_C4B_T2F> m_vertexData;
    GXPoint m_tMidpoint;
    GXPoint m_tBarChangeRate;
    bool m_bReverseDirection = false;

private:
    void updateProgress();
    void updateRadial();
    void updateBar();
    // A point of the sprite's unit square as texture coordinates and as a
    // position of the sprite's quad.
    gxTex2F textureCoordFromAlphaPoint(GXPoint alpha);
    gxVertex2F vertexFromAlphaPoint(GXPoint alpha);
    gxV2F_C4B_T2F vertexAt(GXPoint alpha, const gxColor4B& colour);
    // Corner i of the square, clockwise from the top right (counter-clockwise
    // from the top left in reverse); (0, 0) from 4 on.
    GXPoint boundaryTexCoord(unsigned int index);
};

}  // namespace gx

#endif
