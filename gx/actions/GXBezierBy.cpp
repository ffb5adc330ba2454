/*
 * Moves a node along a cubic Bézier curve. update evaluates x and y separately as an offset from
 * the start and gives it to gxStackPosition together with the start and previous positions.
 * GXBezierTo keeps its absolute points in m_sToConfig and turns them into relative ones in
 * m_sConfig at every start, so the inherited update serves both classes.
 */
#include "gx/actions/GXBezierBy.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/actions/GXStackedPosition.h"
#include "gx/base_nodes/GXNode.h"

#include <cmath>

namespace gx {

namespace {

// The four weights add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, so the values
// 0, 0, 100, 100 give 50.
float bezierAt(float a, float b, float c, float d, float t)
{
    return powf(1 - t, 3) * a + 3 * t * powf(1 - t, 2) * b + 3 * powf(t, 2) * (1 - t) * c + powf(t, 3) * d;
}

}  // namespace

GXBezierBy* GXBezierBy::create(float duration, const gxBezierConfig& config)
{
    GXBezierBy* action = new GXBezierBy();
    action->initWithDuration(duration, config);
    action->autorelease();
    return action;
}

bool GXBezierBy::initWithDuration(float duration, const gxBezierConfig& config)
{
    GXActionInterval::initWithDuration(duration);
    m_sConfig = config;
    return true;
}

GXObject* GXBezierBy::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXBezierBy> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    // Fills the relative m_sConfig even when the object is a GXBezierTo, whose own
    // initWithDuration writes m_sToConfig instead.
    copy.get()->GXBezierBy::initWithDuration(m_fDuration, m_sConfig);
    return copy.get();
}

void GXBezierBy::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_previousPosition = m_startPosition = target->getPosition();
}

void GXBezierBy::update(float t)
{
    if (!m_pTarget)
        return;
    const float x = bezierAt(0, m_sConfig.controlPoint_1.x, m_sConfig.controlPoint_2.x, m_sConfig.endPosition.x, t);
    const float y = bezierAt(0, m_sConfig.controlPoint_1.y, m_sConfig.controlPoint_2.y, m_sConfig.endPosition.y, t);
    gxStackPosition(m_pTarget, m_startPosition, m_previousPosition, GXPoint(x, y));
}

GXFiniteTimeAction* GXBezierBy::reverse()
{
    gxBezierConfig reversed;
    // The way back starts at the old end, so the control points swap places and are measured from
    // there. End (100, 0) with controls (20, 50) and (80, 50) becomes end (-100, 0) with controls
    // (-20, 50) and (-80, 50).
    reversed.endPosition = -m_sConfig.endPosition;
    reversed.controlPoint_1 = m_sConfig.controlPoint_2 - m_sConfig.endPosition;
    reversed.controlPoint_2 = m_sConfig.controlPoint_1 - m_sConfig.endPosition;
    return GXBezierBy::create(m_fDuration, reversed);
}

// GXBezierTo

GXBezierTo* GXBezierTo::create(float duration, const gxBezierConfig& config)
{
    GXBezierTo* action = new GXBezierTo();
    action->initWithDuration(duration, config);
    action->autorelease();
    return action;
}

bool GXBezierTo::initWithDuration(float duration, const gxBezierConfig& config)
{
    GXActionInterval::initWithDuration(duration);
    m_sToConfig = config;
    return true;
}

GXObject* GXBezierTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXBezierTo> copy(zone);
    GXBezierBy::copyWithZone(copy.zone());
    copy.get()->m_sToConfig = m_sToConfig;
    return copy.get();
}

void GXBezierTo::startWithTarget(GXNode* target)
{
    // Has to come first, as it records the m_startPosition subtracted below. For a start at (100,
    // 0), an absolute point (150, 20) becomes (50, 20).
    GXBezierBy::startWithTarget(target);
    m_sConfig.controlPoint_1 = m_sToConfig.controlPoint_1 - m_startPosition;
    m_sConfig.controlPoint_2 = m_sToConfig.controlPoint_2 - m_startPosition;
    m_sConfig.endPosition = m_sToConfig.endPosition - m_startPosition;
}

}  // namespace gx
