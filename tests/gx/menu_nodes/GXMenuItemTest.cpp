/*
 * Checks the menu item classes from the base item up: activation, script tap handlers, the zoom
 * and grey of label items, toggles, and items built on fonts or character maps. Taps are observed
 * through a Target that collects the tags of its senders, or through a script engine that collects
 * items. Most tests call selected, unselected and activate directly, in the order a menu would;
 * one sends touches through a running menu instead. Zooms are driven by stepping the action
 * manager by hand, so every scale is checked at an exact time.
 */
#include "gx/menu_nodes/GXMenuItem.h"

#include "gx/actions/GXActionManager.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/label_nodes/GXLabelAtlas.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/menu_nodes/GXMenu.h"
#include "gx/menu_nodes/GXMenuItemAtlasFont.h"
#include "gx/menu_nodes/GXMenuItemFont.h"
#include "gx/menu_nodes/GXMenuItemLabel.h"
#include "gx/menu_nodes/GXMenuItemToggle.h"
#include "tests/gx/RecordingScriptEngine.h"
#include "tests/gx/menu_nodes/MenuTest.h"

namespace {

using namespace gx;
using menutest::Target;

// Notes the items whose tap events it is handed.
class TapEngine : public gxtest::RecordingScriptEngine {
public:
    TapEngine() : gxtest::RecordingScriptEngine(kScriptTypeLua) {}
    // Keeps bare pointers without retaining them; they serve for comparison only and may outlive
    // the items.
    int executeMenuItemEvent(GXMenuItem* item) override
    {
        taps.push_back(item);
        return 0;
    }
    std::vector<GXMenuItem*> taps;
};

class MenuItemTest : public menutest::MenuTest {
protected:
    // A label item of the given scale in a running menu.
    GXMenuItemLabel* runningLabelItem(float scale)
    {
        GXMenuItemLabel* item = GXMenuItemLabel::create(GXLabelTTF::create("Go", "DejaVu Sans", 12));
        // Set before any press, because the scale an item has when first pressed is the one it
        // grows from and returns to.
        item->setScale(scale);
        show(GXMenu::createWithItem(item));
        return item;
    }
    // Advances the actions alone, without a frame, so the elapsed time is exactly the sum of the
    // steps.
    void step(float dt) { m_director->getActionManager()->update(dt); }
    static ObjectSelector tapped() { return static_cast<ObjectSelector>(&Target::tapped); }
};

TEST_F(MenuItemTest, TheBaseItemCallsItsTargetOnlyWhileEnabled)
{
    Target target;
    GXMenuItem* item = GXMenuItem::create(&target, tapped());
    item->setTag(4);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getAnchorPoint().equals(GXPoint(0.5f, 0.5f)));
    item->activate();
    item->setEnabled(false);
    item->activate();
    // Two activations but one tag: the call made while the item was disabled never reached the
    // target.
    EXPECT_EQ(target.tags, std::vector<int>{4});
    item->selected();
    EXPECT_TRUE(item->isSelected());
    item->unselected();
    EXPECT_FALSE(item->isSelected());

    item->setContentSize(GXSize(4, 6));
    item->setPosition(GXPoint(10, 20));
    // The anchor lies in the middle, so the corner is half the size below the position: 10 − 4 / 2
    // = 8 and 20 − 6 / 2 = 17.
    EXPECT_TRUE(item->rect().equals(GXRect(8, 17, 4, 6)));
}

TEST_F(MenuItemTest, TapHandlersRunOnlyForItemsMadeUnderAScriptEngine)
{
    // Made before the engine is installed and activated after it, which shows that the moment of
    // creation decides, not the moment of the tap.
    GXMenuItem* before = GXMenuItem::create();
    TapEngine* engine = new TapEngine();
    GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
    GXMenuItem* after = GXMenuItem::create();
    before->activate();
    after->activate();
    EXPECT_EQ(engine->taps, std::vector<GXMenuItem*>{after});

    after->registerScriptTapHandler(5);
    after->registerScriptTapHandler(6);
    EXPECT_EQ(engine->removedHandlers, std::vector<int>{5}) << "a new handler replaces the old";
    EXPECT_EQ(after->getScriptTapHandler(), 6);
    // Popping the pool drops the last reference to the items. It has to come before the engine is
    // removed, since the destructor hands handler 6 back to that engine.
    GXPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(engine->removedHandlers, std::vector<int>({5, 6})) << "a destroyed item gives its handler back";
    GXScriptEngineManager::sharedManager()->removeScriptEngine();
}

TEST_F(MenuItemTest, ALabelItemGrowsWhilePressedFromItsRestingScale)
{
    GXMenuItemLabel* item = runningLabelItem(2);
    item->selected();
    // An action's first update only starts its clock, so each new zoom gets a step of zero before
    // time is counted.
    step(0);
    EXPECT_FLOAT_EQ(item->getScale(), 2);
    step(0.05f);
    // A press grows the item to 2 × 1.2 = 2.4 in 0.1 s; halfway there it stands at 2.2.
    EXPECT_FLOAT_EQ(item->getScale(), 2.2f);
    step(0.05f);
    EXPECT_FLOAT_EQ(item->getScale(), 2.4f);

    item->unselected();
    step(0);
    step(0.05f);
    EXPECT_FLOAT_EQ(item->getScale(), 2.2f);
    item->selected();  // during the shrink: towards 2 × 1.2 again
    step(0);
    step(0.05f);
    // The second press starts from 2.2 and still aims at 2.4, so its midpoint is 2.3. Had it taken
    // 2.2 as the resting scale, the aim would have been 2.2 × 1.2 = 2.64.
    EXPECT_FLOAT_EQ(item->getScale(), 2.3f);
    EXPECT_NE(item->getActionByTag(kGXZoomActionTag), nullptr);
    step(0.05f);
    EXPECT_FLOAT_EQ(item->getScale(), 2.4f);

    // The item stands at 2.4 here. No step follows, so the scale of 2 is set directly and the zoom
    // action is stopped.
    item->activate();
    EXPECT_FLOAT_EQ(item->getScale(), 2) << "activation returns to the resting scale at once";
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
}

TEST_F(MenuItemTest, ALabelItemDisabledWhileHeldKeepsItsEnlargement)
{
    GXMenuItemLabel* item = runningLabelItem(1);
    item->selected();
    step(0);
    step(0.1f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    item->setEnabled(false);
    // While disabled, neither the release nor the activation has an effect: no shrink starts, and
    // the item still counts as selected after another 0.1 s.
    item->unselected();
    item->activate();
    step(0.1f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    EXPECT_TRUE(item->isSelected());
    item->setEnabled(true);
    // Enabled again, the same call now works and the item shrinks from 1.2 to 1 in 0.1 s.
    item->unselected();
    step(0);
    step(0.1f);
    EXPECT_FLOAT_EQ(item->getScale(), 1);
}

TEST_F(MenuItemTest, APressThroughTheMenuZoomsAndTheReleaseActivates)
{
    Target target;
    GXMenuItemLabel* item = runningLabelItem(1);
    item->setTarget(&target, tapped());
    item->setTag(9);
    item->setPosition(GXPoint(0, 0));
    // The item sits at the menu's own origin, which the touch at (32, 32) hits.
    began(32, 32);
    EXPECT_TRUE(item->isSelected());
    ASSERT_NE(item->getActionByTag(kGXZoomActionTag), nullptr);
    // The release inside the item both calls the target and resets the scale, with no step of the
    // action manager in between.
    ended(32, 32);
    EXPECT_EQ(target.tags, std::vector<int>{9});
    EXPECT_FLOAT_EQ(item->getScale(), 1);
}

TEST_F(MenuItemTest, DisablingTurnsTheLabelGreyAndEnablingRestoresIt)
{
    GXLabelTTF* label = GXLabelTTF::create("Go", "DejaVu Sans", 12);
    label->setColor(gxc3(10, 20, 30));
    GXMenuItemLabel* item = GXMenuItemLabel::create(label);
    EXPECT_TRUE(item->getContentSize().equals(label->getContentSize()));
    EXPECT_TRUE(label->getAnchorPoint().equals(GXPointZero));
    EXPECT_TRUE(item->isCascadeColorEnabled());
    item->setEnabled(false);
    EXPECT_EQ(label->getColor().r, 126);
    EXPECT_EQ(label->getColor().g, 126);
    EXPECT_EQ(label->getColor().b, 126);
    // Disabling twice must not store the grey as the colour to restore; if it did, enabling would
    // give 126 where 10 and 30 are expected.
    item->setEnabled(false);
    item->setEnabled(true);
    EXPECT_EQ(label->getColor().r, 10);
    EXPECT_EQ(label->getColor().b, 30);

    // Takes effect at the next change to disabled; the label keeps its own colour until then.
    item->setDisabledColor(gxc3(1, 2, 3));
    item->setEnabled(false);
    EXPECT_EQ(label->getColor().g, 2);

    // The text is changed through the item, not the label, so that the item's size follows the new
    // text.
    item->setString("Much longer");
    EXPECT_TRUE(item->getContentSize().equals(label->getContentSize()));
    EXPECT_STREQ(label->getString(), "Much longer");

    GXLabelTTF* other = GXLabelTTF::create("x", "DejaVu Sans", 12);
    item->setLabel(other);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(other->getParent(), item);
    item->setLabel(other);
    EXPECT_EQ(item->getLabel(), other) << "the same label again changes nothing";
    EXPECT_EQ(other->getParent(), item);
}

TEST_F(MenuItemTest, AToggleShowsTheNextSubItemBeforeItsHandlerRuns)
{
    Target target;
    GXMenuItemToggle* toggle = GXMenuItemToggle::create(GXMenuItem::create());
    for (int i = 1; i < 3; ++i) {
        GXMenuItem* sub = GXMenuItem::create();
        // The widths differ, 11 and 12, so the toggle's size reveals which sub-item it shows.
        sub->setContentSize(GXSize(10 + i, 20));
        toggle->addSubItem(sub);
    }
    toggle->setTarget(&target, tapped());
    toggle->setSelectedIndex(2);
    GXMenuItem* third = static_cast<GXMenuItem*>(toggle->getSubItems()->objectAtIndex(2));
    EXPECT_EQ(toggle->selectedItem(), third);
    EXPECT_EQ(toggle->getChildByTag(kGXCurrentItemTag), third);
    // The toggle takes the size of the shown sub-item, 12 × 20, and places that item at its
    // centre, (6, 10).
    EXPECT_TRUE(toggle->getContentSize().equals(GXSize(12, 20)));
    EXPECT_TRUE(third->getPosition().equals(GXPoint(6, 10)));

    // No sub-item has index 99, so a hook that never ran would be noticed.
    unsigned int seen = 99;
    target.hook = [&](GXObject* sender) { seen = static_cast<GXMenuItemToggle*>(sender)->getSelectedIndex(); };
    // From the last of three the index wraps round: (2 + 1) % 3 = 0. The hook reads 0 as well, so
    // the index has moved on before the target is called.
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(seen, 0u);
    // Only the shown sub-item is a child of the toggle; the others live in its array alone.
    EXPECT_EQ(third->getParent(), nullptr);

    toggle->selected();
    EXPECT_TRUE(toggle->selectedItem()->isSelected());
    toggle->unselected();
    EXPECT_FALSE(toggle->selectedItem()->isSelected());
    toggle->setEnabled(false);
    // The third sub-item is not on show at this point, so it cannot have been reached through the
    // toggle's children.
    EXPECT_FALSE(third->isEnabled()) << "every sub-item follows";
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u) << "a disabled toggle does not turn";
}

TEST_F(MenuItemTest, AToggleWithoutSubItemsOrPastItsLastOneChangesNothing)
{
    Target target;
    // A null first item still gives a usable toggle, one with an empty list.
    GXMenuItemToggle* empty = GXMenuItemToggle::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->selectedItem(), nullptr);
    empty->setTarget(&target, tapped());
    empty->activate();
    EXPECT_EQ(target.tags.size(), 1u) << "only the base activation";
    // With nothing shown there is no sub-item to pass the press on to, and both calls must cope
    // with that.
    empty->selected();
    empty->unselected();
    EXPECT_EQ(empty->getChildrenCount(), 0u);

    GXMenuItem* first = GXMenuItem::create();
    empty->addSubItem(first);
    EXPECT_EQ(empty->selectedItem(), nullptr) << "nothing shown yet";
    // With a single sub-item the advance always wraps to index 0, and that item is now put on
    // show.
    empty->activate();
    EXPECT_EQ(empty->selectedItem(), first) << "the next sub-item is the first";

    GXMenuItemToggle* two = GXMenuItemToggle::create(GXMenuItem::create());
    two->addSubItem(GXMenuItem::create());
    testing::internal::CaptureStdout();
    // The valid indices are 0 and 1. An index past them is reported on standard output and
    // ignored, so the toggle keeps the sub-item it had.
    two->setSelectedIndex(2);
    const std::string line = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix alone.
    EXPECT_EQ(line.rfind("GX: ", 0), 0u) << line;
    EXPECT_EQ(two->getSelectedIndex(), 0u);
}

TEST_F(MenuItemTest, FontItemsTakeTheClassDefaultsWhenMade)
{
    EXPECT_EQ(GXMenuItemFont::fontSize(), 32u);
    EXPECT_STREQ(GXMenuItemFont::fontName(), "Marker Felt");
    GXMenuItemFont* early = GXMenuItemFont::create("Early");
    GXMenuItemFont::setFontSize(24);
    GXMenuItemFont::setFontName("DejaVu Sans");
    GXMenuItemFont* late = GXMenuItemFont::create("Late");
    // The defaults are static and outlive the test, so they are put back for whatever runs next,
    // including the first checks of this test on a repeated run. Late has already taken its own
    // copies.
    GXMenuItemFont::setFontSize(32);
    GXMenuItemFont::setFontName("Marker Felt");

    GXLabelTTF* earlyLabel = static_cast<GXLabelTTF*>(early->getLabel());
    GXLabelTTF* lateLabel = static_cast<GXLabelTTF*>(late->getLabel());
    EXPECT_EQ(earlyLabel->getFontSize(), 32);
    EXPECT_EQ(lateLabel->getFontSize(), 24);
    EXPECT_STREQ(lateLabel->getFontName(), "DejaVu Sans");
    EXPECT_EQ(lateLabel->getHorizontalAlignment(), kGXTextAlignmentCenter);
    EXPECT_EQ(late->fontSizeObj(), 24u);

    // Changing the font of one item builds a new label with the same text. A label pointer fetched
    // earlier no longer belongs to the item, so it is fetched again after each change.
    late->setFontSizeObj(18);
    GXLabelTTF* remade = static_cast<GXLabelTTF*>(late->getLabel());
    EXPECT_NE(remade, lateLabel);
    EXPECT_EQ(remade->getFontSize(), 18);
    EXPECT_STREQ(remade->getString(), "Late");
    late->setFontNameObj("DejaVu Serif");
    EXPECT_STREQ(static_cast<GXLabelTTF*>(late->getLabel())->getFontName(), "DejaVu Serif");
    EXPECT_STREQ(late->fontNameObj(), "DejaVu Serif");
}

TEST_F(MenuItemTest, ACharacterMapItemNeedsALabelThatCanDraw)
{
    const std::string digits = fixture("digits.png");
    GXMenuItemAtlasFont* item = GXMenuItemAtlasFont::create("12", digits.c_str(), 8, 8, '0');
    ASSERT_NE(item, nullptr);
    GXLabelAtlas* label = dynamic_cast<GXLabelAtlas*>(item->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "12");
    // Two characters in cells of 8 × 8 make 16 × 8.
    EXPECT_TRUE(item->getContentSize().equals(GXSize(16, 8)));

    // Creation gives null rather than an item with an unusable label: first for a missing picture,
    // then for a cell of no width, and last for a cell of 100 in a picture 80 wide, where not even
    // one column fits.
    EXPECT_EQ(GXMenuItemAtlasFont::create("12", "absent.png", 8, 8, '0'), nullptr);
    EXPECT_EQ(GXMenuItemAtlasFont::create("12", digits.c_str(), 0, 8, '0'), nullptr);
    EXPECT_EQ(GXMenuItemAtlasFont::create("12", digits.c_str(), 100, 8, '0'), nullptr);
}

}  // namespace
