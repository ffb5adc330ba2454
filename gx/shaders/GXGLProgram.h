#ifndef GX_SHADERS_GXGLPROGRAM_H
#define GX_SHADERS_GXGLPROGRAM_H

#include "gx/cocoa/GXObject.h"

#include <GLES2/gl2.h>

#include <unordered_map>
#include <vector>

namespace gx {

// Fixed attribute indices every program binds its attributes to.
enum {
    kGXVertexAttrib_Position = 0,
    kGXVertexAttrib_Color = 1,
    kGXVertexAttrib_TexCoords = 2,
    kGXVertexAttrib_MAX = 3,
};

// Slots of the built-in uniforms; each holds the linked program's location.
enum {
    kGXUniformPMatrix = 0,
    kGXUniformMVMatrix = 1,
    kGXUniformMVPMatrix = 2,
    kGXUniformTime = 3,
    kGXUniformSinTime = 4,
    kGXUniformCosTime = 5,
    kGXUniformRandom01 = 6,
    kGXUniformSampler = 7,
    kGXUniform_MAX = 8,
};

#define kGXUniformPMatrix_s "GX_PMatrix"
#define kGXUniformMVMatrix_s "GX_MVMatrix"
#define kGXUniformMVPMatrix_s "GX_MVPMatrix"
#define kGXUniformTime_s "GX_Time"
#define kGXUniformSinTime_s "GX_SinTime"
#define kGXUniformCosTime_s "GX_CosTime"
#define kGXUniformRandom01_s "GX_Random01"
#define kGXUniformSampler_s "GX_Texture0"

#define kGXAttributeNamePosition "a_position"
#define kGXAttributeNameColor "a_color"
#define kGXAttributeNameTexCoord "a_texCoord"

// One linked GLSL program. Build it with initWithVertexShaderByteArray,
// addAttribute at the fixed indices, link and updateUniforms. Every uniform
// setter goes through a per-program cache of the last value sent to each
// location, so an unchanged value is never sent twice.
class GXGLProgram : public GXObject {
public:
    GXGLProgram() = default;
    ~GXGLProgram() override;

    // Creates the program and compiles and attaches each source that is not
    // null. True even when a shader fails to compile (that failure is
    // logged), so the object stays usable.
    bool initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    void addAttribute(const char* attributeName, GLuint index);
    // Links and deletes the shader objects. False, with the info log
    // logged, when the link fails; such a program is never made current,
    // so it draws nothing.
    bool link();
    // Reads the built-in uniform locations and points the sampler at unit 0.
    void updateUniforms();
    void use();
    GLint getUniformLocationForName(const char* name) const;

    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith2i(GLint location, GLint i1, GLint i2);
    void setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3);
    void setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4);
    void setUniformLocationWith2iv(GLint location, const GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith3iv(GLint location, const GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith4iv(GLint location, const GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith2fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith3fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray, unsigned int numberOfMatrices);

    // Projection, model-view and their product from the matrix stacks; the
    // time vectors when the program uses them; fresh random numbers.
    void setUniformsForBuiltins();

    // Forgets the GL objects without deleting them and empties the value
    // cache, ready for new sources on the same object.
    void reset();

    GLuint getProgram() const { return m_uProgram; }
    GLint getUniformLocation(int slot) const { return m_uUniforms[slot]; }
    bool usesTime() const { return m_bUsesTime; }
    // Linked, and reads no uniform but the model-view-projection matrix and
    // the texture unit: its vertices can be transformed before they reach it.
    bool drawsWithMVPOnly() const { return m_bDrawsWithMVPOnly; }
    // Where it reads no uniform but those and one colour (u_color), that
    // colour's location; else -1.
    GLint queuedColourUniform() const { return m_nQueuedColourUniform; }

private:
    bool compileShader(GLuint* shader, GLenum type, const GLchar* source);
    // True when the value differs from the one last sent to the location.
    bool updateUniformLocation(GLint location, const void* data, unsigned int bytes);

    GLuint m_uProgram = 0;
    GLuint m_uVertShader = 0;
    GLuint m_uFragShader = 0;
    GLint m_uUniforms[kGXUniform_MAX] = {};
    std::unordered_map<GLint, std::vector<unsigned char>> m_pHashForUniforms;
    bool m_bUsesTime = false;
    bool m_bLinked = false;
    bool m_bDrawsWithMVPOnly = false;
    GLint m_nQueuedColourUniform = -1;
};

}  // namespace gx

#endif
