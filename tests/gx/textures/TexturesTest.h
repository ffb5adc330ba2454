#ifndef TESTS_GX_TEXTURES_TEXTURESTEST_H
#define TESTS_GX_TEXTURES_TEXTURESTEST_H

#include "gx/shaders/GXGLProgram.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDir.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace texturestest {

// A file that texgen wrote from the descriptions in fixtures/.
std::string fixture(const std::string& name);

// A current context with the configuration's GL facts gathered from it and
// the built-in shaders, a fresh state cache, fresh file utilities rooted in a
// temporary bundle folder, an autorelease pool, and no engine object left
// behind.
class TexturesTest : public gxtest::GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    const gxtest::TempDir& bundle() const { return m_bundle; }
    // Writes a file into the bundle folder; returns its full path.
    std::string put(const std::string& name, const std::string& content) const;

    // Level 0 of the bound texture read back through a framebuffer, as RGBA
    // bytes rows bottom to top.
    std::vector<unsigned char> readTexture(GLuint texture, int width, int height) const;
    // Program drawing a_position as clip coordinates, colour × texture.
    gx::GXGLProgram* clipSpaceProgram();

private:
    gxtest::TempDir m_bundle;
    gxtest::TempDir m_writable;
    gx::GXGLProgram* m_pProgram = nullptr;
    long m_baseline = 0;
};

}  // namespace texturestest

#endif
