/*
 * Wraps a colour in an autoreleased object; a caller that keeps it must retain it.
 */
#include "extensions/GXBReader/gxColor3BWapper.h"

namespace gx {
namespace extension {

gxColor3BWapper* gxColor3BWapper::create(const gxColor3B& color)
{
    gxColor3BWapper* wrapper = new gxColor3BWapper(color);
    wrapper->autorelease();
    return wrapper;
}

}  // namespace extension
}  // namespace gx
