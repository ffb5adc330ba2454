/*
 * Builds a GL program from vertex and fragment source and feeds its uniforms. The order is
 * initWithVertexShaderByteArray(), addAttribute() for each attribute, link(), then
 * updateUniforms(), which looks up the built-in uniforms and works out how simple the program is.
 * For drawing, use() makes it current and setUniformsForBuiltins() sends matrices, time and random
 * values. The setters go through updateUniformLocation(), which remembers the last bytes sent to
 * each location and skips the GL call when nothing changed.
 */
#include "gx/shaders/GXGLProgram.h"

#include "gx/GXDirector.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/platform/GXCommon.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gx {

namespace {

// Put in front of each shader source, so shaders can use these names undeclared. The GL compiler
// drops the ones a shader does not use, and their location is then -1.
const char kBuiltinUniforms[] =
    "uniform mat4 GX_PMatrix;\n"
    "uniform mat4 GX_MVMatrix;\n"
    "uniform mat4 GX_MVPMatrix;\n"
    "uniform vec4 GX_Time;\n"
    "uniform vec4 GX_SinTime;\n"
    "uniform vec4 GX_CosTime;\n"
    "uniform vec4 GX_Random01;\n"
    "//GX INCLUDES END\n\n";

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating NUL, so 1 means an empty log.
    if (length <= 1)
        return "(no info log)";
    std::string log(static_cast<size_t>(length), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, &log[0]);
    else
        glGetShaderInfoLog(object, length, nullptr, &log[0]);
    log.resize(std::strlen(log.c_str()));
    return log;
}

// Frames drawn times the frame interval, as the director counts them.
float engineTime()
{
    const GXDirector* director = GXDirector::sharedDirector();
    // For example 600 frames at an interval of 1/60 give 10 seconds.
    return static_cast<float>(director->getTotalFrames() * director->getAnimationInterval());
}

float random01()
{
    // Scales a 31-bit rand() to the range 0 to 1. The largest values round up to 2^31 as floats,
    // so exactly 1 can occur.
    return static_cast<float>(std::rand()) * 0x1p-31f;
}

}  // namespace

GXGLProgram::~GXGLProgram()
{
    if (m_uProgram)
        gxGLDeleteProgram(m_uProgram);
}

// A compile failure is only logged here. The failed shader is attached all the same, and link() is
// where the program then turns out unusable.
bool GXGLProgram::initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray)
{
    m_uProgram = glCreateProgram();
    m_uVertShader = m_uFragShader = 0;
    if (vShaderByteArray && !compileShader(&m_uVertShader, GL_VERTEX_SHADER, vShaderByteArray))
        GXLog("ERROR: Failed to compile vertex shader");
    if (fShaderByteArray && !compileShader(&m_uFragShader, GL_FRAGMENT_SHADER, fShaderByteArray))
        GXLog("ERROR: Failed to compile fragment shader");
    if (m_uVertShader)
        glAttachShader(m_uProgram, m_uVertShader);
    if (m_uFragShader)
        glAttachShader(m_uProgram, m_uFragShader);
    m_pHashForUniforms.clear();
    return true;
}

bool GXGLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source)
{
    if (!source)
        return false;
    const GLchar* sources[] = {
        type == GL_VERTEX_SHADER ? "precision highp float;\n" : "precision mediump float;\n",
        kBuiltinUniforms,
        source,
    };
    *shader = glCreateShader(type);
    // Null lengths mean that each of the three strings ends at its NUL. The precision line comes
    // first because the declarations after it rely on it.
    glShaderSource(*shader, 3, sources, nullptr);
    glCompileShader(*shader);
    GLint status = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return true;
    GLint sourceLength = 0;
    glGetShaderiv(*shader, GL_SHADER_SOURCE_LENGTH, &sourceLength);
    // Never empty, so there is room for at least the terminator when GL reports a length of 0.
    std::string text(static_cast<size_t>(sourceLength > 0 ? sourceLength : 1), '\0');
    glGetShaderSource(*shader, static_cast<GLsizei>(text.size()), nullptr, &text[0]);
    text.resize(std::strlen(text.c_str()));
    GXLog("ERROR: %s shader failed to compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
          infoLog(*shader, false).c_str());
    GXLog("shader source:\n%s", text.c_str());
    return false;
}

void GXGLProgram::addAttribute(const char* attributeName, GLuint index)
{
    // Takes effect at the next link, so it must be called before link().
    glBindAttribLocation(m_uProgram, index, attributeName);
}

bool GXGLProgram::link()
{
    glLinkProgram(m_uProgram);
    // Attached shaders are only marked for deletion and go away with the program, so they can be
    // let go whether or not the link succeeds.
    if (m_uVertShader)
        glDeleteShader(m_uVertShader);
    if (m_uFragShader)
        glDeleteShader(m_uFragShader);
    m_uVertShader = m_uFragShader = 0;
    GLint status = GL_FALSE;
    glGetProgramiv(m_uProgram, GL_LINK_STATUS, &status);
    m_bLinked = status == GL_TRUE;
    if (m_bLinked)
        return true;
    GXLog("ERROR: Failed to link program %u: %s", m_uProgram, infoLog(m_uProgram, true).c_str());
    return false;
}

// Needs the result of link(), as locations exist only in a linked program. It leaves this program
// current.
void GXGLProgram::updateUniforms()
{
    // Indexed by the kGXUniform slot numbers, so the order must match them.
    static const char* const names[kGXUniform_MAX] = {
        kGXUniformPMatrix_s, kGXUniformMVMatrix_s, kGXUniformMVPMatrix_s, kGXUniformTime_s,
        kGXUniformSinTime_s, kGXUniformCosTime_s,  kGXUniformRandom01_s,  kGXUniformSampler_s,
    };
    for (int slot = 0; slot < kGXUniform_MAX; ++slot)
        m_uUniforms[slot] = glGetUniformLocation(m_uProgram, names[slot]);
    m_bUsesTime = m_uUniforms[kGXUniformTime] != -1 || m_uUniforms[kGXUniformSinTime] != -1 ||
                  m_uUniforms[kGXUniformCosTime] != -1;
    GLint active = 0;
    glGetProgramiv(m_uProgram, GL_ACTIVE_UNIFORMS, &active);
    // How many active uniforms a plain textured program would have. Comparing this with the real
    // count reveals uniforms that are not looked up here.
    const GLint mvpAndSampler =
        (m_uUniforms[kGXUniformMVPMatrix] != -1 ? 1 : 0) + (m_uUniforms[kGXUniformSampler] != -1 ? 1 : 0);
    const bool mvpAlone = m_bLinked && m_uUniforms[kGXUniformMVPMatrix] != -1 && m_uUniforms[kGXUniformPMatrix] == -1 &&
                          m_uUniforms[kGXUniformMVMatrix] == -1 && !m_bUsesTime &&
                          m_uUniforms[kGXUniformRandom01] == -1;
    // With the MVP matrix and the sampler both in use the expected count is 2, so 2 active
    // uniforms set this flag. A third one clears it, as its value would be unknown here.
    m_bDrawsWithMVPOnly = mvpAlone && active == mvpAndSampler;
    const GLint colour = glGetUniformLocation(m_uProgram, kGXUniformColor_s);
    // The same test with room for one more: MVP, sampler and colour make 3 active uniforms and
    // keep the colour's location. A fourth uniform, or no colour, gives -1.
    m_nQueuedColourUniform = mvpAlone && colour != -1 && active == mvpAndSampler + 1 ? colour : -1;
    use();
    // glUniform calls act on the current program, hence use() first. The sampler reads texture
    // unit 0.
    setUniformLocationWith1i(m_uUniforms[kGXUniformSampler], 0);
}

void GXGLProgram::use()
{
    // GL refuses an unlinked program and keeps the previous one current,
    // which would then draw in its place.
    gxGLUseProgram(m_bLinked ? m_uProgram : 0);
}

GLint GXGLProgram::getUniformLocationForName(const char* name) const
{
    return glGetUniformLocation(m_uProgram, name);
}

// Tells a setter whether to make its GL call, and records the new bytes when it must. False for a
// negative location, which is how uniforms the program lacks are passed over.
bool GXGLProgram::updateUniformLocation(GLint location, const void* data, unsigned int bytes)
{
    if (location < 0)
        return false;
    // Queued quads were drawn under the value in force.
    GXQuadQueue::flush();
    const unsigned char* value = static_cast<const unsigned char*>(data);
    auto found = m_pHashForUniforms.find(location);
    if (found == m_pHashForUniforms.end()) {
        m_pHashForUniforms.emplace(location, std::vector<unsigned char>(value, value + bytes));
        return true;
    }
    std::vector<unsigned char>& stored = found->second;
    // Compared byte by byte, size included. Setting (1, 0) twice with the 2f setter sends it once;
    // 0.0 followed by -0.0 is sent again because the bits differ.
    if (stored.size() == bytes && std::memcmp(stored.data(), value, bytes) == 0)
        return false;
    stored.assign(value, value + bytes);
    return true;
}

// As with the other setters, the program must be current: the cache belongs to this object, but GL
// writes to whichever program is in use.
void GXGLProgram::setUniformLocationWith1i(GLint location, GLint i1)
{
    if (updateUniformLocation(location, &i1, sizeof(i1)))
        glUniform1i(location, i1);
}

void GXGLProgram::setUniformLocationWith2i(GLint location, GLint i1, GLint i2)
{
    // Packed into one array so that a change in either component is noticed.
    const GLint values[] = {i1, i2};
    if (updateUniformLocation(location, values, sizeof(values)))
        glUniform2i(location, i1, i2);
}

void GXGLProgram::setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3)
{
    const GLint values[] = {i1, i2, i3};
    if (updateUniformLocation(location, values, sizeof(values)))
        glUniform3i(location, i1, i2, i3);
}

void GXGLProgram::setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4)
{
    const GLint values[] = {i1, i2, i3, i4};
    if (updateUniformLocation(location, values, sizeof(values)))
        glUniform4i(location, i1, i2, i3, i4);
}

void GXGLProgram::setUniformLocationWith2iv(GLint location, const GLint* ints, unsigned int numberOfArrays)
{
    // The size covers the whole array: three 2-component vectors are 24 bytes, and one changed
    // integer sends all of them again.
    if (updateUniformLocation(location, ints, sizeof(GLint) * 2 * numberOfArrays))
        glUniform2iv(location, static_cast<GLsizei>(numberOfArrays), ints);
}

void GXGLProgram::setUniformLocationWith3iv(GLint location, const GLint* ints, unsigned int numberOfArrays)
{
    if (updateUniformLocation(location, ints, sizeof(GLint) * 3 * numberOfArrays))
        glUniform3iv(location, static_cast<GLsizei>(numberOfArrays), ints);
}

void GXGLProgram::setUniformLocationWith4iv(GLint location, const GLint* ints, unsigned int numberOfArrays)
{
    if (updateUniformLocation(location, ints, sizeof(GLint) * 4 * numberOfArrays))
        glUniform4iv(location, static_cast<GLsizei>(numberOfArrays), ints);
}

void GXGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1)
{
    if (updateUniformLocation(location, &f1, sizeof(f1)))
        glUniform1f(location, f1);
}

void GXGLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2)
{
    const GLfloat values[] = {f1, f2};
    if (updateUniformLocation(location, values, sizeof(values)))
        glUniform2f(location, f1, f2);
}

void GXGLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3)
{
    const GLfloat values[] = {f1, f2, f3};
    if (updateUniformLocation(location, values, sizeof(values)))
        glUniform3f(location, f1, f2, f3);
}

void GXGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4)
{
    const GLfloat values[] = {f1, f2, f3, f4};
    if (updateUniformLocation(location, values, sizeof(values)))
        glUniform4f(location, f1, f2, f3, f4);
}

void GXGLProgram::setUniformLocationWith2fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays)
{
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 2 * numberOfArrays))
        glUniform2fv(location, static_cast<GLsizei>(numberOfArrays), floats);
}

void GXGLProgram::setUniformLocationWith3fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays)
{
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 3 * numberOfArrays))
        glUniform3fv(location, static_cast<GLsizei>(numberOfArrays), floats);
}

void GXGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays)
{
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 4 * numberOfArrays))
        glUniform4fv(location, static_cast<GLsizei>(numberOfArrays), floats);
}

void GXGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                                  unsigned int numberOfMatrices)
{
    // 16 floats, 64 bytes, per matrix. GL_FALSE means the data is already in GL's column-major
    // order.
    if (updateUniformLocation(location, matrixArray, sizeof(GLfloat) * 16 * numberOfMatrices))
        glUniformMatrix4fv(location, static_cast<GLsizei>(numberOfMatrices), GL_FALSE, matrixArray);
}

// Reads the matrix stacks as they stand, so it has to run after the transforms of a draw are set
// and with this program current.
void GXGLProgram::setUniformsForBuiltins()
{
    mxMat4 projection, modelView, mvp;
    mxGLGetMatrix(KM_GL_PROJECTION, &projection);
    mxGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    // Projection times model-view: a vertex goes through the model-view matrix first.
    mxMat4Multiply(&mvp, &projection, &modelView);
    setUniformLocationWithMatrix4fv(m_uUniforms[kGXUniformPMatrix], projection.mat, 1);
    setUniformLocationWithMatrix4fv(m_uUniforms[kGXUniformMVMatrix], modelView.mat, 1);
    setUniformLocationWithMatrix4fv(m_uUniforms[kGXUniformMVPMatrix], mvp.mat, 1);

    if (m_bUsesTime) {
        const float t = engineTime();
        // At 10 seconds this sends (1, 10, 20, 40).
        setUniformLocationWith4f(m_uUniforms[kGXUniformTime], t / 10.0f, t, t * 2, t * 4);
        setUniformLocationWith4f(m_uUniforms[kGXUniformSinTime], t * 0.125f, t * 0.25f, t * 0.5f, sinf(t));
        setUniformLocationWith4f(m_uUniforms[kGXUniformCosTime], t * 0.125f, t * 0.25f, t * 0.5f, cosf(t));
    }

    if (m_uUniforms[kGXUniformRandom01] != -1) {
        // Drawn in separate statements because the order in which function arguments are evaluated
        // is not fixed.
        const float r1 = random01();
        const float r2 = random01();
        const float r3 = random01();
        const float r4 = random01();
        setUniformLocationWith4f(m_uUniforms[kGXUniformRandom01], r1, r2, r3, r4);
    }
}

// Forgets the GL names without deleting them, so the destructor has nothing to delete either. The
// program must be built, linked and looked up again before drawing; until then use() selects
// program 0.
void GXGLProgram::reset()
{
    m_uProgram = m_uVertShader = m_uFragShader = 0;
    m_bLinked = false;
    m_bDrawsWithMVPOnly = false;
    m_nQueuedColourUniform = -1;
    for (GLint& location : m_uUniforms)
        location = 0;
    // A rebuilt program starts with fresh uniform values, so remembered bytes would wrongly
    // suppress the first calls.
    m_pHashForUniforms.clear();
}

}  // namespace gx
