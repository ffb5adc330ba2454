#ifndef GX_EFFECTS_GXSPLITROWS_H
#define GX_EFFECTS_GXSPLITROWS_H

#include "gx/effects/GXGridAction.h"

namespace gx {

// The rows slide out of the window, even ones to the left, odd ones to the
// right.
class GXSplitRows : public GXTiledGrid3DAction {
public:
    // Null for no rows.
    static GXSplitRows* create(float duration, unsigned int rows);
    virtual bool initWithDuration(float duration, unsigned int rows);
    using GXTiledGrid3DAction::initWithDuration;

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

private:
    unsigned int m_nRows = 0;
    GXSize m_winSize;
};

// The columns slide out of the window, even ones down, odd ones up.
class GXSplitCols : public GXTiledGrid3DAction {
public:
    static GXSplitCols* create(float duration, unsigned int cols);
    virtual bool initWithDuration(float duration, unsigned int cols);
    using GXTiledGrid3DAction::initWithDuration;

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

private:
    unsigned int m_nCols = 0;
    GXSize m_winSize;
};

}  // namespace gx

#endif
