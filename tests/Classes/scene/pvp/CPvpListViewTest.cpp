// The plunder and duel lists: the records, the page counter through the
// replies, the nick search, the row values, fighting again and the door.
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CFightCardView.h"
#include "Classes/scene/sublayer/CFightListView.h"
#include "Classes/scene/sublayer/CFightPreView.h"
#include "Classes/scene/sublayer/CPlunderCardView.h"
#include "Classes/scene/sublayer/CPlunderListView.h"
#include "Classes/scene/sublayer/CPlunderPreView.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"
#include "libs/gamedata/src/records/Struct_Duelinfo.h"
#include "tests/Classes/scene/pvp/PvpFixture.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace pvptest {
namespace {

// The open helpers queue the first page's reply before the hub shows the list, because a list asks
// for its page while it opens. Rows are then reached through the table's cells, and a tap on a
// control is followed by a wait for its reply, so the checks after it see the new page.
class OpponentListTest : public PvpTest {
protected:
    // The mark has to be set before the hub takes the view: the first page request goes out during
    // opening and already carries it as ChipID.
    CPlunderListView* openPlunder(const char* page, int chip = 104)
    {
        answer("/qx_r_pk", 1700, page);
        auto* view = new CPlunderListView();
        view->SetMarkID(chip);
        return open<CPlunderListView>(E_PLUNDERLISTVIEW, view);
    }
    // Both lists post to the same path, so the command alone, 1701 here and 1700 for plunder,
    // picks the reply.
    CFightListView* openDuel(const char* page)
    {
        answer("/qx_r_pk", 1701, page);
        return open<CFightListView>(E_FIGHTLISTEVIEW);
    }
    // Null means that the table has no cell for the index, that the cell has no child with the
    // tag, or that this child is another kind of card. Callers that use the result directly rely
    // on the row being built and of the right type.
    template <typename Card, typename List>
    Card* row(List* list, unsigned index)
    {
        gx::extension::GXTableViewCell* cell = list->GetTable()->cellAtIndex(index);
        return cell ? dynamic_cast<Card*>(cell->getChildByTag(CPvpCardView::kTag)) : nullptr;
    }
    // Taps a control of the screen and waits for the reply.
    void tapAndWait(gx::GXNode* control)
    {
        // Counted before the tap, so the wait is for one reply more than there were requests. A
        // tap that sends nothing fails the expectation instead of passing on an older reply. The
        // two frames afterwards let the screen act on what arrived.
        const size_t before = server.requestCount();
        tapAt(control);
        EXPECT_TRUE(untilReplied(before + 1));
        frame(2);
    }
    // Needs at least one page request on record, since back() of an empty list is undefined. The
    // path is shared, so the result is the latest request of either list.
    gxtest::RecordedRequest lastPage() const { return requestsTo("/qx_r_pk").back(); }
};

// One document feeds both records, which shows that they read the same child names. The ranges are
// checked by their sums, 1 + 2 + 3 + 4 = 10 and 5 + 6 = 11, so a child that is not read changes
// the total.
TEST(OpponentRecordTest, RecordsReadEveryChildAndDefaultMissingOnes)
{
    pugi::xml_document document;
    // Element names are case-sensitive in pugixml, so the mixed spelling matters: defenselow is
    // all lower case while defenseHigh has a capital, and the readers must ask for exactly these.
    document.load_string(
        "<user><id>7</id><level>12</level><nick>Mio</nick><attacklow>1</attacklow><attackhigh>2</attackhigh>"
        "<defenselow>3</defenselow><defenseHigh>4</defenseHigh><chakralow>5</chakralow><chakrahigh>6</chakrahigh>"
        "<firstninja>8</firstninja><coin>9</coin><firstninjastar>10</firstninjastar><newlife>2</newlife>"
        "<country>3</country></user>");
    const CPlunderData plunder = CPlunderData::FromXML(document.first_child());
    EXPECT_EQ(plunder.m_id, 7);
    EXPECT_EQ(plunder.m_level, 12);
    EXPECT_EQ(plunder.m_nick, "Mio");
    EXPECT_EQ(plunder.m_attackLow + plunder.m_attackHigh + plunder.m_defenseLow + plunder.m_defenseHigh, 10);
    EXPECT_EQ(plunder.m_chakraLow + plunder.m_chakraHigh, 11);
    EXPECT_EQ(plunder.m_firstNinja, 8);
    EXPECT_EQ(plunder.m_coin, 9);
    EXPECT_EQ(plunder.m_firstNinjaStar, 10);
    EXPECT_EQ(plunder.m_newLife, 2);
    const CFightData duel = CFightData::FromXML(document.first_child());
    EXPECT_EQ(duel.m_country, 3);
    EXPECT_EQ(duel.m_coin, 9);
    EXPECT_EQ(duel.m_defenseHigh, 4);

    pugi::xml_document sparse;
    // The id is larger than a 32-bit int can hold and must end at the largest int rather than
    // wrap. The level is missing altogether, which shows that the two records start from different
    // defaults: 1 for plunder, 0 for duel.
    sparse.load_string("<user><id>99999999999</id><nick/></user>");
    const CPlunderData few = CPlunderData::FromXML(sparse.first_child());
    EXPECT_EQ(few.m_id, 2147483647) << "numbers clamp";
    EXPECT_EQ(few.m_level, 1) << "a plunder record keeps level 1 until read";
    EXPECT_EQ(few.m_nick, "");
    EXPECT_EQ(CFightData::FromXML(sparse.first_child()).m_level, 0);
}

// The counter holds the page to ask for next. Opening sends Times=1 and the reply raises the
// counter to 2; More then sends Times=2. The wrapped reply sets the counter to 1 before the usual
// step, so it ends at 2 again, where a plain step would have given 3.
TEST_F(OpponentListTest, PagesMoveTheCounterAndAWrappedPageRestartsIt)
{
    CPlunderListView* list = openPlunder("pvp/page3.xml");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(list->GetPageCounter(), 2);
    EXPECT_EQ(field(lastPage(), "Times"), "1");
    EXPECT_EQ(field(lastPage(), "ChipID"), "104");
    answer("/qx_r_pk", 1700, "pvp/page_wrap2.xml");
    tapAndWait(list->getNode("ctrl_more"));
    EXPECT_EQ(field(lastPage(), "Times"), "2");
    // A page replaces the rows before it: 3 become 2, not 5.
    EXPECT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(list->GetPageCounter(), 2) << "back to 1, then one page on";
    EXPECT_EQ(list->numberOfCellsInTableView(list->GetTable()), 2u);
    EXPECT_FALSE(hub->IsLoadingShown());
}

// Both lists are opened anew for each reply, so each check starts from three rows and a counter of
// 2. A page without users must clear the old rows and leave the counter alone, so that the next
// More asks for the same page again.
TEST_F(OpponentListTest, EmptyAndRefusedPagesEmptyTheListAndOnlyTheDuelShowsACode)
{
    const struct {
        const char* reply;
        int duelTip;  // 0: none
    } cases[] = {
        {"pvp/page_empty.xml", 0}, {"pvp/page_nolist.xml", 0}, {"pvp/page_code8.xml", 8}, {"pvp/unreadable.xml", 99001}};
    for (const auto& c : cases) {
        CPlunderListView* plunder = openPlunder("pvp/page3.xml");
        answer("/qx_r_pk", 1700, c.reply);
        // Tips pile up over the cases, so the count is taken just before the tap and only the
        // growth is compared.
        const size_t tips = tipCodes().size();
        tapAndWait(plunder->getNode("ctrl_more"));
        EXPECT_EQ(plunder->GetRowCount(), 0) << c.reply;
        EXPECT_EQ(plunder->GetPageCounter(), 2) << c.reply;
        // An unreadable reply is reported on both lists. Code 8 raises a tip on the duel list,
        // while the plunder list just goes empty.
        const bool unreadable = c.duelTip == 99001;
        EXPECT_EQ(tipCodes().size(), tips + (unreadable ? 1 : 0)) << c.reply;

        CFightListView* duel = openDuel("pvp/page3.xml");
        answer("/qx_r_pk", 1701, c.reply);
        const size_t before = tipCodes().size();
        tapAndWait(duel->getNode("ctrl_more"));
        EXPECT_EQ(duel->GetRowCount(), 0) << c.reply;
        EXPECT_EQ(duel->GetPageCounter(), 2) << c.reply;
        if (c.duelTip) {
            // Asserted before back() is read, so that an older tip cannot stand in for a missing
            // one.
            ASSERT_EQ(tipCodes().size(), before + 1) << c.reply;
            EXPECT_EQ(tipCodes().back(), c.duelTip) << c.reply;
        } else {
            EXPECT_EQ(tipCodes().size(), before) << c.reply;
        }
    }
}

// The limit is checked from both sides: 21 characters give tip 125 and no request, 20 are sent as
// typed. An empty box turns the search button into More, which sends Times=2 and raises the
// counter to 3.
TEST_F(OpponentListTest, TheNickSearchRefusesTwentyOneCharactersAndAnEmptyBoxAsksForThePage)
{
    CFightListView* list = openDuel("pvp/page3.xml");
    ASSERT_NE(list->GetSearchBox(), nullptr);
    EXPECT_EQ(list->GetSearchBox()->getParent(), list);
    answer("/qx_r_nickinfo", 5000, "pvp/nick_hit.xml");
    answer("/qx_r_pk", 1701, "pvp/page_next.xml");

    list->GetSearchBox()->setText("");
    tapAndWait(list->getNode("ctrl_search"));
    EXPECT_EQ(field(lastPage(), "Times"), "2") << "an empty box asks for the page, as More does";
    EXPECT_EQ(list->GetPageCounter(), 3);

    const size_t sent = server.requestCount();
    // The box is still empty at this point, so this call asks for another page. It is the first of
    // the two requests that the wait for sent + 2 counts; the 20-character search is the second,
    // and the refused text between them adds none.
    list->onClickSearch(nullptr, 0);  // the box holds the typed text below
    list->GetSearchBox()->setText("abcdefghijklmnopqrstu");
    list->onClickSearch(nullptr, 0);
    frame(10);
    ASSERT_FALSE(tipCodes().empty());
    EXPECT_EQ(tipCodes().back(), 125);

    const std::string twenty = "abcdefghijklmnopqrst";
    list->GetSearchBox()->setText(twenty.c_str());
    list->onClickSearch(nullptr, 0);
    EXPECT_TRUE(untilReplied(sent + 2));
    EXPECT_EQ(requestsTo("/qx_r_nickinfo").size(), 1u) << "the 21 characters went nowhere";
    EXPECT_EQ(field(requestsTo("/qx_r_nickinfo").back(), "Nick"), twenty);
}

// A search changes the rows but not the paging. The counter stays at 2 through a hit and a miss,
// so the next More sends Times=2 as if no search had taken place.
TEST_F(OpponentListTest, ASearchHitReplacesThePageAndMoreGoesOnFromTheOldCounter)
{
    CFightListView* list = openDuel("pvp/page3.xml");
    answer("/qx_r_nickinfo", 5000, "pvp/nick_hit.xml");
    list->GetSearchBox()->setText("Yurameki");
    tapAndWait(list->getNode("ctrl_search"));
    const gxtest::RecordedRequest search = requestsTo("/qx_r_nickinfo").back();
    // The order of the fields is compared as well as their values: the command first, then the
    // nick.
    EXPECT_EQ(leadingFields(search, 2), (std::vector<std::string>{"Cmd=5000", "Nick=Yurameki"}));
    ASSERT_EQ(list->GetRowCount(), 1);
    EXPECT_EQ(list->GetRecords()[0].m_nick, "Yurameki") << "the root's first user";
    EXPECT_EQ(list->GetPageCounter(), 2);

    answer("/qx_r_nickinfo", 5000, "pvp/nick_miss.xml");
    tapAndWait(list->getNode("ctrl_search"));
    EXPECT_EQ(list->GetRowCount(), 0);

    answer("/qx_r_pk", 1701, "pvp/page_next.xml");
    list->GetSearchBox()->setText("");
    tapAndWait(list->getNode("ctrl_more"));
    EXPECT_EQ(field(lastPage(), "Times"), "2");
    EXPECT_EQ(field(lastPage(), "Level"), "30");
}

// The level difference picks the key: 30 against 30 gives 1, three levels above gives 3, two
// levels below gives 302. The expected texts stand in the order of the page's rows.
TEST_F(OpponentListTest, PlunderRowsShowTheChanceOfTheirLevelKey)
{
    CPlunderListView* list = openPlunder("pvp/page3.xml");
    // Opponents at 30, 33 and 28 seen from level 30: keys 1, 3 and 302.
    const char* expected[] = {"Chance: high", "Chance: fair", "Chance: very high"};
    for (unsigned i = 0; i < 3; ++i) {
        auto* card = row<CPlunderCardView>(list, i);
        ASSERT_NE(card, nullptr) << i;
        EXPECT_EQ(textOf(card->getNode("label_getratio")), expected[i]) << i;
        // Plunder rows join the two attack values with one dash; duel rows use two.
        EXPECT_EQ(textOf(card->getNode("label_attack")), "120-180") << i;
    }
    EXPECT_EQ(textOf(row<CPlunderCardView>(list, 0)->getNode("label_name")), "Tobaru");
    EXPECT_EQ(textOf(row<CPlunderCardView>(list, 1)->getNode("label_level")), "33");
}

// The silver shown is the opponent's coin times the rate of the row for that opponent's level,
// with the fraction dropped. The first opponent is level 30 and uses the row made here; the second
// is level 33 and uses the sample data.
TEST_F(OpponentListTest, DuelRowsShowMeritAndTheirSilverShareCutTowardZero)
{
    Struct_Duelinfo duel;
    // Row 1 is copied to fill the other fields, then stored under id 30. It has to be in the table
    // before the list opens, so that the cards find it when they are filled.
    DatabaseMgr::s_instance->GetTable<Struct_Duelinfo>()->GetEntry(1, &duel);
    duel.m_id = 30;
    duel.m_winsilverrate = 0.15f;
    duel.m_winmerit = 7;
    setRow(duel);
    CFightListView* list = openDuel("pvp/page3.xml");
    auto* first = row<CFightCardView>(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first->getNode("label_coin")), "150") << "1000 x 0.15";
    EXPECT_EQ(textOf(first->getNode("label_merit")), "7");
    EXPECT_EQ(textOf(first->getNode("label_attack")), "120--180");
    EXPECT_EQ(textOf(row<CFightCardView>(list, 1)->getNode("label_coin")), "860") << "2000 x 0.43, the sample row of level 33";
}

// The plunder button carries an extra child while the finger is down and loses it on release, so
// press and lift are sent apart with a frame and a check between them. Each list's release opens
// its own type of preview and records the row touched.
TEST_F(OpponentListTest, TheTwinsPressDifferentlyAndOpenTheirOwnDialogs)
{
    CPlunderListView* plunder = openPlunder("pvp/page3.xml");
    gx::GXNode* button = row<CPlunderCardView>(plunder, 1)->getNode("sprite_btn_plunder");
    const gx::GXPoint at = centreOf(button);
    ScreenTest::press(1, at.x, at.y);
    frame();
    EXPECT_NE(button->getChildByTag(CPvpCardView::kPressedTag), nullptr);
    lift(1, at.x, at.y);
    frame();
    EXPECT_EQ(button->getChildByTag(CPvpCardView::kPressedTag), nullptr);
    ASSERT_EQ(dialogs<CPlunderPreView>().size(), 1u);
    EXPECT_EQ(plunder->GetLastTouchedRow(), 1);
    hub->ClearDialogLayer();

    CFightListView* duel = openDuel("pvp/page3.xml");
    gx::GXNode* fight = row<CFightCardView>(duel, 2)->getNode("sprite_btn_fight");
    tapAt(fight);
    EXPECT_EQ(dialogs<CFightPreView>().size(), 1u);
    EXPECT_EQ(duel->GetLastTouchedRow(), 2);
    // The first tap's dialog has to go, or the check for no dialog after the tap beside the button
    // would still find it.
    hub->ClearDialogLayer();
    const gx::GXPoint beside = centreOf(row<CFightCardView>(duel, 2)->getNode("label_name"));
    tap(beside.x, beside.y);
    frame(2);
    EXPECT_TRUE(dialogs<CFightPreView>().empty()) << "only the button opens the dialog";
}

// The list remembers the index of the row touched, not the opponent. The index outlives the page,
// so it must be compared with the current rows before use: counting from 0, row 2 needs at least
// three records.
TEST_F(OpponentListTest, FightingAgainOpensTheRowLastTouchedOnlyWhileItIsOnThePage)
{
    CFightListView* list = openDuel("pvp/page3.xml");
    list->onBtnFightAgain();
    EXPECT_TRUE(dialogs<CFightPreView>().empty()) << "no row touched yet";
    tapAt(row<CFightCardView>(list, 2)->getNode("sprite_btn_fight"));
    hub->ClearDialogLayer();
    // Moving the table to one end of its range shows that the dialog comes from the remembered row
    // and not from where the finger was.
    list->GetTable()->setContentOffset(list->GetTable()->maxContainerOffset(), false);
    frame(2);
    list->onBtnFightAgain();
    ASSERT_EQ(dialogs<CFightPreView>().size(), 1u);
    EXPECT_EQ(textOf(dialogs<CFightPreView>()[0]->GetNode("label_enemyname")), "Jin");
    hub->ClearDialogLayer();
    answer("/qx_r_pk", 1701, "pvp/page_next.xml");
    tapAndWait(list->getNode("ctrl_more"));
    list->onBtnFightAgain();
    EXPECT_TRUE(dialogs<CFightPreView>().empty()) << "row 2 is not on the new page";
}

TEST_F(OpponentListTest, TheDoorStaysShutUntilAFirstPageArrivesAfterARetry)
{
    // The first page fails; the time-out dialog's retry brings it.
    server.addRoute(gxtest::FakeRoute("/qx_r_pk", 1701, "pvp/page3.xml", 200, 0, gxtest::FakeRoute::Fault::None, "", 1));
    auto* list = new CFightListView();
    // The test keeps its own reference, so the pointer stays valid whatever the hub does with a
    // list whose first page failed. The release at the end balances it.
    list->retain();
    hub->ChangeToSub(list, E_FIGHTLISTEVIEW);
    // Replies are counted from the start here: the failed attempt is 1 and the retry is 2.
    EXPECT_TRUE(untilReplied(1));
    seconds(1);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsOpened());
    EXPECT_EQ(list->GetRowCount(), 0);
    CTimeOutDlg* dialog = hub->GetTimeOutDlg();
    ASSERT_NE(dialog->getParent(), nullptr);
    const gx::GXPoint retry = centreOf(dialog->GetNode("ctrl_retry"));
    tap(retry.x, retry.y);
    EXPECT_TRUE(untilReplied(2));
    frame(2);
    EXPECT_TRUE(list->IsOpened());
    EXPECT_EQ(list->GetRowCount(), 3);
    // The failed attempt must not move the counter and the retry must move it once, from 1 to 2.
    EXPECT_EQ(list->GetPageCounter(), 2) << "nothing lost or doubled";
    EXPECT_FALSE(hub->IsLoadingShown());
    list->release();
}

// Each step is compared with exactly the sounds made since the previous take(), which also empties
// the log. That is why a silent step has to be checked too: a click on both press and release
// would show up in the second comparison.
TEST_F(OpponentListTest, ThePlunderListClicksOnPressMoreAndBackTheDuelListOnReleaseOnly)
{
    using Calls = std::vector<std::string>;
    const Calls click = {"effect 1"}, none;
    const struct {
        bool duel;
        const char* button;
        Calls pressed;
        Calls released;
        Calls more;
    } cases[] = {
        {false, "sprite_btn_plunder", click, none, click},
        {true, "sprite_btn_fight", none, click, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duel ? "duel" : "plunder");
        CPvpListView* list = nullptr;
        gx::GXNode* button = nullptr;
        if (c.duel) {
            CFightListView* duel = openDuel("pvp/page3.xml");
            list = duel;
            button = row<CFightCardView>(duel, 1)->getNode(c.button);
        } else {
            CPlunderListView* plunder = openPlunder("pvp/page3.xml");
            list = plunder;
            button = row<CPlunderCardView>(plunder, 1)->getNode(c.button);
        }
        ASSERT_NE(button, nullptr);
        // Drops whatever sounded while the list opened.
        sound->take();
        list->onMenuCallBack(nullptr);
        EXPECT_EQ(sound->take(), (Calls{"stop effects", "stop music", "music 2 looping"})) << "back from a result";
        const gx::GXPoint at = centreOf(button);
        ScreenTest::press(1, at.x, at.y);
        frame();
        EXPECT_EQ(sound->take(), c.pressed) << "press";
        lift(1, at.x, at.y);
        frame();
        EXPECT_EQ(sound->take(), c.released) << "release";
        // The release opened a preview, which is cleared before More is tapped on the list beneath
        // it.
        hub->ClearDialogLayer();
        tapAndWait(list->getNode("ctrl_more"));
        EXPECT_EQ(sound->take(), c.more) << "more";
    }
    CPlunderListView* plunder = openPlunder("pvp/page3.xml");
    sound->take();
    tapAt(plunder->getNode("ctrl_back"));
    EXPECT_EQ(sound->take(), click) << "back";
}

}  // namespace
}  // namespace pvptest
