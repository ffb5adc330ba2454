#ifndef GX_PLATFORM_LINUX_GXGLEXTENSIONLOADER_H
#define GX_PLATFORM_LINUX_GXGLEXTENSIONLOADER_H

namespace gx {

// Looks up the GL_OES_vertex_array_object and GL_OES_mapbuffer entry points
// of the current context and hands them to the GL state cache. `lookup` finds
// one entry point by name (eglGetProcAddress when null). False when the
// context lacks vertex-array objects; VAO binds then reach no GL.
bool gxLoadGLExtensions(void* (*lookup)(const char* name) = nullptr);

}  // namespace gx

#endif
