/*
 * Basic operations on three-float vectors, with results written through mxVec3Fill. Its arguments
 * are plain floats worked out before the call, so an input may also be the output. Only the point
 * transform goes through four components.
 */
#include "gx/gxmath/mxVec3.h"

#include <cmath>

#include "gx/gxmath/mxVec4.h"

mxVec3* mxVec3Fill(mxVec3* pOut, float x, float y, float z)
{
    pOut->x = x;
    pOut->y = y;
    pOut->z = z;
    return pOut;
}

mxVec3* mxVec3Assign(mxVec3* pOut, const mxVec3* pIn)
{
    if (pOut != pIn) {
        *pOut = *pIn;
    }
    return pOut;
}

mxVec3* mxVec3Normalize(mxVec3* pOut, const mxVec3* pIn)
{
    const float scale = 1.0f / std::sqrt(pIn->x * pIn->x + pIn->y * pIn->y + pIn->z * pIn->z);
    return mxVec3Fill(pOut, pIn->x * scale, pIn->y * scale, pIn->z * scale);
}

mxVec3* mxVec3Cross(mxVec3* pOut, const mxVec3* pV1, const mxVec3* pV2)
{
    // Right-handed: (1, 0, 0) × (0, 1, 0) gives (0, 0, 1).
    return mxVec3Fill(pOut, pV1->y * pV2->z - pV2->y * pV1->z, pV1->z * pV2->x - pV1->x * pV2->z,
                      pV1->x * pV2->y - pV2->x * pV1->y);
}

mxVec3* mxVec3Subtract(mxVec3* pOut, const mxVec3* pV1, const mxVec3* pV2)
{
    return mxVec3Fill(pOut, pV1->x - pV2->x, pV1->y - pV2->y, pV1->z - pV2->z);
}

mxVec3* mxVec3TransformCoord(mxVec3* pOut, const mxVec3* pV, const mxMat4* pM)
{
    mxVec4 in;
    mxVec4Fill(&in, pV->x, pV->y, pV->z, 1.0f);
    mxVec4 out;
    mxVec4Transform(&out, &in, pM);
    // For an affine matrix w stays 1 and the division changes nothing; a perspective matrix needs
    // it.
    return mxVec3Fill(pOut, out.x / out.w, out.y / out.w, out.z / out.w);
}
