#ifndef GX_SUPPORT_GXUTILS_H
#define GX_SUPPORT_GXUTILS_H

namespace gx {

// The smallest power of two at or above x; 0 for 0 and for x above 2^31.
unsigned int gxNextPOT(unsigned int x);

}  // namespace gx

#endif
