// Hub screens: the common header, the bag they are opened with, when they
// open the door and what they leave when they go.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/PlayerInfoDlg.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/cocoa/GXArray.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/misc_nodes/GXProgressTimer.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/ScreenFixture.h"
#include "tests/Classes/scene/sublayer/TestScreen.h"

#include <string>

namespace {

using gxtest::RGBA;

// Serves both header layouts, whose labels are of different classes. A null node fails both casts
// too and gives the marker text, so a missing label shows up as a failed comparison and not as a
// crash.
std::string textOf(gx::GXNode* node)
{
    if (auto* ttf = dynamic_cast<gx::GXLabelTTF*>(node))
        return ttf->getString();
    if (auto* bmf = dynamic_cast<gx::GXLabelBMFont*>(node))
        return bmf->getString();
    return "(not a label)";
}

// A frame name that is not in the cache gives false, so a misspelt name cannot pass an
// EXPECT_TRUE.
bool shows(gx::GXNode* node, const char* frame)
{
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    gx::GXSpriteFrame* wanted = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

class SubMenuTest : public screentest::ScreenTest {
protected:
    // The screen is initialised before it enters the scene. After release() the scene holds the
    // reference, so the returned pointer is good only while the screen stays there; a test that
    // looks at it after removal has to retain it first.
    TestScreen* addScreen(const char* file, bool openAtEnter = true)
    {
        TestScreen* screen = new TestScreen(file, openAtEnter);
        screen->init();
        scene->addChild(screen);
        screen->release();
        return screen;
    }
    CProfileData* profile() { return CPlayerDataMgr::s_instance->GetPlayerInfoData(); }
    // Takes the middle in the node's own space and converts it to world space, where tap() expects
    // it: a 40 x 20 node gives the local point (20, 10).
    gx::GXPoint centreOf(gx::GXNode* node)
    {
        const gx::GXSize size = node->getContentSize();
        return node->convertToWorldSpace(gx::GXPoint(size.width / 2, size.height / 2));
    }
};

TEST_F(SubMenuTest, TheHeaderTextsInBothLabelKinds)
{
    for (const char* file : {"views/header_ttf.ccbi", "views/header_bmf.ccbi"}) {
        SCOPED_TRACE(file);
        // Level 1 has maxima of 50 experience, 20 energy and 5 fights, as the label texts below
        // show. So 25/50 and 10/20 fill half a bar, and 2/5 fills 40 percent.
        profile()->m_level = 1;
        profile()->m_exp = 25;
        profile()->m_bodyvalue = 10;
        profile()->m_fightcount = 2;
        profile()->m_gold = 123;
        profile()->m_silver = 4567;
        profile()->m_name = "Tekari";
        TestScreen* screen = addScreen(file);
        screen->InitNormalHeader();
        EXPECT_EQ(textOf(screen->getNode("label_level")), "1");
        EXPECT_EQ(textOf(screen->getNode("label_goldval")), "123");
        EXPECT_EQ(textOf(screen->getNode("label_silverval")), "4567");
        EXPECT_EQ(textOf(screen->getNode("label_curexp")), "25/50");
        EXPECT_EQ(textOf(screen->getNode("label_bodyval")), "10/20");
        EXPECT_EQ(textOf(screen->getNode("label_attackval")), "2/5");
        EXPECT_EQ(textOf(screen->getNode("label_name")), "Tekari");
        ASSERT_NE(screen->GetLevelProgress(), nullptr);
        EXPECT_FLOAT_EQ(screen->GetLevelProgress()->getPercentage(), 50);
        EXPECT_FLOAT_EQ(screen->GetBodyProgress()->getPercentage(), 50);
        EXPECT_FLOAT_EQ(screen->GetAttackProgress()->getPercentage(), 40);
        // Clears the scene so that the second layout is tested on its own.
        screen->removeFromParentAndCleanup(true);
    }
}

TEST_F(SubMenuTest, NoMaximumGivesAnEmptyBar)
{
    profile()->m_level = 2;  // its row has no maximum energy or PK count
    profile()->m_bodyvalue = 10;
    profile()->m_fightcount = 3;
    TestScreen* screen = addScreen("views/header_ttf.ccbi");
    screen->InitNormalHeader();
    EXPECT_EQ(textOf(screen->getNode("label_bodyval")), "10/0");
    EXPECT_FLOAT_EQ(screen->GetBodyProgress()->getPercentage(), 0);
    EXPECT_FLOAT_EQ(screen->GetAttackProgress()->getPercentage(), 0);
    // The same screen is filled again, so the header has to read the profile anew. Dividing by -1
    // would give a negative share; the bar must stay at 0.
    profile()->m_level = 9;  // no row at all: the maxima read -1
    screen->InitNormalHeader();
    EXPECT_FLOAT_EQ(screen->GetBodyProgress()->getPercentage(), 0);
    EXPECT_FLOAT_EQ(screen->GetAttackProgress()->getPercentage(), 0);
}

TEST_F(SubMenuTest, TheVipBadgeByLevel)
{
    // The levels from 1 to 12 tried here take the frame numbered level + 2, so 5 gives vip_007.
    // Level 0 has a frame of its own, and the values on either side of the range must leave the
    // sprite alone.
    const struct { int vip; const char* frame; } cases[] = {
        {0, "vip_015"}, {1, "vip_003"}, {5, "vip_007"}, {12, "vip_014"},
        {13, "vip_008"}, {-1, "vip_008"},  // outside the table: as the file has it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vip);
        profile()->m_viplevel = c.vip;
        TestScreen* screen = addScreen("views/header_ttf.ccbi");
        screen->InitNormalHeader();
        EXPECT_TRUE(shows(screen->getNode("sprite_vipinfo"), c.frame));
        screen->removeFromParentAndCleanup(true);
    }
    // A badge frame no loaded sheet has changes nothing.
    profile()->m_viplevel = 3;
    // Level 3 would take vip_005. That frame is removed after the layout is loaded and before the
    // header is filled, so the lookup misses and the sprite keeps vip_008.
    TestScreen* screen = addScreen("views/header_ttf.ccbi");
    gx::GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("vip_005");
    screen->InitNormalHeader();
    EXPECT_TRUE(shows(screen->getNode("sprite_vipinfo"), "vip_008"));
}

TEST_F(SubMenuTest, BarsFillFromTheLeftInPlaceOfTheirPlaceholders)
{
    profile()->m_level = 1;
    profile()->m_bodyvalue = 10;  // of 20
    TestScreen* screen = addScreen("views/header_ttf.ccbi");
    std::vector<RGBA> before = draw();
    EXPECT_EQ(at(before, 44, 16), (RGBA{255, 255, 255, 255})) << "the placeholder";
    screen->InitNormalHeader();
    // The placeholder is hidden, not removed: it can still be found by name after the bar has
    // taken its place.
    EXPECT_FALSE(screen->getNode("sprite_bodyratio")->isVisible());
    std::vector<RGBA> after = draw();
    // At 10 of 20 the bar is half full, and its edge lies between x = 30 and x = 34. Opaque pixels
    // at 18 and 30 with clear ones at 34 and 46 show that it fills from the left, and the clear
    // right half shows that the placeholder is no longer drawn.
    EXPECT_EQ(at(after, 18, 16), (RGBA{255, 255, 255, 255}));
    EXPECT_EQ(at(after, 30, 16), (RGBA{255, 255, 255, 255}));
    EXPECT_EQ(at(after, 34, 16).a, 0);
    EXPECT_EQ(at(after, 46, 16).a, 0);
}

TEST_F(SubMenuTest, TwoHeadersLeaveOneBarEachAndOnePlayerButtonHandler)
{
    // The player button puts its dialog on the hub's dialog layer, so this test needs a hub.
    makeHub();
    TestScreen* screen = addScreen("views/header_ttf.ccbi");
    gx::GXNode* barParent = screen->getNode("sprite_bodyratio")->getParent();
    const unsigned int children = barParent->getChildrenCount();
    screen->InitNormalHeader();
    gx::GXProgressTimer* bar = screen->GetBodyProgress();
    screen->InitNormalHeader();
    EXPECT_EQ(screen->GetBodyProgress(), bar);
    // The count was taken before the first call. Three more children after two calls means that
    // the second call used the existing bars again; building them anew beside the old ones would
    // give six.
    EXPECT_EQ(barParent->getChildrenCount(), children + 3) << "one bar per placeholder";

    // InitNormalHeader has run twice by now. If each run had added a handler, this single tap
    // would open two dialogs.
    const gx::GXPoint button = centreOf(screen->getNode("ctrl_btnplayermsg"));
    tap(button.x, button.y);
    gx::GXNode* dialogs = hub->GetDialogLayer();
    ASSERT_NE(dialogs, nullptr);
    ASSERT_EQ(dialogs->getChildrenCount(), 1u) << "one handler, one dialog";
    auto* dialog = dynamic_cast<PlayerInfoDlg*>(dialogs->getChildren()->objectAtIndex(0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 3);
    EXPECT_EQ(textOf(dialog->GetNode("label_playername")), profile()->m_name);

    // Its close button closes it.
    const gx::GXPoint close = centreOf(dialog->GetNode("btnClose"));
    tap(close.x, close.y);
    EXPECT_EQ(dialogs->getChildrenCount(), 0u);
}

TEST_F(SubMenuTest, TheMedalOnlyWithItsFrameLoaded)
{
    // Only rank 1 is expected to end with a medal frame. Each rank gets a fresh screen, so the
    // frame set for rank 1 cannot carry over to the next one.
    const struct { int rank; const char* frame; } cases[] = {
        {1, "medal_gold"}, {2, "resident_box"}, {0, "resident_box"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        profile()->m_meritlevel = c.rank;
        TestScreen* screen = addScreen("views/header_ttf.ccbi");
        screen->InitNormalHeader();
        EXPECT_TRUE(shows(screen->getNode("sprite_playermedal"), c.frame));
        screen->removeFromParentAndCleanup(true);
    }
}

TEST_F(SubMenuTest, TheBagIsRetainedReplacedAndGoesWithTheScreen)
{
    // Each bag starts with the test's single reference, so a count of 2 means that the screen
    // holds one as well.
    CUIMessger* first = new CUIMessger();
    CUIMessger* second = new CUIMessger();
    TestScreen* screen = new TestScreen();
    screen->SetInitMessager(first);
    EXPECT_EQ(first->retainCount(), 2u);
    screen->SetInitMessager(second);
    EXPECT_EQ(first->retainCount(), 1u) << "the first is given back";
    EXPECT_EQ(second->retainCount(), 2u);
    // Setting the bag it already holds must neither add a reference nor lose one.
    screen->SetInitMessager(second);
    EXPECT_EQ(second->retainCount(), 2u);
    // The screen was never added to a parent, so this release destroys it and gives back its hold
    // on the second bag.
    screen->release();
    EXPECT_EQ(second->retainCount(), 1u);
    first->release();
    second->release();
}

TEST_F(SubMenuTest, OpenAtEnterOpensOnAddingAWaitingScreenOnlyThroughRunOpenDoor)
{
    makeHub();
    giveHubContent();
    TestScreen* open = addScreen(nullptr, true);
    EXPECT_EQ(open->opened, 1) << "a running scene finishes the entrance at once";

    // With openAtEnter false, the screen does not open itself on entering.
    auto* waiting = new TestScreen(nullptr, false);
    waiting->SetRunDoor(false);
    // The extra reference keeps the screen valid for the checks whatever the hub does with it; it
    // is given back at the end.
    waiting->retain();
    hub->ChangeToSub(waiting, E_GAMEGROUPVIEW);
    EXPECT_EQ(waiting->opened, 0);
    EXPECT_FALSE(waiting->isVisible()) << "installed hidden";
    EXPECT_NE(hub->GetCurrentSubMenu(), waiting);
    // This call alone makes the waiting screen visible and current; until then the hub keeps
    // another screen as its current one.
    waiting->RunOpenDoor();
    EXPECT_EQ(hub->GetCurrentSubMenu(), waiting);
    EXPECT_TRUE(waiting->isVisible());
    waiting->release();
}

TEST_F(SubMenuTest, ADoorlessScreenInstallsAtOnce)
{
    makeHub();
    giveHubContent();
    TestScreen* screen = new TestScreen();
    screen->SetRunDoor(false);
    screen->retain();
    // No frames are run between this call and the checks, so the switch has to be complete when
    // ChangeToSub returns. The door view exists but must not have been put on the stage.
    hub->ChangeToSub(screen, E_GAMEGROUPVIEW);
    EXPECT_EQ(hub->GetCurrentSubMenu(), screen);
    EXPECT_EQ(CAnimationView::s_instance->getParent(), nullptr);
    screen->release();
}

TEST_F(SubMenuTest, LeavingTheStageEmptiesTheScreen)
{
    TestScreen* screen = addScreen("views/header_ttf.ccbi");
    screen->InitNormalHeader();
    // Without this reference the scene would hold the last one, and the removal would free the
    // screen before it could be looked at.
    screen->retain();
    screen->removeFromParentAndCleanup(true);
    // Children, bars and named nodes must all be gone, even though the screen object itself lives
    // on.
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    EXPECT_EQ(screen->GetBodyProgress(), nullptr);
    EXPECT_EQ(screen->getNode("label_level"), nullptr);
    screen->release();
}

TEST_F(SubMenuTest, NoHubNoSwitch)
{
    // No makeHub() here. Both door calls must return quietly, and neither may create the door view
    // as a side effect.
    TestScreen* screen = new TestScreen();
    screen->RunCloseDoor();
    screen->RunOpenDoor();
    EXPECT_EQ(CAnimationView::s_instance, nullptr);
    screen->release();
}

// The picker's trip: a sender opens a picker with a bag; the picker answers
// with a copy of it to a fresh screen of the type the bag came from.
TEST_F(SubMenuTest, ThePickerTripAndTheWayBack)
{
    // 17 stands for a chosen card, -1 for going back without a choice. Both must travel the same
    // way.
    const struct { int select; } answers[] = {{17}, {-1}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.select);
        CUIMessger* out = new CUIMessger();
        out->AddData("viewtype", 0);
        out->AddData("viewall", 0);
        out->AddData("maxselected", 1);
        out->AddData("from", 3);
        out->AddData("eqiuptype", 8);
        out->AddData("Seq", 2);
        out->AddData("cmd", 2300);
        out->AddData("oldid", 5);
        TestScreen* picker = new TestScreen();
        picker->SetInitMessager(out);
        // The picker now holds the only reference to the bag.
        out->release();

        CUIMessger* back = new CUIMessger();
        // The copy comes first and the answer is written over it: "from" changes from 3 to 12 and
        // "select" is added, while "Seq", "cmd", "oldid" and "eqiuptype" come through as sent.
        picker->GetInitMessager()->CopyTo(back);
        back->AddData("select", answer.select);
        back->AddData("from", 12);
        TestScreen* returning = new TestScreen();
        returning->SetInitMessager(back);
        back->release();
        // The picker goes before anything is checked, and the original bag with it, so the values
        // read below can only come from the copy.
        picker->release();

        CUIMessger* received = returning->GetInitMessager();
        EXPECT_EQ(received->GetData("from"), 12);
        EXPECT_EQ(received->GetData("select"), answer.select);
        EXPECT_EQ(received->GetData("Seq"), 2);
        EXPECT_EQ(received->GetData("cmd"), 2300);
        EXPECT_EQ(received->GetData("oldid"), 5);
        EXPECT_EQ(received->GetData("eqiuptype"), 8);
        EXPECT_EQ(received->retainCount(), 1u) << "the screen holds the last reference";
        returning->release();
    }
}

}  // namespace
