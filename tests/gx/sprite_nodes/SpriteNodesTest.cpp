/*
 * Fills the temporary bundle the sprite tests run in: copies of the fixture files plus a sheet
 * image painted texel by texel and encoded as PNG. Tests then load these by bare name. quadrant()
 * both paints the sheet and gives the render tests their expected colours.
 */
#include "tests/gx/sprite_nodes/SpriteNodesTest.h"

#include "gx/sprite_nodes/GXAnimationCache.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/platform/files/ImageWriters.h"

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

// In the turned frame, image pixel (0, 0) lands at texel (23, 0) and (15, 0) at (23, 15).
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

}  // namespace

// Halves are rounded down, so an odd width gives its middle column to the right.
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
    gxtest::NodeTest::SetUp();
    for (const auto& entry : std::filesystem::directory_iterator(gxtest::folderFromEnvironment("VELMORA_SPRITE_FIXTURES"))) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        put(entry.path().filename().string(), content.str());
    }
    // Written after the fixtures, so the painted sheet wins over a fixture of the same name.
    const std::string png = sheetPng();
    put("sheet.png", png);
    put("format0.png", png);
}

void SpriteNodesTest::TearDown()
{
    // Both caches are shared, so frames left in them would reach the next test.
    gx::GXAnimationCache::purgeSharedAnimationCache();
    gx::GXSpriteFrameCache::purgeSharedSpriteFrameCache();
    gxtest::NodeTest::TearDown();
}

std::string SpriteNodesTest::put(const std::string& name, const std::string& content) const
{
    const std::string path = folder.file(name);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // put() returns.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

gx::GXTexture2D* SpriteNodesTest::sheetTexture()
{
    return gx::GXTextureCache::sharedTextureCache()->addImage("sheet.png");
}

}  // namespace spritestest
