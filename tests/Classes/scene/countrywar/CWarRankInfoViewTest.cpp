/*
 * Drives the country-war rank tab through a running frame against a canned test server, checking
 * the requests it sends and the rows, page number and titles it shows. Each test registers a reply
 * file for a path and command, taps a button or opens the tab, waits until the server has seen the
 * request and delivered its reply, and then reads the tab's state. Replies must be registered
 * before the tap that asks for them. The second fixture adds a tutorial manager with a one-step
 * configuration written to a temporary folder.
 */
#include "Classes/gameobj/CProfileData.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/countrywar/CRankCell.h"
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"
#include "Classes/scene/sublayer/countrywar/CWarRankInfoView.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/TableZipArchive.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace arenatest {
namespace {

using Rank = CWarRankInfoView;
// Both rank commands go to this path: 4202 asks for a page of players, 4200 for the countries.
// Tests count requests on it to know when a tap has been answered.
const char* const kPath = "/qx_r_countryrank";

// The shared steps for opening the tab, tapping and waiting. The waits compare request counts, so
// a count has to be read before the action that sends the request; read afterwards, it could
// already include that request and the wait for one more would run out.
class CWarRankInfoViewTest : public ArenaTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the profile and the server used below come from it.
        // Country 2 set here is what the tests later expect in the request's Country field.
        ArenaTest::SetUp();
        folder = "countrywar/";
        profile()->m_countrytype = 2;
        // The frame opens on the my-country tab, which asks for its offices and the war state.
        answer("/qx_r_country", 7100, "mycountry_list.xml");
        answer("/qx_r_war", 7200, "mycountry_war_none.xml");
    }
    // The frame on its rank tab, the first player page (from `first`) shown.
    Rank* openRank(const char* first = "rank_players_p1.xml")
    {
        CWarDefaultView* war = openFrame(first);
        if (!war)
            return nullptr;
        // Counted only after the frame has settled, so the wait below is for the request the tab
        // change itself sends.
        const size_t sent = requestsTo(kPath).size();
        war->ChangeTo(CWarDefaultView::E_WARRANK);
        EXPECT_TRUE(untilRanks(sent + 1));
        frame(2);
        // Null when the current tab is not the rank tab, which is why callers assert on the result
        // before using it.
        return dynamic_cast<Rank*>(war->GetTabScreen());
    }
    // The frame, installed, with the rank replies' routes.
    CWarDefaultView* openFrame(const char* first = "rank_players_p1.xml")
    {
        // Both routes are set before the frame opens, so a test that just taps the country button
        // gets the five sample countries without registering anything. A later answer() for the
        // same command takes the place of the reply given here.
        answer(kPath, 4202, first);
        answer(kPath, 4200, "rank_countries.xml");
        hub->ChangeToSub(E_COUNTRYWARDEFAULT);
        EXPECT_TRUE(until([&] { return dynamic_cast<CWarDefaultView*>(hub->GetCurrentSubMenu()) != nullptr; }));
        EXPECT_TRUE(until([&] { return !requestsTo("/qx_r_country").empty(); }));
        settle();
        seconds(1);
        return dynamic_cast<CWarDefaultView*>(hub->GetCurrentSubMenu());
    }
    // Until every request sent, and the ones their replies send, were answered.
    void settle()
    {
        // Two rounds are needed because the count is read when each wait starts. The first covers
        // the requests sent so far; the frames between let their replies be handled and send more,
        // and the second covers those.
        EXPECT_TRUE(untilReplied(server.requestCount()));
        frame(2);
        EXPECT_TRUE(untilReplied(server.requestCount()));
    }
    // Until the server has seen `count` rank requests and every reply was delivered.
    bool untilRanks(size_t count)
    {
        // The right side runs only once enough rank requests have arrived, so the count it reads
        // includes them. Reading the total earlier could end the wait before the new request's
        // reply was delivered.
        return until([&] { return requestsTo(kPath).size() >= count; }) && untilReplied(server.requestCount());
    }
    // Taps a tab's button and waits for the rank request it sends.
    void tapAndWait(Rank* rank, const char* button)
    {
        // Taken before the tap, since the tap may send at once. The ASSERT below leaves only this
        // helper, not the calling test, so after a failed wait the test goes on and its later
        // checks may fail as well.
        const size_t sent = requestsTo(kPath).size();
        tapNode(rank->getNode(button));
        ASSERT_TRUE(untilRanks(sent + 1)) << button;
        frame(2);
    }
    CRankCell* rowAt(Rank* rank, unsigned int index)
    {
        // Gives null when the tab has no table, when the table holds no cell at that index, or
        // when the cell has no row under the tag. Callers that read several things from a row
        // assert on it first.
        gx::extension::GXTableViewCell* cell = rank->GetTable() ? rank->GetTable()->cellAtIndex(index) : nullptr;
        return cell ? dynamic_cast<CRankCell*>(cell->getChildByTag(Rank::kCellTag)) : nullptr;
    }
    static std::string rowText(CRankCell* row, const char* label) { return text(row->GetSubMenuNodes(), label); }
    // A missing node counts as not shown, so a false result does not prove that the node exists.
    static bool shown(gx::GXNode* node) { return node && node->isVisible(); }
    // A node that is missing or is not a control counts as disabled, so the tests pair a false
    // result with a true one for the same button in the other mode.
    static bool enabled(gx::GXNode* node)
    {
        auto* control = dynamic_cast<gx::extension::GXControl*>(node);
        return control && control->isEnabled();
    }
    std::string lastField(const char* name) const { return requestsTo(kPath).back().field(name); }
    // Replaces the honour table with a test table of its own and builds a rank tab on it.
    void useHonours(const char* table)
    {
        const std::string path = std::string(VELMORA_WAR_RANK_TABLES) + table;
        // A loose file, read past the manager's pack.
        CPackPatchReader* const pack = s_tableZipReader;
        // With no pack reader set, the load goes to the loose file. The reader is put back before
        // the ASSERT, because a failing ASSERT returns at once and would leave the later table
        // loads without their pack.
        s_tableZipReader = nullptr;
        const int loaded = DatabaseMgr::s_instance->GetTable<Struct_Countrywarhonor>()->LoadData(
            path.c_str(), LOAD_FLAG_RELOAD | LOAD_FLAG_CLEAR, MULTILANG_EN);
        s_tableZipReader = pack;
        ASSERT_EQ(loaded, 1) << path;
    }
};

TEST_F(CWarRankInfoViewTest, TheTabOpensOnThePlayersFirstPage)
{
    sound->take();
    Rank* rank = openRank();
    ASSERT_NE(rank, nullptr);
    EXPECT_FALSE(rank->IsRunDoor());
    EXPECT_EQ(rank->GetMode(), Rank::E_PLAYER_PAGE);
    EXPECT_EQ(rank->GetPage(), 1);
    EXPECT_FALSE(enabled(rank->getNode("ctrl_userrank")));
    EXPECT_TRUE(enabled(rank->getNode("ctrl_countryrank")));
    EXPECT_TRUE(shown(rank->getNode("ctrl_nextpage")));
    EXPECT_TRUE(shown(rank->getNode("node_myrank")));
    EXPECT_FALSE(shown(rank->getNode("node_countryrank")));
    const std::vector<gxtest::RecordedRequest> sent = requestsTo(kPath);
    // Exactly one request: opening the tab asks for the first page of players and does not fetch
    // the countries in advance.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("Cmd"), "4202");
    EXPECT_EQ(sent[0].field("Page"), "1");
    EXPECT_EQ(sent[0].field("Country"), "2");
    EXPECT_EQ(sent[0].fields.at(0).first, "Cmd");
    EXPECT_EQ(sent[0].fields.at(1).first, "Page");
    EXPECT_EQ(sent[0].fields.at(2).first, "Country");
    // Stops the test before at(3) could throw on a short field list. The order of the fields is
    // checked along with their values: Cmd, Page, Country, then the common ones.
    ASSERT_GE(sent[0].fields.size(), 4u);
    EXPECT_EQ(sent[0].fields.at(3).first, "Uid") << "the common fields follow";
    EXPECT_EQ(sent[0].field("Uid"), "10042");
    EXPECT_FALSE(hub->IsLoadingShown());
    ASSERT_EQ(rank->GetUsers().size(), 5u);
    EXPECT_EQ(rank->GetTable()->getParent(), rank->getNode("node_content"));
    EXPECT_EQ(rank->GetUsers()[0].nick, "Isotaka");
    EXPECT_EQ(rank->GetUsers()[0].value, 10000);
    EXPECT_EQ(rank->GetUsers()[4].uid, "105");
    EXPECT_EQ(rank->GetHonors().size(), 4u) << "the sample table's four titles";
}

TEST_F(CWarRankInfoViewTest, PlayerRowsShowRankOrMedalEmblemNickMeritAndTitle)
{
    Rank* rank = openRank();
    ASSERT_NE(rank, nullptr);
    // Ranks 1 to 3 show a cup in place of the number, yet the hidden label still gets its text, so
    // the text and its visibility are checked separately. Rank 4 is the first to show the number.
    const struct {
        unsigned int row;
        const char* rankText;
        bool rankShown;
        const char* cup;  // null: the cup hidden
        const char* nick;
        const char* merit;
    } rows[] = {
        {0, "1", false, "cw_person_cup1", "Isotaka", "10000"},
        {1, "2", false, "cw_person_cup2", "Ruzen", "100"},
        {2, "3", false, "cw_person_cup3", "Mirenu", "99"},
        {3, "4", true, nullptr, "Daichi", "50"},
        // Rank 0 looks for a frame of 0, which the bundle does not have.
        {4, "0", false, nullptr, "Newcomer", "10"},
    };
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    for (const auto& c : rows) {
        SCOPED_TRACE(c.row);
        CRankCell* row = rowAt(rank, c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetType(), CRankCell::E_PLAYER);
        EXPECT_EQ(rowText(row, "label_rank"), c.rankText);
        EXPECT_EQ(shown(row->getNode("label_rank")), c.rankShown);
        auto* cup = dynamic_cast<gx::GXSprite*>(row->getNode("sprite_rank_cup"));
        ASSERT_NE(cup, nullptr);
        EXPECT_EQ(cup->isVisible(), c.cup != nullptr);
        if (c.cup) {
            EXPECT_TRUE(cup->isFrameDisplayed(frames->spriteFrameByName(c.cup)));
        }
        EXPECT_EQ(rowText(row, "label_name"), c.nick);
        EXPECT_EQ(rowText(row, "label_historymerit"), c.merit);
        auto* icon = dynamic_cast<gx::GXSprite*>(row->getNode("icon_country"));
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isFrameDisplayed(frames->spriteFrameByName("com_icon_country_Water")))
            << "the player's own country";
    }
    // The sample titles: Private 0, Drifter 50, Captain 100, General 500.
    EXPECT_EQ(rowText(rowAt(rank, 0), "label_honor"), "General");
    EXPECT_EQ(rowText(rowAt(rank, 1), "label_honor"), "Captain");
    EXPECT_EQ(rowText(rowAt(rank, 2), "label_honor"), "Drifter");
    EXPECT_EQ(rowText(rowAt(rank, 3), "label_honor"), "Drifter");
}

TEST_F(CWarRankInfoViewTest, HonourTitlesFollowTheTestTablesThresholds)
{
    // The first two cases sit on either side of one threshold: 99 is still Private and 100 is
    // Captain. The two-title table shows that the result comes from the loaded table and not from
    // a fixed number of titles.
    const struct {
        const char* table;
        std::vector<std::string> titles;  // the list, ascending
        int value;
        const char* title;
    } cases[] = {
        {"honour_three.dbf", {"Private", "Captain", "General"}, 99, "Private"},
        {"honour_three.dbf", {"Private", "Captain", "General"}, 100, "Captain"},
        {"honour_three.dbf", {"Private", "Captain", "General"}, 10000, "General"},
        {"honour_two.dbf", {"Recruit", "Sergeant"}, 10, "Recruit"},
        {"honour_two.dbf", {"Recruit", "Sergeant"}, 100, "Sergeant"},
    };
    answer(kPath, 4202, "rank_players_p1.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.value));
        useHonours(c.table);
        // Built without the hub, since only the title list and a single row are under test. The
        // table has to be replaced before init(), so that the tab reads the test titles.
        auto* rank = new Rank();
        rank->SetParentSize(gx::GXSize(768, 824));
        rank->init();
        std::vector<std::string> titles;
        for (const HonorData& honor : rank->GetHonors())
            titles.push_back(honor.title);
        EXPECT_EQ(titles, c.titles);
        auto* row = new CRankCell();
        row->SetParentSize(gx::GXSize(720, 104));
        UserRankData user;
        // Any rank outside the first three would do; the title depends on the value alone.
        user.rank = 7;
        user.value = c.value;
        row->SetUserData(user);
        // The row is handed the address of the tab's own list, so the tab must outlive the row.
        // That is why the row is released first below.
        row->SetHonorList(&rank->GetHonors());
        row->init();
        EXPECT_EQ(rowText(row, "label_honor"), c.title);
        row->release();
        // Lets the request sent by the tab be answered while the tab still exists, before it is
        // released.
        ASSERT_TRUE(untilReplied(server.requestCount()));
        rank->release();
    }
}

TEST_F(CWarRankInfoViewTest, WithoutTitlesTheHonourLabelKeepsItsText)
{
    // Has to come before the tab opens, as the titles are read when the tab is built. With an
    // empty list no row has a title to look up, whatever its merit.
    useHonours("honour_none.dbf");
    Rank* rank = openRank();
    ASSERT_NE(rank, nullptr);
    EXPECT_TRUE(rank->GetHonors().empty());
    for (unsigned int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(rowAt(rank, i), nullptr);
        EXPECT_EQ(rowText(rowAt(rank, i), "label_honor"), "-") << "the file's text";
    }
}

TEST_F(CWarRankInfoViewTest, ThePageFollowsTheRepliesCurrentPage)
{
    // The request is for page 2; the reply names its own page.
    const struct {
        const char* reply;
        int page;
        const char* firstNick;
    } cases[] = {
        {"rank_players_p2.xml", 2, "Nomae"},
        {"rank_players_p3.xml", 3, "Kenta"},
        {"rank_players_p1.xml", 1, "Isotaka"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Rank* rank = openRank();
        ASSERT_NE(rank, nullptr);
        // Replaces the first page's reply only after the tab has opened; set earlier, it would
        // answer the opening request instead. The tap then asks for 1 + 1 = 2, but the page kept
        // is the one in the reply: asking for 2 and being told 3 leaves the tab on 3.
        answer(kPath, 4202, c.reply);
        tapAndWait(rank, "ctrl_nextpage");
        EXPECT_EQ(lastField("Page"), "2");
        EXPECT_EQ(rank->GetPage(), c.page);
        EXPECT_EQ(rank->GetUsers().front().nick, c.firstNick);
        EXPECT_EQ(rowText(rowAt(rank, 0), "label_name"), c.firstNick);
        // Leaves the frame so the next case opens a new tab at page 1. Without this its request
        // would start from the page the last reply set.
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(CWarRankInfoViewTest, AnEmptyListKeepsTheRowsAndTheLastPageFollowsCurPage)
{
    Rank* rank = openRank();
    ASSERT_NE(rank, nullptr);
    // The cases run on one tab and build on each other, so their order matters. Each tap raises
    // the page by one before sending: 1 to 2, 2 to 3, 3 to 4. The last reply carries no page to
    // take over, so the 4 comes from the tap alone.
    const struct {
        const char* reply;
        int page;
    } cases[] = {
        // curpage 2 after asking for 2.
        {"rank_players_empty.xml", 2},
        // No list: the rows stay; curpage 3 after asking for 3.
        {"rank_players_nolist.xml", 3},
        // No ranking at all: neither the page nor the rows change.
        {"rank_players_nouserrank.xml", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        answer(kPath, 4202, c.reply);
        tapAndWait(rank, "ctrl_nextpage");
        EXPECT_EQ(rank->GetPage(), c.page);
        ASSERT_EQ(rank->GetUsers().size(), 5u);
        EXPECT_EQ(rank->GetUsers()[0].nick, "Isotaka");
        // The table's own count is checked next to the data, as the two could differ if an empty
        // list cleared only one of them.
        EXPECT_EQ(rank->numberOfCellsInTableView(rank->GetTable()), 5u);
        EXPECT_EQ(rowText(rowAt(rank, 0), "label_name"), "Isotaka");
    }
}

TEST_F(CWarRankInfoViewTest, SwitchingPagesSendsTheCurrentPageThenStartsAgainAtOne)
{
    Rank* rank = openRank();
    ASSERT_NE(rank, nullptr);
    answer(kPath, 4202, "rank_players_p2.xml");
    tapAndWait(rank, "ctrl_nextpage");
    answer(kPath, 4202, "rank_players_p3.xml");
    tapAndWait(rank, "ctrl_nextpage");
    ASSERT_EQ(rank->GetPage(), 3);
    // Drops the sounds of the two page taps, so that the check after the next tap sees just that
    // tap's sound.
    sound->take();
    tapAndWait(rank, "ctrl_countryrank");
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    EXPECT_EQ(lastField("Cmd"), "4200");
    // The country request still carries page 3, the page the player list was on; the tab goes back
    // to 1 only after sending. The next player request therefore asks for page 1.
    EXPECT_EQ(lastField("Page"), "3");
    EXPECT_EQ(lastField("Country"), "2");
    EXPECT_EQ(rank->GetPage(), 1);
    EXPECT_EQ(rank->GetMode(), Rank::E_COUNTRY_PAGE);
    EXPECT_TRUE(enabled(rank->getNode("ctrl_userrank")));
    EXPECT_FALSE(enabled(rank->getNode("ctrl_countryrank")));
    EXPECT_FALSE(shown(rank->getNode("ctrl_nextpage")));
    EXPECT_FALSE(enabled(rank->getNode("ctrl_nextpage")));
    EXPECT_FALSE(shown(rank->getNode("node_myrank")));
    EXPECT_TRUE(shown(rank->getNode("node_countryrank")));

    answer(kPath, 4202, "rank_players_p1.xml");
    tapAndWait(rank, "ctrl_userrank");
    EXPECT_EQ(lastField("Cmd"), "4202");
    EXPECT_EQ(lastField("Page"), "1");
    EXPECT_EQ(rank->GetMode(), Rank::E_PLAYER_PAGE);
    EXPECT_EQ(rank->GetPage(), 1);
    EXPECT_FALSE(enabled(rank->getNode("ctrl_userrank")));
    EXPECT_TRUE(enabled(rank->getNode("ctrl_countryrank")));
    EXPECT_TRUE(shown(rank->getNode("ctrl_nextpage")));
    EXPECT_TRUE(enabled(rank->getNode("ctrl_nextpage")));
    EXPECT_TRUE(shown(rank->getNode("node_myrank")));
    EXPECT_FALSE(shown(rank->getNode("node_countryrank")));
    const std::vector<std::string> log = serverLog();
    std::vector<std::string> ranks;
    for (const std::string& line : log) {
        // Matches only at the start of the line. The path is longer than the my-country tab's
        // /qx_r_country, so that tab's requests are left out.
        if (line.rfind(kPath, 0) == 0)
            ranks.push_back(line);
    }
    // One line for each action in order: opening, two next-page taps, the country tap and the
    // player tap. An extra or repeated request would show up here.
    EXPECT_EQ(ranks, (std::vector<std::string>{"/qx_r_countryrank 4202", "/qx_r_countryrank 4202",
                                               "/qx_r_countryrank 4202", "/qx_r_countryrank 4200",
                                               "/qx_r_countryrank 4202"}));
}

TEST_F(CWarRankInfoViewTest, CountriesRankByWinsThenFewerLossesWithCups)
{
    Rank* rank = openRank();
    ASSERT_NE(rank, nullptr);
    tapAndWait(rank, "ctrl_countryrank");
    // In the expected order, not the order of the country numbers. Country 3 leads with 7 wins
    // despite its 9 losses, because losses only settle ties: countries 2 and 1 both have 5 wins,
    // and 1 loss goes ahead of 2. A null king expects the text for an empty throne.
    const struct {
        int country;
        const char* king;
        const char* wins;
        const char* losses;
        const char* cup;  // null: the number shows
    } rows[] = {
        {3, "Kaboru", "7", "9", "cw_country_cup1"},
        {2, "Senomira", "5", "1", "cw_country_cup2"},
        {1, "Tsuraga", "5", "2", "cw_country_cup3"},
        {4, nullptr, "2", "0", nullptr},
        {0, "Utakemi", "1", "3", nullptr},
    };
    ASSERT_EQ(rank->GetCountries().size(), 5u);
    EXPECT_EQ(rank->numberOfCellsInTableView(rank->GetTable()), 5u);
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    for (unsigned int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& c = rows[i];
        EXPECT_EQ(rank->GetCountries()[i].country, c.country);
        // The rank is the place after sorting, counted from 1, so the first entry has rank 1 and
        // the fifth rank 5.
        EXPECT_EQ(rank->GetCountries()[i].rank, static_cast<int>(i) + 1);
        CRankCell* row = rowAt(rank, i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetType(), CRankCell::E_COUNTRY);
        EXPECT_EQ(rowText(row, "label_rank"), std::to_string(i + 1));
        EXPECT_EQ(shown(row->getNode("label_rank")), c.cup == nullptr);
        auto* cup = dynamic_cast<gx::GXSprite*>(row->getNode("sprite_rank_cup"));
        ASSERT_NE(cup, nullptr);
        EXPECT_EQ(cup->isVisible(), c.cup != nullptr);
        if (c.cup) {
            EXPECT_TRUE(cup->isFrameDisplayed(frames->spriteFrameByName(c.cup)));
        }
        EXPECT_EQ(rowText(row, "label_name"), c.king ? c.king : uifile::MenuString(82, 512));
        EXPECT_EQ(rowText(row, "label_wintimes"), c.wins);
        EXPECT_EQ(rowText(row, "label_failtimes"), c.losses);
        auto* icon = dynamic_cast<gx::GXSprite*>(row->getNode("icon_country"));
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isFrameDisplayed(frames->spriteFrameByName(
            CProfileData::GetCountryIcon(c.country).c_str())));
    }
    // The rows above are compared with whatever this lookup returns, so the text itself is checked
    // once here; otherwise a failed lookup could match on both sides.
    EXPECT_EQ(uifile::MenuString(82, 512), "Vacant");
}

TEST_F(CWarRankInfoViewTest, RowsSwitchingTypeReadTheirFileAgain)
{
    Rank* rank = openRank();
    ASSERT_NE(rank, nullptr);
    CRankCell* first = rowAt(rank, 0);
    ASSERT_NE(first, nullptr);
    // Copied as a number because the same row object is reused and its counter moves on. The
    // expected course is 1 when new, 2 after the switch to countries, still 2 after a plain
    // reload, and 3 after the switch back.
    const int loads = first->GetLoadCount();
    EXPECT_EQ(loads, 1) << "a new row reads its file once";
    EXPECT_NE(first->getNode("label_historymerit"), nullptr);
    tapAndWait(rank, "ctrl_countryrank");
    CRankCell* country = rowAt(rank, 0);
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country, first) << "the row is reused";
    EXPECT_EQ(country->GetLoadCount(), loads + 1);
    EXPECT_EQ(country->getNode("label_historymerit"), nullptr) << "the player file's nodes are gone";
    EXPECT_NE(country->getNode("label_wintimes"), nullptr);
    // A single child means the player file's root was removed before the country file's was added.
    // Left in place, the old nodes would be drawn together with the new ones.
    EXPECT_EQ(country->getChildrenCount(), 1u);
    // Filled again on the same page: no new read.
    rank->GetTable()->reloadData();
    EXPECT_EQ(rowAt(rank, 0)->GetLoadCount(), loads + 1);
    answer(kPath, 4202, "rank_players_p1.xml");
    tapAndWait(rank, "ctrl_userrank");
    EXPECT_EQ(rowAt(rank, 0)->GetType(), CRankCell::E_PLAYER);
    EXPECT_EQ(rowAt(rank, 0)->GetLoadCount(), loads + 2);
    EXPECT_EQ(rowText(rowAt(rank, 0), "label_name"), "Isotaka");
}

TEST_F(CWarRankInfoViewTest, RefusedAndUnreadableRepliesChangeNothing)
{
    Rank* rank = openRank();
    ASSERT_NE(rank, nullptr);
    // Visits the country page once so that both lists hold data before the bad replies arrive. An
    // unchanged list can only be told from an empty one if it was filled first.
    tapAndWait(rank, "ctrl_countryrank");
    ASSERT_EQ(rank->GetCountries().size(), 5u);
    answer(kPath, 4202, "rank_players_p1.xml");
    tapAndWait(rank, "ctrl_userrank");
    const struct {
        const char* button;
        int cmd;
        const char* reply;
        bool tip;  // the unreadable-reply tip
    } cases[] = {
        {"ctrl_nextpage", 4202, "rank_code5.xml", false},
        {"ctrl_nextpage", 4202, "rank_players_truncated.xml", true},
        {"ctrl_countryrank", 4200, "rank_code5.xml", false},
        {"ctrl_countryrank", 4200, "rank_countries_truncated.xml", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        answer(kPath, c.cmd, c.reply);
        const size_t tipsBefore = tips().size();
        const int page = rank->GetPage();
        tapAndWait(rank, c.button);
        EXPECT_FALSE(hub->IsLoadingShown());
        // The page moves when the button is tapped, not when the reply comes, so it changes even
        // though the reply is refused: a next-page tap adds one and the country tap resets to 1.
        EXPECT_EQ(rank->GetPage(), c.cmd == 4202 ? page + 1 : 1) << "only the tap's own change";
        ASSERT_EQ(rank->GetUsers().size(), 5u);
        EXPECT_EQ(rank->GetUsers()[0].nick, "Isotaka");
        ASSERT_EQ(rank->GetCountries().size(), 5u);
        EXPECT_EQ(rank->GetCountries()[0].king, "Kaboru");
        const std::vector<std::string> shownTips = tips();
        if (c.tip) {
            ASSERT_EQ(shownTips.size(), tipsBefore + 1);
            EXPECT_EQ(shownTips.back(), std::to_string(CShowTipView::kUnreadableReplyId));
        } else {
            EXPECT_EQ(shownTips.size(), tipsBefore) << "a refusal shows nothing";
        }
        // The country button is disabled while the country page is showing, so the tab returns to
        // the player page to let the next case tap it again.
        if (c.cmd == 4200) {
            answer(kPath, 4202, "rank_players_p1.xml");
            tapAndWait(rank, "ctrl_userrank");
        }
    }
}

TEST_F(CWarRankInfoViewTest, ATimedOutRequestIsRetriedAndShownOnce)
{
    Rank* rank = openRank();
    ASSERT_NE(rank, nullptr);
    const struct {
        const char* button;
        int cmd;
        const char* reply;
    } cases[] = {
        {"ctrl_nextpage", 4202, "rank_players_p2.xml"},
        {"ctrl_countryrank", 4200, "rank_countries.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // The last argument makes the first try fail, which brings up the time-out dialog; the
        // retry then gets the reply.
        answer(kPath, c.cmd, c.reply, 1);
        const size_t sent = requestsTo(kPath).size();
        tapNode(rank->getNode(c.button));
        // The dialog must have a parent as well as exist, so that one the hub merely holds without
        // showing it does not end the wait.
        ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() && hub->GetTimeOutDlg()->getParent(); }));
        EXPECT_EQ(rank->GetPage(), c.cmd == 4202 ? 2 : 1) << "nothing changed by the failure";
        hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
        // Two more requests than before the tap: the failed try and its retry. The page stays at 2
        // through both, so the retry does not count as another next-page tap.
        ASSERT_TRUE(untilRanks(sent + 2));
        frame(2);
        EXPECT_FALSE(hub->IsLoadingShown());
        EXPECT_EQ(requestsTo(kPath).back().field("Cmd"), std::to_string(c.cmd));
        if (c.cmd == 4202) {
            EXPECT_EQ(rank->GetPage(), 2);
            ASSERT_EQ(rank->GetUsers().size(), 3u);
            EXPECT_EQ(rank->GetUsers()[0].nick, "Nomae");
        } else {
            EXPECT_EQ(rank->GetCountries().size(), 5u) << "once, not twice";
        }
    }
}

TEST_F(CWarRankInfoViewTest, RepliesToOtherRequestsOrFailedOnesAreLeftAlone)
{
    Rank* rank = openRank();
    ASSERT_NE(rank, nullptr);
    const std::string body = reply("rank_players_p2.xml");
    // A reply the tab did not ask for in that form: another Cmd, another type, a failure.
    const struct {
        int cmd;
        int type;
        bool failed;
    } cases[] = {{4201, 4201, false}, {4202, 4200, false}, {4202, 4202, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd * 10 + c.type);
        EXPECT_EQ(Rank::ReadRankReply(body, 4202).users.size(), 3u);
        auto* request = new CQXRequest();
        request->AddCMD(c.cmd);
        request->SetRequestType(c.type);
        rank->onHttpRequestCompleted(request);
        delete request;
        EXPECT_EQ(rank->GetUsers().size(), 5u);
        EXPECT_EQ(rank->GetPage(), 1);
    }
}

TEST_F(CWarRankInfoViewTest, AReplyAfterTheTabWasLeftIsTakenWithoutItsTable)
{
    Rank* rank = openRank();
    ASSERT_NE(rank, nullptr);
    auto* war = dynamic_cast<CWarDefaultView*>(hub->GetCurrentSubMenu());
    ASSERT_NE(war, nullptr);
    // Leaving the tab below lets go of it, so the test holds a reference of its own to look at it
    // afterwards. The release at the end balances it.
    rank->retain();
    const size_t sent = requestsTo(kPath).size();
    // Called directly and followed at once by the tab change, with no frame between, so the reply
    // finds a tab that is no longer on screen. The list is still filled, but there is no table
    // left to reload.
    rank->onCountryRank(nullptr, 0);
    war->ChangeTo(CWarDefaultView::E_MYCOUNTRY);
    EXPECT_EQ(rank->GetTable(), nullptr) << "gone with the tab";
    ASSERT_TRUE(untilRanks(sent + 1));
    frame(2);
    EXPECT_EQ(rank->GetCountries().size(), 5u);
    // The my-country tab sends requests of its own when it opens; they have to be answered before
    // the loading sign can be expected to be gone.
    settle();
    EXPECT_FALSE(hub->IsLoadingShown());
    rank->release();
}

// A tutorial of one step on the country-war screen.
class CWarRankGuideTest : public CWarRankInfoViewTest {
protected:
    void SetUp() override
    {
        CWarRankInfoViewTest::SetUp();
        guide = new CUserGuideManager();
        CUserGuideManager::s_instance = guide;
        // Meets the step's level condition of 1 written by configure().
        profile()->m_level = 1;
    }
    void TearDown() override
    {
        // The base goes first, while the guide is still installed, so whatever it tears down can
        // still reach the guide. Only then is the guide deleted and the shared pointer cleared,
        // which keeps later tests from finding a deleted object.
        CWarRankInfoViewTest::TearDown();
        gx::GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(CUserGuideManager::kSheet);
        delete guide;
        CUserGuideManager::s_instance = nullptr;
    }
    // Writes a configuration with one step that is due at level 1 on the country-war screen, with
    // the given action, and loads it into the guide.
    void configure(const std::string& action)
    {
        std::filesystem::create_directories(configDir.file("home"));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before InitConfig() reads it.
        std::ofstream(configDir.file("home/userguideConfig.xml"), std::ios::binary)
            << "<Config><Steps><step><condition><level>1</level><stepNo>35</stepNo><type>1</type><menu>"
            << static_cast<int>(E_COUNTRYWARDEFAULT) << "</menu></condition><action>" << action
            << "</action></step></Steps></Config>";
        gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
        std::vector<std::string> paths = files->getSearchPaths();
        // Put in front so that this folder is searched before the others. The cached lookups are
        // purged because a path found earlier would otherwise still be used.
        paths.insert(paths.begin(), configDir.path());
        files->setSearchPaths(paths);
        files->purgeCachedEntries();
        guide->InitConfig();
    }
    // Counts only the nodes of the type at the guide's own z-order, so a tip or mask put on the
    // hub by something else is not taken for the guide's.
    template <typename T>
    size_t onHubAtGuideZ() const
    {
        size_t found = 0;
        for (T* node : onHub<T>())
            found += node->getZOrder() == CUserGuideManager::kHubZ ? 1 : 0;
        return found;
    }

    CUserGuideManager* guide = nullptr;
    gxtest::TempDir configDir;
};

TEST_F(CWarRankGuideTest, ThePlayerPageRunsTheDueStepAfterClearingTheDialogLayer)
{
    enum Shown { kTip, kMask, kCancelled };
    // One case for each outcome: a text action shows a tip, a border around an existing node shows
    // the mask, and a border around a node the tab does not have cancels the step and disables the
    // guide.
    const struct {
        const char* action;
        Shown shown;
    } cases[] = {
        {"<actionType>1</actionType><text>Your country's best.</text>", kTip},
        {"<actionType>0</actionType><borderName>node_content</borderName><maskButton>btn_mainpage</maskButton>",
         kMask},
        {"<actionType>0</actionType><borderName>node_nothing</borderName><maskButton>btn_mainpage</maskButton>",
         kCancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        configure(c.action);
        answer(kPath, 4202, "rank_players_p1.xml");
        // The tab alone on the hub: nothing else takes the step first.
        const size_t sent = requestsTo(kPath).size();
        auto* rank = new Rank();
        hub->ChangeToSub(rank, E_COUNTRYWARDEFAULT);
        auto* dialog = gx::GXLayer::create();
        // Added before the reply is waited for, so the dialog is on its layer when the player page
        // arrives. The extra reference keeps it readable after the layer is cleared, when its
        // missing parent is the proof.
        hub->AddDialog(dialog, 3);
        dialog->retain();
        ASSERT_TRUE(untilRanks(sent + 1));
        frame(2);
        ASSERT_EQ(hub->GetCurrentSubMenu(), rank);
        EXPECT_EQ(dialog->getParent(), nullptr) << "the dialog layer was cleared";
        dialog->release();
        EXPECT_EQ(guide->GetDelegate(), static_cast<GuideStepDelegate*>(rank));
        EXPECT_EQ(onHubAtGuideZ<CDialogShowGuideTips>(), c.shown == kTip ? 1u : 0u);
        EXPECT_EQ(onHubAtGuideZ<CMaskModalLayer>(), c.shown == kMask ? 1u : 0u);
        EXPECT_EQ(guide->IsEnabled(), c.shown != kCancelled);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        // Each case starts from an empty scene and a new hub, so a tip or mask left by the last
        // case is not counted in the next. The pool is drained before the new hub is made, so that
        // objects waiting for release are gone by then.
        scene->removeAllChildrenWithCleanup(true);
        drainPool();
        makeHub();
        frame(2);
    }
}

}  // namespace
}  // namespace arenatest
