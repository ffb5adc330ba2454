/*
 * Refuses ETC files without opening them; name and sizes stay zero.
 */
#include "gx/textures/GXTextureETC.h"

namespace gx {

bool GXTextureETC::initWithFile(const char*)
{
    return false;
}

}  // namespace gx
