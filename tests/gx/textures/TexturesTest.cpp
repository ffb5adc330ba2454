/*
 * Prepares GL state and the engine's shared objects around each texture test, and counts live
 * engine objects to catch leaks. SetUp takes that count once the shared objects exist and then
 * pushes an autorelease pool; TearDown lets go of the texture cache, the program and the pool
 * before it compares. The helpers write files into the temporary bundle and read a texture's
 * pixels back through a framebuffer.
 */
#include "tests/gx/textures/TexturesTest.h"

#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/textures/ClipSpaceProgram.h"

#include <cstdlib>
#include <fstream>

namespace texturestest {

std::string fixture(const std::string& name)
{
    // Without the variable the fixtures are looked for in the current directory.
    const char* folder = std::getenv("VELMORA_FIXTURES");
    return std::string(folder ? folder : ".") + "/" + name;
}

void TexturesTest::SetUp()
{
    gxtest::GLTest::SetUp();
    gx::gxGLInvalidateStateCache();
    gx::GXDirector::sharedDirector();
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    gx::GXShaderCache::sharedShaderCache();
    gx::GXTexture2D::PVRImagesHavePremultipliedAlpha(false);
    gx::GXNotificationCenter::sharedNotificationCenter();
    gx::GXFileUtils::purgeFileUtils();
    gx::GXPoolManager::purgePoolManager();
    gx::GXFileUtilsIOS::setBundleRoot(m_bundle.path());
    gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
    gx::GXFileUtils::sharedFileUtils();
    // Has to follow the calls above: an object created after this count and still alive at the
    // check in TearDown is reported as a leak.
    m_baseline = gx::GXObject::liveObjectCount();
    gx::GXPoolManager::sharedPoolManager()->push();
}

void TexturesTest::TearDown()
{
    gx::GXTextureCache::purgeSharedTextureCache();
    gx::GXTexture2D::setDefaultAlphaPixelFormat(gx::kGXTexture2DPixelFormat_Default);
    gx::GXTexture2D::PVRImagesHavePremultipliedAlpha(false);
    if (m_pProgram)
        m_pProgram->release();
    gx::GXPoolManager::purgePoolManager();
    EXPECT_EQ(gx::GXObject::liveObjectCount(), m_baseline) << "engine objects leaked";
    gx::GXFileUtils::purgeFileUtils();
    gx::gxGLInvalidateStateCache();
    gx::gxGLBindVAO(0);
    gxtest::GLTest::TearDown();
}

std::string TexturesTest::put(const std::string& name, const std::string& content) const
{
    const std::string path = m_bundle.file(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::vector<unsigned char> TexturesTest::readTexture(GLuint texture, int width, int height) const
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Widened before multiplying, so the byte count is not computed in int.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
        // An incomplete framebuffer gives an empty vector, which tells a failed read from black
        // pixels.
        pixels.clear();
    }
    glDeleteFramebuffers(1, &framebuffer);
    // Deleting the bound framebuffer puts GL back on framebuffer 0, so the test's own target must
    // be bound again for later drawing.
    const_cast<TexturesTest*>(this)->target().bind();
    return pixels;
}

gx::GXGLProgram* TexturesTest::clipSpaceProgram()
{
    // Built on first use and shared by later calls; the fixture owns it and releases it in
    // TearDown.
    if (!m_pProgram)
        m_pProgram = newClipSpaceProgram();
    return m_pProgram;
}

}  // namespace texturestest
