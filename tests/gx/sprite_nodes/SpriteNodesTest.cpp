#include "tests/gx/sprite_nodes/SpriteNodesTest.h"

#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXAnimationCache.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/platform/files/ImageWriters.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace spritestest {

namespace {

using gxtest::RGBA;

void paint(gxtest::Picture& picture, int x, int y, const RGBA& colour)
{
    uint8_t* out = &picture.rgba[static_cast<size_t>((y * picture.width + x) * 4)];
    out[0] = colour.r;
    out[1] = colour.g;
    out[2] = colour.b;
    out[3] = colour.a;
}

std::string sheetPng()
{
    gxtest::Picture sheet;
    sheet.width = sheet.height = 64;
    sheet.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            paint(sheet, x, y, kBackground);
    for (int v = 0; v < 16; ++v)
        for (int u = 0; u < 16; ++u)
            paint(sheet, u, v, quadrant(u, v, 16, 16));
    // Turned a quarter turn clockwise: the image's top runs along the right.
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 16; ++u)
            paint(sheet, 16 + (8 - 1 - v), u, quadrant(u, v, 16, 8));
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u)
            paint(sheet, 32 + u, v, quadrant(u, v, 8, 8));
    return gxtest::encodePng(sheet, gxtest::PngKind::Rgba8);
}

std::string fixturesFolder()
{
    const char* folder = std::getenv("VELMORA_SPRITE_FIXTURES");
    return folder ? folder : "fixtures";
}

}  // namespace

RGBA quadrant(int u, int v, int width, int height)
{
    const bool left = u < width / 2;
    const bool top = v < height / 2;
    if (top)
        return left ? kTopLeft : kTopRight;
    return left ? kBottomLeft : kBottomRight;
}

void SpriteNodesTest::SetUp()
{
    gxtest::GLTest::SetUp();
    gx::gxGLInvalidateStateCache();
    gx::GXDirector::sharedDirector()->setContentScaleFactor(1.0f);
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    gx::GXShaderCache::sharedShaderCache();
    gx::GXNotificationCenter::sharedNotificationCenter();
    gx::GXFileUtils::purgeFileUtils();
    gx::GXPoolManager::purgePoolManager();
    gx::GXFileUtilsIOS::setBundleRoot(m_bundle.path());
    gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
    gx::GXFileUtils::sharedFileUtils();

    for (const auto& entry : std::filesystem::directory_iterator(fixturesFolder())) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        put(entry.path().filename().string(), content.str());
    }
    const std::string png = sheetPng();
    put("sheet.png", png);
    put("format0.png", png);

    mxMat4 projection;
    mxMat4OrthographicProjection(&projection, 0, static_cast<float>(target().width()), 0,
                                 static_cast<float>(target().height()), -1024, 1024);
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLLoadMatrix(&projection);
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLLoadIdentity();

    m_baseline = gx::GXObject::liveObjectCount();
    gx::GXPoolManager::sharedPoolManager()->push();
}

void SpriteNodesTest::TearDown()
{
    gx::GXAnimationCache::purgeSharedAnimationCache();
    gx::GXSpriteFrameCache::purgeSharedSpriteFrameCache();
    gx::GXTextureCache::purgeSharedTextureCache();
    gx::GXPoolManager::purgePoolManager();
    EXPECT_EQ(gx::GXObject::liveObjectCount(), m_baseline) << "engine objects leaked";
    gx::GXDirector::sharedDirector()->setContentScaleFactor(1.0f);
    gx::GXFileUtils::purgeFileUtils();
    gx::gxGLInvalidateStateCache();
    gx::gxGLBindVAO(0);
    gxtest::GLTest::TearDown();
}

std::string SpriteNodesTest::put(const std::string& name, const std::string& content) const
{
    const std::string path = m_bundle.file(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

gx::GXTexture2D* SpriteNodesTest::sheetTexture()
{
    return gx::GXTextureCache::sharedTextureCache()->addImage("sheet.png");
}

void SpriteNodesTest::clear()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<RGBA> SpriteNodesTest::pixels()
{
    std::vector<RGBA> out(static_cast<size_t>(target().width()) * target().height());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target().width(), target().height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

}  // namespace spritestest
