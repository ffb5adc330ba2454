/*
 * Holds one record of GL facts and one program pointer for the whole process, each read and
 * replaced through free functions. gxGatherTextureCapabilities overwrites the record from the
 * current context, including values set by hand before.
 */
#include "gx/textures/GXTextureCapabilities.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace gx {

namespace {

GXTextureCapabilities s_capabilities;
GXGLProgram* s_defaultProgram = nullptr;

bool hasExtension(const char* extensions, const char* name)
{
    // A null list, which glGetString returns on error, counts as lacking the extension.
    return extensions && std::strstr(extensions, name);
}

}  // namespace

const GXTextureCapabilities& gxTextureCapabilities()
{
    return s_capabilities;
}

void gxSetTextureCapabilities(const GXTextureCapabilities& capabilities)
{
    s_capabilities = capabilities;
}

void gxGatherTextureCapabilities()
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    s_capabilities.maxTextureSize = maxSize;
    s_capabilities.supportsPVRTC = hasExtension(extensions, "GL_IMG_texture_compression_pvrtc");
    // Set without a query, whatever the context reports.
    s_capabilities.supportsNPOT = true;
    s_capabilities.supportsBGRA8888 = hasExtension(extensions, "GL_IMG_texture_format_BGRA888");
}

GXGLProgram* gxDefaultTextureProgram()
{
    return s_defaultProgram;
}

void gxSetDefaultTextureProgram(GXGLProgram* program)
{
    s_defaultProgram = program;
}

}  // namespace gx
