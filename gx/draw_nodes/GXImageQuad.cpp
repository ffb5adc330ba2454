/*
 * Draws one quad at a time, either an image or a flat colour, with a small program shared by all
 * instances. Both draw and fill turn their arguments into a colour suited to the blend mode and
 * hand it to drawQuad, which gets the program from useProgram, sets the uniforms and draws a
 * four-vertex strip. The program is built when the first quad is drawn, and releaseProgram returns
 * that shared state to unbuilt. An instance holds only one reference to its texture.
 */
#include "gx/draw_nodes/GXImageQuad.h"

#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"

namespace gx {

namespace {

const char kVertexShader[] =
    "attribute vec2 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "uniform mat4 u_matrix;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    v_texCoord = a_texCoord;\n"
    "    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);\n"
    "}\n";
// With u_textured at 0 the mix gives white, so the output is u_colour alone and whatever the
// sampler read drops out; at 1 it gives the texel times u_colour. One program thus serves both
// draw and fill.
const char kFragmentShader[] =
    "precision mediump float;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_image;\n"
    "uniform vec4 u_colour;\n"
    "uniform float u_textured;\n"
    "void main() {\n"
    "    vec4 texel = mix(vec4(1.0), texture2D(u_image, v_texCoord), u_textured);\n"
    "    gl_FragColor = texel * u_colour;\n"
    "}\n";

// An id of 0 means not built yet. GL ignores uniform calls for location -1, the value a location
// has before linking or when the name is not found.
struct Program {
    GLuint id = 0;
    GLint matrix = -1;
    GLint colour = -1;
    GLint textured = -1;
    GLint image = -1;
};

Program& program()
{
    static Program shared;
    return shared;
}

GLuint compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Builds the program when the id is 0, then makes it current. drawQuad calls it before setting
// uniforms, because glUniform calls act on the program in use.
const Program& useProgram()
{
    Program& p = program();
    if (!p.id) {
        GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
        GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
        p.id = glCreateProgram();
        glAttachShader(p.id, vertex);
        glAttachShader(p.id, fragment);
        // Attribute slots take effect at link time, so they are bound before glLinkProgram.
        // drawQuad feeds its arrays to the same two slots.
        glBindAttribLocation(p.id, kGXVertexAttrib_Position, "a_position");
        glBindAttribLocation(p.id, kGXVertexAttrib_TexCoords, "a_texCoord");
        glLinkProgram(p.id);
        // A shader attached to a program is only marked for deletion here; GL keeps it until the
        // program itself goes.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        p.matrix = glGetUniformLocation(p.id, "u_matrix");
        p.colour = glGetUniformLocation(p.id, "u_colour");
        p.textured = glGetUniformLocation(p.id, "u_textured");
        p.image = glGetUniformLocation(p.id, "u_image");
    }
    gxGLUseProgram(p.id);
    return p;
}

}  // namespace

GXImageQuad::~GXImageQuad()
{
    if (m_texture)
        m_texture->release();
}

// The new texture is retained before the old one is released, so loading the same file twice
// cannot drop the last reference in between. A failed load also lets go of the previous image.
bool GXImageQuad::loadImage(const char* file)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(file);
    if (texture)
        texture->retain();
    if (m_texture)
        m_texture->release();
    m_texture = texture;
    return m_texture != nullptr;
}

GXSize GXImageQuad::getImageSize() const
{
    return m_texture ? m_texture->getContentSizeInPixels() : GXSize(0, 0);
}

void GXImageQuad::draw(const float matrix[16], float x, float y, float w, float h, float alpha) const
{
    if (!m_texture)
        return;
    // Straight colours are premultiplied in the blend instead.
    const float tint = m_texture->hasPremultipliedAlpha() ? alpha : 1.0f;
    // With premultiplied texels an alpha of 0.5 gives (0.5, 0.5, 0.5, 0.5), scaling all four
    // channels. With straight texels it gives (1, 1, 1, 0.5), since GL_SRC_ALPHA scales the colour
    // later.
    const float colour[4] = {tint, tint, tint, alpha};
    drawQuad(matrix, x, y, w, h, colour, m_texture);
}

// Takes a straight colour and premultiplies it for the GL_ONE blend: (1, 0, 0, 0.5) becomes (0.5,
// 0, 0, 0.5).
void GXImageQuad::fill(const float matrix[16], float x, float y, float w, float h, const float rgba[4])
{
    const float premultiplied[4] = {rgba[0] * rgba[3], rgba[1] * rgba[3], rgba[2] * rgba[3], rgba[3]};
    drawQuad(matrix, x, y, w, h, premultiplied, 0);
}

void GXImageQuad::pixelMatrix(int width, int height, float out[16])
{
    for (int i = 0; i < 16; ++i)
        out[i] = 0;
    // Scales pixels to the clip range of 2 and shifts by -1: for a width of 200, x = 50 becomes 50
    // * 0.01 - 1 = -0.5. In column-major order the shift sits in elements 12 and 13. Neither size
    // may be 0.
    out[0] = 2.0f / static_cast<float>(width);
    out[5] = 2.0f / static_cast<float>(height);
    out[10] = 1;
    out[12] = -1;
    out[13] = -1;
    out[15] = 1;
}

void GXImageQuad::releaseProgram()
{
    Program& p = program();
    if (p.id)
        gxGLDeleteProgram(p.id);
    // Back to id 0, so the next quad builds the program again and looks up fresh locations.
    p = Program();
}

void GXImageQuad::drawQuad(const float matrix[16], float x, float y, float w, float h, const float rgba[4],
                           GXTexture2D* texture)
{
    const Program& p = useProgram();
    // Strip order: bottom left, bottom right, top left, top right. The texture coordinates below
    // follow the same order.
    const GLfloat vertices[] = {x, y, x + w, y, x, y + h, x + w, y + h};
    // The image's first row is its top; the content may fill only part of the texture.
    const GLfloat s = texture ? texture->getMaxS() : 1, t = texture ? texture->getMaxT() : 1;
    const GLfloat texCoords[] = {0, t, s, t, 0, 0, s, 0};
    glUniformMatrix4fv(p.matrix, 1, GL_FALSE, matrix);
    glUniform4fv(p.colour, 1, rgba);
    glUniform1f(p.textured, texture ? 1.0f : 0.0f);
    glUniform1i(p.image, 0);
    if (texture)
        gxGLBindTexture2D(texture->getName());
    const bool straight = texture && !texture->hasPremultipliedAlpha();
    gxGLBlendFunc(straight ? GL_SRC_ALPHA : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_Position | kGXVertexAttribFlag_TexCoords);
    // These are client-side arrays, read during glDrawArrays, so locals are enough. With a buffer
    // bound to GL_ARRAY_BUFFER, GL would take the pointers as offsets into it.
    glVertexAttribPointer(kGXVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace gx
