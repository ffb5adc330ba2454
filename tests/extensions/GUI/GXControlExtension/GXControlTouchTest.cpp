// Controls among other touch delegates of the real dispatcher.
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/menu_nodes/GXMenu.h"
#include "gx/menu_nodes/GXMenuItem.h"
#include "tests/extensions/GUI/GXControlExtension/ControlTest.h"

namespace controltest {
namespace {

using gx::GXPoint;
using gx::GXSize;
using namespace gx::extension;

// A layer at priority 0 taking touches all at once, as screens do.
class NotingLayer : public gx::GXLayer {
public:
    // The log is set before touch is switched on, since the touch handler writes to it without a
    // check. The layer is returned autoreleased, and the scene keeps it once it is added.
    static NotingLayer* create(Log* log)
    {
        NotingLayer* layer = new NotingLayer();
        layer->init();
        layer->m_log = log;
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Only the start of a touch is noted, so a press and lift that reach the layer leave one
    // entry.
    void gxTouchesBegan(gx::GXSet*, gx::GXEvent*) override { m_log->push_back("layer began"); }

private:
    Log* m_log = nullptr;
};

// Derives from GXObject because the menu item takes its target as one and its callback as an
// ObjectSelector.
class MenuTarget : public gx::GXObject {
public:
    explicit MenuTarget(Log* log) : m_log(log) {}
    void tapped(gx::GXObject*) { m_log->push_back("menu tapped"); }

private:
    Log* m_log;
};

// Puts a button two nodes deep next to the layer, so that hiding an ancestor can be tested, and
// logs both into one list to show who got a touch.
class ControlTouchTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        layer = NotingLayer::create(&log);
        scene->addChild(layer);
        // 20 x 10 title and 8 + 2 margins: 36 x 14 round (32, 32), x 14..50, y 25..39.
        button = GXControlButton::create(FixedLabel::create(20, 10), GXScale9Sprite::create(fixture("normal.png").c_str()));
        ASSERT_TRUE(button);
        button->setPosition(GXPoint(32, 32));
        button->addTargetWithActionForControlEvents(&listener, kHeard, 0x1FF);
        parent = gx::GXNode::create();
        grandparent = gx::GXNode::create();
        grandparent->addChild(parent);
        parent->addChild(button);
        scene->addChild(grandparent);
    }

    NotingLayer* layer = nullptr;
    GXControlButton* button = nullptr;
    gx::GXNode* parent = nullptr;
    gx::GXNode* grandparent = nullptr;
    Listener listener{&log, "button"};
};

TEST_F(ControlTouchTest, AClaimedTouchReachesNoLayerBelow)
{
    // 20 + 2 * 8 = 36. The touch positions in these tests rest on this width.
    EXPECT_EQ(button->getContentSize().width, 36);
    press(32, 32);
    lift(32, 32);
    // The layer would have added its own entry had the touch been passed on.
    EXPECT_EQ(take(), (Log{"button down", "button upInside"}));
}

TEST_F(ControlTouchTest, ARefusedTouchGoesOnToTheLayer)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        float x, y;
    };
    // x 13 is one point left of the button's edge at 14. The other three touch its centre, where
    // just the changed setting can cause the refusal.
    const Case cases[] = {
        {"outside", [] {}, 13, 32},
        {"disabled", [this] { button->setEnabled(false); }, 32, 32},
        {"hidden", [this] { button->setVisible(false); }, 32, 32},
        {"hidden grandparent", [this] { grandparent->setVisible(false); }, 32, 32},
    };
    for (const Case& c : cases) {
        // Undoes the case before, so that each refusal has a single cause.
        button->setEnabled(true);
        button->setVisible(true);
        grandparent->setVisible(true);
        c.prepare();
        press(c.x, c.y);
        lift(c.x, c.y);
        EXPECT_EQ(take(), Log{"layer began"}) << c.what;
    }
    // The last case left the grandparent hidden.
    grandparent->setVisible(true);
    press(50, 39);
    lift(50, 39);
    EXPECT_EQ(take(), (Log{"button down", "button upInside"})) << "the far corner is still inside";
}

TEST_F(ControlTouchTest, MenusComeFirstUnlessTheControlRanksHigher)
{
    MenuTarget target(&log);
    gx::GXMenuItem* item = gx::GXMenuItem::create(&target, static_cast<gx::ObjectSelector>(&MenuTarget::tapped));
    // As large as the view and centred on the button, so a touch on the button hits the item too.
    item->setContentSize(GXSize(64, 64));
    gx::GXMenu* menu = gx::GXMenu::createWithItem(item);
    ASSERT_TRUE(menu);
    menu->setPosition(GXPoint(32, 32));
    scene->addChild(menu);
    EXPECT_EQ(menu->getTouchPriority(), gx::kGXMenuHandlerPriority);

    press(32, 32);
    lift(32, 32);
    EXPECT_EQ(take(), Log{"menu tapped"}) << "the menu at -128 is offered the touch first";

    // Lower numbers are offered a touch earlier, so -200 goes before the menu's -128. The change
    // counts from the very next press, though the button is already in the scene.
    button->setTouchPriority(-200);
    press(32, 32);
    lift(32, 32);
    EXPECT_EQ(take(), (Log{"button down", "button upInside"})) << "a control at -200 comes before the menu";
}

}  // namespace
}  // namespace controltest
