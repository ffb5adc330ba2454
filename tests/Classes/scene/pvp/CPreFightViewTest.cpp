// The plunder and duel dialogs: their values, PK points, the requests field
// by field, the fight replies with the replay over the result dialog, the
// descriptions, PK points used up and fighting again.
#include "Classes/fight/CDialogFightResultView.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/home/CDialogBuyItem.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CFightListView.h"
#include "Classes/scene/sublayer/CFightPreView.h"
#include "Classes/scene/sublayer/CPlunderCardView.h"
#include "Classes/scene/sublayer/CPlunderListView.h"
#include "Classes/scene/sublayer/CPlunderPreView.h"
#include "libs/gamedata/src/records/Struct_Duelinfo.h"
#include "libs/gamedata/src/records/Struct_Markinfo.h"
#include "libs/gamedata/src/records/Struct_Playerlevel.h"
#include "tests/Classes/scene/pvp/PvpFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pvptest {
namespace {

// Holds one opponent for each kind of fight, the plunder's with id 7001 and the duel's with id
// 7002. Tests open a dialog for one of them, press its fight button through fight(), and check the
// request, the result dialog and the replay. A test that runs several cases calls leave() between
// them.
class PreFightTest : public PvpTest {
protected:
    void SetUp() override
    {
        PvpTest::SetUp();
        profile()->m_fightcount = 5;
        profile()->m_silver = 500;
        opponent.m_id = 7001;
        opponent.m_nick = "Tobaru";
        opponent.m_level = 30;
        rival.m_id = 7002;
        rival.m_nick = "Mio";
        rival.m_level = 30;
        rival.m_coin = 2000;
    }
    CPlunderListView* openPlunder()
    {
        answer("/qx_r_pk", 1700, "pvp/page3.xml");
        auto* view = new CPlunderListView();
        // Set before the view opens, because its first list request names the chip.
        view->SetMarkID(104);
        return open<CPlunderListView>(E_PLUNDERLISTVIEW, view);
    }
    CFightListView* openDuel()
    {
        answer("/qx_r_pk", 1701, "pvp/page3.xml");
        return open<CFightListView>(E_FIGHTLISTEVIEW);
    }
    // Gives null for no dialog and also for more than one, so a check against null proves there is
    // exactly one.
    template <typename T>
    T* only()
    {
        std::vector<T*> found = dialogs<T>();
        return found.size() == 1 ? found[0] : nullptr;
    }
    // "BtnFight" of the dialog, and the fight reply delivered.
    void fight(CPreFightView* dialog)
    {
        // The count is taken before the tap, so the wait ends with this fight's own reply. The two
        // frames after it let the dialogs and the replay change before a test looks at them.
        const size_t before = server.requestCount();
        tapAt(dialog->GetNode("ctrl_fight"));
        EXPECT_TRUE(untilReplied(before + 1));
        frame(2);
    }
    // Reads through only() without a check, so a test first asserts that one result dialog exists.
    std::string resultText() { return textOf(only<CDialogFightResultView>()->GetNode("label_desc")); }
    std::string menu(int id) { return uifile::MenuString(id, 256); }
    // The replay and the dialogs gone, home again, for the next case.
    void leave()
    {
        // The replay hangs on the hub and not on the dialog layer, so clearing that layer would
        // leave it there.
        for (CRoundFightView* replay : onHub<CRoundFightView>())
            replay->removeFromParentAndCleanup(true);
        hub->ClearDialogLayer();
        // The replay was removed before it could play to its end, so the flag is reset by hand.
        hub->SetInFight(false);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }

    CPlunderData opponent;
    CFightData rival;
};

// Tries both dialogs one after the other with no points left. Each adds a buy dialog of type 1,
// and the plunder dialog stays open beneath, so the player can go on after buying.
TEST_F(PreFightTest, WithoutPkPointsFightOpensThePkItemsBuyDialogAndSendsNothing)
{
    profile()->m_fightcount = 0;
    openPlunder();
    CPlunderPreView::Open(opponent, 104);
    tapAt(only<CPlunderPreView>()->GetNode("ctrl_fight"));
    CFightPreView::Open(rival);
    tapAt(only<CFightPreView>()->GetNode("ctrl_fight"));
    // Leaves time for a request sent by mistake to show up in the count below.
    frame(10);
    std::vector<CDialogBuyItem*> buys = dialogs<CDialogBuyItem>();
    ASSERT_EQ(buys.size(), 2u);
    EXPECT_EQ(buys[0]->GetType(), 1);
    EXPECT_EQ(buys[1]->GetType(), 1);
    EXPECT_TRUE(requestsTo("/qx_w_pvp").empty());
    EXPECT_EQ(dialogs<CPlunderPreView>().size(), 1u);
}

// Changes the row for level 30, the opponent's level, to numbers of its own, so the expected texts
// do not depend on the sample data. The row is read first so that its other columns keep their
// values, and it is stored before the dialog opens.
TEST_F(PreFightTest, ThePlunderDialogShowsTheLevelRowsExpAndSilverAndTheChip)
{
    Struct_Playerlevel level;
    DatabaseMgr::s_instance->GetTable<Struct_Playerlevel>()->GetEntry(30, &level);
    level.m_plunderwinsilver = 120;
    level.m_plunderlosesilver = 60;
    level.m_plunderwinexp = 9;
    level.m_plunderloseexp = 2;
    setRow(level);
    openPlunder();
    CPlunderPreView::Open(opponent, 104);
    CPlunderPreView* dialog = only<CPlunderPreView>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog->GetNode("label_winsilver")), "120");
    // The table holds the loss as a positive 60 and the dialog adds the minus sign. The experience
    // for a lost fight is shown without one.
    EXPECT_EQ(textOf(dialog->GetNode("label_failsilver")), "-60");
    EXPECT_EQ(textOf(dialog->GetNode("label_winexp")), "9");
    EXPECT_EQ(textOf(dialog->GetNode("label_failexp")), "2");
    EXPECT_EQ(textOf(dialog->GetNode("label_myname")), "Isotaka");
    EXPECT_EQ(textOf(dialog->GetNode("label_enemyname")), "Tobaru");
    EXPECT_EQ(dialog->GetNode("sprite_markicon")->getChildrenCount(), 1u);
}

// Uses row 1 only as a pattern: with its id set to 30 it is stored as the row for the rival's
// level.
TEST_F(PreFightTest, TheDuelDialogShowsSilverFromTheRatesCutTowardZero)
{
    Struct_Duelinfo duel;
    DatabaseMgr::s_instance->GetTable<Struct_Duelinfo>()->GetEntry(1, &duel);
    duel.m_id = 30;
    duel.m_winsilverrate = 0.1f;
    duel.m_losesilverrate = 0.05f;
    duel.m_winmerit = 6;
    duel.m_losemerit = 1;
    setRow(duel);
    openDuel();
    CFightPreView::Open(rival);
    CFightPreView* dialog = only<CFightPreView>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getChildrenCount() > 0, true);
    // The win is a share of the rival's silver, 2000 * 0.1 = 200, and the loss a share of the
    // player's own, 500 * 0.05 = 25.
    EXPECT_EQ(textOf(dialog->GetNode("label_winsilver")), "200");
    EXPECT_EQ(textOf(dialog->GetNode("label_failsilver")), "-25");
    EXPECT_EQ(textOf(dialog->GetNode("label_winmerit")), "6");
    EXPECT_EQ(textOf(dialog->GetNode("label_failmerit")), "1");
}

// Runs a win with a chip, a win without one and a loss, each on a newly opened list. The first
// three request fields are compared in order, not just looked up by name.
TEST_F(PreFightTest, APlunderFightSendsItsFieldsAndDescribesWinLossAndTheChip)
{
    Struct_Markinfo chip;
    DatabaseMgr::s_instance->GetTable<Struct_Markinfo>()->GetEntry(104, &chip);
    const struct {
        const char* reply;
        int text;
        bool won;
    } cases[] = {{"pvp/plunder_won.xml", 49, true}, {"pvp/plunder_won_nochip.xml", 50, true},
                 {"pvp/plunder_lost.xml", 48, false}};
    for (const auto& c : cases) {
        CPlunderListView* list = openPlunder();
        answer("/qx_w_pvp", 2700, c.reply);
        CPlunderPreView::Open(opponent, 104);
        fight(only<CPlunderPreView>());
        const gxtest::RecordedRequest sent = requestsTo("/qx_w_pvp").back();
        EXPECT_EQ(leadingFields(sent, 3), (std::vector<std::string>{"Cmd=2700", "ToUid=7001", "Chip=104"}));
        EXPECT_TRUE(dialogs<CPlunderPreView>().empty()) << c.reply;
        ASSERT_NE(only<CDialogFightResultView>(), nullptr) << c.reply;
        const std::string format = menu(c.text);
        // A win's text has one %s for the chip's name: the part before it, the name, and the part
        // from two characters further on are joined. The text for a loss is used as it stands.
        const std::string expected = c.won ? format.substr(0, format.find("%s")) + chip.m_name +
                                                 format.substr(format.find("%s") + 2)
                                           : format;
        EXPECT_EQ(resultText(), expected) << c.reply;
        std::vector<CRoundFightView*> replays = onHub<CRoundFightView>();
        ASSERT_EQ(replays.size(), 1u) << c.reply;
        EXPECT_EQ(replays[0]->getZOrder(), 5);
        // The result dialog is already open while the fight plays, so the replay must be drawn
        // above the dialog layer to hide the outcome.
        EXPECT_GT(replays[0]->getZOrder(), hub->GetDialogLayer()->getZOrder()) << "the replay covers the result";
        // A plunder is stored as fight type 3 and a duel as type 6, which the duel test below
        // expects.
        EXPECT_EQ(CFightResultData::s_instance->GetFightType(), 3);
        EXPECT_EQ(CFightResultData::s_instance->GetEnemyName(), "Tobaru");
        EXPECT_EQ(hub->GetCurrentSubMenu(), list);
        leave();
    }
}

// The card's kind and name both come from the reply. When it names no card, the two places in the
// text stay empty, which gives "a : !", and the dialog still appears.
TEST_F(PreFightTest, ADuelFightAppliesTheRewardAndNamesTheCardWon)
{
    const struct {
        const char* reply;
        std::string expected;
    } cases[] = {{"pvp/duel_won.xml", "You won the duel and a Ninja: Kaede!"},
                 {"pvp/duel_won_nocard.xml", "You won the duel and a : !"},
                 {"pvp/duel_lost.xml", "You lost the duel."}};
    for (const auto& c : cases) {
        openDuel();
        answer("/qx_w_pvp", 2701, c.reply);
        CFightPreView::Open(rival);
        fight(only<CFightPreView>());
        EXPECT_EQ(leadingFields(requestsTo("/qx_w_pvp").back(), 2), (std::vector<std::string>{"Cmd=2701", "ToUid=7002"}));
        ASSERT_NE(only<CDialogFightResultView>(), nullptr) << c.reply;
        EXPECT_EQ(resultText(), c.expected) << c.reply;
        EXPECT_EQ(CFightResultData::s_instance->GetFightType(), 6);
        EXPECT_EQ(onHub<CRoundFightView>().size(), 1u);
        leave();
    }
}

// Sends two refused duels from the same dialog. Code 40004 leads to the buy dialog and code 7 to a
// tip with that number; neither starts a replay or closes the duel dialog, so the second fight
// needs no new one.
TEST_F(PreFightTest, RefusedFightsKeepTheDialogOpenBehindTheBuyDialogOrATip)
{
    openDuel();
    answer("/qx_w_pvp", 2701, "pvp/code40004.xml");
    CFightPreView::Open(rival);
    fight(only<CFightPreView>());
    EXPECT_EQ(dialogs<CFightPreView>().size(), 1u);
    ASSERT_EQ(dialogs<CDialogBuyItem>().size(), 1u);
    EXPECT_EQ(dialogs<CDialogBuyItem>()[0]->GetType(), 1);
    // Taken after the first refusal, so the one tip expected later belongs to the second.
    const size_t tips = tipCodes().size();
    EXPECT_TRUE(onHub<CRoundFightView>().empty());
    // The buy dialog is modal: it goes before the next fight.
    dialogs<CDialogBuyItem>()[0]->onClose(nullptr, 0);
    frame(2);

    answer("/qx_w_pvp", 2701, "pvp/code7.xml");
    fight(only<CFightPreView>());
    EXPECT_EQ(dialogs<CFightPreView>().size(), 1u);
    ASSERT_EQ(tipCodes().size(), tips + 1);
    EXPECT_EQ(tipCodes().back(), 7);
    EXPECT_FALSE(hub->IsLoadingShown());
}

// Starts from the list's own row 1 and not from Open(), because the row has to be known to the
// result dialog. The name "Mio" at the end then comes from the page; the fixture's plunder
// opponent is called "Tobaru".
TEST_F(PreFightTest, TheResultDialogFightsTheSameRowAgain)
{
    CPlunderListView* list = openPlunder();
    answer("/qx_w_pvp", 2700, "pvp/plunder_lost.xml");
    tapAt([&] {
        gx::extension::GXTableViewCell* cell = list->GetTable()->cellAtIndex(1);
        return static_cast<CPlunderCardView*>(cell->getChildByTag(CPvpCardView::kTag))->getNode("sprite_btn_plunder");
    }());
    ASSERT_NE(only<CPlunderPreView>(), nullptr);
    fight(only<CPlunderPreView>());
    // The replay covers the result dialog, so it has to go before the button below can be tapped.
    for (CRoundFightView* replay : onHub<CRoundFightView>())
        replay->removeFromParentAndCleanup(true);
    CDialogFightResultView* result = only<CDialogFightResultView>();
    ASSERT_NE(result, nullptr);
    tapAt(result->GetNode("ctrl_fightagain"));
    EXPECT_TRUE(dialogs<CDialogFightResultView>().empty());
    CPlunderPreView* again = only<CPlunderPreView>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(textOf(again->GetNode("label_enemyname")), "Mio");
}

// The failed first try must leave the duel dialog open and show no result. The retry then sends
// the second request and brings exactly one result dialog and one replay.
TEST_F(PreFightTest, AFightThatTimesOutIsRetriedAndPresentedOnce)
{
    openDuel();
    // The first request on this route fails and the next is answered, as the retry needs.
    server.addRoute(gxtest::FakeRoute("/qx_w_pvp", 2701, "pvp/duel_lost.xml", 200, 0,
                                      gxtest::FakeRoute::Fault::None, "", 1));
    CFightPreView::Open(rival);
    fight(only<CFightPreView>());
    EXPECT_EQ(dialogs<CFightPreView>().size(), 1u) << "the dialog waits for the retry";
    CTimeOutDlg* dialog = hub->GetTimeOutDlg();
    ASSERT_NE(dialog->getParent(), nullptr);
    const size_t before = server.requestCount();
    const gx::GXPoint retry = centreOf(dialog->GetNode("ctrl_retry"));
    tap(retry.x, retry.y);
    EXPECT_TRUE(untilReplied(before + 1));
    frame(2);
    EXPECT_EQ(requestsTo("/qx_w_pvp").size(), 2u);
    EXPECT_TRUE(dialogs<CFightPreView>().empty());
    EXPECT_EQ(dialogs<CDialogFightResultView>().size(), 1u);
    EXPECT_EQ(onHub<CRoundFightView>().size(), 1u);
    EXPECT_FALSE(hub->IsLoadingShown());
    leave();
}

// Covers three stages: closing either dialog by either control, fighting without points, and a
// duel that is really sent. Sounds are emptied after each dialog has opened, so that only the
// tap's own sound is compared.
TEST_F(PreFightTest, BothDialogsClickToCloseThePlunderAlwaysToFightTheDuelOnlyWhenItSends)
{
    using Calls = std::vector<std::string>;
    const Calls click = {"effect 1"}, none;
    openPlunder();
    for (const bool duel : {false, true}) {
        for (const char* control : {"ctrl_close", "ctrl_qiut"}) {
            SCOPED_TRACE(std::string(duel ? "duel " : "plunder ") + control);
            if (duel)
                CFightPreView::Open(rival);
            else
                CPlunderPreView::Open(opponent, 104);
            frame(2);
            sound->take();
            CPreFightView* dialog = duel ? static_cast<CPreFightView*>(only<CFightPreView>())
                                         : static_cast<CPreFightView*>(only<CPlunderPreView>());
            ASSERT_NE(dialog, nullptr);
            tapAt(dialog->GetNode(control));
            EXPECT_EQ(sound->take(), click);
            // Asks for the common base type, so one check serves both kinds of dialog.
            EXPECT_TRUE(dialogs<CPreFightView>().empty()) << "closed";
        }
    }
    // Without PK points: the buy dialog, with the plunder's click, without the duel's.
    const struct {
        bool duel;
        Calls calls;
    } cases[] = {{false, click}, {true, none}};
    profile()->m_fightcount = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duel ? "duel without PK" : "plunder without PK");
        if (c.duel)
            CFightPreView::Open(rival);
        else
            CPlunderPreView::Open(opponent, 104);
        frame(2);
        sound->take();
        CPreFightView* dialog = c.duel ? static_cast<CPreFightView*>(only<CFightPreView>())
                                       : static_cast<CPreFightView*>(only<CPlunderPreView>());
        ASSERT_NE(dialog, nullptr);
        tapAt(dialog->GetNode("ctrl_fight"));
        EXPECT_EQ(sound->take(), c.calls);
        EXPECT_EQ(dialogs<CDialogBuyItem>().size(), 1u);
        // Removes the buy dialog and the fight dialog under it; otherwise the next round would
        // find two buy dialogs.
        hub->ClearDialogLayer();
    }
    // With PK points the duel clicks before it sends.
    profile()->m_fightcount = 5;
    openDuel();
    answer("/qx_w_pvp", 2701, "pvp/duel_lost.xml");
    CFightPreView::Open(rival);
    frame(2);
    sound->take();
    fight(only<CFightPreView>());
    const Calls sent = sound->take();
    ASSERT_FALSE(sent.empty());
    // Only the first sound is compared, because the fight that follows may add sounds of its own.
    EXPECT_EQ(sent.front(), "effect 1");
    EXPECT_EQ(requestsTo("/qx_w_pvp").size(), 1u);
    leave();
}

}  // namespace
}  // namespace pvptest
