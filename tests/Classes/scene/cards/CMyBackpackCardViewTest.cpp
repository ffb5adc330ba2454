// The backpack's card rows: the fills of each kind, the tips row, the click
// areas, the pressed looks and what each area leads to.
#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CEquipDetailView.h"
#include "Classes/scene/sublayer/CMyBackpackCardView.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/scene/sublayer/CNinjaDetailView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "Classes/script/GameLua.h"
#include "extensions/GXBReader/GXBICache.h"
#include "extensions/GXBReader/GXData.h"
#include "gx/script_support/GXScriptSupport.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/Classes/scene/cards/CardScreensFixture.h"
#include "tests/Classes/sound/EffectRecorder.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

namespace cardstest {
namespace {

// Walks the backpack's rows as a player would: a tab, a row scrolled into view, a tap on one of
// its areas, then a look at the labels, dialog or screen that follows. Card rows take the model's
// order, and the row after the last card shows tips. The list reuses its rows, so fetch a row
// again after a scroll or a tab, and set screen again once the hub has left the backpack. The
// height below has to match the list's cells, as showRow computes its offsets from it.
constexpr float kRowHeight = 200;

// The format has to take exactly two ints. 48 bytes are ample: two ints of at most 11 characters
// and two dashes make 24.
std::string Range(const char* format, int low, int high)
{
    char text[48];
    std::snprintf(text, sizeof text, format, low, high);
    return text;
}

class BackpackCardViewTest : public CardScreensTest {
protected:
    void SetUp() override
    {
        CardScreensTest::SetUp();
        // Set before the screen opens, so that its first rows are already filled under this rule.
        setSetting(85, 1);  // quality-4 ninjas may be split
        screen = openBackpack();
        // A fatal failure in SetUp also skips the test body, so the tests can use screen
        // unchecked.
        ASSERT_NE(screen, nullptr);
    }
    void onTab(const char* tab)
    {
        tapNode(screen->getNode(tab));
        frame();
    }
    // Scrolls the row into view; the row.
    CMyBackpackCardView* showRow(unsigned int index)
    {
        gx::extension::GXTableView* list = screen->GetTable();
        // Row 0 shows at the smallest offset and each further row adds 200, so row 3 asks for the
        // minimum plus 600. The upper bound stops the last rows from being scrolled past the end
        // of the list.
        const float y = std::min(list->minContainerOffset().y + index * kRowHeight, list->maxContainerOffset().y);
        list->setContentOffset(gx::GXPoint(0, y), false);
        frame();
        return backpackRow(screen, index);
    }
    // The row of the model's card of that kind with that id.
    template <typename T>
    CMyBackpackCardView* rowOf(int guid)
    {
        // The card's index among its kind serves as the row number, which holds as long as the
        // list keeps the model's order. Null when no card of that kind has the id.
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        for (int i = 0; i < player->GetObjCount<T>(); ++i) {
            if (player->GetObjByIndex<T>(i)->GetGUID() == guid)
                return showRow(static_cast<unsigned int>(i));
        }
        return nullptr;
    }
    static int starsShown(CMyBackpackCardView* row)
    {
        int shown = 0;
        for (int i = 1; i <= 5; ++i) {
            // A lit star is a child put into its node, so children are counted rather than
            // visibility. A refill that added a second one would show up as 2.
            const unsigned int children = row->getNode(("sprite_star" + std::to_string(i)).c_str())->getChildrenCount();
            EXPECT_LE(children, 1u) << "one star a node, however often filled";
            shown += static_cast<int>(children);
        }
        return shown;
    }
    // The look is a child with a known tag, there from the press until it is cleared. A null node
    // counts as not pressed.
    static bool hasPressedLook(gx::GXNode* node)
    {
        return node && node->getChildByTag(CMyBackpackCardView::kPressedTag) != nullptr;
    }

    CMyBackpackView* screen = nullptr;
};

TEST_F(BackpackCardViewTest, ANinjaRowShowsItsRangesWithTheStrengthGainStarsAndMarks)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    for (int guid : {1001, 1002, 1003, 1004}) {
        SCOPED_TRACE(guid);
        CMyBackpackCardView* row = rowOf<CPlayerNinja>(guid);
        ASSERT_NE(row, nullptr);
        auto* ninja = dynamic_cast<CPlayerNinja*>(player->GetObjectByID(guid, 0));
        ASSERT_NE(ninja, nullptr);
        const int strength = ninja->GetStrengthLevel();
        auto ranged = [&](int low, int high) {
            // One gain is worked out from both ends and added to both, so the range moves without
            // changing its width.
            const int gain = CNinjaDetailView::StrengthBonus(strength, low, high);
            return Range("%d-%d", low + gain, high + gain);
        };
        EXPECT_EQ(textOf(row->getNode("label_attack")), ranged(ninja->GetAttackMin(), ninja->GetAttackMax()));
        EXPECT_EQ(textOf(row->getNode("label_defense")), ranged(ninja->GetDefenseMin(), ninja->GetDefenseMax()));
        EXPECT_EQ(textOf(row->getNode("label_charkra")), ranged(ninja->GetChakraMin(), ninja->GetChakraMax()));
        EXPECT_EQ(textOf(row->getNode("label_name")), ninja->GetName());
        EXPECT_EQ(textOf(row->getNode("label_level")), std::to_string(ninja->GetLevel()));
        EXPECT_EQ(starsShown(row), ninja->GetQuality());
        EXPECT_EQ(row->getNode("label_equiped")->isVisible(), ninja->IsInUse());
        EXPECT_EQ(row->GetShownCard(), ninja);
        // Only the free quality-4 ninja may be split.
        const bool split = guid == 1003;
        EXPECT_EQ(row->getNode("sprite_btn_split")->isVisible(), split);
        // Hiding the button is not enough: the click area is separate from the sprite, so its
        // handler has to be gone too.
        EXPECT_EQ(row->GetClickArea(2).handler != nullptr, split);
    }
    // The strength gain itself: a factor of 0.1 on 100 to 120 reads 111-131.
    EXPECT_EQ(CNinjaDetailView::StrengthBonus(2, 100, 120), 11);
}

TEST_F(BackpackCardViewTest, EachKindPrintsItsRangesItsOwnWay)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    onTab("ctrl_weapon");
    CMyBackpackCardView* row = showRow(0);
    ASSERT_NE(row, nullptr);
    CPlayerWeapon* weapon = player->GetObjByIndex<CPlayerWeapon>(0);
    // Weapons print two dashes between the ends, while ninjas and accessories print one.
    EXPECT_EQ(textOf(row->getNode("label_attack")), Range("%d--%d", weapon->GetAttackMin(), weapon->GetAttackMax()));
    EXPECT_EQ(row->getNode("sprite_ninjaicon")->getChildrenCount(), 1u) << "the icon, centred in its frame";
    EXPECT_EQ(row->GetClickArea(2).handler, nullptr) << "no split area on a weapon";
    onTab("ctrl_shipin");
    row = showRow(0);
    CPlayerAccessories* accessory = player->GetObjByIndex<CPlayerAccessories>(0);
    EXPECT_EQ(textOf(row->getNode("label_charkra")), Range("%d-%d", accessory->GetChakraMin(), accessory->GetChakraMax()));
    onTab("ctrl_marks");
    row = showRow(0);
    EXPECT_FALSE(textOf(row->getNode("label_desctype")).empty());
    auto* icon = static_cast<gx::GXNode*>(row->getNode("sprite_ninjaicon")->getChildren()->objectAtIndex(0));
    EXPECT_FLOAT_EQ(icon->getScale(), 0.9f);
}

TEST_F(BackpackCardViewTest, ASplittableRowReusedForAWeaponOrTheTipsHasNoSplitArea)
{
    CMyBackpackCardView* row = rowOf<CPlayerNinja>(1003);
    ASSERT_NE(row, nullptr);
    // Makes sure the row does carry a split area at first; otherwise the checks after the refills
    // would prove nothing.
    ASSERT_NE(row->GetClickArea(2).handler, nullptr);
    // These five calls refill the row by hand: kind and index first, then the nodes and their
    // contents, and the click areas last, so that they are set up for the new content.
    row->SetKind(1);
    row->SetRowIndex(0);
    row->ReadCCB(false);
    row->Fill();
    row->initCustomClicks();
    EXPECT_EQ(row->GetClickArea(2).handler, nullptr);
    row->SetKind(0);
    row->SetRowIndex(4);  // past the ninjas: the tips row
    row->ReadCCB(false);
    row->Fill();
    row->initCustomClicks();
    EXPECT_TRUE(row->getNode("layer_tips")->isVisible());
    EXPECT_EQ(row->GetClickArea(2).handler, nullptr);
}

// The byte cache remembers a file it could not read; the entry is made
// before the count of live objects, as the fixture does for its missing file.
class BackpackTipsFileTest : public BackpackCardViewTest {
protected:
    void SetUp() override
    {
        // Skipped when the cache already has an entry for the path, which keeps a second one from
        // being added.
        if (!GXBICache::Instance()->GetData(kTips)) {
            // Null with length 0 stands for a file that could not be read. The release after
            // AddData leaves the cache as the holder.
            auto* none = new gx::extension::GXData(nullptr, 0);
            GXBICache::Instance()->AddData(kTips, none);
            none->release();
        }
        BackpackCardViewTest::SetUp();
    }
    static constexpr const char* kTips = "backpack/BackpackTips.ccbi";
};

TEST_F(BackpackTipsFileTest, TheTipsLayoutIsNotShippedAndReadingItLeavesTheRowEmpty)
{
    CMyBackpackCardView* row = showRow(0);
    ASSERT_NE(row, nullptr);
    // Captured around this one call, so that the line counted below is its own.
    testing::internal::CaptureStdout();
    row->ReadCCB(true);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(row->getChildrenCount(), 0u);
    // The names have to go with the children, or the row would still list nodes it no longer has.
    EXPECT_TRUE(row->GetSubMenuNodes().empty());
    size_t lines = 0;
    for (size_t at = log.find("GX: "); at != std::string::npos; at = log.find("GX: ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log;
    EXPECT_NE(log.find("backpack/BackpackTips.ccbi"), std::string::npos) << log;
}

TEST_F(BackpackCardViewTest, TheTipsRowShowsItsKindsTipAndLinks)
{
    // The row is the number of cards of the kind, which is the index just after the last one: 4
    // for the four ninjas, 2 for armour, 1 for marks.
    const struct {
        const char* tab;
        unsigned int row;
        const char* tip;
        bool store;
    } cases[] = {{"ctrl_ninja", 4, "Ninjas fight in your team: feed spare ones to those you keep.", true},
                 {"ctrl_armors", 2, "Armour raises defence: chests and packs hold more.", true},
                 {"ctrl_marks", 1, "Marks strengthen their bearer: merge chips into marks.", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        onTab(c.tab);
        CMyBackpackCardView* row = showRow(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->getNode("layer_tips")->isVisible());
        EXPECT_FALSE(row->getNode("layer_info")->isVisible());
        EXPECT_EQ(textOf(row->getNode("label_tiptext")), c.tip);
        EXPECT_EQ(row->getNode("sprite_gotostore")->isVisible(), c.store);
        // On a tips row area 0 is the store link and area 1 the page link.
        EXPECT_EQ(row->GetClickArea(0).handler != nullptr, c.store) << "no store link on marks";
        EXPECT_NE(row->GetClickArea(1).handler, nullptr);
        if (!c.store) {
            // The hidden node still has a position, so the tap lands where the link would be.
            tapNode(row->getNode("sprite_gotostore"));
            frame(2);
            EXPECT_EQ(shownOrPending<CStoreItemsView>(), nullptr) << "a tap there does nothing";
        }
    }
}

TEST_F(BackpackCardViewTest, PressedLooksFollowTheArea)
{
    CMyBackpackCardView* row = showRow(0);
    ASSERT_NE(row, nullptr);
    gx::GXNode* upgrade = row->getNode("sprite_btn_upgrade");
    const gx::GXPoint at = centreOf(upgrade);
    press(1, at.x, at.y);
    frame();
    EXPECT_TRUE(hasPressedLook(upgrade)) << "green on the upgrade button";
    EXPECT_EQ(row->GetPressedNode(), upgrade);
    lift(1, at.x + 400, at.y + 400);  // lifted elsewhere: no tap
    frame();
    // Calls the list's notice directly; it has to take the look away and forget the pressed node.
    screen->tableCellUnhighlight(screen->GetTable(), screen->GetTable()->cellAtIndex(0), gx::GXPoint());
    EXPECT_FALSE(hasPressedLook(upgrade));
    EXPECT_EQ(row->GetPressedNode(), nullptr);

    // ClickBegin takes a screen point and starts the look without a touch, so no tap follows and
    // no screen or dialog opens.
    row->ClickBegin(centreOf(row->getNode("sprite_ninjaicon")));
    EXPECT_FALSE(hasPressedLook(row->getNode("sprite_btn_markd"))) << "no look on the card's icon";
    row->ClearPressed();

    row = showRow(4);  // the tips row
    row->ClickBegin(centreOf(row->getNode("sprite_gotostore")));
    EXPECT_TRUE(hasPressedLook(row->getNode("sprite_gotostore"))) << "red on the store link";
    row->ClearPressed();
    row->ClickBegin(centreOf(row->getNode("sprite_gotopage")));
    EXPECT_TRUE(hasPressedLook(row->getNode("sprite_gotopage"))) << "green on the page link";
    row->ClearPressed();
    EXPECT_FALSE(hasPressedLook(row->getNode("sprite_gotopage")));
}

TEST_F(BackpackCardViewTest, TheIconOpensTheDetailDialogOfItsKind)
{
    tapNode(showRow(0)->getNode("sprite_ninjaicon"));
    ASSERT_EQ(dialogs<CNinjaDetailView>().size(), 1u);
    CNinjaDetailView* ninja = dialogs<CNinjaDetailView>()[0];
    EXPECT_EQ(ninja->GetNinja(), showRow(0)->GetShownCard());
    // The row closes the dialog it opened; its handler is called here in place of the dialog's own
    // button.
    showRow(0)->onClose(ninja);
    EXPECT_TRUE(dialogs<CNinjaDetailView>().empty());
    // These five kinds share one dialog class and close through onEquipClose rather than onClose.
    for (const char* tab : {"ctrl_weapon", "ctrl_armors", "ctrl_shipin", "ctrl_ninjutsu", "ctrl_marks"}) {
        SCOPED_TRACE(tab);
        onTab(tab);
        CMyBackpackCardView* row = showRow(0);
        tapNode(row->getNode("sprite_ninjaicon"));
        ASSERT_EQ(dialogs<CEquipDetailView>().size(), 1u);
        EXPECT_EQ(dialogs<CEquipDetailView>()[0]->GetEquip(), row->GetShownCard());
        row->onEquipClose(dialogs<CEquipDetailView>()[0]);
        EXPECT_TRUE(dialogs<CEquipDetailView>().empty());
    }
}

TEST_F(BackpackCardViewTest, TheUpgradeButtonPlaysItsSoundAndHandsOverTheOffset)
{
    gxtest::EffectRecorder sounds;
    onTab("ctrl_weapon");
    // A row further down is used so that the offset handed over can differ from the one at the top
    // of the list.
    CMyBackpackCardView* row = showRow(3);
    ASSERT_NE(row, nullptr);
    IGameCardBase* card = row->GetShownCard();
    // Read before the tap, since the backpack then gives way to the upgrade screen. The cast cuts
    // off any fraction, so the value handed over has to be cut the same way.
    const int y = static_cast<int>(screen->GetTable()->getContentOffset().y);
    tapNode(row->getNode("sprite_btn_upgrade"));
    EXPECT_EQ(sounds.ids(), std::vector<int>{1});
    auto* upgrade = shownOrPending<CUpgradeView>();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->GetUpgradeCard(), card);
    EXPECT_EQ(upgrade->GetKind(), 1);
    ASSERT_NE(upgrade->GetInitMessager(), nullptr);
    // The message names the screen the player came from and the list's place there. The dialog's
    // upgrade button, in the next test, sends none.
    EXPECT_EQ(upgrade->GetInitMessager()->GetData("from"), E_BACKPACKVIEW);
    EXPECT_EQ(upgrade->GetInitMessager()->GetData("offsetx"), 0);
    EXPECT_EQ(upgrade->GetInitMessager()->GetData("offsety"), y);
}

TEST_F(BackpackCardViewTest, TheDialogsButtonsLeadToTheUpgradeAndTheStrengtheningWithoutABag)
{
    CMyBackpackCardView* row = showRow(0);
    tapNode(row->getNode("sprite_ninjaicon"));
    // The handler gets the dialog as its argument and has to close it as well as start the switch.
    row->onBtnStrength(dialogs<CNinjaDetailView>()[0]);
    EXPECT_TRUE(dialogs<CNinjaDetailView>().empty());
    auto* strength = shownOrPending<CStrengthView>();
    ASSERT_NE(strength, nullptr);
    EXPECT_EQ(strength->GetBackMenu(), E_DEFAULTMENU) << "its back button goes home";
    EXPECT_EQ(strength->GetSelectedCard(), row->GetShownCard());
    // Lets the switch finish before the backpack is opened again; the old screen pointer is
    // replaced along with it.
    frame(40);
    screen = openBackpack();
    row = showRow(0);
    tapNode(row->getNode("sprite_ninjaicon"));
    row->onBtnUpgrade(dialogs<CNinjaDetailView>()[0]);
    auto* upgrade = shownOrPending<CUpgradeView>();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->GetInitMessager(), nullptr) << "back at the top";
    EXPECT_EQ(upgrade->GetKind(), 0);
}

// One tips row and what its page link does at a given level. With tip true a notice is expected
// instead of a switch, and type is not read.
struct GoToPageCase {
    const char* tab;
    unsigned int row;
    int level;
    int type;    // the screen switched to; -1 none
    bool tip;
};

// Each case on a hub of its own: the screen it opens stays behind.
class BackpackGoToPageTest : public BackpackCardViewTest, public ::testing::WithParamInterface<GoToPageCase> {};

TEST_P(BackpackGoToPageTest, GoToPageFollowsThePageAndTheMarksScreensLevel)
{
    const GoToPageCase& c = GetParam();
    // Set before the backpack is opened anew, so the new screen is built at this level.
    profile()->m_level = c.level;
    screen = openBackpack();
    onTab(c.tab);
    // Some tips may have been shown already, so the checks compare with this count.
    const size_t tips = hub->GetShownTips().size();
    CMyBackpackCardView* row = showRow(c.row);
    ASSERT_NE(row, nullptr) << "the tips row";
    tapNode(row->getNode("sprite_gotopage"));
    frame(2);
    if (c.tip) {
        ASSERT_EQ(hub->GetShownTips().size(), tips + 1);
        EXPECT_EQ(hub->GetShownTips().back().text, "Opens at level 15.");
        EXPECT_EQ(hub->GetPendingSubMenu(), nullptr);
    } else {
        EXPECT_EQ(hub->GetShownTips().size(), tips);
        // Gives the pending screen time to become the current one before its type is read.
        frame(40);
        EXPECT_EQ(hub->GetCurrentSubMenuType(), c.type);
    }
}

// Levels 14 and 15 stand on either side of the armour link's limit; the ninja, weapon and mark
// links work at level 5 already.
INSTANTIATE_TEST_SUITE_P(Pages, BackpackGoToPageTest,
                         ::testing::Values(GoToPageCase{"ctrl_ninja", 4, 5, E_GAMEROUND, false},
                                           GoToPageCase{"ctrl_weapon", 7, 5, E_FIGHTLISTEVIEW, false},
                                           GoToPageCase{"ctrl_armors", 2, 5, -1, true},
                                           GoToPageCase{"ctrl_armors", 2, 14, -1, true},
                                           GoToPageCase{"ctrl_armors", 2, 15, E_MARKLSTVIEW, false},
                                           GoToPageCase{"ctrl_marks", 1, 5, E_GAMEROUND, false}));

// The tips row of one kind, with the store tab and the focused item its store link must lead to.
struct GoToStoreCase {
    const char* tab;
    unsigned int row;
    int storeTab;
    int item;
};

// Each case on a hub of its own: the store it opens stays behind. A row
// naming no store tab leaves the store on its first.
class BackpackGoToStoreTest : public BackpackCardViewTest, public ::testing::WithParamInterface<GoToStoreCase> {};

TEST_P(BackpackGoToStoreTest, GoToStoreOpensTheStoreOnTheTipsTabAndItem)
{
    const GoToStoreCase& c = GetParam();
    screen = openBackpack();
    onTab(c.tab);
    CMyBackpackCardView* tips = showRow(c.row);
    ASSERT_NE(tips, nullptr) << "the tips row";
    tapNode(tips->getNode("sprite_gotostore"));
    auto* store = shownOrPending<CStoreItemsView>();
    ASSERT_NE(store, nullptr);
    // Checked while the store may still be pending, so the tab and the item have to be set before
    // the switch ends.
    EXPECT_EQ(store->GetTabView(), c.storeTab);
    EXPECT_EQ(store->GetFocusItemID(), c.item);
    frame(40);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_STOREITEMSVIEW);
}

// Marks are left out, as their tips row has no store link.
INSTANTIATE_TEST_SUITE_P(Tabs, BackpackGoToStoreTest,
                         ::testing::Values(GoToStoreCase{"ctrl_ninja", 4, 0, 3}, GoToStoreCase{"ctrl_weapon", 7, 1, 1},
                                           GoToStoreCase{"ctrl_armors", 2, 0, 2}));

TEST_F(BackpackCardViewTest, SplitRunsTheScriptWithTheBagIdAndItsRefreshInsideTheTouch)
{
    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    // The engine has to be in place, and the game's functions registered in its state, before the
    // button is tapped, because the split runs in the script.
    gx::GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
    lua_State* state = engine->getLuaStack()->getLuaState();
    tolua_Game_open(state);
    CMyBackpackCardView* row = rowOf<CPlayerNinja>(1003);
    ASSERT_NE(row, nullptr);
    // A card the list has not counted yet: the script's refresh counts it.
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // The new card goes to the model only. The list still counts 5 rows, four ninjas and the tips
    // row, and comes to 6 once the script refreshes it.
    pugi::xml_document document;
    document.load_string("<card><seq>1009</seq><type>1</type><id>2</id><level>1</level><status>0</status></card>");
    player->AddObjFromXML(document.child("card"));
    ASSERT_EQ(screen->GetRowCount(), 5);
    tapNode(row->getNode("sprite_btn_split"));
    frame();
    // The script leaves the id it was given in this global. Each value read is popped again to
    // keep the Lua stack level.
    lua_getglobal(state, "splitAskedFor");
    EXPECT_EQ(lua_tointeger(state, -1), 1003);
    lua_pop(state, 1);
    EXPECT_EQ(screen->GetRowCount(), 6) << "ReFreshData ran from the script";
    // The in-use quality-4 ninja's spot does nothing.
    lua_pushnil(state);
    lua_setglobal(state, "splitAskedFor");
    CMyBackpackCardView* used = rowOf<CPlayerNinja>(1004);
    ASSERT_NE(used, nullptr);
    tapNode(used->getNode("sprite_btn_split"));
    frame();
    lua_getglobal(state, "splitAskedFor");
    EXPECT_TRUE(lua_isnil(state, -1));
    lua_pop(state, 1);
    // The script manager is shared, so the engine is taken out again to keep it from reaching
    // later tests.
    gx::GXScriptEngineManager::sharedManager()->removeScriptEngine();
}

}  // namespace
}  // namespace cardstest
