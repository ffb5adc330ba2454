#ifndef GX_SUPPORT_GXTRANSFORMUTILS_H
#define GX_SUPPORT_GXTRANSFORMUTILS_H

#include "gx/cocoa/GXAffineTransform.h"

namespace gx {

// Writes t as a column-major 4x4 GL matrix into the 16 floats of m.
void CGAffineToGL(const GXAffineTransform& t, float* m);

}  // namespace gx

#endif
