/*
 * Rounds up to a power of two by copying the top set bit of x - 1 into every lower bit.
 */
#include "gx/support/GXUtils.h"

namespace gx {

unsigned int gxNextPOT(unsigned int x)
{
    x = x - 1;
    x = x | (x >> 1);
    x = x | (x >> 2);
    x = x | (x >> 4);
    x = x | (x >> 8);
    x = x | (x >> 16);
    return x + 1;
}

}  // namespace gx
