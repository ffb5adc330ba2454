/*
 * Keeps a copy of a frame in a texture and draws it back as one full-size quad, shifted by an
 * offset. create() must succeed first, since it makes the program and the texture that the other
 * methods use; capture() then fills the texture from the bound framebuffer and draw() puts it into
 * whichever one is bound by then. Binds of program and texture go through the gxGL wrappers. The
 * destructor deletes GL objects, so it needs the context current too.
 */
#include "gx/platform/linux/GXFrameCopy.h"

#include "gx/shaders/gxGLStateCache.h"

namespace gx {

namespace {

// The offset moves the position alone, not v_texCoord, so the whole picture slides: corner -1
// still samples texture coordinate 0 and corner 1 samples 1.
const char kVertex[] =
    "attribute vec2 a_position;\n"
    "uniform vec2 u_offset;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    v_texCoord = a_position * 0.5 + 0.5;\n"
    "    gl_Position = vec4(a_position + u_offset, 0.0, 1.0);\n"
    "}\n";
const char kFragment[] =
    "precision mediump float;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_frame;\n"
    "void main() { gl_FragColor = texture2D(u_frame, v_texCoord); }\n";

GLuint compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Saves a capability and restores it when leaving the scope.
class DisabledWhileDrawing {
public:
    // The old state is read in the initialiser list, before the body disables the capability; one
    // that was off already stays off afterwards.
    explicit DisabledWhileDrawing(GLenum capability) : m_capability(capability), m_was(glIsEnabled(capability))
    {
        glDisable(capability);
    }
    ~DisabledWhileDrawing()
    {
        if (m_was)
            glEnable(m_capability);
    }

private:
    GLenum m_capability;
    GLboolean m_was;
};

}  // namespace

GXFrameCopy::~GXFrameCopy()
{
    if (m_program)
        gxGLDeleteProgram(m_program);
    if (m_texture)
        gxGLDeleteTexture(m_texture);
}

bool GXFrameCopy::create(int width, int height, std::string* error)
{
    m_width = width;
    m_height = height;
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Must come before linking to take effect; draw() passes its corners to attribute 0.
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        if (error)
            *error = "the frame copy's program does not link";
        return false;
    }
    m_program = program;
    m_offsetLocation = glGetUniformLocation(program, "u_offset");
    glGenTextures(1, &m_texture);
    gxGLBindTexture2D(m_texture);
    // OpenGL ES 2.0 samples a texture whose size is no power of two only without mipmaps and with
    // clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return true;
}

void GXFrameCopy::capture()
{
    gxGLBindTexture2D(m_texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, m_width, m_height);
}

void GXFrameCopy::draw(float dx, float dy)
{
    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    {
        // Both go off before the clear, because a scissor box would limit glClear as well.
        DisabledWhileDrawing depth(GL_DEPTH_TEST);
        DisabledWhileDrawing scissor(GL_SCISSOR_TEST);
        glViewport(0, 0, m_width, m_height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gxGLUseProgram(m_program);
        // Clip space is 2 units wide, so with a width of 200 a dx of 10 becomes 2 * 10 / 200 =
        // 0.1.
        glUniform2f(m_offsetLocation, 2 * dx / static_cast<float>(m_width), 2 * dy / static_cast<float>(m_height));
        // Source times one plus target times zero: the copy replaces what is there, whatever its
        // alpha.
        gxGLBlendFunc(GL_ONE, GL_ZERO);
        gxGLBindTexture2D(m_texture);
        gxGLEnableVertexAttribs(kGXVertexAttribFlag_Position);
        // With no buffer bound, the pointer argument below is read as an address in client memory,
        // here the corners array.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace gx
