// What the nine-slice sprite draws, read back from the target.
#include "tests/extensions/GUI/GXControlExtension/Scale9SpriteTest.h"

#include "gx/GXDirector.h"

#include <vector>

namespace scale9test {
namespace {

using gx::GXPoint;
using gx::GXSize;
using gx::extension::GXScale9Sprite;

// A 100 × 40 sprite centred at (64, 32) covers x 14..114, y 12..52.
struct Probe {
    int x, y;
    gxtest::RGBA colour;
    const char* where;
};

// Pixels count from the bottom-left, so a small y is the bottom row. Corner probes take the second
// and the last pixel of a 10-pixel span, such as 15 and 23 in columns 14 to 23. Across the centre
// 10 texels cover 80 pixels, 8 each, so blending between neighbouring texels reaches 4 pixels from
// the seams at 24 and 104; 30 and 98 lie beyond that.
const Probe kProbes[] = {
    // Corners keep 10 × 10.
    {15, 13, kWhite, "bottom-left corner"},      {23, 21, kWhite, "bottom-left corner"},
    {105, 13, kPurple, "bottom-right corner"},   {113, 21, kPurple, "bottom-right corner"},
    {15, 43, kRed, "top-left corner"},           {23, 51, kRed, "top-left corner"},
    {105, 43, kBlue, "top-right corner"},        {113, 51, kBlue, "top-right corner"},
    // Edges stretch one way (probes keep clear of the filtered seams).
    {30, 17, kOrange, "bottom edge"},            {98, 17, kOrange, "bottom edge"},
    {30, 47, kGreen, "top edge"},                {98, 47, kGreen, "top edge"},
    {19, 25, kYellow, "left edge"},              {19, 39, kYellow, "left edge"},
    {109, 25, kCyan, "right edge"},              {109, 39, kCyan, "right edge"},
    // The centre both.
    {30, 25, kMagenta, "centre"},                {98, 39, kMagenta, "centre"},
    {64, 32, kMagenta, "centre"},
    // Nothing outside.
    {13, 32, kNothing, "left of it"},            {114, 32, kNothing, "right of it"},
    {64, 11, kNothing, "below it"},              {64, 52, kNothing, "above it"},
};

class Scale9SpritePixelTest : public Scale9SpriteTest {
protected:
    // Returns void because a failed ASSERT_TRUE leaves the function with a bare return; that ends
    // only this helper, which is the last call in both tests.
    void drawAndProbe(const char* frameName)
    {
        GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName(frameName);
        ASSERT_TRUE(sprite);
        sprite->setPreferredSize(GXSize(100, 40));
        sprite->setPosition(GXPoint(64, 32));
        clear();
        // Read after clear() so that the difference counts visit() alone; the counter is global
        // and is not reset here.
        const unsigned long draws = gx::g_uNumberOfDraws;
        sprite->visit();
        EXPECT_EQ(gx::g_uNumberOfDraws - draws, 1u) << "nine pieces, one draw call";
        const std::vector<gxtest::RGBA> image = pixels();
        for (const Probe& probe : kProbes) {
            EXPECT_TRUE(gxtest::near(at(image, probe.x, probe.y), probe.colour, 2))
                << frameName << ", " << probe.where << " at " << probe.x << ", " << probe.y << ": "
                << at(image, probe.x, probe.y);
        }
    }
};

TEST_F(Scale9SpritePixelTest, EachBlockFillsItsRegion)
{
    drawAndProbe("nine.png");
}

TEST_F(Scale9SpritePixelTest, ATurnedCopyDrawsTheSame)
{
    // The same probe table serves, so the turned frame has to come out upright, with each colour
    // in its usual corner.
    drawAndProbe("nine_rotated.png");
}

}  // namespace
}  // namespace scale9test
