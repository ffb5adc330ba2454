#ifndef GX_GXMATH_MXMAT4_H
#define GX_GXMATH_MXMAT4_H

#include "gx/gxmath/mxVec3.h"

// A 4x4 matrix, column-major as GL expects: element (row r, column c) is
// mat[c * 4 + r]; an affine matrix keeps its translation in mat[12..14].
struct mxMat4 {
    float mat[16];
};

// Each returns pOut, which may be one of the inputs, unless noted.
mxMat4* mxMat4Identity(mxMat4* pOut);
mxMat4* mxMat4Assign(mxMat4* pOut, const mxMat4* pIn);
// pM1 × pM2.
mxMat4* mxMat4Multiply(mxMat4* pOut, const mxMat4* pM1, const mxMat4* pM2);
// Null when pM is singular; pOut is then left as it was.
mxMat4* mxMat4Inverse(mxMat4* pOut, const mxMat4* pM);
mxMat4* mxMat4Translation(mxMat4* pOut, float x, float y, float z);
mxMat4* mxMat4Scaling(mxMat4* pOut, float x, float y, float z);
// Rotation by radians about the axis, which need not be of unit length.
mxMat4* mxMat4RotationAxisAngle(mxMat4* pOut, const mxVec3* axis, float radians);
// fovY in degrees. Null, and pOut left as it was, when zFar equals zNear,
// the sine of fovY / 2 is 0 or aspect is 0.
mxMat4* mxMat4PerspectiveProjection(mxMat4* pOut, float fovY, float aspect, float zNear, float zFar);
mxMat4* mxMat4OrthographicProjection(mxMat4* pOut, float left, float right, float bottom, float top,
                                     float nearVal, float farVal);
mxMat4* mxMat4LookAt(mxMat4* pOut, const mxVec3* pEye, const mxVec3* pCenter, const mxVec3* pUp);

#endif
