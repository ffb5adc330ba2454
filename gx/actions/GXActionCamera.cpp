/*
 * Swings a node's camera eye around the origin on a sphere. Init stores the start angles in
 * degrees and converts only the changes to radians, because a start angle may still be NaN then.
 * startWithTarget fills such gaps through sphericalRadius and converts the start angles, so it has
 * to run before update, which turns progress into an eye position.
 */
#include "gx/actions/GXActionCamera.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/actions/GXReverseTime.h"
#include "gx/base_nodes/GXCamera.h"
#include "gx/base_nodes/GXNode.h"

#include <cfloat>
#include <cmath>

namespace gx {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kPi = 3.1415927f;

}  // namespace

GXFiniteTimeAction* GXActionCamera::reverse()
{
    return GXReverseTime::create(this);
}

// GXOrbitCamera

GXOrbitCamera* GXOrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX)
{
    GXOrbitCamera* action = new GXOrbitCamera();
    action->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    action->autorelease();
    return action;
}

bool GXOrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX)
{
    GXActionInterval::initWithDuration(duration);
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    m_fRadDeltaZ = deltaAngleZ * kDegreesToRadians;
    m_fRadDeltaX = deltaAngleX * kDegreesToRadians;
    return true;
}

GXObject* GXOrbitCamera::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXOrbitCamera> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_fRadius, m_fDeltaRadius, m_fAngleZ, m_fDeltaAngleZ, m_fAngleX,
                                 m_fDeltaAngleX);
    return copy.get();
}

void GXOrbitCamera::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    float radius;
    float zenith;
    float azimuth;
    sphericalRadius(&radius, &zenith, &azimuth);
    // The value read here replaces the NaN for good, so a later start or a copy of this action
    // reuses it instead of reading the camera again.
    if (std::isnan(m_fRadius))
        m_fRadius = radius;
    if (std::isnan(m_fAngleZ))
        m_fAngleZ = zenith * kRadiansToDegrees;
    if (std::isnan(m_fAngleX))
        m_fAngleX = azimuth * kRadiansToDegrees;
    m_fRadZ = m_fAngleZ * kDegreesToRadians;
    m_fRadX = m_fAngleX * kDegreesToRadians;
}

void GXOrbitCamera::update(float t)
{
    if (!m_pTarget)
        return;
    // With radius 1, deltaRadius 1 and t 0.5, the eye is 1.5 default eye distances from the
    // centre.
    const float r = (m_fRadius + m_fDeltaRadius * t) * GXCamera::getZEye();
    const float za = m_fRadZ + m_fRadDeltaZ * t;
    const float xa = m_fRadX + m_fRadDeltaX * t;
    // Zenith 0 puts the eye on the positive z axis; zenith 90 degrees puts it on the positive x
    // axis at azimuth 0 and on the positive y axis at azimuth 90.
    const float i = sinf(za) * cosf(xa) * r + m_fCenterXOrig;
    const float j = sinf(za) * sinf(xa) * r + m_fCenterYOrig;
    const float k = cosf(za) * r + m_fCenterZOrig;
    m_pTarget->getCamera()->setEyeXYZ(i, j, k);
}

void GXOrbitCamera::sphericalRadius(float* radius, float* zenith, float* azimuth)
{
    if (!m_pTarget) {
        *radius = *zenith = *azimuth = 0;
        return;
    }
    float ex, ey, ez, cx, cy, cz;
    GXCamera* camera = m_pTarget->getCamera();
    camera->getEyeXYZ(&ex, &ey, &ez);
    camera->getCenterXYZ(&cx, &cy, &cz);
    const float x = ex - cx;
    const float y = ey - cy;
    const float z = ez - cz;

    // Inverts the formulas in update. asinf yields only angles from -π/2 to π/2, so a negative x
    // is mirrored through π: an eye at (-1, 0, 0) has y / s = 0 and gets azimuth π, not 0.
    float r = sqrtf(x * x + y * y + z * z);
    float s = sqrtf(x * x + y * y);
    // An eye straight along the z axis has no azimuth; the tiny divisor avoids 0 / 0, and y = 0
    // then gives azimuth 0.
    if (s == 0.0f)
        s = FLT_EPSILON;
    if (r == 0.0f)
        r = FLT_EPSILON;

    *zenith = acosf(z / r);
    *azimuth = x < 0 ? kPi - asinf(y / s) : asinf(y / s);
    *radius = r / GXCamera::getZEye();
}

}  // namespace gx
