#ifndef GX_GXMATH_MXVEC3_H
#define GX_GXMATH_MXVEC3_H

struct mxMat4;

struct mxVec3 {
    float x;
    float y;
    float z;
};

// Each returns pOut; pOut may be one of the inputs.
mxVec3* mxVec3Fill(mxVec3* pOut, float x, float y, float z);
mxVec3* mxVec3Assign(mxVec3* pOut, const mxVec3* pIn);
// No guard for the zero vector.
mxVec3* mxVec3Normalize(mxVec3* pOut, const mxVec3* pIn);
mxVec3* mxVec3Cross(mxVec3* pOut, const mxVec3* pV1, const mxVec3* pV2);
mxVec3* mxVec3Subtract(mxVec3* pOut, const mxVec3* pV1, const mxVec3* pV2);
// (x, y, z, 1) transformed by pM, then divided by the resulting w.
mxVec3* mxVec3TransformCoord(mxVec3* pOut, const mxVec3* pV, const mxMat4* pM);

#endif
