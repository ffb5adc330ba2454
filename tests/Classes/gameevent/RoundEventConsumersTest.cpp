/*
 * Runs the hub, a login scene and the adventure screen by calling update by hand, one call per
 * frame, and checks which of them takes the next event from the shared queue. The queue's in-round
 * flag decides between hub and adventure screen: while it is set, the hub leaves the events alone.
 * A time-out becomes a request in a dialog, a level-up becomes a sheet on the hub, and an event
 * the current taker has no use for is dropped or left waiting. The fixture compares the number of
 * live engine objects before and after, so a leaked node fails the test.
 */
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/scene/dlg/CPlayerLevelUp.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CRunLevelView.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/textures/GXTextureCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The caller passes the event on to the queue, which then owns it; the request is only pointed at.
CTimeOutMsg* timeOutFor(CQXRequest* request)
{
    CTimeOutMsg* event = new CTimeOutMsg(E_ROUNDMSG_TIMEOUT);
    event->SetRequest(request);
    return event;
}

CLevelUpMsg* levelUp(int from, int to)
{
    CLevelUpMsg* event = new CLevelUpMsg(E_ROUNDMSG_LEVELUP);
    event->SetData(from, to);
    return event;
}

// Gathers the sheets among the direct children, in child order. A null child array counts as no
// sheets.
std::vector<CPlayerLevelUp*> levelUpSheets(gx::GXNode* parent)
{
    std::vector<CPlayerLevelUp*> sheets;
    gx::GXArray* children = parent->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* sheet = dynamic_cast<CPlayerLevelUp*>(children->objectAtIndex(i)))
            sheets.push_back(sheet);
    }
    return sheets;
}

// The event queue and a hub; every node made is gone at the end.
class RoundEventConsumersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gx::GXDirector::sharedDirector();
        // The hub's end asks the texture cache to drop unused textures; the cache lives on.
        gx::GXTextureCache::sharedTextureCache();
        // A hub reads its files (door, dialogs, home screen) once: the byte cache
        // keeps those bytes for the process, as for the adventure screen's; a
        // level-up sheet's label loads its shader into the shader cache.
        {
            auto* warm = new CMainMenu();
            warm->init();
            warm->cleanup();
            warm->release();
            auto* sheet = new CPlayerLevelUp();
            sheet->init();
            sheet->release();
            auto* screen = new CRunLevelView();
            screen->init();
            screen->cleanup();
            screen->release();
            // So does a login scene, for its screen and its busy overlay.
            CLoginScene* login = new CLoginScene();
            login->init();
            login->cleanup();
            login->release();
        }
        // Drained before counting, since objects the warm-up autoreleased would otherwise be in
        // the baseline but gone by the end, and the difference could hide a leak.
        gx::GXPoolManager::sharedPoolManager()->pop();
        m_liveObjects = gx::GXObject::liveObjectCount();
        Singleton<CRoundEventMgr>::s_instance = new CRoundEventMgr();
        m_hub = new CMainMenu();
        ASSERT_TRUE(m_hub->init());
    }
    void TearDown() override
    {
        // The hub ends while the queue still exists, and the pool is drained after both, so that
        // the count below sees no object merely waiting for its release.
        m_hub->cleanup();
        m_hub->release();
        delete Singleton<CRoundEventMgr>::s_instance;
        Singleton<CRoundEventMgr>::s_instance = nullptr;
        gx::GXPoolManager::sharedPoolManager()->pop();
        EXPECT_EQ(gx::GXObject::liveObjectCount(), m_liveObjects);
        EXPECT_EQ(GetMainMenu(), nullptr);
    }

    CRoundEventMgr* events() { return Singleton<CRoundEventMgr>::s_instance; }

    CMainMenu* m_hub = nullptr;
    // As members, the requests outlive TearDown, so no queued event or dialog points at a dead
    // request while the hub and the queue are taken down.
    CQXRequest m_first;
    CQXRequest m_second;
    long m_liveObjects = 0;
};

// The five events need five updates: first request, sheet for 4 to 5, second request, dropped
// round end, sheet for 5 to 6.
TEST_F(RoundEventConsumersTest, TheHubTakesOneEventPerFrameInOrder)
{
    events()->AddMsg(timeOutFor(&m_first));
    events()->AddMsg(levelUp(4, 5));
    events()->AddMsg(timeOutFor(&m_second));
    events()->AddMsg(new CRoundMsg(E_ROUNDMSG_ROUNDEND));
    events()->AddMsg(levelUp(5, 6));

    CTimeOutDlg* dialog = m_hub->GetTimeOutDlg();
    m_hub->update(0);
    EXPECT_EQ(dialog->getParent(), m_hub);
    EXPECT_EQ(dialog->getZOrder(), 8);
    EXPECT_EQ(dialog->GetRequests(), std::vector<CQXRequest*>{&m_first});
    EXPECT_TRUE(levelUpSheets(m_hub).empty());

    m_hub->update(0);
    ASSERT_EQ(levelUpSheets(m_hub).size(), 1u);
    EXPECT_EQ(levelUpSheets(m_hub)[0]->getZOrder(), 6);
    EXPECT_EQ(levelUpSheets(m_hub)[0]->GetFromLevel(), 4);
    EXPECT_EQ(levelUpSheets(m_hub)[0]->GetToLevel(), 5);

    m_hub->update(0);
    // The second time-out reuses the dialog already on the hub and appends its request rather than
    // opening another.
    EXPECT_EQ(dialog->GetRequests(), (std::vector<CQXRequest*>{&m_first, &m_second})) << "the dialog once, both requests";
    const unsigned int children = m_hub->getChildrenCount();
    m_hub->update(0);
    EXPECT_EQ(m_hub->getChildrenCount(), children) << "an event the hub does not handle is dropped";
    m_hub->update(0);
    EXPECT_EQ(levelUpSheets(m_hub).size(), 2u);
    EXPECT_EQ(events()->TopMsg(), nullptr);
    // An update with an empty queue has to be harmless too.
    m_hub->update(0);
}

TEST_F(RoundEventConsumersTest, TheHubWaitsWhileTheAdventureHoldsTheQueueOrAFightIsShown)
{
    events()->AddMsg(timeOutFor(&m_first));
    events()->AddMsg(timeOutFor(&m_second));
    events()->SetIsInRound(true);
    m_hub->update(0);
    m_hub->update(0);
    EXPECT_TRUE(m_hub->GetTimeOutDlg()->GetRequests().empty());

    // InitUI gives the queue back by clearing the in-round flag, so from here on the fight flag
    // alone holds the hub back.
    m_hub->InitUI();
    EXPECT_FALSE(events()->GetIsIndRound());
    m_hub->SetInFight(true);
    m_hub->update(0);
    EXPECT_TRUE(m_hub->GetTimeOutDlg()->GetRequests().empty());

    // Both events are still queued after the waiting; the next two updates take one each.
    m_hub->SetInFight(false);
    m_hub->update(0);
    EXPECT_EQ(m_hub->GetTimeOutDlg()->GetRequests().size(), 1u) << "one per frame";
    m_hub->update(0);
    EXPECT_EQ(m_hub->GetTimeOutDlg()->GetRequests().size(), 2u);
}

TEST_F(RoundEventConsumersTest, TheBusyOverlayAndTips)
{
    const unsigned int children = m_hub->getChildrenCount();
    m_hub->ShowLoadingDlg();
    m_hub->ShowLoadingDlg();
    EXPECT_TRUE(m_hub->IsLoadingShown());
    EXPECT_EQ(m_hub->getChildrenCount(), children + 1) << "shown once";
    // A second child with the loading tag: a single CloseLoadding removes both, bringing the count
    // back to where it began. Removing just the first match would leave the screen blocked.
    gx::GXNode* blocker = gx::GXNode::create();
    m_hub->addChild(blocker, 3, CMainMenu::kLoadingTag);
    m_hub->CloseLoadding();
    EXPECT_FALSE(m_hub->IsLoadingShown());
    EXPECT_EQ(m_hub->getChildrenCount(), children);

    // Without a request the dialog is not put on the hub.
    m_hub->ShowTimeOutDlg(nullptr);
    EXPECT_EQ(m_hub->GetTimeOutDlg()->getParent(), nullptr);

    // Tips are kept in the order they were shown. A y of -1 is stored as it is, and a null text
    // becomes an empty string.
    m_hub->ShowErrorTip(101, -1);
    m_hub->ShowTextTip("not enough energy", 300);
    m_hub->ShowTextTip(nullptr, -1);
    ASSERT_EQ(m_hub->GetShownTips().size(), 3u);
    EXPECT_EQ(m_hub->GetShownTips()[0].code, 101);
    EXPECT_EQ(m_hub->GetShownTips()[0].y, -1);
    EXPECT_EQ(m_hub->GetShownTips()[1].text, "not enough energy");
    EXPECT_EQ(m_hub->GetShownTips()[2].text, "");
}

TEST_F(RoundEventConsumersTest, TheRetryResendsClosesTheDialogAndTheBusyOverlay)
{
    events()->AddMsg(timeOutFor(&m_first));
    m_hub->update(0);
    m_hub->ShowLoadingDlg();
    // Not sent before: no network service exists, the retry only tries.
    m_hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
    EXPECT_TRUE(m_hub->GetTimeOutDlg()->GetRequests().empty());
    EXPECT_EQ(m_hub->GetTimeOutDlg()->getParent(), nullptr);
    EXPECT_FALSE(m_hub->IsLoadingShown());
}

TEST_F(RoundEventConsumersTest, EachLaunchSceneShowsFailuresInItsOwnDialogAndDropsTheRest)
{
    // Generic over the scene type, and takes over the caller's reference, which it releases at the
    // end. A failed ASSERT inside leaves the lambda, not the test.
    auto check = [&](auto* scene) {
        ASSERT_TRUE(scene->init());
        events()->AddMsg(timeOutFor(&m_first));
        events()->AddMsg(levelUp(1, 2));
        events()->AddMsg(timeOutFor(&m_second));
        // Three frames for three events: the level-up in the middle uses up a frame and leaves
        // nothing behind, so just the two requests reach the dialog.
        for (int frame = 0; frame < 3; ++frame)
            scene->update(0);
        EXPECT_EQ(events()->TopMsg(), nullptr);
        CTimeOutDlg* dialog = scene->GetTimeOutDlg();
        EXPECT_EQ(dialog->getParent(), scene);
        EXPECT_EQ(dialog->getZOrder(), 4);
        EXPECT_EQ(dialog->GetRequests(), (std::vector<CQXRequest*>{&m_first, &m_second}));
        EXPECT_EQ(m_hub->GetTimeOutDlg()->getParent(), nullptr) << "not the hub's dialog";
        scene->update(0);
        scene->cleanup();
        scene->release();
    };
    check(new CLoginScene());
}

TEST_F(RoundEventConsumersTest, TheAdventureScreenTakesTheEventsWhileItIsEntered)
{
    CRunLevelView* screen = new CRunLevelView();
    ASSERT_TRUE(screen->init());
    // The hub adds its own reference to the one from new; both are given up at the end, by
    // removeFromParentAndCleanup and release.
    m_hub->addChild(screen);
    events()->AddMsg(levelUp(7, 8));
    screen->update(0);
    EXPECT_NE(events()->TopMsg(), nullptr) << "not entered yet: the hub's";

    // Entering sets the in-round flag, which turns the queue over from the hub to this screen.
    screen->onEnterTransitionDidFinish();
    EXPECT_TRUE(events()->GetIsIndRound());
    m_hub->update(0);
    EXPECT_NE(events()->TopMsg(), nullptr) << "held from the hub";
    screen->update(0);
    ASSERT_EQ(levelUpSheets(m_hub).size(), 1u) << "the idle screen opens the sheet";
    EXPECT_EQ(levelUpSheets(m_hub)[0]->GetToLevel(), 8);
    EXPECT_EQ(levelUpSheets(m_hub)[0]->getZOrder(), 6);

    // The story's end stays in front while the screen is entered; a
    // level-up behind it waits, a failed request behind it too.
    events()->AddMsg(new CRoundMsg(E_ROUNDMSG_ROUNDEND));
    events()->AddMsg(levelUp(8, 9));
    // Two updates, to show that the round end is neither dropped nor passed over: it stays on top
    // and the level-up behind it opens no sheet.
    screen->update(0);
    screen->update(0);
    EXPECT_EQ(levelUpSheets(m_hub).size(), 1u);
    ASSERT_NE(events()->TopMsg(), nullptr);
    EXPECT_EQ(events()->TopMsg()->GetType(), E_ROUNDMSG_ROUNDEND);

    // Leaving clears the flag, so the hub resumes with what the screen left: one update for the
    // round end, one for the level-up.
    screen->onExit();
    EXPECT_FALSE(events()->GetIsIndRound());
    m_hub->update(0);  // the hub drops the story's end
    m_hub->update(0);
    EXPECT_EQ(levelUpSheets(m_hub).size(), 2u) << "then shows the level-up";

    // Setting the flag by hand, without entering again, is enough for the screen to take the
    // event. The request goes into the hub's dialog, as the screen shares it.
    events()->SetIsInRound(true);
    events()->AddMsg(timeOutFor(&m_second));
    screen->update(0);
    EXPECT_EQ(m_hub->GetTimeOutDlg()->GetRequests(), std::vector<CQXRequest*>{&m_second});
    EXPECT_TRUE(screen->IsDoorOpened()) << "a failure opens the screen";
    EXPECT_EQ(events()->TopMsg(), nullptr);
    events()->SetIsInRound(false);
    screen->removeFromParentAndCleanup(true);
    screen->release();
}

}  // namespace
