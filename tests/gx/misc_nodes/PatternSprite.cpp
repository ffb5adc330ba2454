/*
 * Builds sprites from computed pixels: patternSprite asks the pattern for each texel, top row
 * first, and uploads them as a texture, while twoToneSprite passes it a pattern that looks only at
 * the row.
 */
#include "tests/gx/misc_nodes/PatternSprite.h"

#include "gx/textures/GXTexture2D.h"

#include <vector>

namespace gxtest {

gx::GXSprite* patternSprite(int w, int h, const Pattern& pattern)
{
    std::vector<RGBA> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = pattern(x, y);
    gx::GXTexture2D* texture = new gx::GXTexture2D();
    texture->initWithData(texels.data(), gx::kGXTexture2DPixelFormat_RGBA8888, static_cast<unsigned>(w),
                          static_cast<unsigned>(h), gx::GXSize(static_cast<float>(w), static_cast<float>(h)));
    // Nearest-texel sampling keeps colour edges sharp, so a probe beside one reads a pure colour.
    texture->setAliasTexParameters();
    gx::GXSprite* sprite = gx::GXSprite::createWithTexture(texture);
    texture->release();
    sprite->setAnchorPoint(gx::GXPoint(0, 0));
    return sprite;
}

gx::GXSprite* twoToneSprite(int w, int h, const RGBA& top, const RGBA& bottom)
{
    return patternSprite(w, h, [=](int, int y) { return y < h / 2 ? top : bottom; });
}

}  // namespace gxtest
