// The team comparison: headers, one row per line-up position, reused rows
// and the buttons; the countries' display names.
#include "Classes/fight/CTeamCompareItem.h"
#include "Classes/fight/CTeamCompareView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/fight/FightFixture.h"

namespace {

using gx::extension::GXTableViewCell;

// Each test fills the shared fight result with lineUps before anything reads it, then opens the
// view on the hub or builds a single row by hand. The rows are found through the table and their
// nodes by name, so the tests depend on the layout's node names as well as on the data.
class TeamCompareTest : public fighttest::FightTest {
protected:
    // A last fight with line-ups of that many ninjas: the player's ninja n
    // is of data id n, "end" 100 * n, level n, attribute n; the opponent's
    // of data id 4 + n, "end" 10 * n, level 20 + n, attribute 6 - n.
    void lineUps(int mine, int enemies)
    {
        // The killer list holds the player's ninjas and the guard list the opponent's. An entry
        // carries only an id, "end", level and attribute, so a name that shows up in a row cannot
        // have come from the reply.
        std::string reply = "<root code=\"0\"><fight><preview type=\"0\" result=\"1\" defensenick=\"Kaito\""
                            " defensecountry=\"2\" defenselevel=\"17\"/><killer><ninjalist>";
        for (int n = 1; n <= mine; ++n)
            reply += ninja(n, 100 * n, n, n);
        reply += "</ninjalist></killer><guard><ninjalist>";
        for (int n = 1; n <= enemies; ++n)
            reply += ninja(4 + n, 10 * n, 20 + n, 6 - n);
        reply += "</ninjalist></guard></fight></root>";
        pugi::xml_document document;
        // The root is only a handle into the document, which therefore has to stay in scope until
        // InitFromXML has read it.
        const pugi::xml_node root = QXReply::ParseRoot(document, reply);
        fight()->Clear();
        fight()->InitFromXML(root);
    }
    static std::string ninja(int id, int end, int level, int attri)
    {
        return "<ninja><id>" + std::to_string(id) + "</id><end>" + std::to_string(end) + "</end><level>" +
               std::to_string(level) + "</level><attri>" + std::to_string(attri) + "</attri></ninja>";
    }
    // The release after addChild leaves the hub as the owner. The returned pointer is borrowed and
    // stays good only while the view is on the hub, unless the test retains it.
    CTeamCompareView* open()
    {
        CTeamCompareView* view = new CTeamCompareView();
        view->init();
        hub->addChild(view, 5);
        view->release();
        return view;
    }
    // Gives null when the table holds no cell for that index at the moment, for instance a row
    // scrolled out of sight, or when the cell has no item under the tag. Callers assert on the
    // result before using it.
    static CTeamCompareItem* row(CTeamCompareView* view, unsigned int index)
    {
        GXTableViewCell* cell = view->GetTable()->cellAtIndex(index);
        return cell ? dynamic_cast<CTeamCompareItem*>(cell->getChildByTag(CTeamCompareItem::kTag)) : nullptr;
    }
    // A node that is no sprite, or a frame name missing from the cache, counts as not shown, so a
    // misspelt frame name fails the test instead of passing it.
    static bool shows(gx::GXNode* sprite, const char* frame)
    {
        gx::GXSpriteFrame* f = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        auto* s = dynamic_cast<gx::GXSprite*>(sprite);
        return s && f && s->isFrameDisplayed(f);
    }
    bool onHub(CTeamCompareView* view) const { return view->getParent() == hub; }
};

TEST_F(TeamCompareTest, HeadersOfBothSides)
{
    CProfileData* profile = CPlayerDataMgr::s_instance->GetPlayerInfoData();
    profile->m_name = "Tekari";
    profile->m_countrytype = 0;
    profile->m_level = 12;
    lineUps(5, 3);
    CTeamCompareView* view = open();
    // The header joins the name and the country's display name in brackets: country 0 gives "Wind"
    // here, and the reply's country 2 gives "Water" for the opponent.
    EXPECT_EQ(text(view->GetNode("label_attackname")), "Tekari(Wind)");
    EXPECT_EQ(text(view->GetNode("label_attacklevel")), "12");
    // The totals are compared with what the fight data itself reports, so this checks that the
    // view passes them on, not how they are summed.
    EXPECT_EQ(text(view->GetNode("label_attackattack")), std::to_string(fight()->GetMyAttack()));
    EXPECT_EQ(text(view->GetNode("label_attacknum")), "5");
    EXPECT_EQ(text(view->GetNode("label_defensename")), "Kaito(Water)");
    EXPECT_EQ(text(view->GetNode("label_defenselevel")), "17");
    EXPECT_EQ(text(view->GetNode("label_defensedefense")), std::to_string(fight()->GetEnemyDefense()));
    EXPECT_EQ(text(view->GetNode("label_defensenum")), "3");
}

TEST_F(TeamCompareTest, RowsPerPositionWithTheAlwaysZeroColumns)
{
    lineUps(5, 3);
    CTeamCompareView* view = open();
    EXPECT_EQ(view->numberOfCellsInTableView(view->GetTable()), 5u);
    CTeamCompareItem* first = row(view, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getNode("node_myteam")->isVisible());
    EXPECT_TRUE(first->getNode("node_enemy")->isVisible());
    EXPECT_EQ(text(first->getNode("label_myname")), "Tekari");
    // The first opponent has data id 4 + 1 = 5, and the name shown for it is looked up by that id.
    EXPECT_EQ(text(first->getNode("label_enemyname")), "Tsubaki");
    EXPECT_TRUE(shows(first->getNode("sprite_my"), "small_icon_frame_01"));
    // For n = 1 the player's "end" of 100 lands in the attack column and the opponent's "end" of
    // 10 in the defense column. The other attack, defense and chakra labels stay at 0. The levels
    // are 1 and 20 + 1 = 21.
    const struct { const char* label; const char* value; } numbers[] = {
        {"label_mylevel", "1"},     {"label_myattack", "100"},   {"label_mydefense", "0"},
        {"label_mychakra", "0"},    {"label_enemylevel", "21"},  {"label_enemyattack", "0"},
        {"label_enemydefense", "10"}, {"label_enemychakra", "0"},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(text(first->getNode(n.label)), n.value) << n.label;
    // The player's attribute is 1 and the opponent's is 6 - 1 = 5, which pick these two camp
    // frames.
    EXPECT_TRUE(shows(first->getNode("sprite_mycamp"), "Contrast lineup_watar"));
    EXPECT_TRUE(shows(first->getNode("sprite_enemycamp"), "Contrast lineup_thunder"));
}

TEST_F(TeamCompareTest, ReusedRowsPastTheShorterLineUpShowThePlayerSideOnly)
{
    lineUps(5, 3);
    CTeamCompareView* view = open();
    gx::extension::GXTableView* table = view->GetTable();
    // The pointers are taken before the scroll, because the test later compares row identity and
    // not just content.
    CTeamCompareItem* firstRows[] = {row(view, 0), row(view, 1)};
    ASSERT_NE(firstRows[0], nullptr);
    ASSERT_NE(firstRows[1], nullptr);
    // The opponent's inlay frame has to be visible first. Otherwise finding it hidden after the
    // reuse would not prove that the row had been reset.
    EXPECT_TRUE(firstRows[0]->getNode("node_inlay_frame_enemy")->isVisible());
    // Scroll to the end: the first rows go back to the queue and come again as rows 3 and 4.
    table->setContentOffset(table->maxContainerOffset());
    // With three opponents the last filled index is 2, so rows 3 and 4 have a player's ninja but
    // nobody opposite.
    for (unsigned int index : {3u, 4u}) {
        CTeamCompareItem* item = row(view, index);
        ASSERT_NE(item, nullptr) << index;
        EXPECT_TRUE(item == firstRows[0] || item == firstRows[1]) << "row " << index << " is a reused one";
        EXPECT_EQ(item->GetIndex(), static_cast<int>(index));
        EXPECT_TRUE(item->getNode("node_myteam")->isVisible());
        EXPECT_FALSE(item->getNode("node_enemy")->isVisible());
        EXPECT_FALSE(item->getNode("node_inlay_frame_enemy")->isVisible());
        // Row 3 shows ninja 4 with 400 and row 4 shows ninja 5 with 500, so a row that kept its
        // old numbers, 100 or 200, would fail.
        EXPECT_EQ(text(item->getNode("label_myattack")), std::to_string(100 * (index + 1)));
    }
}

TEST_F(TeamCompareTest, AnAttributeOutsideTheTableLeavesTheCamp)
{
    lineUps(1, 0);
    // The player's ninja of attribute 7.
    CTeamCompareItem item;
    item.SetItemSize(gx::GXSize(48, 16));
    item.SetIndex(0);
    // The list is a copy, so the changed attribute and id below reach this row only and leave the
    // shared fight result as it was.
    std::vector<FightNinjaData> mine = fight()->GetMyNinjas();
    mine[0].m_attri = 7;
    mine[0].m_id = 9999;  // and no design row
    // The empty second list stands for a side without ninjas, which is why the opponent's node is
    // expected to be hidden at the end.
    item.SetNinjas(mine, {});
    item.init();
    EXPECT_TRUE(shows(item.getNode("sprite_mycamp"), "Contrast lineup_none"));
    EXPECT_EQ(text(item.getNode("label_myname")), "-") << "the file's text";
    EXPECT_EQ(text(item.getNode("label_myattack")), "100") << "numbers still show";
    EXPECT_FALSE(item.getNode("node_enemy")->isVisible());
}

TEST_F(TeamCompareTest, ButtonsCloseAndChangeTeamOpensTheTeamScreen)
{
    CMainMenu::RegistCreator();
    lineUps(2, 2);
    // All three buttons must take the view off the hub. Only the last may also leave a pending sub
    // menu of the team screen's type; for the other two the cast has to give null.
    const struct { const char* control; bool switches; } cases[] = {
        {"ctrl_close", false}, {"ctrl_back", false}, {"ctrl_changeteam", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        CTeamCompareView* view = open();
        // The tap removes the view from the hub, which may hold the last reference. The extra one
        // keeps the object alive until onHub has read its parent.
        view->retain();
        tapNode(view->GetNode(c.control));
        EXPECT_FALSE(onHub(view));
        view->release();
        // The team screen waits behind the door.
        EXPECT_EQ(dynamic_cast<CMyGroupView*>(hub->GetPendingSubMenu()) != nullptr, c.switches);
    }
}

TEST_F(TeamCompareTest, CountryDisplayNames)
{
    // Only 0 to 4 have an entry of their own. Numbers past either end, here 5, -1 and 1000, fall
    // back to "Fire", the same text as country 3.
    const struct { int country; const char* name; } cases[] = {
        {0, "Wind"}, {1, "Thunder"}, {2, "Water"}, {3, "Fire"}, {4, "Earth"}, {5, "Fire"}, {-1, "Fire"},
        {1000, "Fire"}};
    for (const auto& c : cases)
        EXPECT_EQ(CProfileData::GetRealCountryName(c.country), c.name) << c.country;
}

}  // namespace
