#ifndef GX_BASE_NODES_GXCAMERA_H
#define GX_BASE_NODES_GXCAMERA_H

#include "gx/cocoa/GXObject.h"
#include "gx/gxmath/mxMat4.h"

namespace gx {

// A node's optional look-at camera, applied after the node's transform.
class GXCamera : public GXObject {
public:
    GXCamera();

    // Both reset every field to its default.
    bool init();
    void restore();
    // Multiplies the model-view matrix by the look-at matrix.
    void locate();

    void setEyeXYZ(float eyeX, float eyeY, float eyeZ);
    void setCenterXYZ(float centerX, float centerY, float centerZ);
    void setUpXYZ(float upX, float upY, float upZ);
    void getEyeXYZ(float* eyeX, float* eyeY, float* eyeZ) const;
    void getCenterXYZ(float* centerX, float* centerY, float* centerZ) const;
    void getUpXYZ(float* upX, float* upY, float* upZ) const;

    void setDirty(bool dirty) { m_bDirty = dirty; }
    bool isDirty() const { return m_bDirty; }
    // "<GXCamera | center = (x,y,z)>"; the text lives until the next call.
    const char* description();

    static float getZEye();

private:
    float m_fEyeX, m_fEyeY, m_fEyeZ;
    float m_fCenterX, m_fCenterY, m_fCenterZ;
    float m_fUpX, m_fUpY, m_fUpZ;
    bool m_bDirty;
    mxMat4 m_lookupMatrix;
};

}  // namespace gx

#endif
