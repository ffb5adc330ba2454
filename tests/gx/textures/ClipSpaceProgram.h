#ifndef TESTS_GX_TEXTURES_CLIPSPACEPROGRAM_H
#define TESTS_GX_TEXTURES_CLIPSPACEPROGRAM_H

#include "gx/shaders/GXGLProgram.h"

namespace texturestest {

// A linked program drawing a_position as clip coordinates, colour × texture,
// with the engine's attribute slots; the caller releases it.
gx::GXGLProgram* newClipSpaceProgram();

}  // namespace texturestest

#endif
