#ifndef GX_EFFECTS_GXSTOPGRID_H
#define GX_EFFECTS_GXSTOPGRID_H

#include "gx/actions/GXActionInstant.h"

namespace gx {

// Switches the target's active grid off, so the node draws normally again;
// the grid stays on the node.
class GXStopGrid : public GXActionInstant {
public:
    static GXStopGrid* create();

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
};

// Lets the next `times` grid actions of the same size continue from the
// target's active grid instead of starting from a flat picture.
class GXReuseGrid : public GXActionInstant {
public:
    static GXReuseGrid* create(int times);

    int getTimes() const { return m_nTimes; }

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;

private:
    int m_nTimes = 0;
};

}  // namespace gx

#endif
