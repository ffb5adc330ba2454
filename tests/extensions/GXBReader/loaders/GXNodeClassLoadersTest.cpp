// Each loader of the default library, over a document setting every name of its class.
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "extensions/GUI/GXScrollView/GXScrollView.h"
#include "extensions/GXBReader/GXBValue.h"
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"
#include "gx/cocoa/GXString.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerGradient.h"
#include "gx/menu_nodes/GXMenu.h"
#include "gx/menu_nodes/GXMenuItemImage.h"
#include "gx/particle_nodes/GXParticleSystemQuad.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "tests/extensions/GXBReader/loaders/LoaderTest.h"

namespace gxtest {
namespace {

using namespace gx;
using namespace gx::extension;

// Looks for the text anywhere inside a line, so a property's bare name is enough to find it
// whatever message surrounds it. An empty log mentions nothing, which is what lets the negative
// checks pass after a quiet read.
bool mentions(const Log& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Both factors are compared without stopping the test, so a swapped pair shows up as two failures,
// each labelled with the node it came from.
void expectBlend(const gxBlendFunc& blend, unsigned int source, unsigned int destination, const char* what)
{
    EXPECT_EQ(blend.src, source) << what;
    EXPECT_EQ(blend.dst, destination) << what;
}

// A plain test without the fixture, since it only looks loaders up by name and reads no document.
// The library is made with new, so the reference is the test's own and is given back at the end.
TEST(GXNodeLoaderLibraryTest, TheDefaultLibraryHasALoaderForEachClass)
{
    GXNodeLoaderLibrary* library = new GXNodeLoaderLibrary();
    library->registerDefaultGXNodeLoaders();
    for (const char* name : {"CCNode", "CCLayer", "CCLayerColor", "CCLayerGradient", "CCSprite", "CCLabelBMFont",
                             "CCLabelTTF", "CCScale9Sprite", "CCScrollView", "CCBFile", "CCMenu", "CCMenuItemImage",
                             "CCControlButton", "CCParticleSystemQuad"}) {
        EXPECT_TRUE(library->getGXNodeLoader(name)) << name;
    }
    EXPECT_FALSE(library->getGXNodeLoader("CCMenuItem")) << "the item loader only lends its names";
    EXPECT_FALSE(library->getGXNodeLoader("CCControl"));
    EXPECT_FALSE(library->getGXNodeLoader("cclayer")) << "names are case-sensitive";
    library->release();
}

// One document holds all four kinds of layer. Each check is on a name the class takes itself, one
// it inherits, or one it must turn down, so a loader derived from the wrong parent fails here.
TEST_F(LoaderTest, LayersTakeTheirSwitchesColoursAndGradients)
{
    readLogged("loaders/layers.ccbi");
    GXLayer* layer = member<GXLayer>("layer");
    ASSERT_TRUE(layer);
    // member() accepts a subclass as well, so the exact type is compared too: a GXLayerColor made
    // for a plain layer would pass the cast but not this.
    EXPECT_EQ(typeid(*layer), typeid(GXLayer));
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(layer->isAccelerometerEnabled());
    EXPECT_FALSE(mentions(lines, "isMouseEnabled")) << "taken without a word";
    EXPECT_FALSE(mentions(lines, "isKeyboardEnabled"));

    GXLayerColor* colour = member<GXLayerColor>("colour");
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->getColor().g, 20);
    EXPECT_EQ(colour->getOpacity(), 40);
    expectBlend(colour->getBlendFunc(), 770, 1, "colour layer");
    EXPECT_TRUE(colour->isTouchEnabled()) << "the layer's names too";
    EXPECT_TRUE(colour->getContentSize().equals(GXSize(30, 20)));

    GXLayerGradient* gradient = member<GXLayerGradient>("gradient");
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->getStartColor().b, 3);
    EXPECT_EQ(gradient->getEndColor().r, 4);
    EXPECT_EQ(gradient->getStartOpacity(), 7);
    EXPECT_EQ(gradient->getEndOpacity(), 8);
    expectBlend(gradient->getBlendFunc(), 1, 0, "gradient");
    EXPECT_TRUE(gradient->getVector().equals(GXPoint(0.5f, -1)));
    // Turned down on both sides: the value 9 did not arrive in the gradient, and the log names the
    // two properties as unexpected. Either check alone would miss a loader that applies a value
    // and still complains, or one that drops it in silence.
    EXPECT_NE(gradient->getColor().r, 9) << "the colour layer's names are not the gradient's";
    EXPECT_TRUE(mentions(lines, "Unexpected property: 'color'!"));
    EXPECT_TRUE(mentions(lines, "Unexpected property: 'opacity'!"));

    GXMenu* menu = member<GXMenu>("menu");
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->isTouchEnabled());
}

// Each node with a working frame or font has a twin whose file does not load. The twin must still
// exist and still take its other properties, so a missing picture costs only the picture.
TEST_F(LoaderTest, SpritesAndLabelsTakeFramesFontsAndTexts)
{
    readLogged("loaders/sprites.ccbi");
    GXSprite* sprite = member<GXSprite>("sprite");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->getTexture());
    EXPECT_TRUE(sprite->getTextureRect().size.equals(GXSize(8, 8)));
    // Flip x and flip y travel as a pair. This sprite has x set and y clear, so reading the pair
    // in the wrong order would fail here.
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());
    EXPECT_EQ(sprite->getColor().b, 30);
    EXPECT_EQ(sprite->getOpacity(), 40);
    expectBlend(sprite->getBlendFunc(), 770, 771, "sprite");

    GXSprite* missing = member<GXSprite>("spriteMissing");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->getTexture()) << "a frame that does not load leaves the empty texture";
    EXPECT_TRUE(missing->isFlipY()) << "flip x, then flip y";
    EXPECT_FALSE(mentions(lines, "Unexpected property: 'displayFrame'"));
    EXPECT_FALSE(mentions(lines, "insetLeft")) << "a Float of any name is kept silently";
    // The value is kept by the loader of the class, not by the sprite, which is why it is looked
    // up by class name instead of through the node.
    GXBValue* inset = customProperty("CCSprite", "insetLeft");
    ASSERT_TRUE(inset) << "a custom property of the sprite";
    EXPECT_FLOAT_EQ(inset->getFloatValue(), 3);

    GXLabelBMFont* bitmap = member<GXLabelBMFont>("bitmapLabel");
    ASSERT_TRUE(bitmap);
    EXPECT_STREQ(bitmap->getFntFile(), "loaders/digits.fnt");
    EXPECT_STREQ(bitmap->getString(), "0120");
    // "0120" has four characters but three different digits; the repeated 0 gets a child of its
    // own, so the count is 4.
    EXPECT_EQ(bitmap->getChildrenCount(), 4u) << "one glyph a character";
    EXPECT_EQ(bitmap->getColor().g, 2);
    EXPECT_EQ(bitmap->getOpacity(), 50);
    expectBlend(bitmap->getBlendFunc(), 1, 1, "bitmap label");

    GXLabelBMFont* noFont = member<GXLabelBMFont>("bitmapLabelMissing");
    ASSERT_TRUE(noFont);
    EXPECT_STREQ(noFont->getFntFile(), "");
    EXPECT_STREQ(noFont->getString(), "12") << "the text is kept";
    EXPECT_EQ(noFont->getChildrenCount(), 0u) << "no glyph without a font";

    GXLabelTTF* text = member<GXLabelTTF>("textLabel");
    ASSERT_TRUE(text);
    EXPECT_STREQ(text->getFontName(), "Arial");
    EXPECT_STREQ(text->getString(), "Hi");
    EXPECT_FLOAT_EQ(text->getFontSize(), 14);
    EXPECT_EQ(text->getHorizontalAlignment(), kGXTextAlignmentCenter);
    EXPECT_EQ(text->getVerticalAlignment(), kGXVerticalTextAlignmentBottom);
    EXPECT_TRUE(text->getDimensions().equals(GXSize(40, 20)));
    EXPECT_EQ(text->getColor().r, 4);
    EXPECT_EQ(text->getOpacity(), 60);
    expectBlend(text->getBlendFunc(), 770, 1, "text label");
}

// Follows three sizes that are easy to mix up: the original size of the image, the preferred size
// and the content size. The order in which the file sets size and insets decides what the last two
// hold at the end.
TEST_F(LoaderTest, NineSliceSpritesAreSizedByTheirPreferredSizeOnly)
{
    readLogged("loaders/scale9.ccbi");
    GXScale9Sprite* frame = member<GXScale9Sprite>("frame");
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->getImage());
    EXPECT_TRUE(frame->getOriginalSize().equals(GXSize(16, 16)));
    // The content stays at 50 x 30 while the preferred size below is back at 16 x 16, the size of
    // the image. Both are checked because either one alone would hide what the insets did.
    EXPECT_TRUE(frame->getContentSize().equals(GXSize(50, 30))) << "\"contentSize\" has no effect";
    EXPECT_TRUE(frame->getPreferredSize().equals(GXSize(16, 16))) << "the insets rebuilt it after the size";
    EXPECT_FLOAT_EQ(frame->getInsetLeft(), 2);
    EXPECT_FLOAT_EQ(frame->getInsetTop(), 3);
    EXPECT_FLOAT_EQ(frame->getInsetRight(), 4);
    EXPECT_FLOAT_EQ(frame->getInsetBottom(), 5);
    // The cap insets are the middle of the 16 x 16 image: x is the left inset 2, y the top inset
    // 3, the width 16 - 2 - 4 = 10 and the height 16 - 3 - 5 = 8.
    EXPECT_TRUE(frame->getCapInsets().equals(GXRect(2, 3, 10, 8)));
    EXPECT_EQ(frame->getColor().g, 20);
    EXPECT_EQ(frame->getOpacity(), 40);
    EXPECT_FALSE(mentions(lines, "blendFunc")) << "taken and ignored";
    EXPECT_FALSE(mentions(lines, "contentSize"));

    GXScale9Sprite* missing = member<GXScale9Sprite>("frameMissing");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->getImage()) << "a frame that does not load leaves it empty";
    EXPECT_TRUE(missing->getPreferredSize().equals(GXSize(10, 10)));
}

// The container comes from a nested file. Its size becomes the scroll view's content size, while
// the "contentSize" written for the view itself sets the visible window, so the two must not be
// confused.
TEST_F(LoaderTest, ScrollViewsTakeTheirViewSizeAndANestedContainer)
{
    readLogged("loaders/scroll_view.ccbi");
    GXScrollView* view = member<GXScrollView>("scroll");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->getViewSize().equals(GXSize(100, 80))) << "\"contentSize\" is the view's size";
    EXPECT_FALSE(view->isClippingToBounds());
    EXPECT_FALSE(view->isBounceable());
    EXPECT_FLOAT_EQ(view->getScale(), 1.5f);
    EXPECT_EQ(view->getDirection(), kGXScrollViewDirectionVertical);
    // Taken from the owner's table directly, since any type of node will do. Its parent is the
    // root of the nested file, and that root has to be the container itself, not a child of it.
    GXNode* inContainer = owner->members["inContainer"];
    ASSERT_TRUE(inContainer) << "the nested file's named node reaches the owner";
    EXPECT_EQ(view->getContainer(), inContainer->getParent());
    EXPECT_TRUE(view->getContentSize().equals(GXSize(300, 200))) << "the container's size";
    // The lowest offset is the view size less the content size, here -200 and -120. The view's own
    // scale of 1.5 does not enter into it.
    EXPECT_TRUE(view->minContainerOffset().equals(GXPoint(100 - 300, 80 - 200)));

    GXScrollView* missing = member<GXScrollView>("scrollMissing");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->getContainer()) << "its own container stays";
}

// Two levels of nesting, checked from the outside in: the outer view's container holds the inner
// view, and the inner view's container holds the named node. A reader that mixed up the containers
// of the two levels would break one of the parent links.
TEST_F(LoaderTest, AContainerMayHoldAScrollViewWithAContainerOfItsOwn)
{
    GXNode* root = readLogged("loaders/nested_container.ccbi");
    // The outer view is the root of the document, so it comes from the return value and not from
    // the owner. The cast gives null for a null root, and the check below then ends the test.
    GXScrollView* outer = dynamic_cast<GXScrollView*>(root);
    ASSERT_TRUE(outer);
    EXPECT_TRUE(outer->getViewSize().equals(GXSize(50, 50)));
    GXScrollView* inner = member<GXScrollView>("scroll");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->getParent(), outer->getContainer());
    ASSERT_TRUE(owner->members["inContainer"]);
    EXPECT_EQ(owner->members["inContainer"]->getParent(), inner->getContainer());
}

TEST_F(LoaderTest, ImageItemsTakeTheirFramesAndTheirHandler)
{
    readLogged("loaders/menu_items.ccbi");
    GXMenuItemImage* item = member<GXMenuItemImage>("item");
    ASSERT_TRUE(item);
    // The images are asserted, not just expected, because the disabled one is cast and
    // dereferenced next.
    ASSERT_TRUE(item->getNormalImage());
    ASSERT_TRUE(item->getSelectedImage());
    ASSERT_TRUE(item->getDisabledImage());
    EXPECT_TRUE(static_cast<GXSprite*>(item->getDisabledImage())->getTextureRect().size.equals(GXSize(8, 8)));
    EXPECT_FALSE(item->isEnabled());
    // The file leaves the item disabled, so it is switched on first to show that the handler is
    // bound.
    item->setEnabled(true);
    item->activate();
    EXPECT_EQ(owner->called, Log{"onTap"});

    GXMenuItemImage* unbound = member<GXMenuItemImage>("unbound");
    ASSERT_TRUE(unbound);
    EXPECT_FALSE(unbound->getDisabledImage()) << "a frame that does not load is not set";
    // The list of calls still holds the first item's "onTap", so an unchanged list of one entry is
    // what shows that this item called nothing.
    unbound->activate();
    EXPECT_EQ(owner->called, Log{"onTap"}) << "an unresolved handler binds nothing";
    EXPECT_FALSE(mentions(lines, "block"));
}

TEST_F(LoaderTest, ButtonsTakeEveryStatesContentAndBindTheirHandler)
{
    readLogged("loaders/button.ccbi");
    GXControlButton* button = member<GXControlButton>("button");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->getZoomOnTouchDown());
    // One row for each control state. Titles, fonts, sizes and colours all differ between rows, so
    // content filed under the wrong state cannot match. Of the colour only the red part is
    // compared.
    struct State {
        GXControlState state;
        const char *title, *font;
        float size;
        unsigned char colour;
        float backgroundWidth;
    };
    const State states[] = {
        {GXControlStateNormal, "OK", "Arial", 20, 1, 16},
        {GXControlStateHighlighted, "Pressed", "Helvetica", 22, 2, 16},
        {GXControlStateDisabled, "Off", "Courier", 24, 3, 8},
    };
    for (const State& s : states) {
        EXPECT_STREQ(button->getTitleForState(s.state)->getCString(), s.title) << s.state;
        EXPECT_STREQ(button->getTitleTTFForState(s.state), s.font) << s.state;
        EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(s.state), s.size) << s.state;
        EXPECT_EQ(button->getTitleColorForState(s.state).r, s.colour) << s.state;
        ASSERT_TRUE(button->getBackgroundSpriteForState(s.state)) << s.state;
        EXPECT_FLOAT_EQ(button->getBackgroundSpriteForState(s.state)->getOriginalSize().width, s.backgroundWidth)
            << s.state;
    }
    // The normal and highlighted backgrounds are both 16 wide, so the table cannot tell them
    // apart; this makes sure they are two sprites and not one shared by both states.
    EXPECT_NE(button->getBackgroundSpriteForState(GXControlStateHighlighted),
              button->getBackgroundSpriteForState(GXControlStateNormal));
    EXPECT_TRUE(button->getLabelAnchorPoint().equals(GXPoint(0, 1)));
    EXPECT_TRUE(button->getPreferredSize().equals(GXSize(80, 30)));
    // The background is stretched to the button's preferred size, whatever the width of its image;
    // the sizes are printed to help when it is not.
    EXPECT_TRUE(button->getBackgroundSprite()->getContentSize().equals(GXSize(80, 30)))
        << button->getBackgroundSprite()->getContentSize().width << " x "
        << button->getBackgroundSprite()->getContentSize().height;
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isSelected());

    // "ccControl" with 32 | 64: one invocation of the owner's handler per bit.
    button->sendActionsForControlEvents(GXControlEventTouchUpInside);
    button->sendActionsForControlEvents(GXControlEventTouchUpOutside);
    // Touch down is not among the bound bits, so three sends leave two entries, in the order of
    // sending.
    button->sendActionsForControlEvents(GXControlEventTouchDown);
    EXPECT_EQ(owner->called, (Log{"onControl 32", "onControl 64"}));
}

// The emitter is in radius mode, yet the gravity values are checked as well: the loader stores the
// settings of both modes whichever one is active.
TEST_F(LoaderTest, QuadParticlesTakeValuesAndVariancesInPairs)
{
    readLogged("loaders/particles.ccbi");
    GXParticleSystemQuad* system = member<GXParticleSystemQuad>("particles");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getEmitterMode(), kGXParticleModeRadius);
    EXPECT_TRUE(system->getPosVar().equals(GXPoint(3, 4)));
    EXPECT_TRUE(system->getGravity().equals(GXPoint(5, -6)));
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 12);
    EXPECT_FLOAT_EQ(system->getDuration(), 2.5f);
    EXPECT_EQ(system->getTotalParticles(), 40u);
    // Getters of the base class, called through the quad system below, so one loop can cover every
    // value and its variance.
    typedef float (GXParticleSystem::*Getter)();
    const struct {
        const char* name;
        Getter value, variance;
        float expected;
    } pairs[] = {
        {"life", &GXParticleSystem::getLife, &GXParticleSystem::getLifeVar, 1},
        {"startSize", &GXParticleSystem::getStartSize, &GXParticleSystem::getStartSizeVar, 3},
        {"endSize", &GXParticleSystem::getEndSize, &GXParticleSystem::getEndSizeVar, 5},
        {"startSpin", &GXParticleSystem::getStartSpin, &GXParticleSystem::getStartSpinVar, 7},
        {"endSpin", &GXParticleSystem::getEndSpin, &GXParticleSystem::getEndSpinVar, 9},
        {"angle", &GXParticleSystem::getAngle, &GXParticleSystem::getAngleVar, 11},
        {"speed", &GXParticleSystem::getSpeed, &GXParticleSystem::getSpeedVar, 13},
        {"tangentialAccel", &GXParticleSystem::getTangentialAccel, &GXParticleSystem::getTangentialAccelVar, 15},
        {"radialAccel", &GXParticleSystem::getRadialAccel, &GXParticleSystem::getRadialAccelVar, 17},
        {"startRadius", &GXParticleSystem::getStartRadius, &GXParticleSystem::getStartRadiusVar, 19},
        {"endRadius", &GXParticleSystem::getEndRadius, &GXParticleSystem::getEndRadiusVar, 21},
        {"rotatePerSecond", &GXParticleSystem::getRotatePerSecond, &GXParticleSystem::getRotatePerSecondVar, 23},
    };
    for (const auto& pair : pairs) {
        EXPECT_FLOAT_EQ((system->*pair.value)(), pair.expected) << pair.name;
        EXPECT_FLOAT_EQ((system->*pair.variance)(), pair.expected + 1) << pair.name << " variance";
    }
    EXPECT_FLOAT_EQ(system->getStartColor().g, 0.5f);
    EXPECT_FLOAT_EQ(system->getStartColorVar().a, 0.5f);
    EXPECT_FLOAT_EQ(system->getEndColor().b, 1);
    EXPECT_FLOAT_EQ(system->getEndColorVar().r, 0.5f);
    expectBlend(system->getBlendFunc(), 770, 1, "particles");
    ASSERT_TRUE(system->getTexture());
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 16u);
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
}  // namespace gxtest
