// The backpack: tabs, rows, scroll hand-over, refresh and the script names.
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CMyBackpackCardView.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/script/GameLua.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GXBReader/GXBICache.h"
#include "gx/script_support/GXScriptSupport.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/Classes/scene/cards/CardScreensFixture.h"
#include "tests/Classes/sound/EffectRecorder.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <map>
#include <string>

namespace cardstest {
namespace {

// Drives the backpack screen through the hub and checks what its table then shows. A test opens
// the screen, ready-made by onKind when it needs a certain kind or bag, then taps tabs, moves the
// table's offset or calls ReFreshData, and compares row count, offset and row nodes. The table
// reuses its row objects, so the helpers follow rows by pointer and measure file reads as
// differences of a running count. The script tests work on one Lua state, where a chunk leaves its
// result in a global that the C++ side reads back.
constexpr float kRowHeight = 200;

// A backpack on the kind, with a bag of the keys given.
CMyBackpackView* onKind(int kind, const std::vector<std::pair<const char*, int>>& bag = {})
{
    auto* screen = new CMyBackpackView();
    screen->SetViewType(kind);
    // Without keys the screen gets no bag at all, which is not the same as an empty one.
    if (!bag.empty()) {
        auto* messager = new CUIMessger();
        for (const auto& key : bag)
            messager->AddData(key.first, key.second);
        screen->SetInitMessager(messager);
        // Gives up the reference that came with new; from here on this helper no longer keeps the
        // bag alive.
        messager->release();
    }
    return screen;
}

class BackpackViewTest : public CardScreensTest {
protected:
    static float offsetY(CMyBackpackView* screen) { return screen->GetTable()->getContentOffset().y; }
    // The smallest offset is the top of the list and the largest its bottom, so scrolling down
    // raises y. Seven rows of 200 in a view of 596 put the top at 596 - 1400 = -804.
    static float topY(CMyBackpackView* screen) { return screen->GetTable()->minContainerOffset().y; }
    // The label node of every row in view, by row object.
    static std::map<CMyBackpackCardView*, gx::GXNode*> shownNodes(CMyBackpackView* screen)
    {
        std::map<CMyBackpackCardView*, gx::GXNode*> nodes;
        for (unsigned int i = 0; i < static_cast<unsigned int>(screen->GetRowCount()); ++i) {
            // An index whose row is not on screen yields null and is left out of the map.
            if (CMyBackpackCardView* row = backpackRow(screen, i))
                nodes[row] = row->getNode("label_level");
        }
        return nodes;
    }
    // Rows handed out while scrolling: earlier rows for another index, and new ones.
    struct HandOuts {
        int reused = 0;
        int created = 0;
    };
    // Scrolls from the top to the bottom and back, so rows are handed out again.
    HandOuts scrollThrough(CMyBackpackView* screen)
    {
        HandOuts handOuts;
        // The index each row object had when last looked at; a different index at the next look
        // means the object was handed out again.
        std::map<CMyBackpackCardView*, int> indexes;
        const auto look = [&](bool counting) {
            for (const auto& shown : shownNodes(screen)) {
                const auto seen = indexes.find(shown.first);
                if (seen == indexes.end())
                    handOuts.created += counting;
                else if (seen->second != shown.first->GetRowIndex())
                    ++handOuts.reused;
                indexes[shown.first] = shown.first->GetRowIndex();
            }
        };
        look(false);
        gx::extension::GXTableView* list = screen->GetTable();
        // The step of 15 is small against a row of 200, so no row can come and go unseen between
        // two looks.
        for (float y = list->minContainerOffset().y; y < list->maxContainerOffset().y; y += 15) {
            list->setContentOffset(gx::GXPoint(0, y), false);
            frame();
            look(true);
        }
        list->setContentOffset(list->minContainerOffset(), false);
        frame();
        look(true);
        return handOuts;
    }
    // The count runs on across screens, so callers take it before and after an action and use the
    // difference.
    static int reads(const char* file) { return GXBICache::Instance()->GetReadCount(file); }
};

TEST_F(BackpackViewTest, TheHubOpensItOnTheNinjasAndEachTabListsItsKindFromTheTop)
{
    // Recording starts before the screen opens, so the empty list at the end covers the opening as
    // well as the six taps.
    gxtest::EffectRecorder sounds;
    CMyBackpackView* screen = openBackpack();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetViewType(), 0);
    EXPECT_EQ(screen->GetRowCount(), 5) << "four ninjas and the tips row";
    EXPECT_FALSE(screen->GetTab(0)->isEnabled());
    // The order matters: the screen opens on kind 0 and each case differs from the one before it,
    // so each tap lands on an enabled tab and changes the kind.
    const struct {
        const char* tab;
        int kind;
        int rows;
    } cases[] = {{"ctrl_marks", 5, 2},  {"ctrl_weapon", 1, 8},   {"ctrl_armors", 2, 3},
                 {"ctrl_shipin", 3, 2}, {"ctrl_ninjutsu", 4, 3}, {"ctrl_ninja", 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // Moves the list 10 off its top, so that the check after the tap depends on the tab having
        // put it back.
        screen->GetTable()->setContentOffset(gx::GXPoint(0, topY(screen) + 10), false);
        tapNode(screen->getNode(c.tab));
        frame();
        EXPECT_EQ(screen->GetViewType(), c.kind);
        EXPECT_EQ(screen->GetRowCount(), c.rows);
        // Just the tab of the shown kind is disabled; the tab left behind has to be enabled again.
        for (int kind = 0; kind < CMyBackpackView::kKinds; ++kind)
            EXPECT_EQ(screen->GetTab(kind)->isEnabled(), kind != c.kind) << kind;
        EXPECT_FLOAT_EQ(offsetY(screen), topY(screen)) << "from the top";
    }
    EXPECT_TRUE(sounds.ids().empty()) << "the tabs play no sound";
}

TEST_F(BackpackViewTest, SevenWeaponsMakeEightRowsTheLastOfThemTheTips)
{
    CMyBackpackView* screen = openBackpack(onKind(1));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetRowCount(), 8);
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    for (unsigned int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Puts row i at the top of the view until the list ends. From -1004, row 5 gives -4, while
        // row 6 would give 196 and is held at 0, where the last rows are in view.
        screen->GetTable()->setContentOffset(
            gx::GXPoint(0, std::min(topY(screen) + i * kRowHeight, screen->GetTable()->maxContainerOffset().y)), false);
        frame();
        CMyBackpackCardView* row = backpackRow(screen, i);
        ASSERT_NE(row, nullptr);
        const bool tips = i == 7;
        EXPECT_EQ(row->getNode("layer_tips")->isVisible(), tips);
        EXPECT_EQ(row->getNode("layer_info")->isVisible(), !tips);
        // The tips row has no weapon behind it, so a name is compared for indexes 0 to 6 only.
        if (!tips) {
            EXPECT_EQ(textOf(row->getNode("label_name")), player->GetObjByIndex<CPlayerWeapon>(i)->GetName());
        }
    }
}

TEST_F(BackpackViewTest, SetViewTypeOpensOnThatKind)
{
    CMyBackpackView* screen = openBackpack(onKind(3));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetTab(3)->isEnabled());
    EXPECT_TRUE(screen->GetTab(0)->isEnabled()) << "the others as the layout has them";
    EXPECT_EQ(screen->GetRowCount(), 2);
}

TEST_F(BackpackViewTest, AKindOutsideTheTabsListsNothing)
{
    // -1 and 6 lie directly on either side of the kinds 0 to 5 that the tabs list. The count must
    // be 0, so even the tips row is absent.
    for (int kind : {-1, 6, 99}) {
        SCOPED_TRACE(kind);
        CMyBackpackView* screen = openBackpack(onKind(kind));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetRowCount(), 0);
        EXPECT_EQ(screen->GetTable()->cellAtIndex(0), nullptr);
        // Leaves the backpack so that the next pass opens its own screen from elsewhere, with time
        // for the switch to finish.
        hub->ChangeToSub(E_FRIENDLISTVIEW);
        seconds(1);
    }
}

TEST_F(BackpackViewTest, AnOffsetHandedBackByTheUpgradeIsRestoredOnlyStrictlyInsideTheRange)
{
    // Eight weapon rows of 200 in a list 596 high: offsets from -1004 (the top) to 0.
    const struct {
        int from;
        int y;
        bool restored;
    } cases[] = {{E_UPGRADEVIEW, -500, true}, {E_UPGRADEVIEW, -1003, true}, {E_UPGRADEVIEW, -1004, false},
                 {E_UPGRADEVIEW, 0, false},   {E_UPGRADEVIEW, 40, false},   {E_BACKPACKVIEW, -500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        // The origin decides as well as the range: -500 is restored when it comes from the upgrade
        // screen and ignored when "from" names another one.
        CMyBackpackView* screen = openBackpack(onKind(1, {{"from", c.from}, {"offsetx", 0}, {"offsety", c.y}}));
        ASSERT_NE(screen, nullptr);
        EXPECT_FLOAT_EQ(offsetY(screen), c.restored ? static_cast<float>(c.y) : topY(screen));
        hub->ChangeToSub(E_FRIENDLISTVIEW);
        seconds(1);
    }
}

TEST_F(BackpackViewTest, ReFreshDataReadsTheModelAgainKeepingTheOffsetWhenItStillFits)
{
    CMyBackpackView* screen = openBackpack(onKind(1));
    ASSERT_NE(screen, nullptr);
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // The fraction shows the truncation toward zero: -600.7 becomes -600, not -601.
    screen->GetTable()->setContentOffset(gx::GXPoint(0, -600.7f), false);
    // Six weapons and the tips row remain, so the range becomes -804 to 0 and -600 still lies
    // inside it.
    unlist(player->GetObjByIndex<CPlayerWeapon>(6));
    screen->ReFreshData();
    EXPECT_EQ(screen->GetRowCount(), 7);
    EXPECT_FLOAT_EQ(offsetY(screen), -600.0f) << "truncated, inside the new range";
    // Near the old top: outside the shorter list's range.
    screen->GetTable()->setContentOffset(gx::GXPoint(0, topY(screen)), false);
    screen->GetTable()->setContentOffset(gx::GXPoint(0, -900), false);
    // Six rows move the top to 596 - 1200 = -604, so the offset set above falls outside the range.
    unlist(player->GetObjByIndex<CPlayerWeapon>(5));
    screen->ReFreshData();
    EXPECT_EQ(screen->GetRowCount(), 6);
    EXPECT_FLOAT_EQ(offsetY(screen), topY(screen)) << "no longer inside: the top";
}

TEST_F(BackpackViewTest, RowsReadTheirFileAgainOnlyForANewKindOrWhileMarked)
{
    constexpr const char* kNinjaRow = "backpack/BackpackNinja.ccbi";
    constexpr const char* kWeaponRow = "backpack/BackpackWeapon.ccbi";
    CMyBackpackView* screen = openBackpack();  // ninjas: the rows' own kind, no mark
    ASSERT_NE(screen, nullptr);
    const auto before = shownNodes(screen);
    int ninjaReads = reads(kNinjaRow);
    const HandOuts ninjas = scrollThrough(screen);
    // Without a reused row the comparison of reads below would prove nothing.
    ASSERT_GT(ninjas.reused, 0) << "the list is longer than the view";
    EXPECT_EQ(reads(kNinjaRow) - ninjaReads, ninjas.created) << "only new rows read the file, reused ones not";
    for (const auto& shown : shownNodes(screen)) {
        // Rows created during the scroll have no earlier node to compare with and are skipped.
        if (before.count(shown.first)) {
            EXPECT_EQ(before.at(shown.first), shown.second) << "refilled in place";
            EXPECT_FALSE(shown.first->IsReload());
        }
    }
    ninjaReads = reads(kNinjaRow);
    int weaponReads = reads(kWeaponRow);
    tapNode(screen->getNode("ctrl_weapon"));
    frame();
    const auto weapons = shownNodes(screen);
    EXPECT_EQ(reads(kWeaponRow) - weaponReads, static_cast<int>(weapons.size())) << "each row shown reads it once";
    // Switching to weapons must not touch the ninja file again.
    EXPECT_EQ(reads(kNinjaRow), ninjaReads);
    for (const auto& shown : weapons) {
        EXPECT_TRUE(shown.first->IsReload()) << "a row handed out for another kind is marked";
        if (before.count(shown.first)) {
            EXPECT_NE(before.at(shown.first), shown.second) << "the weapon file, read";
        }
    }
    weaponReads = reads(kWeaponRow);
    const HandOuts marked = scrollThrough(screen);
    ASSERT_GT(marked.reused, 0);
    // The mark outlasts the change of kind: these rows already show weapons, yet each reuse counts
    // as a read just like a new row.
    EXPECT_EQ(reads(kWeaponRow) - weaponReads, marked.reused + marked.created)
        << "a marked row reads its file on every reuse";
    for (const auto& shown : shownNodes(screen)) {
        if (weapons.count(shown.first)) {
            EXPECT_NE(weapons.at(shown.first), shown.second) << "a marked row reads its file on every reuse";
        }
    }
}

class BackpackScriptTest : public CardScreensTest {
protected:
    void SetUp() override
    {
        CardScreensTest::SetUp();
        engine = gx::GXLuaEngine::defaultEngine();
        // The engine is registered before the game's bindings are opened in its state; the chunks
        // need those bindings to find getMyBackpackView.
        gx::GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
        state = engine->getLuaStack()->getLuaState();
        tolua_Game_open(state);
    }
    void TearDown() override
    {
        // Undoes the registration before the base class takes its own set-up down, the reverse
        // order of SetUp.
        gx::GXScriptEngineManager::sharedManager()->removeScriptEngine();
        CardScreensTest::TearDown();
    }
    // Runs the chunk; its error text, empty when it ran.
    std::string run(const char* chunk)
    {
        // Zero means the chunk ran; otherwise Lua leaves one error value on the stack, which has
        // to be popped here.
        if (luaL_dostring(state, chunk) == 0)
            return "";
        // lua_tostring gives null for an error value that is no string or number, and a
        // std::string cannot be built from null. The text is copied before the pop because it
        // belongs to Lua.
        std::string error = lua_tostring(state, -1) ? lua_tostring(state, -1) : "?";
        lua_pop(state, 1);
        return error;
    }
    bool globalIsTrue(const char* name)
    {
        // A global that was never assigned reads as nil and so as false, which makes a chunk that
        // set nothing fail the check.
        lua_getglobal(state, name);
        const bool value = lua_toboolean(state, -1) != 0;
        lua_pop(state, 1);
        return value;
    }

    gx::GXLuaEngine* engine = nullptr;
    lua_State* state = nullptr;
};

TEST_F(BackpackScriptTest, ScriptsReachTheNewestBackpackWhileItLives)
{
    EXPECT_EQ(run("none = getMyBackpackView() == nil"), "");
    EXPECT_TRUE(globalIsTrue("none"));
    auto* first = new CMyBackpackView();
    auto* second = new CMyBackpackView();
    EXPECT_EQ(getMyBackpackView(), second);
    EXPECT_EQ(run("newest = getMyBackpackView() ~= nil"), "");
    EXPECT_TRUE(globalIsTrue("newest"));
    // Drops the only reference, so the newest screen is destroyed while the older one still lives.
    second->release();
    EXPECT_EQ(getMyBackpackView(), nullptr) << "no fall-back to an older one";
    EXPECT_EQ(run("gone = getMyBackpackView() == nil"), "");
    EXPECT_TRUE(globalIsTrue("gone"));
    first->release();
    // Calling a method on nil raises a Lua error, so the chunk must return an error text.
    EXPECT_NE(run("getMyBackpackView():ReFreshData()"), "") << "refused on nil";
}

TEST_F(BackpackScriptTest, ReFreshDataFromAScriptRedrawsTheShownBackpack)
{
    CMyBackpackView* screen = openBackpack(onKind(1));
    ASSERT_NE(screen, nullptr);
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // One of the seven weapons goes, so six and the tips row are left after the script's call.
    unlist(player->GetObjByIndex<CPlayerWeapon>(0));
    EXPECT_EQ(run("getMyBackpackView():ReFreshData()"), "");
    EXPECT_EQ(screen->GetRowCount(), 7);
}

}  // namespace
}  // namespace cardstest
