/*
 * Cuts the picture into strips, either rows or columns, and slides neighbouring strips in opposite
 * directions. The strip count becomes a grid one tile wide or one tile high. The window size in
 * pixels is taken at start, and update scales it by t, so a strip has moved a full window width or
 * height at t = 1. Each update begins from the original tile, which makes the position depend on t
 * alone.
 */
#include "gx/effects/GXSplitRows.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXCopyTarget.h"
#include "gx/effects/GXEffectCreate.h"

#include <initializer_list>

namespace gx {

namespace {

// Moves every corner of coords by (dx, dy).
void moveTile(gxQuad3& coords, float dx, float dy)
{
    for (gxVertex3F* corner : {&coords.bl, &coords.br, &coords.tl, &coords.tr}) {
        corner->x += dx;
        corner->y += dy;
    }
}

}  // namespace

GXSplitRows* GXSplitRows::create(float duration, unsigned int rows)
{
    return gxCreateEffect<GXSplitRows>([&](GXSplitRows* e) { return e->initWithDuration(duration, rows); });
}

bool GXSplitRows::initWithDuration(float duration, unsigned int rows)
{
    // The count is stored before the base checks the size, so it is set even when this returns
    // false.
    m_nRows = rows;
    return GXGridAction::initWithDuration(duration, GXSize(1, static_cast<float>(rows)));
}

GXObject* GXSplitRows::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXSplitRows> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_nRows);
    return copy.get();
}

void GXSplitRows::startWithTarget(GXNode* target)
{
    GXGridAction::startWithTarget(target);
    // Read once per start: a window resized during the run does not change the distance until the
    // next start.
    m_winSize = GXDirector::sharedDirector()->getWinSizeInPixels();
}

void GXSplitRows::update(float t)
{
    if (!targetTiles())
        return;
    for (int j = 0; j < m_sGridSize.height; ++j) {
        gxQuad3 coords = originalTile(GXPoint(0, j));
        // In a window 480 pixels wide at t = 0.25, row 0 moves by -120 and row 1 by +120.
        const float direction = j % 2 == 0 ? -1.0f : 1.0f;
        moveTile(coords, direction * m_winSize.width * t, 0);
        setTile(GXPoint(0, j), coords);
    }
}

GXSplitCols* GXSplitCols::create(float duration, unsigned int cols)
{
    return gxCreateEffect<GXSplitCols>([&](GXSplitCols* e) { return e->initWithDuration(duration, cols); });
}

bool GXSplitCols::initWithDuration(float duration, unsigned int cols)
{
    m_nCols = cols;
    // One tile per column, each as high as the whole grid, so update needs only tiles (i, 0).
    return GXGridAction::initWithDuration(duration, GXSize(static_cast<float>(cols), 1));
}

GXObject* GXSplitCols::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXSplitCols> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_nCols);
    return copy.get();
}

void GXSplitCols::startWithTarget(GXNode* target)
{
    GXGridAction::startWithTarget(target);
    m_winSize = GXDirector::sharedDirector()->getWinSizeInPixels();
}

void GXSplitCols::update(float t)
{
    if (!targetTiles())
        return;
    for (int i = 0; i < m_sGridSize.width; ++i) {
        gxQuad3 coords = originalTile(GXPoint(i, 0));
        // In a window 320 pixels high at t = 0.5, column 0 moves by -160 and column 1 by +160.
        const float direction = i % 2 == 0 ? -1.0f : 1.0f;
        moveTile(coords, 0, direction * m_winSize.height * t);
        setTile(GXPoint(i, 0), coords);
    }
}

}  // namespace gx
