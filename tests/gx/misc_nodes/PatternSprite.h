#ifndef TESTS_GX_MISC_NODES_PATTERNSPRITE_H
#define TESTS_GX_MISC_NODES_PATTERNSPRITE_H

#include "gx/sprite_nodes/GXSprite.h"
#include "tests/support/GLTestContext.h"

#include <functional>

namespace gxtest {

// The colour of the texel in column x and row y, rows counted from the top
// of the picture.
typedef std::function<RGBA(int x, int y)> Pattern;

// An autoreleased sprite of a w × h pixel texture filled by the pattern,
// anchored at its lower-left corner.
gx::GXSprite* patternSprite(int w, int h, const Pattern& pattern);

// Top half one colour, bottom half another.
gx::GXSprite* twoToneSprite(int w, int h, const RGBA& top, const RGBA& bottom);

constexpr RGBA kRed = {255, 0, 0, 255};
constexpr RGBA kGreen = {0, 255, 0, 255};
constexpr RGBA kBlue = {0, 0, 255, 255};
constexpr RGBA kYellow = {255, 255, 0, 255};
constexpr RGBA kClear = {0, 0, 0, 0};

}  // namespace gxtest

#endif
