/*
 * Fills four-float vectors and multiplies them by a column-major matrix.
 */
#include "gx/gxmath/mxVec4.h"

#include "gx/gxmath/mxMat4.h"

mxVec4* mxVec4Fill(mxVec4* pOut, float x, float y, float z, float w)
{
    pOut->x = x;
    pOut->y = y;
    pOut->z = z;
    pOut->w = w;
    return pOut;
}

mxVec4* mxVec4Transform(mxVec4* pOut, const mxVec4* pV, const mxMat4* pM)
{
    const float* m = pM->mat;
    const mxVec4 v = *pV;
    // Each component combines one matrix row, whose elements lie four apart. A w of 1 adds the
    // translation in m[12..14]; a w of 0 leaves it out.
    return mxVec4Fill(pOut, v.x * m[0] + v.y * m[4] + v.z * m[8] + v.w * m[12],
                      v.x * m[1] + v.y * m[5] + v.z * m[9] + v.w * m[13],
                      v.x * m[2] + v.y * m[6] + v.z * m[10] + v.w * m[14],
                      v.x * m[3] + v.y * m[7] + v.z * m[11] + v.w * m[15]);
}
