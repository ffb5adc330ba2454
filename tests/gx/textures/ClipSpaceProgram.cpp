/*
 * Builds a program whose vertex shader applies no matrix, so tests place vertices straight in clip
 * space, and whose fragment shader multiplies the vertex colour by the texel.
 */
#include "tests/gx/textures/ClipSpaceProgram.h"

namespace texturestest {

namespace {

const char kClipVertex[] =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "void main() { gl_Position = a_position; v_color = a_color; v_texCoord = a_texCoord; }\n";
const char kClipFragment[] =
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D GX_Texture0;\n"
    "void main() { gl_FragColor = v_color * texture2D(GX_Texture0, v_texCoord); }\n";

}  // namespace

gx::GXGLProgram* newClipSpaceProgram()
{
    gx::GXGLProgram* program = new gx::GXGLProgram();
    program->initWithVertexShaderByteArray(kClipVertex, kClipFragment);
    // Slots must be bound before link, since GL applies attribute bindings only when a program is
    // linked.
    program->addAttribute(kGXAttributeNamePosition, gx::kGXVertexAttrib_Position);
    program->addAttribute(kGXAttributeNameColor, gx::kGXVertexAttrib_Color);
    program->addAttribute(kGXAttributeNameTexCoord, gx::kGXVertexAttrib_TexCoords);
    program->link();
    // Uniform locations exist only once the program is linked, so this comes last.
    program->updateUniforms();
    return program;
}

}  // namespace texturestest
