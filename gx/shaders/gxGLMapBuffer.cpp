/*
 * Forwards buffer mapping to entry points installed at run time, and reports null or false while
 * they are not set.
 */
#include "gx/shaders/gxGLMapBuffer.h"

namespace gx {

namespace {

GXGLMapBufferFunctions s_functions;

}  // namespace

void gxGLSetMapBufferFunctions(const GXGLMapBufferFunctions& functions)
{
    s_functions = functions;
}

void* gxGLMapBuffer(GLenum target, GLenum access)
{
    return s_functions.mapBuffer ? s_functions.mapBuffer(target, access) : nullptr;
}

bool gxGLUnmapBuffer(GLenum target)
{
    return s_functions.unmapBuffer && s_functions.unmapBuffer(target) == GL_TRUE;
}

}  // namespace gx
