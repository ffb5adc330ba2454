// Names under other types, unknown names, unresolved handlers and values no
// setter can take: refused or kept, logged as they should be, and the
// reading stays in step.
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "extensions/GUI/GXScrollView/GXScrollView.h"
#include "extensions/GXBReader/GXBValue.h"
#include "gx/cocoa/GXString.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/menu_nodes/GXMenuItemImage.h"
#include "gx/particle_nodes/GXParticleSystemQuad.h"
#include "gx/platform/GXImageSizeLimit.h"
#include "tests/extensions/GXBReader/loaders/LoaderTest.h"

#include <cmath>

namespace gxtest {
namespace {

using namespace gx;
using namespace gx::extension;

// A single read feeds the whole test. The log is compared first as one ordered list, then each odd
// node is fetched from the owner and shown to hold a usable value in place of the refused one. The
// handler calls gather in one list, so each check that it is still empty covers everything sent up
// to that point.
TEST_F(LoaderTest, OddPropertiesReachNoSetterAndTheRestIsReadInStep)
{
    readLogged("loaders/variants.ccbi");
    // Asked at run time, so the expected ranges follow the limit in force.
    const std::string largest = std::to_string(gxMaxImageSize());
    const Log expected = {
        "Unexpected property: 'title|1'!",
        "Unexpected property: 'preferedSize'!",
        "the property 'totalParticles' refused 0: it takes 1 to 16384",
        "the property 'totalParticles' refused 100000: it takes 1 to 16384",
        "the property 'emitterMode' refused 5: it takes 0 to 1",
        "the property 'life' refused a value that is not a finite number",
        "the property 'duration' refused a value that is not a finite number",
        "the property 'gravity' refused a value that is not a finite number",
        "the property 'startColor' refused a value that is not a finite number",
        "the property 'horizontalAlignment' refused 7: it takes 0 to 2",
        "the property 'verticalAlignment' refused -1: it takes 0 to 2",
        "the property 'fontSize' refused -3: it takes 0 to " + largest,
        "the property 'dimensions' refused 1e+12: it takes 0 to " + largest,
        "Unexpected property: 'fntFile'!",
        "the property 'direction' refused 9: it takes -1 to 2",
        "the property 'scale' refused a value that is not a finite number",
        "the property 'insetLeft' refused a value that is not a finite number",
        "Unexpected property: 'spriteFrame'!",
    };
    EXPECT_EQ(lines, expected);

    // These nodes carry known names and tags. Had a loader taken too many or too few bytes for a
    // refused value, what is read after it would be garbled and a name or tag would no longer
    // match. A name the owner never got looks up as null and stops the test before getTag().
    for (const auto& sibling : {std::make_pair("afterButton", 1), std::make_pair("afterParticles", 2),
                                std::make_pair("last", 3)}) {
        ASSERT_TRUE(owner->members[sibling.first]) << sibling.first;
        EXPECT_EQ(owner->members[sibling.first]->getTag(), sibling.second) << sibling.first;
    }

    GXControlButton* button = member<GXControlButton>("button");
    ASSERT_TRUE(button);
    EXPECT_STREQ(button->getTitleForState(GXControlStateNormal)->getCString(), "") << "a Text is not a title";
    EXPECT_TRUE(button->getPreferredSize().equals(GXSizeZero));
    EXPECT_TRUE(button->getZoomOnTouchDown()) << "\"zoom\" is no name of the button";
    // Unknown names of the kept types become custom properties.
    GXBValue* title = customProperty("CCControlButton", "title|4");
    // "title|1" was logged as unexpected, but "title|4" is of a kept type, so it is found among
    // the loader's custom properties and the log has no line for it.
    ASSERT_TRUE(title);
    EXPECT_STREQ(title->getStringValue(), "no such state");
    GXBValue* zoom = customProperty("CCControlButton", "zoom");
    ASSERT_TRUE(zoom);
    EXPECT_TRUE(zoom->getBoolValue());
    // 0x1FF sets bits 0 to 8, so nine events go out at once, touch up inside (32) and touch up
    // outside (64) among them.
    button->sendActionsForControlEvents(0x1FF);
    EXPECT_EQ(owner->called, Log{}) << "neither handler resolved";

    GXParticleSystemQuad* particles = member<GXParticleSystemQuad>("particles");
    ASSERT_TRUE(particles);
    // Both counts were refused, 0 for lying below 1 and 100000 for lying above 16384, so neither
    // replaced the starting value.
    EXPECT_EQ(particles->getTotalParticles(), 150u) << "the default pool";
    EXPECT_EQ(particles->getEmitterMode(), kGXParticleModeGravity);
    // Only finiteness is asked of these four, since the point is that the refused values stayed
    // out, not which defaults remain.
    EXPECT_TRUE(std::isfinite(particles->getLife()));
    EXPECT_TRUE(std::isfinite(particles->getDuration()));
    EXPECT_TRUE(std::isfinite(particles->getGravity().x));
    EXPECT_TRUE(std::isfinite(particles->getStartColorVar().r));
    EXPECT_EQ(particles->getBlendFunc().src, 1u) << "read in step after the refused values";

    GXLabelTTF* label = member<GXLabelTTF>("label");
    ASSERT_TRUE(label);
    // 7 and -1 both lie outside 0 to 2, so the label stays left and top aligned.
    EXPECT_EQ(label->getHorizontalAlignment(), kGXTextAlignmentLeft);
    EXPECT_EQ(label->getVerticalAlignment(), kGXVerticalTextAlignmentTop);
    EXPECT_GT(label->getFontSize(), 0);
    EXPECT_TRUE(label->getDimensions().equals(GXSizeZero));

    GXScrollView* scroll = member<GXScrollView>("scroll");
    ASSERT_TRUE(scroll);
    EXPECT_FLOAT_EQ(scroll->getScale(), 1);
    EXPECT_EQ(scroll->getDirection(), kGXScrollViewDirectionBoth);

    GXScale9Sprite* frame = member<GXScale9Sprite>("frame");
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->getInsetLeft(), 0);
    EXPECT_FALSE(frame->getImage()) << "a Texture is not a sprite frame";

    GXMenuItemImage* item = member<GXMenuItemImage>("item");
    ASSERT_TRUE(item);
    item->activate();
    EXPECT_EQ(owner->called, Log{}) << "an unresolved block binds nothing";
}

}  // namespace
}  // namespace gxtest
