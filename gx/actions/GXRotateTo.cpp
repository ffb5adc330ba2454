/*
 * Turns a node by interpolating its X and Y rotations separately from the angles read at the
 * start. GXRotateTo reduces the start angle and adjusts the difference to reach a given angle,
 * whereas GXRotateBy adds its angles unreduced, so 720 makes two full turns. Updates set absolute
 * angles, so rotation changes made by others in between are overwritten.
 */
#include "gx/actions/GXRotateTo.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"

#include <cmath>

namespace gx {

namespace {

// The start angle reduced into one turn and the shorter way to the end.
void shortestTurn(float current, float end, float* start, float* diff)
{
    *start = current > 0 ? fmodf(current, 360.0f) : fmodf(current, -360.0f);
    *diff = end - *start;
    // From 10 to 350 the difference of 340 becomes -20: the node turns back through 0 and ends at
    // -10, the same direction as 350.
    if (*diff > 180)
        *diff -= 360;
    // From 350 to 10 the difference of -340 becomes 20, ending at 370. The fmodf above brings such
    // a value back to 10 at the next start.
    if (*diff < -180)
        *diff += 360;
}

}  // namespace

GXRotateTo* GXRotateTo::create(float duration, float angle)
{
    GXRotateTo* action = new GXRotateTo();
    action->initWithDuration(duration, angle, angle);
    action->autorelease();
    return action;
}

bool GXRotateTo::initWithDuration(float duration, float angleX, float angleY)
{
    GXActionInterval::initWithDuration(duration);
    m_fDstAngleX = angleX;
    m_fDstAngleY = angleY;
    return true;
}

GXObject* GXRotateTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXRotateTo> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    // Start angles and differences are left out, because startWithTarget works them out for the
    // copy's own target.
    copy.get()->initWithDuration(m_fDuration, m_fDstAngleX, m_fDstAngleY);
    return copy.get();
}

void GXRotateTo::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    // Each axis picks its direction by itself, so X and Y may turn opposite ways when their
    // rotations differ.
    shortestTurn(target->getRotationX(), m_fDstAngleX, &m_fStartAngleX, &m_fDiffAngleX);
    shortestTurn(target->getRotationY(), m_fDstAngleY, &m_fStartAngleY, &m_fDiffAngleY);
}

void GXRotateTo::update(float t)
{
    if (!m_pTarget)
        return;
    m_pTarget->setRotationX(m_fStartAngleX + m_fDiffAngleX * t);
    m_pTarget->setRotationY(m_fStartAngleY + m_fDiffAngleY * t);
}

// GXRotateBy

GXRotateBy* GXRotateBy::create(float duration, float angle)
{
    return create(duration, angle, angle);
}

GXRotateBy* GXRotateBy::create(float duration, float angleX, float angleY)
{
    GXRotateBy* action = new GXRotateBy();
    action->initWithDuration(duration, angleX, angleY);
    action->autorelease();
    return action;
}

bool GXRotateBy::initWithDuration(float duration, float angleX, float angleY)
{
    GXActionInterval::initWithDuration(duration);
    m_fAngleX = angleX;
    m_fAngleY = angleY;
    return true;
}

GXObject* GXRotateBy::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXRotateBy> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_fAngleX, m_fAngleY);
    return copy.get();
}

void GXRotateBy::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_fStartAngleX = target->getRotationX();
    m_fStartAngleY = target->getRotationY();
}

void GXRotateBy::update(float t)
{
    if (!m_pTarget)
        return;
    m_pTarget->setRotationX(m_fStartAngleX + m_fAngleX * t);
    m_pTarget->setRotationY(m_fStartAngleY + m_fAngleY * t);
}

GXFiniteTimeAction* GXRotateBy::reverse()
{
    // The opposite turn begins at whatever rotation the node has when it starts, not at this
    // action's end angle.
    return create(m_fDuration, -m_fAngleX, -m_fAngleY);
}

}  // namespace gx
