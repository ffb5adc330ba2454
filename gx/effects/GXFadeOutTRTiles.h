#ifndef GX_EFFECTS_GXFADEOUTTRTILES_H
#define GX_EFFECTS_GXFADEOUTTRTILES_H

#include "gx/effects/GXGridAction.h"

namespace gx {

// The tiles shrink away in a sweep, here from the bottom-left corner towards
// the top right.
class GXFadeOutTRTiles : public GXTiledGrid3DAction {
public:
    static GXFadeOutTRTiles* create(float duration, const GXSize& gridSize);

    // How whole tile pos is at time: 0 hides it, 1 and above shows it whole,
    // between them it shrinks.
    virtual float testFunc(const GXSize& pos, float time);
    virtual void transformTile(const GXPoint& pos, float distance);

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
};

// The sweep from the top right towards the bottom left.
class GXFadeOutBLTiles : public GXFadeOutTRTiles {
public:
    static GXFadeOutBLTiles* create(float duration, const GXSize& gridSize);
    float testFunc(const GXSize& pos, float time) override;
    GXObject* copyWithZone(GXZone* zone) override;
};

// Rows shrink vertically from the bottom upwards.
class GXFadeOutUpTiles : public GXFadeOutTRTiles {
public:
    static GXFadeOutUpTiles* create(float duration, const GXSize& gridSize);
    float testFunc(const GXSize& pos, float time) override;
    void transformTile(const GXPoint& pos, float distance) override;
    GXObject* copyWithZone(GXZone* zone) override;
};

// Rows shrink vertically from the top downwards.
class GXFadeOutDownTiles : public GXFadeOutUpTiles {
public:
    static GXFadeOutDownTiles* create(float duration, const GXSize& gridSize);
    float testFunc(const GXSize& pos, float time) override;
    GXObject* copyWithZone(GXZone* zone) override;
};

}  // namespace gx

#endif
