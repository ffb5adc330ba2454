// The hub's top bar, its ticker and the server bulletins it shows.
#include "Classes/scene/dlg/CWarNotice.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/notice/CSystemADMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "gx/cocoa/GXArray.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/Classes/scene/ScreenFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The hub with the outlets of the bundle's "MainMenu.ccbi".
// Bulletins in the store's reply format, at server time 1000.
std::string reply(const std::vector<std::string>& notices)
{
    std::string text = "<VELMORA code=\"0\" servertime=\"1000\"><noticelist>";
    for (const std::string& notice : notices)
        text += notice;
    return text + "</noticelist></VELMORA>";
}

// The content goes into the XML as it is, unescaped, so a test's text must hold no markup
// characters such as an ampersand. Times are on the same scale as the reply's server time: an end
// of 10 is long past at 1000.
std::string notice(int id, int type, int begin, int end, const char* content)
{
    return "<notice><id>" + std::to_string(id) + "</id><type>" + std::to_string(type) + "</type><begintime>" +
           std::to_string(begin) + "</begintime><endtime>" + std::to_string(end) + "</endtime><content>" + content +
           "</content></notice>";
}

using screentest::childrenOf;

// Runs a hub against a bulletin store and a network user of the test's own. Bulletins enter
// through serve, and the tests then call ShowSystemNotice themselves or let frames pass. The hub
// pointer is borrowed, since the scene owns the hub.
class HubNoticeTest : public screentest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Saved marks are kept on disk, so each test gets its own writable directory and starts
        // with no bulletin marked.
        gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
        Singleton<CNetUser>::s_instance = new CNetUser();
        Singleton<CNetUser>::s_instance->SetUserID("10042");
        Singleton<CSystemADMgr>::s_instance = new CSystemADMgr();
        // The cursor is static in CMainMenu and outlives any hub, so without this reset a test
        // would start where the last one stopped.
        CMainMenu::SetNoticeCursor(0);
        // Level 5 is enough for bulletins to be considered; at level 4 a call shows nothing and
        // leaves the cursor alone.
        profile()->m_level = 5;
    }
    void TearDown() override
    {
        // The hub leaves the scene while the store and the user still exist; they are deleted only
        // after it.
        if (scene)
            scene->removeAllChildrenWithCleanup(true);
        hub = nullptr;
        delete Singleton<CSystemADMgr>::s_instance;
        Singleton<CSystemADMgr>::s_instance = nullptr;
        delete Singleton<CNetUser>::s_instance;
        Singleton<CNetUser>::s_instance = nullptr;
        gx::GXFileUtilsIOS::setWritableRoot("");
        ScreenTest::TearDown();
    }

    CProfileData* profile() { return CPlayerDataMgr::s_instance->GetPlayerInfoData(); }
    CSystemADMgr& store() { return *Singleton<CSystemADMgr>::s_instance; }
    void serve(const std::vector<std::string>& notices)
    {
        const std::string text = reply(notices);
        // A failed assertion here leaves only this helper: the test is marked as failed, but its
        // next lines still run.
        ASSERT_TRUE(store().ReadNoticeReply(text.data(), text.size()));
    }
    // A hub on the scene with its bar and ticker.
    CMainMenu* makeTopBarHub()
    {
        hub = new CMainMenu();
        hub->init();
        scene->addChild(hub);
        // addChild took its own reference, so this gives up the one from new and leaves the scene
        // as the owner.
        hub->release();
        return hub;
    }
    // A hub on the scene whose bar is not built (no ticker, no reload).
    CMainMenu* makeBareHub()
    {
        hub = new CMainMenu();
        hub->init();
        scene->addChild(hub);
        hub->release();
        return hub;
    }
    // The hub and what the pool still holds of it go.
    void dropHub()
    {
        scene->removeAllChildrenWithCleanup(true);
        // Cleared because the scene held the hub; the pointer must not be used again until another
        // hub is made.
        hub = nullptr;
        drainPool();
    }
    std::vector<CWarNotice*> warNotices() { return childrenOf<CWarNotice>(hub); }
    // Counts the hub's children rather than asking GetNoticeLayer, so a second box would be
    // noticed too.
    std::vector<CAnimLayer*> boxes() { return childrenOf<CAnimLayer>(hub); }

    gxtest::TempDir m_writable;
};

TEST_F(HubNoticeTest, TheTopBarShowsTheProfileAndTheTickerRunsInItsBox)
{
    // Each number differs from the others, so a label filled from the wrong field fails the
    // comparison.
    profile()->m_level = 12;
    profile()->m_bodyvalue = 34;
    profile()->m_fightcount = 5;
    profile()->m_gold = 678;
    profile()->m_silver = 90123;
    makeTopBarHub();
    const struct {
        const char* outlet;
        const char* text;
    } labels[] = {{"label_level", "12"},  {"label_bodyval", "34"},    {"label_attackval", "5"},
                  {"label_goldval", "678"}, {"label_silverval", "90123"}};
    for (const auto& label : labels) {
        auto* bitmap = dynamic_cast<gx::GXLabelBMFont*>(hub->getNode(label.outlet));
        ASSERT_NE(bitmap, nullptr) << label.outlet;
        EXPECT_STREQ(bitmap->getString(), label.text) << label.outlet;
    }
    gx::GXNode* box = hub->getNode("node_inform");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->getContentSize().width, 400);
    EXPECT_FLOAT_EQ(box->getContentSize().height, 30);
    gx::GXLabelTTF* label = hub->GetTicker().GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), box);
    // Stepped every 0.01 s: once a frame at 60 Hz, after the frame that arms it.
    frame(11);
    // The first of the 11 frames arms the timer and the other ten step it once each, as 1/60 s is
    // longer than 0.01 s. The result is the box width of 400 less one point per step: 400 - 10 =
    // 390.
    EXPECT_FLOAT_EQ(hub->GetTicker().GetX(), 390);
    EXPECT_FLOAT_EQ(label->getPositionX(), 390);
}

TEST_F(HubNoticeTest, TheTopBarFollowsTheProfileWhenItsNumbersChange)
{
    profile()->m_level = 30;
    profile()->m_bodyvalue = 8;
    profile()->m_fightcount = 5;
    profile()->m_gold = 880;
    profile()->m_silver = 4500;
    makeTopBarHub();
    // A purchase, a fight and the recovery tick change the numbers after the bar was filled.
    profile()->m_level = 31;
    profile()->m_bodyvalue = 35;
    profile()->m_fightcount = 4;
    profile()->m_gold = 740;
    // The largest 32-bit signed value: the label has to show all ten digits, neither shortened nor
    // wrapped.
    profile()->m_silver = 2147483647;
    // Nothing tells the hub about the change; the bar has to pick up the new numbers by itself
    // within two frames.
    frame(2);
    const struct {
        const char* outlet;
        const char* text;
    } labels[] = {{"label_level", "31"},  {"label_bodyval", "35"},    {"label_attackval", "4"},
                  {"label_goldval", "740"}, {"label_silverval", "2147483647"}};
    for (const auto& label : labels) {
        auto* bitmap = dynamic_cast<gx::GXLabelBMFont*>(hub->getNode(label.outlet));
        ASSERT_NE(bitmap, nullptr) << label.outlet;
        EXPECT_STREQ(bitmap->getString(), label.text) << label.outlet;
    }
}

TEST_F(HubNoticeTest, OneBulletinIsConsideredAt100220And340Seconds)
{
    // All four ended at 10, before server time 1000, so no box or dialog opens and only the cursor
    // shows that a check ran. Four are served so that three checks do not reach the end and wrap
    // to 0.
    serve({notice(1, 1, 0, 10, "a"), notice(2, 1, 0, 10, "b"), notice(3, 1, 0, 10, "c"), notice(4, 1, 0, 10, "d")});
    makeTopBarHub();
    struct Check {
        int frames;  // since the hub was made
        int cursor;
    };
    // At 60 frames a second the checks fall at frames 6000, 13200 and 20400. Each is bracketed by
    // 30 frames, half a second: at 5970 the cursor is still 0, at 6030 it is 1.
    const Check checks[] = {{5970, 0}, {6030, 1}, {13170, 1}, {13230, 2}, {20370, 2}, {20430, 3}};
    int done = 0;
    for (const Check& check : checks) {
        // The table counts from the hub's creation, so only the difference is run, for example
        // 6030 - 5970 = 60 frames.
        frame(check.frames - done);
        done = check.frames;
        EXPECT_EQ(CMainMenu::GetNoticeCursor(), check.cursor) << "after " << check.frames / 60.0 << " s";
    }
}

TEST_F(HubNoticeTest, WhichBulletinsShowByTypeTimeAndLevel)
{
    struct Case {
        int level;
        int type;
        int begin;
        int end;
        bool box;
        bool war;
        int cursor;  // after the call
    };
    // Both time limits are exclusive: at server time 1000 a bulletin from 999 to 1001 shows, while
    // one that begins at 1000 or ends at 1000 does not. A bulletin that is out of time or of type
    // 3 still uses up its turn and moves the cursor to 1. Below level 5 the cursor stays at 0.
    const Case cases[] = {
        {5, 1, 999, 1001, true, false, 1},  {5, 1, 1000, 2000, false, false, 1}, {5, 1, 0, 1000, false, false, 1},
        {5, 2, 999, 1001, false, true, 1},  {5, 2, 0, 900, false, false, 1},     {4, 1, 999, 1001, false, false, 0},
        {4, 2, 999, 1001, false, false, 0}, {5, 3, 999, 1001, false, false, 1},
    };
    int id = 10;
    for (const Case& c : cases) {
        ++id;  // the saved marks of earlier cases stay in the file
        const std::string when = "level " + std::to_string(c.level) + " type " + std::to_string(c.type) + " from " +
                                 std::to_string(c.begin) + " to " + std::to_string(c.end);
        // A new store forgets the earlier list and the marks it holds in memory.
        delete Singleton<CSystemADMgr>::s_instance;
        Singleton<CSystemADMgr>::s_instance = new CSystemADMgr();
        serve({notice(id, c.type, c.begin, c.end, "Bulletin")});
        CMainMenu::SetNoticeCursor(0);
        profile()->m_level = c.level;
        makeBareHub();
        // Called directly, which spares the case the 100 seconds before the hub's own first check.
        hub->ShowSystemNotice(0);
        EXPECT_EQ(boxes().size(), c.box ? 1u : 0u) << when;
        EXPECT_EQ(hub->GetNoticeLayer() != nullptr, c.box) << when;
        // The two kinds are remembered differently: a box leaves a saved mark, a war dialog only
        // the mark of this run. Each check therefore also proves that the other kind left its mark
        // unset.
        EXPECT_EQ(store().HasSaved(id), c.box) << when;
        EXPECT_EQ(warNotices().size(), c.war ? 1u : 0u) << when;
        EXPECT_EQ(store().IsHasShowed(id), c.war) << when;
        EXPECT_EQ(CMainMenu::GetNoticeCursor(), c.cursor) << when;
        // The box must go before the next case, since a box that is still up keeps another from
        // opening.
        dropHub();
    }
}

TEST_F(HubNoticeTest, TheCursorWalksTheListAndStartsAgainPastItsEnd)
{
    makeBareHub();
    hub->ShowSystemNotice(0);
    EXPECT_EQ(CMainMenu::GetNoticeCursor(), 0) << "no bulletins";
    serve({notice(1, 1, 0, 10, "a"), notice(2, 1, 0, 10, "b")});
    // At the end one call reads nothing and only takes the cursor back.
    const int expected[] = {1, 2, 0, 1, 2};
    for (int cursor : expected) {
        // With two bulletins a full round takes three calls: 0 to 1, 1 to 2, then 2 back to 0.
        hub->ShowSystemNotice(0);
        EXPECT_EQ(CMainMenu::GetNoticeCursor(), cursor);
    }
    // Past the end of a shorter list the defaults are read: nothing, back to 0.
    CMainMenu::SetNoticeCursor(5);
    hub->ShowSystemNotice(0);
    EXPECT_EQ(CMainMenu::GetNoticeCursor(), 0);
}

TEST_F(HubNoticeTest, TheBoxShowsItsTextAtZZeroAndGoesWhenShowspeakerEnds)
{
    serve({notice(5, 1, 0, 5000, "Double silver today")});
    makeBareHub();
    hub->ShowSystemNotice(0);
    CAnimLayer* box = hub->GetNoticeLayer();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), hub);
    EXPECT_EQ(box->getZOrder(), 0);
    EXPECT_EQ(box->GetCCBIFile(), "dlg_ui/NormalNotice.ccbi");
    auto* text = dynamic_cast<gx::GXLabelTTF*>(box->GetNode("labelDescription"));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getString(), "Double silver today");
    EXPECT_TRUE(store().HasSaved(5));

    hub->completedAnimationSequenceNamed("other");
    hub->completedAnimationSequenceNamed(nullptr);
    EXPECT_EQ(hub->GetNoticeLayer(), box) << "other timelines are ignored";
    // Runs the box's three-second timeline, 180 frames, and five frames to spare.
    frame(60 * 3 + 5);
    EXPECT_EQ(hub->GetNoticeLayer(), nullptr);
    EXPECT_TRUE(boxes().empty());

    // Saved for this user: never again, not even from a new store and hub.
    CMainMenu::SetNoticeCursor(0);
    // The cursor was set back first because it stood at 1, the end of the list. There the call
    // would only have wrapped, and an empty result would have proved nothing about the mark.
    hub->ShowSystemNotice(0);
    EXPECT_TRUE(boxes().empty());
    dropHub();
    // With the old store gone, only what was saved on disk can still hold the bulletin back.
    delete Singleton<CSystemADMgr>::s_instance;
    Singleton<CSystemADMgr>::s_instance = new CSystemADMgr();
    serve({notice(5, 1, 0, 5000, "Double silver today")});
    makeBareHub();  // loads the saved marks
    CMainMenu::SetNoticeCursor(0);
    hub->ShowSystemNotice(0);
    EXPECT_TRUE(boxes().empty()) << "the same user after log-out and in";
    // Hub and store stay the same here, so the mark has to be looked up under the current user's
    // ID at each call.
    Singleton<CNetUser>::s_instance->SetUserID("20077");
    CMainMenu::SetNoticeCursor(0);
    hub->ShowSystemNotice(0);
    EXPECT_EQ(boxes().size(), 1u) << "another user sees it";
}

TEST_F(HubNoticeTest, OneBoxAtATime)
{
    serve({notice(5, 1, 0, 5000, "first"), notice(6, 1, 0, 5000, "second")});
    makeBareHub();
    hub->ShowSystemNotice(0);
    // Considers bulletin 6 while the box of 5 is up: the cursor moves on to 2, but 6 gets no mark.
    hub->ShowSystemNotice(0);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(store().HasSaved(5));
    EXPECT_FALSE(store().HasSaved(6)) << "skipped while a box is up, so a later pass shows it";
    frame(60 * 3 + 5);
    hub->ShowSystemNotice(0);  // past the end
    hub->ShowSystemNotice(0);  // 5, saved
    EXPECT_TRUE(boxes().empty());
    // The cursor is at 1 now, so this call reaches bulletin 6, with no box in its way.
    hub->ShowSystemNotice(0);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(store().HasSaved(6));
}

TEST_F(HubNoticeTest, AWarBulletinWaitsWhileTheWarScreenIsShownAndThenShowsOncePerRun)
{
    serve({notice(2, 2, 999, 1001, "War at eight")});
    makeBareHub();
    hub->SetCurrentSubMenuType(24);
    hub->ShowSystemNotice(0);
    EXPECT_TRUE(warNotices().empty());
    EXPECT_FALSE(store().IsHasShowed(2));
    // A held-back bulletin uses up its turn as well, so it is considered again only after the
    // cursor has gone round.
    EXPECT_EQ(CMainMenu::GetNoticeCursor(), 1);

    hub->SetCurrentSubMenuType(0);
    hub->ShowSystemNotice(0);  // past the end: back to the start, nothing read
    hub->ShowSystemNotice(0);
    ASSERT_EQ(warNotices().size(), 1u);
    CWarNotice* dialog = warNotices()[0];
    // Drawn above the plain notice box, which sits at z-order 0.
    EXPECT_EQ(dialog->getZOrder(), 5);
    EXPECT_EQ(dialog->GetContent(), "War at eight");
    auto* text = dynamic_cast<gx::GXLabelTTF*>(dialog->GetNode("labelDescription"));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getString(), "War at eight");
    EXPECT_TRUE(store().IsHasShowed(2));

    dialog->onBtnClose(nullptr, 0);
    EXPECT_TRUE(warNotices().empty());
    // Without this the cursor would be at the end, and the call would wrap without looking at the
    // bulletin.
    CMainMenu::SetNoticeCursor(0);
    hub->ShowSystemNotice(0);
    EXPECT_TRUE(warNotices().empty()) << "once per run";
}

}  // namespace

namespace {

// The box's timeline player retains its delegate: the hub must not be it,
// or a hub that goes while a box shows would keep itself (the end of the
// test counts every object).
TEST_F(HubNoticeTest, AHubThatGoesWhileItsBoxShowsIsReleasedWithIt)
{
    serve({notice(5, 1, 0, 5000, "first")});
    makeBareHub();
    bool gone = false;
    // Reports the hub's destruction from inside: it is a child of the hub, so its destructor runs
    // when the hub lets go of its children. The flag it writes to must outlive it.
    struct Watch : gx::GXNode {
        bool* gone = nullptr;
        ~Watch() override { *gone = true; }
    };
    auto* watch = new Watch();
    watch->gone = &gone;
    hub->addChild(watch);
    // Leaves the hub as the only owner; a reference kept here would keep the node alive and the
    // flag false.
    watch->release();
    hub->ShowSystemNotice(0);
    ASSERT_NE(hub->GetNoticeLayer(), nullptr);
    // Half a second in, the three-second timeline is still playing, which is the state this test
    // is about.
    frame(30);
    dropHub();
    EXPECT_TRUE(gone) << "the hub and its children were destroyed";
}

}  // namespace
