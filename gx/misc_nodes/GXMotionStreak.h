#ifndef GX_MISC_NODES_GXMOTIONSTREAK_H
#define GX_MISC_NODES_GXMOTIONSTREAK_H

#include "gx/base_nodes/GXNodeRGBA.h"
#include "gx/base_nodes/GXTextureProtocol.h"
#include "gx/support/GXVertex.h"

namespace gx {

class GXTexture2D;

// Most points a streak records: fade × 60 + 2 must stay within this.
constexpr unsigned int kGXMotionStreakMaxPoints = 65536;

// A fading ribbon behind a moving point. Each step records the point last
// given to setPosition (in the streak's own space: the node itself stays at
// the origin), ages the recorded points from full opacity to none over the
// fade time and draws a textured strip of a fixed width along them.
class GXMotionStreak : public GXNodeRGBA, public GXTextureProtocol {
public:
    GXMotionStreak() = default;
    ~GXMotionStreak() override;

    // fade in seconds, positive and finite with fade × 60 + 2 at most
    // kGXMotionStreakMaxPoints; minSeg -1 means stroke / 5. Autoreleased;
    // null for any other fade.
    static GXMotionStreak* create(float fade, float minSeg, float stroke, const gxColor3B& color,
                                  const char* path);
    static GXMotionStreak* create(float fade, float minSeg, float stroke, const gxColor3B& color,
                                  GXTexture2D* texture);
    bool initWithFade(float fade, float minSeg, float stroke, const gxColor3B& color, const char* path);
    bool initWithFade(float fade, float minSeg, float stroke, const gxColor3B& color, GXTexture2D* texture);

    // Also recolours the points already recorded (their opacity stays).
    void tintWithColor(const gxColor3B& color);
    // Forgets every point; the ribbon starts again from the next position.
    void reset();

    // Records the point; the node does not move.
    void setPosition(const GXPoint& position) override;
    using GXNode::setPosition;
    void update(float delta) override;
    void draw() override;

    GXTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(GXTexture2D* texture) override;
    void setBlendFunc(gxBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    gxBlendFunc getBlendFunc() override { return m_tBlendFunc; }

    // The ribbon's opacity is its points': these do nothing.
    unsigned char getOpacity() override { return 0; }
    void setOpacity(unsigned char) override {}
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

    bool isFastMode() const { return m_bFastMode; }
    void setFastMode(bool fastMode) { m_bFastMode = fastMode; }
    bool isStartingPositionInitialized() const { return m_bStartingPositionInitialized; }
    void setStartingPositionInitialized(bool initialized) { m_bStartingPositionInitialized = initialized; }

    unsigned int getMaxPoints() const { return m_uMaxPoints; }
    unsigned int getNumberOfPoints() const { return m_uNuPoints; }
    const GXPoint* getPoints() const { return m_pPointVertexes; }
    const unsigned char* getColors() const { return m_pColorPointer; }

private:
    void freeArrays();

    bool m_bFastMode = false;
    bool m_bStartingPositionInitialized = false;
    GXTexture2D* m_pTexture = nullptr;  // retained
    gxBlendFunc m_tBlendFunc = {};
    GXPoint m_tPositionR;
    float m_fStroke = 0;
    float m_fFadeDelta = 0;
    float m_fMinSeg = 0;  // squared
    unsigned int m_uMaxPoints = 0;
    unsigned int m_uNuPoints = 0;
    unsigned int m_uPreviousNuPoints = 0;
    GXPoint* m_pPointVertexes = nullptr;     // owned
    float* m_pPointState = nullptr;          // owned
    _gxVertex2F* m_pVertices = nullptr;      // owned, two per point
    unsigned char* m_pColorPointer = nullptr;  // owned, two RGBA colours per point
    gxTex2F* m_pTexCoords = nullptr;         // owned, two per point
};

}  // namespace gx

#endif
