/*
 * Rotation actions that interpolate linearly from the angle found at start to a fixed destination.
 * The base class holds the arithmetic and reaches the node only through the virtual getAngle and
 * setAngle, so the X and Y variants swap just the axis. startWithTarget must run before update,
 * since it works out the start and difference that update reads.
 */
#include "extensions/GXBReader/GXBRotateTo.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"

namespace gx {
namespace extension {

namespace {

template <typename T>
T* make(float duration, float angle)
{
    T* action = new T();
    action->initWithDuration(duration, angle);
    action->autorelease();
    return action;
}

}  // namespace

GXBRotateTo* GXBRotateTo::create(float duration, float angle)
{
    return make<GXBRotateTo>(duration, angle);
}

bool GXBRotateTo::initWithDuration(float duration, float angle)
{
    GXActionInterval::initWithDuration(duration);
    m_fDstAngle = angle;
    return true;
}

// The start and difference angles are not carried over; the copy works them out in its own
// startWithTarget.
GXObject* GXBRotateTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXBRotateTo> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_fDstAngle);
    return copy.get();
}

void GXBRotateTo::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_fStartAngle = getAngle(target);
    // Plain subtraction: from 350 to 10 the difference is -340, so at t = 0.5 the node stands at
    // 180.
    m_fDiffAngle = m_fDstAngle - m_fStartAngle;
}

void GXBRotateTo::update(float t)
{
    if (m_pTarget) {
        setAngle(m_pTarget, m_fStartAngle + m_fDiffAngle * t);
    }
}

float GXBRotateTo::getAngle(GXNode* target)
{
    return target->getRotation();
}

void GXBRotateTo::setAngle(GXNode* target, float angle)
{
    target->setRotation(angle);
}

GXBRotateXTo* GXBRotateXTo::create(float duration, float angle)
{
    return make<GXBRotateXTo>(duration, angle);
}

GXObject* GXBRotateXTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXBRotateXTo> copy(zone);
    // The copy's class is chosen here, and the base then sets its duration and angle.
    return GXBRotateTo::copyWithZone(copy.zone());
}

float GXBRotateXTo::getAngle(GXNode* target)
{
    return target->getRotationX();
}

void GXBRotateXTo::setAngle(GXNode* target, float angle)
{
    target->setRotationX(angle);
}

GXBRotateYTo* GXBRotateYTo::create(float duration, float angle)
{
    return make<GXBRotateYTo>(duration, angle);
}

GXObject* GXBRotateYTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXBRotateYTo> copy(zone);
    return GXBRotateTo::copyWithZone(copy.zone());
}

float GXBRotateYTo::getAngle(GXNode* target)
{
    return target->getRotationY();
}

void GXBRotateYTo::setAngle(GXNode* target, float angle)
{
    target->setRotationY(angle);
}

}  // namespace extension
}  // namespace gx
