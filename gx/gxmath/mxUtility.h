#ifndef GX_GXMATH_MXUTILITY_H
#define GX_GXMATH_MXUTILITY_H

inline float mxSQR(float s)
{
    return s * s;
}

// Uses the rounded factor 0.017453, not the exact π/180: projections and
// rotations everywhere depend on this value.
inline float mxDegreesToRadians(float degrees)
{
    return degrees * 0.017453f;
}

#endif
