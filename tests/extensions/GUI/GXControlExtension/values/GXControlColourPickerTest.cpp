// The colour conversions, and the colour picker from the bundle's sheet
// under real touches on its hue ring and its disc.
#include "extensions/GUI/GXControlExtension/GXControlColourPicker.h"
#include "extensions/GUI/GXControlExtension/GXControlHuePicker.h"
#include "extensions/GUI/GXControlExtension/GXControlSaturationBrightnessPicker.h"
#include "extensions/GUI/GXControlExtension/GXControlUtils.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/extensions/GUI/GXControlExtension/values/ValueControlTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace gx;
using namespace gx::extension;

// Each row is checked forwards from RGB, then backwards from the HSV just computed rather than
// from the table, so the second half is a true round trip.
TEST(ColourConversionTest, RGBAndHSVConvertBothWays)
{
    struct Case {
        RGBA rgb;
        HSV hsv;
    };
    // For {0.5, 1, 0.5} the largest channel is 1 and the smallest 0.5: the value is 1, the
    // saturation (1 - 0.5) / 1 = 0.5, and green as the largest gives hue 120. Black is the one row
    // with hue -1; the other greys get hue 0.
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},       {{0, 0, 1, 1}, {240, 1, 1}},    {{0, 1, 0, 1}, {120, 1, 1}},
        {{1, 0, 1, 1}, {300, 1, 1}},     {{0.5, 1, 0.5, 1}, {120, 0.5, 1}}, {{0, 0, 0, 1}, {-1, 0, 0}},
        {{0.5, 0.5, 0.5, 1}, {0, 0, 0.5}}, {{1, 1, 1, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << ", " << c.rgb.g << ", " << c.rgb.b);
        const HSV hsv = GXControlUtils::HSVfromRGB(c.rgb);
        EXPECT_DOUBLE_EQ(hsv.h, c.hsv.h);
        EXPECT_DOUBLE_EQ(hsv.s, c.hsv.s);
        EXPECT_DOUBLE_EQ(hsv.v, c.hsv.v);
        // Black's hue of -1 marks "no hue" and is no angle, so this row is not converted back.
        if (c.hsv.h < 0)
            continue;
        const RGBA back = GXControlUtils::RGBfromHSV(hsv);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-12);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-12);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-12);
        EXPECT_EQ(back.a, 1);
    }
    // Hue 360 closes the circle and must give exactly the red of hue 0.
    const RGBA red = GXControlUtils::RGBfromHSV(HSV{360, 1, 1});
    EXPECT_EQ(red.r, 1);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
    // No saturation: the grey of the value whatever the hue.
    for (double hue : {0.0, 200.0, -1.0, std::nan("")}) {
        // The NaN row shows that the hue stays out of the arithmetic at saturation 0, as it would
        // turn any channel it touched into NaN.
        const RGBA grey = GXControlUtils::RGBfromHSV(HSV{hue, 0, 0.25});
        EXPECT_EQ(grey.r, 0.25);
        EXPECT_EQ(grey.g, 0.25);
        EXPECT_EQ(grey.b, 0.25);
    }
}

// Points the file utilities at the bundle for the picker's sheet and undoes this afterwards, since
// both they and the frame cache are shared by the whole process.
class ColourPickerTest : public gxtest::ValueControlTest {
protected:
    void SetUp() override
    {
        gxtest::ValueControlTest::SetUp();
        GXFileUtils* files = GXFileUtils::sharedFileUtils();
        // Kept so that TearDown can put back exactly what was set before, whatever a test sets in
        // between.
        m_searchPaths = files->getSearchPaths();
        files->setSearchPaths({std::string(VELMORA_BUNDLE_DIR) + "/"});
    }
    void TearDown() override
    {
        GXFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
        // Frames left in the cache would still be found by name in a later test, even one whose
        // search path has no sheet.
        GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        gxtest::ValueControlTest::TearDown();
    }
    // A picker with its origin at (200, 200).
    GXControlColourPicker* picker()
    {
        GXControlColourPicker* p = GXControlColourPicker::create();
        EXPECT_NE(p, nullptr);
        // EXPECT_NE records a failure but goes on, so null must be kept from listen and place; the
        // tests then stop at their own ASSERT_NE.
        if (p) {
            m_counter->listen(p);
            place(p, GXPoint(200, 200));
        }
        return p;
    }

    std::vector<std::string> m_searchPaths;
};

// Probes one distance inside the ring, one outside and one between them. Sending no event and
// leaving the hue at 0 is how a refused touch shows.
TEST_F(ColourPickerTest, TheRingClaimsTouchesOnlyBetweenItsRadii)
{
    GXControlColourPicker* p = picker();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->getContentSize().equals(GXSize(220, 220)));
    // The disc lies under the ring's inside: off, it leaves every touch to the ring.
    p->getcolourPicker()->setEnabled(false);
    // The ring is measured from 10 points left of the picker's origin.
    for (float distance : {59.0f, 80.0f}) {
        // The touches land at x 249 and 270; the one claimed below, at 260, is 70 points from the
        // ring's measuring point.
        press(190 + distance, 200);
        lift(190 + distance, 200);
        EXPECT_EQ(m_counter->take(), 0) << distance;
        EXPECT_EQ(p->getHuePicker()->getHue(), 0);
    }
    press(260, 200);
    EXPECT_EQ(m_counter->take(), 1);
    lift(260, 200);
    // The hue of (60, 0) around the ring's centre (-16, -16).
    const double hue = std::atan2(16.0, 76.0) * 180 / 3.14159265358979323846 + 180;
    // From (-16, -16) to (60, 0) is 76 across and 16 up, an angle of about 11.9 degrees; adding
    // 180 gives a hue near 191.9.
    EXPECT_NEAR(p->getHuePicker()->getHue(), hue, 1e-3);
    EXPECT_NEAR(p->getHSV().h, hue, 1e-3);
}

// Saturation falls from left to right and brightness rises from bottom to top, each over 75
// points, with the box's lower left corner at (-47, -47) from the picker's origin.
TEST_F(ColourPickerTest, TheDiscClampsToItsBox)
{
    GXControlColourPicker* p = picker();
    ASSERT_NE(p, nullptr);
    GXControlSaturationBrightnessPicker* disc = p->getcolourPicker();
    // Beyond the box's right edge, inside the disc: clamped to the box.
    press(240, 210);
    EXPECT_EQ(m_counter->take(), 1);
    lift(240, 210);
    // The touch is at (40, 10) from the origin. That is 87 points from the left edge, held to 74,
    // so the saturation is about 0.013; it is 57 points above the bottom edge, so the brightness
    // is 0.76.
    EXPECT_NEAR(disc->getSaturation(), 1 - 74.0f / 75, 1e-5f);
    EXPECT_NEAR(disc->getBrightness(), 57.0f / 75, 1e-5f);
    EXPECT_NEAR(disc->getSlider()->getPosition().x, 40, 1e-3f) << "the dragger itself is not clamped";
    EXPECT_NEAR(disc->getSlider()->getPosition().y, 10, 1e-3f);
    // On the box's left edge: full saturation.
    press(153, 200);
    lift(153, 200);
    EXPECT_FLOAT_EQ(disc->getSaturation(), 1);
    // Level with the origin, the touch is 47 points above the bottom edge.
    EXPECT_NEAR(disc->getBrightness(), 47.0f / 75, 1e-5f);
    EXPECT_NEAR(p->getHSV().s, 1, 1e-6);
}

// Setting a colour goes the other way from a touch: the colour drives both pickers, and no
// ValueChanged event may come back from them.
TEST_F(ColourPickerTest, SettingTheColourMovesThePickersAndSendsNothing)
{
    GXControlColourPicker* p = picker();
    ASSERT_NE(p, nullptr);
    p->setColor(gxColor3B{255, 0, 0});
    EXPECT_EQ(m_counter->take(), 0);
    EXPECT_EQ(p->getHuePicker()->getHue(), 0);
    // The ring's hue is the angle plus 180, so hue 0 lies straight left of the centre (-16, -16),
    // here at a radius of 71.
    EXPECT_TRUE(p->getHuePicker()->getSlider()->getPosition().equals(GXPoint(-16 - 71, -16)));
    EXPECT_EQ(p->getcolourPicker()->getBackground()->getColor().r, 255);
    EXPECT_EQ(p->getcolourPicker()->getBackground()->getColor().g, 0);
    // A grey keeps a hue: the ring stays at 0, not at NaN.
    p->setColor(gxColor3B{128, 128, 128});
    EXPECT_EQ(p->getHuePicker()->getHue(), 0);
    p->setEnabled(false);
    EXPECT_EQ(p->getHuePicker()->getSlider()->getOpacity(), 128);
    EXPECT_EQ(p->getcolourPicker()->getSlider()->getOpacity(), 128);
}

// This needs a frame cache without the picker's frames as well as a path without the sheet;
// TearDown brings the search paths back.
TEST_F(ColourPickerTest, AMissingSheetGivesNoPicker)
{
    GXFileUtils::sharedFileUtils()->setSearchPaths({"/nonexistent/"});
    EXPECT_EQ(GXControlColourPicker::create(), nullptr);
    GXNode* target = GXNode::create();
    EXPECT_EQ(GXControlUtils::addSpriteToTargetWithPosAndAnchor("noSuchFrame.png", target, GXPoint(0, 0),
                                                                GXPoint(0, 0)),
              nullptr);
    // A failed lookup must leave the target as it was, with no empty sprite added.
    EXPECT_EQ(target->getChildrenCount(), 0u);
}

}  // namespace
