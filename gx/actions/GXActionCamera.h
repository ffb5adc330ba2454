#ifndef GX_ACTIONS_GXACTIONCAMERA_H
#define GX_ACTIONS_GXACTIONCAMERA_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// Base of the actions that move a node's camera; its reverse plays the
// action backwards.
class GXActionCamera : public GXActionInterval {
public:
    GXFiniteTimeAction* reverse() override;

protected:
    // The orbit's centre: always (0, 0, 0), the default camera's centre.
    float m_fCenterXOrig = 0;
    float m_fCenterYOrig = 0;
    float m_fCenterZOrig = 0;
    float m_fEyeXOrig = 0;
    float m_fEyeYOrig = 0;
    float m_fEyeZOrig = 0;
    float m_fUpXOrig = 0;
    float m_fUpYOrig = 0;
    float m_fUpZOrig = 0;
};

// Moves the camera's eye on a sphere: radius in units of the default eye
// distance, zenith (angle z) and azimuth (angle x) in degrees, each with a
// change over the duration. A radius, angle z or angle x given as NaN is
// taken from the camera at the start.
class GXOrbitCamera : public GXActionCamera {
public:
    static GXOrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

    // The target camera's eye relative to its centre: radius (in units of
    // the default eye distance), zenith and azimuth in radians; all 0
    // before the action has a target.
    void sphericalRadius(float* radius, float* zenith, float* azimuth);

protected:
    float m_fRadius = 0;
    float m_fDeltaRadius = 0;
    float m_fAngleZ = 0;
    float m_fDeltaAngleZ = 0;
    float m_fAngleX = 0;
    float m_fDeltaAngleX = 0;
    float m_fRadZ = 0;
    float m_fRadDeltaZ = 0;
    float m_fRadX = 0;
    float m_fRadDeltaX = 0;
};

}  // namespace gx

#endif
