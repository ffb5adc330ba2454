/*
 * Keeps an eye point, a centre and an up vector, and turns them into a look-at matrix only when it
 * is needed. The setters store their values and raise the dirty flag; locate rebuilds the cached
 * matrix if the flag is up, then applies that matrix on each call.
 */
#include "gx/base_nodes/GXCamera.h"

#include <cfloat>
#include <cstdio>

#include "gx/gxmath/mxGLMatrix.h"

namespace gx {

GXCamera::GXCamera()
{
    init();
}

bool GXCamera::init()
{
    restore();
    return true;
}

void GXCamera::restore()
{
    m_fEyeX = m_fEyeY = 0.0f;
    m_fEyeZ = getZEye();
    m_fCenterX = m_fCenterY = m_fCenterZ = 0.0f;
    m_fUpX = 0.0f;
    m_fUpY = 1.0f;
    m_fUpZ = 0.0f;
    // With the identity cached and the flag down, locate changes nothing until a setter or
    // setDirty raises the flag.
    mxMat4Identity(&m_lookupMatrix);
    m_bDirty = false;
}

void GXCamera::locate()
{
    if (m_bDirty) {
        mxVec3 eye = {m_fEyeX, m_fEyeY, m_fEyeZ};
        mxVec3 center = {m_fCenterX, m_fCenterY, m_fCenterZ};
        mxVec3 up = {m_fUpX, m_fUpY, m_fUpZ};
        mxMat4LookAt(&m_lookupMatrix, &eye, &center, &up);
        m_bDirty = false;
    }
    mxGLMultMatrix(&m_lookupMatrix);
}

float GXCamera::getZEye()
{
    // A tiny distance above 0 keeps the default eye apart from the centre at the origin; if they
    // coincided, there would be no viewing direction.
    return FLT_EPSILON;
}

void GXCamera::setEyeXYZ(float eyeX, float eyeY, float eyeZ)
{
    m_fEyeX = eyeX;
    m_fEyeY = eyeY;
    m_fEyeZ = eyeZ;
    m_bDirty = true;
}

void GXCamera::setCenterXYZ(float centerX, float centerY, float centerZ)
{
    m_fCenterX = centerX;
    m_fCenterY = centerY;
    m_fCenterZ = centerZ;
    m_bDirty = true;
}

void GXCamera::setUpXYZ(float upX, float upY, float upZ)
{
    m_fUpX = upX;
    m_fUpY = upY;
    m_fUpZ = upZ;
    m_bDirty = true;
}

void GXCamera::getEyeXYZ(float* eyeX, float* eyeY, float* eyeZ) const
{
    *eyeX = m_fEyeX;
    *eyeY = m_fEyeY;
    *eyeZ = m_fEyeZ;
}

void GXCamera::getCenterXYZ(float* centerX, float* centerY, float* centerZ) const
{
    *centerX = m_fCenterX;
    *centerY = m_fCenterY;
    *centerZ = m_fCenterZ;
}

void GXCamera::getUpXYZ(float* upX, float* upY, float* upZ) const
{
    *upX = m_fUpX;
    *upY = m_fUpY;
    *upZ = m_fUpZ;
}

const char* GXCamera::description()
{
    // One buffer serves all cameras, so describing a second camera overwrites the first one's
    // text.
    static char s_description[96];
    snprintf(s_description, sizeof(s_description), "<GXCamera | center = (%.2f,%.2f,%.2f)>", m_fCenterX, m_fCenterY,
             m_fCenterZ);
    return s_description;
}

}  // namespace gx
