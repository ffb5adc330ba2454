// The tower map, a tower's floor and the boss round: markers by progress,
// taps, the flag, the rows each round reads, beaten and unreachable rounds,
// the fight and what it does to the progress.
#include "Classes/fight/CDialogFightResultView.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/fight/CRoundTeamFightView.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CTowerBossView.h"
#include "Classes/scene/sublayer/CTowerFloorView.h"
#include "Classes/scene/sublayer/CTowerView.h"
#include "Classes/scene/sublayer/MySprite.h"
#include "Classes/scene/sublayer/TowerBackground.h"
#include "libs/gamedata/src/records/Struct_Rushtower.h"
#include "extensions/GUI/GXScrollView/GXScrollView.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/pvp/PvpFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pvptest {
namespace {

// A floor and a boss round read the player's progress from the CPlayerDataMgr singleton, which a
// test fills either through the map's own request or straight from a file. Screens get their tower
// and round before the hub shows them. A boss fight changes that progress and leads to a new
// screen, so the helpers hand back whatever the hub shows afterwards.
class TowerTest : public PvpTest {
protected:
    // The map asks for the progress while it opens, so the reply must be queued first.
    CTowerView* openMap(const char* progress)
    {
        answer("/qx_r_dup", 7000, progress);
        return open<CTowerView>(E_TOWERVIEW);
    }
    // The player's progress from a reply file.
    void progress(const char* file)
    {
        std::ifstream in(std::string(VELMORA_ADVENTURE_REPLIES) + "/" + file);
        std::stringstream text;
        text << in.rdbuf();
        QXReply reply(text.str());
        CPlayerDataMgr::s_instance->ReadChapterProcessFromXML(reply.Root());
    }
    // Gives back the screen the hub ends up showing, or null if that is not a T. The first wait is
    // for the switch itself, the extra second lets the new screen settle before it is tapped.
    template <typename T>
    T* switchTo(ISubMenu* screen, SUBMENUTYPE type)
    {
        // The hub does not switch to the type it shows.
        if (hub->GetCurrentSubMenuType() == type) {
            // Without this detour a second floor or boss screen in the same test would never be
            // installed, and the old one would be checked in its place.
            hub->ChangeToSub(E_DEFAULTMENU);
            seconds(1);
        }
        hub->ChangeToSub(screen, type);
        EXPECT_TRUE(until([&] { return dynamic_cast<T*>(hub->GetCurrentSubMenu()) != nullptr; }));
        seconds(1);
        return dynamic_cast<T*>(hub->GetCurrentSubMenu());
    }
    CTowerFloorView* openFloor(int tower)
    {
        auto* floor = new CTowerFloorView();
        // Set before the switch: a floor opened with tower 0 has no round that can be reached.
        floor->SetTowerID(tower);
        return switchTo<CTowerFloorView>(floor, E_TOWERFLOORVIEW);
    }
    CTowerBossView* openBoss(int tower, int round)
    {
        auto* boss = new CTowerBossView();
        // The boss screen calls the tower a chapter; both are the same number.
        boss->SetChapterID(tower);
        boss->SetRoundID(round);
        return switchTo<CTowerBossView>(boss, E_TOWERBOSSVIEW);
    }
    // Taps a map point (in the map's space), scrolled to the middle of the view first.
    void tapMap(CTowerView* view, float x, float y)
    {
        auto* scroll = static_cast<gx::extension::GXScrollView*>(view->getNode("scroll_tower"));
        // The offset places the point at half the view's height. In a view 800 high, y = 1045
        // gives 400 - 1045 = -645, and 1045 - 645 = 400 is the middle. The world position has to
        // be worked out after the scroll, since the map moves with it.
        scroll->setContentOffset(gx::GXPoint(0, scroll->getViewSize().height / 2 - y), false);
        frame();
        const gx::GXPoint at = view->GetMap()->convertToWorldSpace(gx::GXPoint(x, y));
        tap(at.x, at.y);
        frame(2);
    }
    // A node that is not a sprite counts as not showing the frame. The frame name must already be
    // in the shared cache, because the comparison is made with the cached frame.
    static bool shows(gx::GXNode* node, const char* frame)
    {
        auto* sprite = dynamic_cast<gx::GXSprite*>(node);
        return sprite && sprite->isFrameDisplayed(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
    }
    // Works for the rounds 1 to 7. The formats that pad do so with a literal 0, so round 3 gives
    // sprite_icon03 but a two-digit round would give three digits.
    static std::string roundNode(const char* format, int round)
    {
        char name[32];
        std::snprintf(name, sizeof name, format, round);
        return name;
    }
    // The boss fight of a round, its reply delivered and the new floor installed.
    CTowerFloorView* fightBoss(int tower, int round, const char* reply)
    {
        answer("/qx_w_dup", 3100, reply);
        CTowerBossView* boss = openBoss(tower, round);
        // Taken after the boss screen is open, so the wait covers the fight's request and nothing
        // sent earlier.
        const size_t before = server.requestCount();
        tapAt(boss->getNode("ctrl_fight"));
        EXPECT_TRUE(untilReplied(before + 1));
        // Counted as soon as the reply is handled, before the wait for the next screen gives a
        // replay time to end.
        replays = onHub<CRoundFightView>().size();
        // From here on the old screen's pointer is only compared, never followed, since the hub
        // may have let go of it.
        EXPECT_TRUE(until([&] { return hub->GetCurrentSubMenu() != boss; }));
        seconds(1);
        return dynamic_cast<CTowerFloorView*>(hub->GetCurrentSubMenu());
    }
    size_t replays = 0;  // on the hub as the reply was handled
    // Clears the hub for the next fight. The replays are taken off before they have played out, so
    // the in-fight flag is reset by hand.
    void endFight()
    {
        for (CRoundFightView* replay : onHub<CRoundFightView>())
            replay->removeFromParentAndCleanup(true);
        for (CRoundTeamFightView* replay : onHub<CRoundTeamFightView>())
            replay->removeFromParentAndCleanup(true);
        hub->SetInFight(false);
    }
};

// Follows one path through the map: markers built from the progress, a locked tower that ignores
// the tap, the fight button without a choice, then tower 2 chosen and opened. A marker's index is
// its tower number less 1.
TEST_F(TowerTest, ThreeTowersOfProgressOpenTheFirstThreeMarkersAndTheRestStayLocked)
{
    CTowerView* view = openMap("tower/progress3.xml");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsOpened());
    // A reference into the view, so it must not be read once the fight button has replaced the
    // map.
    const std::vector<MySprite*>& markers = view->GetMarkers();
    ASSERT_EQ(markers.size(), 10u) << "the bundle's map has ten towers";
    for (size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i]->GetTowerID(), static_cast<int>(i) + 1);
        EXPECT_EQ(markers[i]->IsOpen(), i < 3) << i;
        EXPECT_TRUE(shows(markers[i], i < 3 ? "level_tower" : "lock_tower")) << i;
        EXPECT_EQ(markers[i]->getParent(), view->GetMap());
        EXPECT_EQ(markers[i]->getZOrder(), 1);
    }
    // The name label is the marker's first child.
    auto* name = dynamic_cast<gx::GXLabelBMFont*>(static_cast<gx::GXNode*>(markers[0]->getChildren()->objectAtIndex(0)));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name->getString()), "Tower of Dawn");
    EXPECT_EQ(name->getPosition().y, markers[0]->getContentSize().height + 20);
    auto* beyond = dynamic_cast<gx::GXLabelBMFont*>(static_cast<gx::GXNode*>(markers[5]->getChildren()->objectAtIndex(0)));
    EXPECT_EQ(std::string(beyond->getString()), "") << "no table row: no name";
    auto* scroll = dynamic_cast<gx::extension::GXScrollView*>(view->getNode("scroll_tower"));
    // The content hangs from its lower edge, so the top shows at view height less map height. A
    // map 1280 high in a view of 800 would need -480.
    EXPECT_EQ(scroll->getContentOffset().y, scroll->getViewSize().height - view->GetMap()->getContentSize().height)
        << "the top of the map is in view";

    tapMap(view, markers[3]->getPosition().x, markers[3]->getPosition().y);
    EXPECT_EQ(view->GetSelected(), nullptr) << "a locked tower takes no tap";
    tapAt(view->getNode("ctrl_fight"));
    EXPECT_EQ(hub->GetCurrentSubMenu(), view) << "no tower chosen, no fight";
    tapMap(view, markers[1]->getPosition().x, markers[1]->getPosition().y);
    EXPECT_EQ(view->GetSelected(), markers[1]);
    gx::GXNode* flag = view->getNode("sprite_flag");
    EXPECT_TRUE(flag->isVisible());
    // The flag shares the markers' parent, which is what makes the two positions comparable.
    EXPECT_EQ(flag->getParent(), view->GetMap());
    EXPECT_TRUE(hubtest::samePoint(flag->getPosition(), markers[1]->getPosition()));

    tapAt(view->getNode("ctrl_fight"));
    EXPECT_TRUE(until([&] { return dynamic_cast<CTowerFloorView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    // The map hands the chosen tower to the floor it opens.
    EXPECT_EQ(static_cast<CTowerFloorView*>(hub->GetCurrentSubMenu())->GetTowerID(), 2);
}

// Uses a small map of its own with five towers, two of which overlap. Taps go through the markers
// in order and stop at the first open one that holds the point.
TEST_F(TowerTest, MarkersSitAtTheirObjectsCentreAndOverlappingOnesGoToTheFirst)
{
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), VELMORA_PVP_MAPS);
    files->setSearchPaths(paths);
    // Paths already looked up are cached, so without the purge the bundle's map could still be
    // found despite the new folder at the front.
    files->purgeCachedEntries();
    CTowerView* view = openMap("tower/progress3.xml");
    ASSERT_NE(view, nullptr);
    const std::vector<MySprite*>& markers = view->GetMarkers();
    ASSERT_EQ(markers.size(), 5u);
    EXPECT_EQ(view->GetMap()->getContentSize().height, 1280);
    EXPECT_TRUE(markers[1]->IsOpen());
    // The halves are whole numbers: 41 / 2 is 20, which gives 100 + 20 = 120, and 200 + 15 = 215.
    EXPECT_TRUE(hubtest::samePoint(markers[0]->getPosition(), gx::GXPoint(120, 215))) << "(100 + 41 / 2, 200 + 30 / 2)";
    tapMap(view, 345, 1045);
    EXPECT_EQ(view->GetSelected(), markers[1]) << "the first of two holding the point";
    tapMap(view, 532, 732);
    // The earlier choice survives a tap on a locked tower.
    EXPECT_EQ(view->GetSelected(), markers[1]) << "tower 4 is locked";
}

// An error code, a reply without a root and text that cannot be read all count as an answer: the
// screen opens, with no markers. That differs from a request that fails, which keeps it shut.
TEST_F(TowerTest, ARefusedOrRootlessProgressStillOpensTheScreenOnAnEmptyMap)
{
    for (const char* reply : {"tower/progress_error.xml", "tower/progress_noroot.xml", "pvp/unreadable.xml"}) {
        CTowerView* view = openMap(reply);
        ASSERT_NE(view, nullptr) << reply;
        EXPECT_TRUE(view->IsOpened()) << reply;
        EXPECT_TRUE(view->GetMarkers().empty()) << reply;
        // Leaves the map between the cases, because the hub would not switch to a type it already
        // shows.
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(TowerTest, AFailedProgressKeepsTheMapHiddenUntilTheRetryIsAnswered)
{
    server.addRoute(gxtest::FakeRoute("/qx_r_dup", 7000, "tower/progress3.xml", 200, 0, gxtest::FakeRoute::Fault::None,
                                      "", 1));
    auto* view = new CTowerView();
    view->retain();
    hub->ChangeToSub(view, E_TOWERVIEW);
    EXPECT_TRUE(untilReplied(1));
    seconds(1);
    EXPECT_FALSE(view->IsOpened());
    CTimeOutDlg* dialog = hub->GetTimeOutDlg();
    ASSERT_NE(dialog->getParent(), nullptr);
    const gx::GXPoint retry = centreOf(dialog->GetNode("ctrl_retry"));
    tap(retry.x, retry.y);
    EXPECT_TRUE(untilReplied(2));
    frame(2);
    EXPECT_TRUE(view->IsOpened());
    // Building the markers on both the failure and the retry would leave 20.
    EXPECT_EQ(view->GetMarkers().size(), 10u) << "built once";
    EXPECT_FALSE(hub->IsLoadingShown());
    view->release();
}

// Each tower takes seven rows in turn, so the row is (tower - 1) x 7 + round: tower 2 round 3 is 7
// + 3 = 10, tower 2 round 7 is 14 and tower 1 round 7 is 7.
TEST_F(TowerTest, EachRoundReadsItsTowersRow)
{
    progress("tower/progress3.xml");
    CTowerFloorView* floor = openFloor(2);
    ASSERT_NE(floor, nullptr);
    // Row 10 (tower 2, round 3) has ninja 11; row 14 (round 7) ninja 3.
    EXPECT_EQ(textOf(floor->getNode("label_name03")), "Yuki");
    EXPECT_EQ(textOf(floor->getNode("label_name07")), "Renji");
    EXPECT_EQ(textOf(floor->getNode("label_exp")), "700") << "round 7's rewards";
    EXPECT_EQ(textOf(floor->getNode("label_silver")), "2800");
    EXPECT_EQ(textOf(floor->getNode("label_levelinfo")), "Climb the Tower of Dusk floor by floor.");
    floor = openFloor(1);
    EXPECT_EQ(textOf(floor->getNode("label_name07")), "Daichi") << "row 7: ninja 8";
}

// The progress is the next round to fight. With 3, rounds 1 and 2 are beaten and 4 to 7 are grey;
// with 8, all seven are beaten and none is grey, as 8 lies past the last round.
TEST_F(TowerTest, BeatenRoundsAreMarkedLaterOnesGreyAndOnlyTheNextOneOpens)
{
    const struct {
        const char* progress;
        int tower;
        int next;
    } cases[] = {{"tower/progress3.xml", 3, 3}, {"tower/progress3.xml", 1, 8}};
    for (const auto& c : cases) {
        progress(c.progress);
        CTowerFloorView* floor = openFloor(c.tower);
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->GetProgress(), c.next);
        for (int round = 1; round <= 7; ++round) {
            EXPECT_EQ(floor->getNode(roundNode("sprite_beat%d", round).c_str())->isVisible(), round < c.next) << round;
            gx::GXArray* icons = floor->getNode(roundNode("sprite_icon0%d", round).c_str())->getChildren();
            ASSERT_TRUE(icons && icons->count() == 1u) << round;
            EXPECT_EQ(shaderIs(static_cast<gx::GXNode*>(icons->objectAtIndex(0)), "greysprite"), round > c.next) << round;
            // Tapping the next round would open the boss screen and take the floor away from the
            // rest of the loop, so that tap comes after it.
            if (round == c.next)
                continue;
            const size_t tips = tipCodes().size();
            tapAt(floor->getNode(roundNode("btnctrl_0%d", round).c_str()));
            ASSERT_EQ(tipCodes().size(), tips + 1) << round;
            // A beaten round answers with 164, one not yet reached with 165.
            EXPECT_EQ(tipCodes().back(), round < c.next ? 164 : 165) << round;
        }
    }
    CTowerFloorView* floor = openFloor(3);
    tapAt(floor->getNode("btnctrl_03"));
    EXPECT_TRUE(until([&] { return dynamic_cast<CTowerBossView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    auto* boss = static_cast<CTowerBossView*>(hub->GetCurrentSubMenu());
    EXPECT_EQ(boss->GetChapterID(), 3);
    EXPECT_EQ(boss->GetRoundID(), 3);
}

TEST_F(TowerTest, RoundsBeyondTheNextAreDrawnInTheLuminanceOfTheirIcon)
{
    progress("tower/progress3.xml");
    CTowerFloorView* floor = openFloor(3);
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->GetProgress(), 3);
    gx::GXGLProgram* plain = gx::GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColor);
    for (int round = 3; round <= 7; ++round) {
        SCOPED_TRACE(round);
        gx::GXArray* icons = floor->getNode(roundNode("sprite_icon0%d", round).c_str())->getChildren();
        ASSERT_TRUE(icons && icons->count() == 1u);
        auto* icon = static_cast<gx::GXSprite*>(icons->objectAtIndex(0));
        const gx::GXSize size = icon->getContentSize();
        const gxtest::RGBA drawn = pixelOf(draw(), icon, size.width / 2, size.height / 2);
        // The same icon in its own colours.
        gx::GXGLProgram* used = icon->getShaderProgram();
        icon->setShaderProgram(plain);
        const gxtest::RGBA colour = pixelOf(draw(), icon, size.width / 2, size.height / 2);
        // The icon's own shader goes back before the next round is drawn.
        icon->setShaderProgram(used);
        // On a grey icon both shaders would give the same pixel and the check would prove nothing.
        ASSERT_FALSE(colour.r == colour.g && colour.g == colour.b) << "the sample icons are coloured";
        if (round == 3) {
            EXPECT_EQ(drawn, colour) << "the next round keeps its colours";
            continue;
        }
        const double grey = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
        // The margin of 2 allows for rounding to whole channel values.
        EXPECT_NEAR(drawn.r, grey, 2.0);
        EXPECT_NEAR(drawn.g, grey, 2.0);
        EXPECT_NEAR(drawn.b, grey, 2.0);
    }
}

// With tower 0 there is no progress to compare with, so even round 1 counts as not yet reached: no
// round is marked beaten, each tap gives 165 and the floor stays.
TEST_F(TowerTest, AFloorTheFactoryBuiltWithoutATowerHasNoReachableRound)
{
    hub->ChangeToSub(E_TOWERFLOORVIEW);
    EXPECT_TRUE(until([&] { return dynamic_cast<CTowerFloorView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    seconds(1);
    auto* floor = static_cast<CTowerFloorView*>(hub->GetCurrentSubMenu());
    EXPECT_EQ(floor->GetTowerID(), 0);
    for (int round = 1; round <= 7; ++round) {
        EXPECT_FALSE(floor->getNode(roundNode("sprite_beat%d", round).c_str())->isVisible()) << round;
        tapAt(floor->getNode(roundNode("btnctrl_0%d", round).c_str()));
        EXPECT_EQ(tipCodes().back(), 165) << round;
    }
    EXPECT_EQ(hub->GetCurrentSubMenu(), floor);
}

// The win is written to the progress before the new floor is built, so that floor already shows 4
// instead of 3. The floor, one replay and one result dialog come from the same reply.
TEST_F(TowerTest, AWonRoundMovesTheTowerOnByOneOnTheNewFloor)
{
    progress("tower/progress3.xml");
    CTowerFloorView* floor = fightBoss(3, 3, "tower/boss_won.xml");
    const gxtest::RecordedRequest sent = requestsTo("/qx_w_dup").back();
    EXPECT_EQ(leadingFields(sent, 3), (std::vector<std::string>{"Cmd=3100", "Chap=3", "Round=3"}));
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->GetTowerID(), 3);
    EXPECT_EQ(floor->GetProgress(), 4);
    EXPECT_EQ(replays, 1u);
    std::vector<CDialogFightResultView*> results = dialogs<CDialogFightResultView>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(textOf(results[0]->GetNode("label_desc")), uifile::MenuString(53, 256));
    EXPECT_FALSE(hub->IsLoadingShown());
    endFight();
}

// Winning round 7 of tower 1 moves it to 8, past its last round, and starts tower 2 at round 1, so
// the highest tower becomes 2. Tower 3 is the last one: it stays at 7 and the count stays at 3.
TEST_F(TowerTest, TheBossRoundOpensTheNextTowerExceptAfterTheLast)
{
    const struct {
        const char* progress;
        int tower;
        int after;
        int towers;
    } cases[] = {{"tower/progress_tower1_round7.xml", 1, 8, 2}, {"tower/progress_round7.xml", 3, 7, 3}};
    for (const auto& c : cases) {
        progress(c.progress);
        fightBoss(c.tower, 7, "tower/boss_won.xml");
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        EXPECT_EQ(player->GetChapterProcess(c.tower), c.after) << c.progress;
        EXPECT_EQ(player->GetMaxChapter(), c.towers) << c.progress;
        // Only the first case opens a tower, so only there is a fresh tower's starting round
        // checked.
        if (c.towers == 2) {
            EXPECT_EQ(player->GetChapterProcess(2), 1);
        }
        // The replay and the dialogs of one case would otherwise still be on the hub when the next
        // fight is counted.
        endFight();
        hub->ClearDialogLayer();
    }
}

// A lost fight still leads to a floor and a result dialog, but the progress stays at 3. An error
// reply brings up the default menu with tip 12 and leaves the progress alone too.
TEST_F(TowerTest, ALostRoundTellsSoAndAnErrorGoesHome)
{
    progress("tower/progress3.xml");
    CTowerFloorView* floor = fightBoss(3, 3, "tower/boss_lost.xml");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->GetProgress(), 3);
    std::vector<CDialogFightResultView*> results = dialogs<CDialogFightResultView>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(textOf(results[0]->GetNode("label_desc")), uifile::MenuString(54, 256));
    EXPECT_EQ(textOf(results[0]->GetNode("label_content")), uifile::MenuString(55, 256));
    endFight();
    hub->ClearDialogLayer();

    // The result is ignored: the hub ends on the default menu, so the helper has no floor to
    // return.
    fightBoss(3, 3, "tower/boss_error.xml");
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);
    EXPECT_EQ(tipCodes().back(), 12);
    EXPECT_EQ(CPlayerDataMgr::s_instance->GetChapterProcess(3), 3);
}

// The row's name is used twice, for the sheet level_bg/<name>.plist and for the frame within it. A
// name that is empty, contains a slash or is just two dots must leave the set of sheets empty.
TEST_F(TowerTest, ABackgroundNameThatLeavesItsFolderLoadsNoSheet)
{
    const struct {
        const char* name;
        bool loads;
    } cases[] = {{"tower_bg_2", true}, {"", false}, {"../tower_bg_2", false}, {"sub/tower_bg_2", false}, {"..", false}};
    for (const auto& c : cases) {
        Struct_Rushtower row;
        // The whole row is read and only its background changed, so the other fields keep their
        // table values.
        DatabaseMgr::s_instance->GetTable<Struct_Rushtower>()->GetEntry(2, &row);
        row.m_background = c.name;
        setRow(row);
        // A new set for each case, so the size shows what this one call added.
        std::set<std::string> sheets;
        gx::GXSprite* sprite = gx::GXSprite::create();
        towerview::ShowBackground(2, sprite, sheets);
        EXPECT_EQ(sheets.size(), c.loads ? 1u : 0u) << c.name;
        if (c.loads) {
            EXPECT_EQ(*sheets.begin(), "level_bg/tower_bg_2.plist");
            EXPECT_TRUE(shows(sprite, "tower_bg_2"));
        }
    }
    std::set<std::string> none;
    towerview::ShowBackground(99, gx::GXSprite::create(), none);
    EXPECT_TRUE(none.empty()) << "no row, no sheet";
}

// The first attempt fails and the retry wins. Progress must go from 3 to 4, not 5, and one result
// dialog must appear, so the failed attempt may leave nothing behind.
TEST_F(TowerTest, ABossFightThatTimesOutIsRetriedAndMovesTheTowerOnOnce)
{
    progress("tower/progress3.xml");
    server.addRoute(gxtest::FakeRoute("/qx_w_dup", 3100, "tower/boss_won.xml", 200, 0,
                                      gxtest::FakeRoute::Fault::None, "", 1));
    // The steps are written out here because fightBoss expects the screen to change after the
    // first reply, while a failed request has to keep the boss screen.
    CTowerBossView* boss = openBoss(3, 3);
    const size_t before = server.requestCount();
    tapAt(boss->getNode("ctrl_fight"));
    EXPECT_TRUE(untilReplied(before + 1));
    frame(2);
    EXPECT_EQ(hub->GetCurrentSubMenu(), boss) << "the boss screen stays";
    CTimeOutDlg* dialog = hub->GetTimeOutDlg();
    ASSERT_NE(dialog->getParent(), nullptr);
    const gx::GXPoint retry = centreOf(dialog->GetNode("ctrl_retry"));
    tap(retry.x, retry.y);
    EXPECT_TRUE(untilReplied(before + 2));
    EXPECT_TRUE(until([&] { return dynamic_cast<CTowerFloorView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    EXPECT_EQ(CPlayerDataMgr::s_instance->GetChapterProcess(3), 4) << "one round on, not two";
    EXPECT_EQ(dialogs<CDialogFightResultView>().size(), 1u);
    EXPECT_FALSE(hub->IsLoadingShown());
    endFight();
}

// Sounds are compared with the log since the last take(), so each opening is followed by one that
// throws its sounds away. The floor restarts track 0 on its return from a result, where the
// opponent lists restart track 2.
TEST_F(TowerTest, EveryButtonOfTheThreeScreensClicksAndTheFloorsReturnRestartsTrackZero)
{
    using Calls = std::vector<std::string>;
    const Calls click = {"effect 1"};
    progress("tower/progress3.xml");
    CTowerView* map = openMap("tower/progress3.xml");
    ASSERT_NE(map, nullptr);
    sound->take();
    tapAt(map->getNode("ctrl_back"));
    EXPECT_EQ(sound->take(), click) << "map: back";

    CTowerFloorView* floor = openFloor(3);
    ASSERT_NE(floor, nullptr);
    sound->take();
    floor->onMenuCallBack(nullptr);
    EXPECT_EQ(sound->take(), (Calls{"stop effects", "stop music", "music 0 looping"})) << "back from a result";
    tapAt(floor->getNode("ctrl_back"));
    EXPECT_EQ(sound->take(), click) << "floor: back";

    for (const char* control : {"ctrl_back", "ctrl_giveup", "ctrl_fight"}) {
        SCOPED_TRACE(control);
        // Queued on every pass, although it is the fight button that needs the answer.
        answer("/qx_w_dup", 3100, "tower/boss_lost.xml");
        CTowerBossView* boss = openBoss(3, 3);
        ASSERT_NE(boss, nullptr);
        sound->take();
        tapAt(boss->getNode(control));
        const Calls calls = sound->take();
        // front() needs at least one entry, so a silent button stops the test here.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), "effect 1") << "the click comes first";
        if (std::string(control) == "ctrl_fight") {
            // Waits until there are as many replies as requests sent so far, the fight's included.
            // A fight also makes sounds of its own, which is why only its first one is compared
            // while the other two buttons must give the click alone.
            EXPECT_TRUE(untilReplied(server.requestCount()));
            seconds(1);
            endFight();
            hub->ClearDialogLayer();
        } else {
            EXPECT_EQ(calls, click);
        }
    }
}

}  // namespace
}  // namespace pvptest
