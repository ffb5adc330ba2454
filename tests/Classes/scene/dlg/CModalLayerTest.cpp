// The ladder: dialogs at -129 swallow every touch and hand it to the
// controls they registered; sheets at -132 close on a touch end; the busy
// overlay blocks both; a rank above still takes touches.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CNoTouchTimeOutDlg.h"
#include "Classes/scene/dlg/CModalClickOnceLayer.h"
#include "Classes/scene/dlg/CModalLayer.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/menu_nodes/GXMenu.h"
#include "gx/menu_nodes/GXMenuItem.h"
#include "tests/Classes/scene/ScreenFixture.h"

#include <vector>

namespace {

using gx::extension::GXControlButton;
using gx::extension::SEL_GXControlHandler;
using screentest::ControlLog;
using screentest::TouchCounter;

// The tests stack dialogs, sheets and plain touch receivers on one scene and tap through the
// dispatcher to see who hears the touch. button() makes a control that writes its events to a log,
// dialog() makes an initialised layer of the wanted type, and a TouchCounter listens at a chosen
// priority. A dialog passes touches to its registered delegates only, so being its child is not
// enough. The last two tests leave touches aside and check the idle clock and the label helpers.
constexpr unsigned int kDown = gx::extension::GXControlEventTouchDown;
constexpr unsigned int kUpInside = gx::extension::GXControlEventTouchUpInside;
constexpr unsigned int kUpOutside = gx::extension::GXControlEventTouchUpOutside;

class LadderTest : public screentest::ScreenTest {
protected:
    // A 16 x 16 button centred at (x, y) reporting down, up-inside and up-outside.
    GXControlButton* button(float x, float y, ControlLog* log)
    {
        GXControlButton* b = GXControlButton::create();
        b->setContentSize(gx::GXSize(16, 16));
        b->setPosition(gx::GXPoint(x, y));
        b->addTargetWithActionForControlEvents(log, static_cast<SEL_GXControlHandler>(&ControlLog::onEvent),
                                               kDown | kUpInside | kUpOutside);
        return b;
    }
    template <typename T>
    T* dialog()
    {
        T* d = new T();
        d->init();
        // The caller owns nothing: a layer put on the scene lives by its parent's reference, one
        // that is not goes with the pool.
        d->autorelease();
        return d;
    }
};

class Tappable : public gx::GXObject {
public:
    void onTap(gx::GXObject*) { ++taps; }
    int taps = 0;
};

TEST_F(LadderTest, ADialogWithoutDelegatesSwallowsEveryTouch)
{
    // A layer, a button and a menu item all lie under the tapped point, so each kind of receiver
    // is shown to be blocked.
    TouchCounter* layer = TouchCounter::create(0);
    scene->addChild(layer);
    ControlLog log;
    scene->addChild(button(32, 32, &log));
    Tappable target;
    gx::GXMenuItem* item = gx::GXMenuItem::create(&target, static_cast<gx::ObjectSelector>(&Tappable::onTap));
    item->setContentSize(gx::GXSize(64, 64));
    gx::GXMenu* menu = gx::GXMenu::create(item, nullptr);
    menu->setPosition(gx::GXPoint(32, 32));
    scene->addChild(menu);
    CModalLayer* modal = dialog<CModalLayer>();
    scene->addChild(modal);
    tap(32, 32);
    EXPECT_EQ(layer->began, 0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(target.taps, 0);
    modal->removeFromParentAndCleanup(true);
    tap(32, 32);
    // The same tap now gets through, which shows that it was the dialog that held it back and not
    // the set-up.
    EXPECT_EQ(target.taps, 1) << "off stage the dialog takes nothing";
}

TEST_F(LadderTest, ARegisteredButtonHearsTouchesBegunOutsideIt)
{
    // The button covers 24 to 40 on both axes. The press at (4, 60) is outside it, so no down is
    // logged; the end point alone decides between up-inside at (32, 32) and up-outside at (60, 4).
    const struct { float endX, endY; unsigned int last; } cases[] = {
        {32, 32, kUpInside},
        {60, 4, kUpOutside},
    };
    for (const auto& c : cases) {
        ControlLog log;
        ControlLog inert;
        CModalLayer* modal = dialog<CModalLayer>();
        GXControlButton* registered = button(32, 32, &log);
        GXControlButton* unregistered = button(32, 32, &inert);
        modal->addChild(registered);
        modal->addChild(unregistered);
        modal->addDelegate(registered);
        // Must be ignored without upsetting the delegate registered before it.
        modal->addDelegate(nullptr);  // a node the file lacks
        scene->addChild(modal);
        press(1, 4, 60);
        drag(1, 20, 40);
        lift(1, c.endX, c.endY);
        EXPECT_EQ(log.events, std::vector<unsigned int>{c.last});
        EXPECT_TRUE(inert.events.empty()) << "not registered, not reached";
        modal->removeFromParentAndCleanup(true);
    }
}

TEST_F(LadderTest, OfTwoDialogsTheLaterWins)
{
    ControlLog first;
    ControlLog second;
    CModalLayer* a = dialog<CModalLayer>();
    CModalLayer* b = dialog<CModalLayer>();
    GXControlButton* ba = button(32, 32, &first);
    GXControlButton* bb = button(32, 32, &second);
    a->addChild(ba);
    a->addDelegate(ba);
    b->addChild(bb);
    b->addDelegate(bb);
    scene->addChild(a);
    // Both dialogs have the same rank, so the order of joining the stage decides, and the later
    // one swallows the touch before the first sees it.
    scene->addChild(b);
    tap(32, 32);
    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(second.events, (std::vector<unsigned int>{kDown, kUpInside}));
}

// A delegate that adds another on its first touch: the other hears the same touch.
class Adder : public gx::GXLayer {
public:
    bool gxTouchBegan(gx::GXTouch*, gx::GXEvent*) override
    {
        ++began;
        if (modal && other) {
            modal->addDelegate(other);
            // Cleared so that the other delegate is added once only, however many touches follow.
            other = nullptr;
        }
        return true;
    }
    CModalLayer* modal = nullptr;
    gx::GXTouchDelegate* other = nullptr;
    int began = 0;
};

TEST_F(LadderTest, ADelegateAddedWhileATouchIsHandedOnHearsIt)
{
    CModalLayer* modal = dialog<CModalLayer>();
    Adder first;
    Adder second;
    first.modal = modal;
    first.other = &second;
    modal->addDelegate(&first);
    scene->addChild(modal);
    tap(10, 10);
    EXPECT_EQ(first.began, 1);
    // The second joined while the dialog was going through its delegates, so that walk has to cope
    // with a list that grows under it.
    EXPECT_EQ(second.began, 1);
}

TEST_F(LadderTest, AClickOnceSheetClosesOnTheFirstEnd)
{
    // A finger that has moved must close the sheet just as a still one does.
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved);
        CModalLayer* below = dialog<CModalLayer>();
        scene->addChild(below);
        CModalClickOnceLayer* sheet = dialog<CModalClickOnceLayer>();
        scene->addChild(sheet);
        press(1, 10, 10);
        if (moved)
            drag(1, 50, 50);
        // Neither the press nor the move closes it, only the end of the touch.
        EXPECT_EQ(sheet->getParent(), scene);
        lift(1, 50, 50);
        EXPECT_EQ(sheet->getParent(), nullptr);
        // The end closed the sheet alone; the dialog underneath is still on stage and is cleared
        // for the next pass.
        below->removeFromParentAndCleanup(true);
    }
}

TEST_F(LadderTest, TheBusyOverlayBlocksADialogButNotTheTimeOutRank)
{
    ControlLog log;
    CModalLayer* modal = dialog<CModalLayer>();
    GXControlButton* b = button(32, 32, &log);
    modal->addChild(b);
    modal->addDelegate(b);
    scene->addChild(modal);
    CModalLoadingLayer* overlay = dialog<CModalLoadingLayer>();
    scene->addChild(overlay);
    ASSERT_NE(overlay->GetAnimationManager(), nullptr);
    EXPECT_STREQ(overlay->GetAnimationManager()->getRunningSequenceName(), "loadinganim");
    tap(32, 32);
    EXPECT_TRUE(log.events.empty());
    // Lower numbers are asked first, so a receiver at -133 hears the touch before the overlay can
    // swallow it.
    TouchCounter* timeOut = TouchCounter::create(-133);
    scene->addChild(timeOut);
    tap(32, 32);
    EXPECT_EQ(timeOut->began, 1);
    frame(70);
    EXPECT_STREQ(overlay->GetAnimationManager()->getRunningSequenceName(), "loadinganim") << "it runs again";
}

TEST_F(LadderTest, OpeningADialogCountsAsActivity)
{
    makeHub();
    CNoTouchTimeOutDlg* idle = hub->GetNoTouchDlg();
    ASSERT_NE(idle, nullptr);
    // The level and the menu are set before time passes, and the assertion below makes sure that
    // the idle time has really grown; otherwise finding 0 later would prove nothing.
    CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_level = 5;
    hub->SetCurrentSubMenuType(E_GAMEGROUPVIEW);
    idle->update(10);
    ASSERT_GT(idle->GetIdleTime(), 0);
    // The dialog is only created and initialised, never put on stage, and that already resets the
    // idle time.
    CModalLayer* modal = dialog<CModalLayer>();
    EXPECT_EQ(idle->GetIdleTime(), 0);
    EXPECT_NE(modal, nullptr);
}

TEST_F(LadderTest, LabelsByStringId)
{
    CModalLayer* modal = dialog<CModalLayer>();
    gx::GXLabelTTF* label = gx::GXLabelTTF::create("x", "", 8);
    modal->setLabelByID(label, 501);
    EXPECT_STREQ(label->getString(), "Hello");
    // An id without a text empties the label instead of leaving "Hello" in it.
    modal->setLabelByID(label, 4242);
    EXPECT_STREQ(label->getString(), "");
    // A plain 0 is taken as a number and shown as such. The cast two lines down is needed to pick
    // the text overload, where null gives an empty label.
    modal->SetLabelText(label, 0);
    EXPECT_STREQ(label->getString(), "0");
    modal->SetLabelText(label, static_cast<const char*>(nullptr));
    EXPECT_STREQ(label->getString(), "");
    // Nothing to compare here: the call passes by returning with no label to write to.
    modal->setLabelByID(nullptr, 501);
}

}  // namespace
