/*
 * Expands a 2D affine transform to a 4x4 matrix, with the translation in m[12] and m[13] and z
 * left unchanged.
 */
#include "gx/support/GXTransformUtils.h"

namespace gx {

void CGAffineToGL(const GXAffineTransform& t, float* m)
{
    m[0] = t.a;
    m[1] = t.b;
    m[2] = 0;
    m[3] = 0;
    m[4] = t.c;
    m[5] = t.d;
    m[6] = 0;
    m[7] = 0;
    m[8] = 0;
    m[9] = 0;
    m[10] = 1;
    m[11] = 0;
    m[12] = t.tx;
    m[13] = t.ty;
    m[14] = 0;
    m[15] = 1;
}

}  // namespace gx
