// The hub's registry and switching: which class each type makes, the bar,
// the highlight, the door's timing and what happens to superseded screens.
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/CFightListView.h"
#include "Classes/scene/sublayer/CGameBookListView.h"
#include "Classes/scene/sublayer/CListLevelView.h"
#include "Classes/scene/sublayer/CMarksListView.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "Classes/scene/sublayer/CPlaceholderView.h"
#include "Classes/scene/sublayer/CPlunderListView.h"
#include "Classes/scene/sublayer/CReincarnationView.h"
#include "Classes/scene/sublayer/CRunLevelView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/scene/sublayer/CTowerFloorView.h"
#include "Classes/scene/sublayer/CTowerView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "Classes/scene/sublayer/arena/CArenaListView.h"
#include "Classes/scene/sublayer/countrywar/CCountryTreasure.h"
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"
#include "Classes/scene/sublayer/activity/CActivityDefaultView.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/Classes/scene/sublayer/TestScreen.h"
#include "tests/gxaudio/PlayingSources.h"
#include "tests/support/Singletons.h"

#include <string>

namespace hubtest {
namespace {

// Names a screen by trying one class after another; the first match wins, so a class derived from
// another one in the list has to be tried before its base. Null gives "none". An unlisted class
// gives "other", which no test here expects, so a new screen class needs its own branch.
std::string classOf(ISubMenu* screen)
{
    if (!screen)
        return "none";
    if (dynamic_cast<CDefaultMainMenu*>(screen))
        return "CDefaultMainMenu";
    if (dynamic_cast<CListLevelView*>(screen))
        return "CListLevelView";
    if (dynamic_cast<CStoreItemsView*>(screen))
        return "CStoreItemsView";
    if (dynamic_cast<CRunLevelView*>(screen))
        return "CRunLevelView";
    if (dynamic_cast<CUpgradeView*>(screen))
        return "CUpgradeView";
    if (dynamic_cast<CMyGroupView*>(screen))
        return "CMyGroupView";
    if (dynamic_cast<CMyBackpackView*>(screen))
        return "CMyBackpackView";
    if (dynamic_cast<CGameBookListView*>(screen))
        return "CGameBookListView";
    if (dynamic_cast<CStrengthView*>(screen))
        return "CStrengthView";
    if (dynamic_cast<CReincarnationView*>(screen))
        return "CReincarnationView";
    if (dynamic_cast<CWarDefaultView*>(screen))
        return "CWarDefaultView";
    if (dynamic_cast<CArenaListView*>(screen))
        return "CArenaListView";
    if (dynamic_cast<CCountryTreasure*>(screen))
        return "CCountryTreasure";
    // One class stands behind several types and names itself: types 9 and 10, for example, both
    // end here, as "CFriendMainView" and "CMessageListView".
    if (auto* placeholder = dynamic_cast<CPlaceholderView*>(screen))
        return placeholder->GetClassName();
    if (dynamic_cast<CFightListView*>(screen))
        return "CFightListView";
    if (dynamic_cast<CPlunderListView*>(screen))
        return "CPlunderListView";
    if (dynamic_cast<CMarksListView*>(screen))
        return "CMarksListView";
    if (dynamic_cast<CTowerView*>(screen))
        return "CTowerView";
    if (dynamic_cast<CTowerFloorView*>(screen))
        return "CTowerFloorView";
    return "other";
}

using HubSwitchTest = HubTest;

TEST_F(HubSwitchTest, EachTypeMakesItsClassOrNothing)
{
    const struct {
        int type;
        const char* name;
    } cases[] = {
        {0, "CDefaultMainMenu"}, {1, "CListLevelView"}, {2, "CRunLevelView"}, {3, "CMyGroupView"},
        {4, "CMyBackpackView"}, {5, "CUpgradeView"}, {6, "CFightListView"}, {7, "CPlunderListView"},
        {8, "CStoreItemsView"}, {9, "CFriendMainView"}, {10, "CMessageListView"}, {11, "CMarksListView"},
        {12, "none"}, {13, "CGameBookListView"}, {14, "none"}, {15, "CTowerView"}, {16, "CTowerFloorView"},
        {17, "none"}, {18, "none"}, {19, "none"}, {20, "CActivityDefaultView"}, {21, "none"},
        {22, "CNoticeView"}, {23, "none"}, {24, "CWarDefaultView"}, {25, "none"}, {26, "CCountryTreasure"},
        {27, "CArenaListView"}, {28, "CRamenView"}, {29, "CMoneyTreeView"}, {30, "CStrengthView"},
        {31, "CReincarnationView"}, {32, "CRouletteView"}, {33, "none"}, {34, "none"}, {99, "none"}, {-1, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The cast lets in numbers that have no factory, such as 99 and -1; for those the result
        // must be null and not some default screen.
        ISubMenu* screen = CMainMenu::CreateSubMenu(static_cast<SUBMENUTYPE>(c.type));
        EXPECT_EQ(classOf(screen), c.name);
        if (screen) {
            EXPECT_EQ(screen->retainCount(), 1u) << "constructed only";
            EXPECT_EQ(screen->getParent(), nullptr);
            // The caller owns the new screen. Its count is 1 and it has no parent, so this release
            // destroys it.
            screen->release();
        }
    }
}

TEST_F(HubSwitchTest, ANewHubShowsHomeAtOnceWithTheHighlightOnItsButton)
{
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);
    EXPECT_EQ(classOf(hub->GetCurrentSubMenu()), "CDefaultMainMenu");
    EXPECT_EQ(hub->GetCurrentSubMenu()->getParent(), hub->GetSubContentNode());
    // The previous type is home from the start, which is why the first home counts as no change
    // for the music rule.
    EXPECT_EQ(hub->GetPreSubMenuType(), E_DEFAULTMENU);
    ASSERT_NE(hub->GetHighlight(), nullptr);
    EXPECT_TRUE(hub->GetHighlight()->isVisible());
    EXPECT_TRUE(samePoint(hub->GetHighlight()->getPosition(), hubNode("btn_mainpage")->getPosition()));
    EXPECT_TRUE(samePoint(hub->ConvertToMainMenuSpace(gx::GXPoint(10, 20)), gx::GXPoint(10, 20))) << "the content node at the origin";
}

TEST_F(HubSwitchTest, EachBarButtonOpensItsTypeAndMovesOrHidesTheHighlight)
{
    const struct {
        const char* button;
        int type;
        const char* name;
        bool highlighted;
    } cases[] = {
        {"btn_mainround", 2, "CRunLevelView", true},      {"btn_maingroup", 3, "CMyGroupView", true},
        {"btn_mainpackage", 4, "CMyBackpackView", true}, {"btn_mainstore", 8, "CStoreItemsView", true},   {"btn_mainfriends", 9, "CFriendMainView", false},
        {"btn_maininformation", 10, "CMessageListView", false}, {"btn_mainpage", 0, "CDefaultMainMenu", true},
    };
    // The fixture starts at home and home is the last case, so every tap asks for a type other
    // than the one shown and really causes a switch.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        tapBar(c.button);
        EXPECT_EQ(hub->GetCurrentSubMenuType(), c.type);
        EXPECT_EQ(classOf(hub->GetCurrentSubMenu()), c.name);
        // The old screen must have left the content node by now, or there would be two children.
        EXPECT_EQ(hub->GetSubContentNode()->getChildrenCount(), 1u) << "one screen at a time";
        EXPECT_EQ(CAnimationView::s_instance->getParent(), nullptr) << "the door opened";
        EXPECT_EQ(hub->GetHighlight()->isVisible(), c.highlighted);
        // A hidden highlight has no place to check; friends and messages have none.
        if (c.highlighted) {
            EXPECT_TRUE(samePoint(hub->GetHighlight()->getPosition(), hubNode(c.button)->getPosition()));
        }
    }
}

// Without a game server the duel list never gets its first page: it waits
// behind the closed door.
TEST_F(HubSwitchTest, TheFightButtonOpensTheDuelListBehindTheDoorUntilItsFirstPage)
{
    const gx::GXPoint at = centreOf(hubNode("btn_mainfight"));
    tap(at.x, at.y);
    frame(32);
    // 32 frames are enough to install a screen that is ready, but this one is still listed as
    // pending because it has not asked for the door to open.
    EXPECT_EQ(classOf(hub->GetPendingSubMenu()), "CFightListView");
    EXPECT_NE(CAnimationView::s_instance->getParent(), nullptr) << "the door stays closed";
}

TEST_F(HubSwitchTest, TheShownTypesButtonNeitherClosesTheDoorNorMakesAScreen)
{
    ISubMenu* home = hub->GetCurrentSubMenu();
    const gx::GXPoint at = centreOf(hubNode("btn_mainpage"));
    // The first tap is a warm-up: whatever is created once and then kept exists before the objects
    // are counted. The second tap is the one measured.
    tap(at.x, at.y);
    frame(40);
    // Autoreleased objects would still be counted as live, so the pool is emptied before each
    // count.
    drainPool();
    const long objects = gx::GXObject::liveObjectCount();
    tap(at.x, at.y);
    EXPECT_EQ(CAnimationView::s_instance->getParent(), nullptr);
    EXPECT_EQ(hub->GetPendingSubMenu(), nullptr);
    frame(40);
    drainPool();
    EXPECT_EQ(hub->GetCurrentSubMenu(), home);
    EXPECT_EQ(gx::GXObject::liveObjectCount(), objects);

    for (int i = 0; i < 3; ++i) {
        // Unlike the button, this call does build a screen, and drops it when it finds home
        // already shown. The shown screen must stay the same object.
        hub->ChangeToSub(E_DEFAULTMENU);
        drainPool();
        EXPECT_EQ(hub->GetCurrentSubMenu(), home) << "made and dropped";
        EXPECT_EQ(hub->GetPendingSubMenu(), nullptr);
    }
    // Counted after the three rounds above, so that a fourth one can be checked for leaving
    // nothing behind.
    const long afterOne = gx::GXObject::liveObjectCount();
    hub->ChangeToSub(E_DEFAULTMENU);
    drainPool();
    EXPECT_EQ(gx::GXObject::liveObjectCount(), afterOne) << "nothing kept";
}

TEST_F(HubSwitchTest, TypesWithoutAFactoryAndNullScreensChangeNothing)
{
    ISubMenu* home = hub->GetCurrentSubMenu();
    for (int type : {12, 14, 33, 34, 99, -1}) {
        hub->ChangeToSub(static_cast<SUBMENUTYPE>(type));
        EXPECT_EQ(hub->GetPendingSubMenu(), nullptr) << type;
    }
    auto* screen = new TestScreen();
    // The count is now 2. ChangeToSub takes over the reference made by new and must release it
    // even when it refuses the type; the 1 left is the test's own.
    screen->retain();
    hub->ChangeToSub(screen, static_cast<SUBMENUTYPE>(40));
    EXPECT_EQ(screen->retainCount(), 1u) << "given back";
    screen->release();
    hub->ChangeToSub(nullptr, E_GAMEGROUPVIEW);
    // These are the later steps of a switch, called while none is pending. They must leave both
    // the shown screen and the door alone.
    hub->ChangeToLoadData();
    hub->ChangeToSubView();
    frame(40);
    EXPECT_EQ(hub->GetCurrentSubMenu(), home);
    EXPECT_EQ(CAnimationView::s_instance->getParent(), nullptr);
}

TEST_F(HubSwitchTest, AWaitingScreenStaysHiddenBehindTheOldOneUntilItOpens)
{
    ISubMenu* home = hub->GetCurrentSubMenu();
    // The hub lets go of the old screen when the new one opens. This reference keeps it readable
    // for the checks of its parent and count below.
    home->retain();
    // With false the screen does not open the door by itself when it is installed; it waits for
    // RunOpenDoor.
    auto* waiting = new TestScreen(nullptr, false);
    waiting->retain();
    hub->ChangeToSub(waiting, E_GAMEGROUPVIEW);
    // 31 frames are about 0.52 s, just past the half second after which the closed door installs
    // the pending screen.
    frame(31);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_GAMEGROUPVIEW) << "the type is the new one";
    EXPECT_EQ(hub->GetCurrentSubMenu(), home) << "the screen the old one";
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_EQ(waiting->getParent(), hub->GetSubContentNode());
    EXPECT_EQ(CAnimationView::s_instance->getParent(), hub) << "the door waits";
    // Stands for the moment a screen has its data. Only now do the hub's current screen, the
    // visibility and the highlight move over, and the old screen and the door go.
    waiting->RunOpenDoor();
    EXPECT_EQ(hub->GetCurrentSubMenu(), waiting);
    EXPECT_TRUE(waiting->isVisible());
    EXPECT_EQ(home->getParent(), nullptr);
    EXPECT_EQ(CAnimationView::s_instance->getParent(), nullptr);
    EXPECT_TRUE(samePoint(hub->GetHighlight()->getPosition(), hubNode("btn_maingroup")->getPosition()));
    EXPECT_EQ(home->retainCount(), 1u) << "the old screen given back";
    home->release();
    waiting->release();
}

TEST_F(HubSwitchTest, SupersededScreensAreGivenBackAndTheirLateOpeningDoesNothing)
{
    // A pending screen replaced before the door installs it.
    auto* first = new TestScreen();
    // Keeps the screen alive after the hub drops it, so a count of 1 means that the hub holds
    // nothing any more.
    first->retain();
    hub->ChangeToSub(first, E_GAMEGROUPVIEW);
    frame(18);  // 0.3 s
    // The second request starts the half second afresh: 0.3 + 0.5 = 0.8 s. After 18 + 29 = 47
    // frames (0.78 s) home is still shown, and after 49 frames (0.82 s) the backpack is.
    hub->ChangeToSub(E_BACKPACKVIEW);
    EXPECT_EQ(first->retainCount(), 1u);
    frame(29);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU) << "not yet at 0.78 s";
    frame(2);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_BACKPACKVIEW) << "at 0.8 s, the second";
    first->release();

    // A waiting screen installed hidden, then replaced.
    auto* waiting = new TestScreen(nullptr, false);
    waiting->retain();
    hub->ChangeToSub(waiting, E_GAMEGROUPVIEW);
    // The waiting screen now sits hidden in the content node while the old one is still shown, so
    // replacing it has to undo more than in the first part.
    frame(31);
    ASSERT_EQ(waiting->getParent(), hub->GetSubContentNode());
    hub->ChangeToSub(E_FRIENDLISTVIEW);
    EXPECT_EQ(waiting->getParent(), nullptr) << "taken out of the content node";
    EXPECT_EQ(waiting->retainCount(), 1u) << "and given back";
    // The replaced screen asks for the door after all. The hub must see that it is no longer the
    // awaited one, or the door would open before the next screen is in place.
    waiting->RunOpenDoor();
    EXPECT_EQ(CAnimationView::s_instance->getParent(), hub) << "the late reply leaves the next switch's door";
    EXPECT_NE(hub->GetCurrentSubMenu(), waiting);
    frame(31);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_FRIENDLISTVIEW);
    // Just the new screen is left: neither the waiting one nor the one before it stays in the
    // content node.
    EXPECT_EQ(hub->GetSubContentNode()->getChildrenCount(), 1u);
    waiting->release();
}

TEST_F(HubSwitchTest, TheMusicChangesOnlyWhereTheRuleSays)
{
    CSoundMgr::s_instance = new CSoundMgr();
    // From the previous type to the new one: whether the stopped music starts again.
    const struct {
        int from;
        int to;
        bool plays;
    } cases[] = {
        {6, 7, false}, {0, 6, true}, {6, 0, true}, {3, 4, false}, {27, 27, true}, {4, 27, true},
        {25, 24, true}, {24, 0, false}, {2, 1, false}, {0, 2, true}, {11, 3, true}, {7, 11, false},
        {0, 20, false}, {0, 22, false},
    };
    // The rule depends on the pair of types and not on the new one alone: 25 to 24 starts the
    // music, yet 24 to 0 does not. An unchanged type may start it too, as 27 to 27 does.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // Set by hand, so each case stands alone and does not depend on the one before it.
        hub->SetPreSubMenuType(static_cast<SUBMENUTYPE>(c.from));
        // Stopped before every case: if music plays afterwards, the rule has started it.
        CSoundMgr::s_instance->StopBackgroundSound();
        hub->ChangeToPlaySound(static_cast<SUBMENUTYPE>(c.to));
        EXPECT_EQ(CSoundMgr::s_instance->IsBackgroundSoundPlaying(), c.plays);
        // The new type is recorded even where the music is left alone; otherwise the next decision
        // would rest on an outdated type.
        EXPECT_EQ(hub->GetPreSubMenuType(), c.to);
    }
    CSoundMgr::s_instance->StopBackgroundSound();
    gxtest::dropInstance(CSoundMgr::s_instance);
}

TEST_F(HubSwitchTest, EachBarButtonClicksButFriendsAndNewsAndTheShownTypesButtonOnlyClicks)
{
    CSoundMgr::s_instance = new CSoundMgr();
    // The click starts one source; friends and news have no sound. A button
    // of the type shown clicks and switches nothing.
    const struct {
        const char* button;
        int type;
        int clicks;
    } cases[] = {
        {"btn_mainpage", 0, 1},     {"btn_mainround", 2, 1}, {"btn_mainround", 2, 1}, {"btn_maingroup", 3, 1},
        {"btn_mainpackage", 4, 1}, {"btn_mainstore", 8, 1}, {"btn_mainfriends", 9, 0},
        {"btn_maininformation", 10, 0}, {"btn_maininformation", 10, 0}, {"btn_mainpage", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Ends the sounds of the tap before, so that the count after this tap is its own.
        gxaudio::SimpleAudioEngine::sharedEngine()->stopAllEffects();
        ASSERT_EQ(gxtest::playingSources(), 0);
        // Read before the tap, because the switch changes the type. The repeated entries in the
        // table are the cases where it is true.
        const bool shown = hub->GetCurrentSubMenuType() == c.type;
        const gx::GXPoint at = centreOf(hubNode(c.button));
        tap(at.x, at.y);
        EXPECT_EQ(gxtest::playingSources(), c.clicks) << "right after the tap";
        // A tap either leaves a pending screen or, on the type shown, none. For the second
        // "btn_mainround" the click sounds all the same, but nothing is pending.
        EXPECT_EQ(hub->GetPendingSubMenu() != nullptr, !shown) << "a switch only to another type";
        frame(32);
        EXPECT_EQ(hub->GetCurrentSubMenuType(), c.type);
    }
    gxaudio::SimpleAudioEngine::sharedEngine()->stopAllEffects();
    gxtest::dropInstance(CSoundMgr::s_instance);
}

TEST_F(HubSwitchTest, AHubsFirstHomeLeavesTheMusicAloneAndAFightScreenRestartsIt)
{
    CSoundMgr::s_instance = new CSoundMgr();
    CSoundMgr::s_instance->StopBackgroundSound();
    // The fixture's hub was built before this sound manager existed. It is removed and a new one
    // built, so that its first home is judged with the manager in place.
    scene->removeAllChildrenWithCleanup(true);
    makeHub();
    frame();
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);
    EXPECT_FALSE(CSoundMgr::s_instance->IsBackgroundSoundPlaying()) << "the first home changes nothing";
    // Home to type 2 is one of the pairs that start the music, which also shows that the silence
    // before came from the rule and not from a manager that can't play.
    tapBar("btn_mainround");
    EXPECT_TRUE(CSoundMgr::s_instance->IsBackgroundSoundPlaying());
    CSoundMgr::s_instance->StopBackgroundSound();
    gxtest::dropInstance(CSoundMgr::s_instance);
}

TEST_F(HubSwitchTest, TheMusicRuleRecordsEachTypeAsThePrevious)
{
    const int path[] = {6, 7, 0, 3, 4, 27, 1, 2, 11};
    // This test installs no sound manager of its own: the previous type has to be kept whatever
    // happens to the music.
    for (int type : path) {
        hub->ChangeToPlaySound(static_cast<SUBMENUTYPE>(type));
        EXPECT_EQ(hub->GetPreSubMenuType(), type);
    }
    hub->SetPreSubMenuType(E_COUNTRYINFO);
    EXPECT_EQ(hub->GetPreSubMenuType(), E_COUNTRYINFO);
}

TEST_F(HubSwitchTest, EachScreenThisVersionLacksShowsItsFeaturesNameAndOneSentence)
{
    const struct {
        SUBMENUTYPE type;
        const char* title;
    } screens[] = {
        {E_FRIENDLISTVIEW, "Friends"}, {E_MSGLLSTVIEW, "Messages"},  {E_ACTIVITYVIEW, "Events"},
        {E_INFORMATIONVIEW, "Notices"}, {E_RAMENVIEW, "Ramen Shop"}, {E_MONEYTREEVIEW, "Money Tree"},
        {E_ROULETTEVIEW, "Roulette"},
    };
    // The screens follow one another without a return home, which works because each type differs
    // from the one before.
    for (const auto& s : screens) {
        SCOPED_TRACE(s.title);
        hub->ChangeToSub(s.type);
        frame(32);
        auto* screen = dynamic_cast<CPlaceholderView*>(hub->GetCurrentSubMenu());
        ASSERT_NE(screen, nullptr);
        // One class serves all of these, so the cast alone would not notice a mix-up; the type
        // tells which one was built.
        EXPECT_EQ(screen->GetType(), s.type);
        EXPECT_EQ(textOf(screen->getNode("label_name")), s.title);
        EXPECT_EQ(textOf(screen->getNode("label_note")), "This feature is not part of this version of the game.");
        EXPECT_NE(screen->getNode("ctrl_back"), nullptr);
    }
}

TEST_F(HubSwitchTest, TheActivityFrameShowsItsActivityAndItsFlags)
{
    // Opens the activity frame and tells it which activity to show, where a plain ChangeToSub
    // would give only the type.
    hub->ChangeToActivity("ramenActivity");
    frame(32);
    auto* activity = dynamic_cast<CActivityDefaultView*>(hub->GetActivityMenu());
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->GetCurActivityName(), "ramenActivity");
    EXPECT_FALSE(activity->GetFromTokara());
    EXPECT_FALSE(activity->GetFromNan());
    EXPECT_EQ(textOf(activity->getNode("label_name")), "Events") << "the feature's name, never an activity's";
    // A frame that was told nothing starts with this name, so the one checked above must have come
    // from ChangeToActivity.
    EXPECT_EQ(CActivityDefaultView().GetCurActivityName(), "loginPackActivity");
    hub->ChangeToSub(E_GAMEGROUPVIEW);
    frame(32);
    // The getter answers only while the activity frame is the shown screen, so callers have to
    // reckon with null.
    EXPECT_EQ(hub->GetActivityMenu(), nullptr);
}

TEST_F(HubSwitchTest, AScreenThisVersionLacksSaysSoUnderItsNameAndItsBackButtonFollowsTheBag)
{
    tapBar("btn_mainfriends");
    auto* screen = dynamic_cast<CPlaceholderView*>(hub->GetCurrentSubMenu());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf(screen->getNode("label_name")), "Friends");
    EXPECT_EQ(textOf(screen->getNode("label_note")), "This feature is not part of this version of the game.");

    // Without a bag: home.
    gx::GXPoint back = centreOf(screen->getNode("ctrl_back"));
    tap(back.x, back.y);
    frame(32);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);

    // With one: the screen it names, with a copy that says where it came from.
    ISubMenu* notices = CMainMenu::CreateSubMenu(E_INFORMATIONVIEW);
    auto* bag = new CUIMessger();
    // Names the screen that the back button must open. The second entry is there to show that the
    // other data travels along.
    bag->AddData("from", E_GAMEGROUPVIEW);
    bag->AddData("Seq", 7);
    notices->SetInitMessager(bag);
    // The screen keeps the bag by its own reference from here on.
    bag->release();
    hub->ChangeToSub(notices, E_INFORMATIONVIEW);
    frame(32);
    // Worked out again, since this is another screen object with a button of its own.
    back = centreOf(hub->GetCurrentSubMenu()->getNode("ctrl_back"));
    tap(back.x, back.y);
    frame(32);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_GAMEGROUPVIEW);
    CUIMessger* received = hub->GetCurrentSubMenu()->GetInitMessager();
    ASSERT_NE(received, nullptr);
    // The bag went out with the group screen under "from" and comes back with the notices screen
    // there, while "Seq" is still 7.
    EXPECT_EQ(received->GetData("from"), E_INFORMATIONVIEW);
    EXPECT_EQ(received->GetData("Seq"), 7);
}

TEST_F(HubSwitchTest, TheHighlightIsDrawnOverEachBarButton)
{
    // Home comes last because it is shown at the start, and the button of the shown type would
    // switch nothing.
    for (const char* button : {"btn_mainround", "btn_maingroup", "btn_mainpackage", "btn_mainstore", "btn_mainpage"}) {
        SCOPED_TRACE(button);
        tapBar(button);
        // Drawn once for each tapped button and then sampled at six buttons, so the picture proves
        // both that the highlight arrived and that it left its former place.
        const std::vector<gxtest::RGBA> image = draw();
        for (const char* other : {"btn_mainpage", "btn_mainround", "btn_maingroup", "btn_mainpackage",
                                  "btn_mainfight", "btn_mainstore"}) {
            const gx::GXPoint at = centreOf(hubNode(other));
            // Design points to the 64 x 64 window's pixels, a little off the title.
            const gxtest::RGBA pixel = this->at(image, static_cast<int>((at.x - 30) * 64 / 768),
                                                static_cast<int>((at.y - 30) * 64 / 1024));
            // Yellow is strong in red and the bar is not, so the red channel alone tells them
            // apart. The gap between 100 and 150 leaves room for blending, and a value inside it
            // fails either check.
            if (std::string(other) == button)
                EXPECT_GT(pixel.r, 150) << other << ": the yellow highlight";
            else
                EXPECT_LT(pixel.r, 100) << other << ": the bar";
        }
    }
}

}  // namespace
}  // namespace hubtest
