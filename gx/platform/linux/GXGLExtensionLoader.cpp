/*
 * Fills two tables of optional GL functions and hands each to its setter, empty when the extension
 * is missing or incomplete. A context must be current, since the extension string is read from it.
 */
#include "gx/platform/linux/GXGLExtensionLoader.h"

#include "gx/shaders/gxGLMapBuffer.h"
#include "gx/shaders/gxGLStateCache.h"

#include <EGL/egl.h>
#include <GLES2/gl2ext.h>

#include <cstring>

namespace gx {

namespace {

void* eglLookup(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

}  // namespace

bool gxLoadGLExtensions(void* (*lookup)(const char* name))
{
    if (!lookup)
        lookup = eglLookup;
    GXGLVertexArrayFunctions functions;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The extension string is asked first, because eglGetProcAddress may return a non-null pointer
    // even for a function the context does not support.
    if (extensions && std::strstr(extensions, "GL_OES_vertex_array_object")) {
        functions.bindVertexArray = reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(lookup("glBindVertexArrayOES"));
        functions.genVertexArrays = reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(lookup("glGenVertexArraysOES"));
        functions.deleteVertexArrays =
            reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(lookup("glDeleteVertexArraysOES"));
    }
    // All or nothing: one missing entry point empties the whole table.
    if (!functions.bindVertexArray || !functions.genVertexArrays || !functions.deleteVertexArrays)
        functions = GXGLVertexArrayFunctions();
    gxGLSetVertexArrayFunctions(functions);

    GXGLMapBufferFunctions mapping;
    if (extensions && std::strstr(extensions, "GL_OES_mapbuffer")) {
        mapping.mapBuffer = reinterpret_cast<PFNGLMAPBUFFEROESPROC>(lookup("glMapBufferOES"));
        mapping.unmapBuffer = reinterpret_cast<PFNGLUNMAPBUFFEROESPROC>(lookup("glUnmapBufferOES"));
    }
    if (!mapping.mapBuffer || !mapping.unmapBuffer)
        mapping = GXGLMapBufferFunctions();
    gxGLSetMapBufferFunctions(mapping);
    // Only vertex arrays decide the result; missing buffer mapping still gives true.
    return functions.bindVertexArray != nullptr;
}

}  // namespace gx
