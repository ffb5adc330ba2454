// The mark chips screen and its cards: slots, grey chips, the merge button's
// states and requests, the countdown, the replies, and the way to a chip's
// plunder list and back.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CMarkCardView.h"
#include "Classes/scene/sublayer/CMarksListView.h"
#include "Classes/scene/sublayer/CPlunderListView.h"
#include "libs/gamedata/src/records/Struct_Markmerge.h"
#include "tests/Classes/scene/pvp/PvpFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pvptest {
namespace {

// The tests rely on the rows of the default state file: row 0 can be merged, row 1 lacks a chip,
// row 2 has a merge running and row 3 has one finished. The merge and the fetch go to the same
// address and differ by their Cmd, 2800 and 2801.
class MarksListViewTest : public PvpTest {
protected:
    // The answer is registered before the screen opens, because opening it asks for the state.
    CMarksListView* openMarks(const char* state = "pvp/markchip.xml")
    {
        answer("/qx_r_markchip", 1600, state);
        return open<CMarksListView>(E_MARKLSTVIEW);
    }
    // Scrolls the row to the top of the table (as far as the table goes).
    void showRow(CMarksListView* list, unsigned row)
    {
        gx::extension::GXTableView* table = list->GetTable();
        const float lowest = table->minContainerOffset().y;
        // The lowest offset shows row 0 at the top, and each further row adds 270 until the offset
        // reaches 0, the end of the table. With a lowest offset of -1000, row 2 gives -460, while
        // row 4 would give 80 and is held at 0.
        const float y = std::min(0.0f, lowest + 270.0f * static_cast<float>(row));
        table->setContentOffset(gx::GXPoint(0, y), false);
        frame();
    }
    // Scrolls first, so that the row has a cell to look up. Each call therefore moves the table:
    // take positions on the screen and the content offset after it, not before. The result is null
    // when the row has no cell or the cell holds no card.
    CMarkCardView* card(CMarksListView* list, unsigned row)
    {
        showRow(list, row);
        gx::extension::GXTableViewCell* cell = list->GetTable()->cellAtIndex(row);
        return cell ? dynamic_cast<CMarkCardView*>(cell->getChildByTag(CMarkCardView::kTag)) : nullptr;
    }
    static std::string slotName(const char* format, int slot)
    {
        // The longest name used, "sprite_chip_frame8", takes 18 characters and its terminator, so
        // 32 is enough; snprintf would cut a longer one.
        char name[32];
        std::snprintf(name, sizeof name, format, slot);
        return name;
    }
    // Press and lift on a node's centre; the list routes both to the card.
    void pressNode(gx::GXNode* node) { tapAt(node); }
    // Counts merges and fetches together, since both use this address.
    size_t writes() const { return requestsTo("/qx_w_markchip").size(); }
};

// Walks over all eight slots of the card and expects the label and frame of slots 1 to 3 only to
// be visible. It then taps the button of slot 5, which still exists as a node and has a position,
// to show that the touch handling leaves hidden slots out.
TEST_F(MarksListViewTest, ARecipeOfThreeChipsShowsThreeSlotsAndItsHiddenSlotsHitNothing)
{
    CMarksListView* list = openMarks();
    ASSERT_NE(list, nullptr);
    CMarkCardView* first = card(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRecipeID(), 1);
    EXPECT_EQ(first->GetChipCount(), 3);
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(first->getNode(slotName("label_chip%d", slot).c_str())->isVisible(), slot <= 3) << slot;
        EXPECT_EQ(first->getNode(slotName("sprite_chip_frame%d", slot).c_str())->isVisible(), slot <= 3) << slot;
    }
    pressNode(first->getNode("sprite_btn5"));
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_MARKLSTVIEW) << "a hidden slot leads nowhere";
    EXPECT_EQ(first->GetPressedNode(), nullptr);
}

// Separates a chip that is listed with a count of zero from one that is not held at all. The first
// is drawn grey but does not block the merge; the second does.
TEST_F(MarksListViewTest, AChipHeldZeroTimesIsGreyAndShowsZeroYetTheMergeIsReady)
{
    CMarksListView* list = openMarks();
    CMarkCardView* first = card(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first->getNode("label_chip1")), "2");
    EXPECT_EQ(textOf(first->getNode("label_chip3")), "0");
    // The icon is the only child of the slot's button, and the grey shader is set on the icon, so
    // the test looks at the child and not at the button.
    gx::GXArray* icons = first->getNode("sprite_btn3")->getChildren();
    ASSERT_TRUE(icons && icons->count() == 1u);
    EXPECT_TRUE(shaderIs(static_cast<gx::GXNode*>(icons->objectAtIndex(0)), "greysprite"));
    gx::GXArray* held = first->getNode("sprite_btn1")->getChildren();
    ASSERT_TRUE(held && held->count() == 1u);
    EXPECT_FALSE(shaderIs(static_cast<gx::GXNode*>(held->objectAtIndex(0)), "greysprite"));
    EXPECT_EQ(first->GetMergeState(), CMarkCardView::kReady);
    EXPECT_TRUE(shaderIs(first->getNode("sprite_btn_com"), "ShaderPositionTextureColor"));
    EXPECT_FALSE(first->getNode("sprite_tipgetit3")->isVisible());

    // The label reads "0" here as well, so only the merge state, the tip sprite and the grey merge
    // button tell this case from chip 3 of the first card.
    CMarkCardView* second = card(list, 1);
    EXPECT_EQ(second->GetMergeState(), CMarkCardView::kMissingChip) << "chip 108 is not held";
    EXPECT_TRUE(second->getNode("sprite_tipgetit2")->isVisible());
    EXPECT_EQ(textOf(second->getNode("label_chip2")), "0");
    EXPECT_TRUE(shaderIs(second->getNode("sprite_btn_com"), "greysprite"));
}

// Presses and lifts in two steps, because the pressed look is a child node that exists only
// between them. A plain tap would be over before it could be checked.
TEST_F(MarksListViewTest, PressingAGreyMergeButtonShowsThePressedLookAndSendsNothing)
{
    CMarksListView* list = openMarks();
    for (unsigned row : {1u, 2u}) {  // a chip missing; a merge running
        CMarkCardView* view = card(list, row);
        ASSERT_NE(view, nullptr) << row;
        EXPECT_NE(view->GetMergeState(), CMarkCardView::kReady) << row;
        // Taken after card() has scrolled the row into place; an earlier position would miss the
        // button.
        const gx::GXPoint at = centreOf(view->getNode("sprite_btn_com"));
        ScreenTest::press(1, at.x, at.y);
        frame();
        EXPECT_NE(view->getNode("sprite_btn_com")->getChildByTag(CMarkCardView::kPressedTag), nullptr) << row;
        lift(1, at.x, at.y);
        frame();
        EXPECT_EQ(view->getNode("sprite_btn_com")->getChildByTag(CMarkCardView::kPressedTag), nullptr) << row;
    }
    // Gives a request sent by mistake time to reach the server before the writes are counted.
    seconds(0.5f);
    EXPECT_EQ(writes(), 0u);
}

// The card changes from merging to finished by its own clock. The request count is taken once the
// list has loaded, so the first read is not in it and any poll of the server would show up.
TEST_F(MarksListViewTest, ACountdownReachingZeroOffersTheFetchWithoutARequest)
{
    CMarksListView* list = openMarks();
    CMarkCardView* merging = card(list, 2);
    ASSERT_NE(merging, nullptr);
    EXPECT_EQ(merging->GetMergeState(), CMarkCardView::kMerging) << "a merge record shows whatever the chips";
    EXPECT_TRUE(merging->getNode("label_time")->isVisible());
    const size_t before = server.requestCount();
    // Has to be longer than the countdown the state file gives row 2.
    seconds(2.5f);
    EXPECT_EQ(merging->GetMergeState(), CMarkCardView::kFinished);
    EXPECT_TRUE(merging->getNode("label_get")->isVisible());
    EXPECT_FALSE(merging->getNode("label_time")->isVisible());
    EXPECT_FALSE(merging->getNode("label_merge")->isVisible());
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_EQ(card(list, 3)->GetMergeState(), CMarkCardView::kFinished) << "a finished merge is ready at once";
}

// Both cases expect two requests, the merge and then a new read of the state, and only the
// accepted merge may show tip 127.
TEST_F(MarksListViewTest, AMergeReplyTipsOnlyWhenDoneAndReloadsEitherWay)
{
    const struct {
        const char* reply;
        bool tip;
    } cases[] = {{"pvp/merge_ok.xml", true}, {"pvp/merge_code3.xml", false}};
    for (const auto& c : cases) {
        CMarksListView* list = openMarks();
        answer("/qx_w_markchip", 2800, c.reply);
        // Replaces the state only after the list has opened with the first one, so row 0 starts
        // ready and turns to merging through the reload. The next round's openMarks puts the first
        // state back.
        answer("/qx_r_markchip", 1600, "pvp/markchip_merged.xml");
        hub->ClearDialogLayer();
        const size_t tips = hub->GetShownTips().size();
        const size_t reads = requestsTo("/qx_r_markchip").size();
        const size_t before = server.requestCount();
        pressNode(card(list, 0)->getNode("sprite_btn_com"));
        EXPECT_TRUE(untilReplied(before + 2)) << c.reply;
        frame(2);
        ASSERT_EQ(requestsTo("/qx_w_markchip").size() > 0, true);
        EXPECT_EQ(field(requestsTo("/qx_w_markchip").back(), "Cmd"), "2800");
        EXPECT_EQ(field(requestsTo("/qx_w_markchip").back(), "MarkID"), "1");
        // Needs a new tip as well as the code 127, so neither an old tip nor one with another code
        // counts.
        const bool tipped = hub->GetShownTips().size() > tips && hub->GetShownTips().back().code == 127;
        EXPECT_EQ(tipped, c.tip) << c.reply;
        EXPECT_EQ(requestsTo("/qx_r_markchip").size(), reads + 1) << c.reply;
        // Holds for the refused merge too, because the state comes from the reloaded file and not
        // from the merge reply.
        EXPECT_EQ(card(list, 0)->GetMergeState(), CMarkCardView::kMerging) << "the reloaded state shows";
        EXPECT_FALSE(hub->IsLoadingShown());
        // Going home lets the next round open a new list; the hub does not switch to a type it
        // already shows.
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

// Fetches the finished merge of row 3 three times with different replies. The mark is added in
// every case, and its unique id is 5001 when the reply gives one and 0 otherwise.
TEST_F(MarksListViewTest, AFetchAddsTheMarkWithItsUniqueIdOrZeroWithoutOne)
{
    const struct {
        const char* reply;
        int guid;
    } cases[] = {{"pvp/fetch_bagid.xml", 5001}, {"pvp/fetch_nobagid.xml", 0}, {"pvp/fetch_nomarkchip.xml", 0}};
    for (const auto& c : cases) {
        CMarksListView* list = openMarks();
        answer("/qx_w_markchip", 2801, c.reply);
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        const int marks = player->GetObjCount<CPlayerMark>();
        const size_t before = server.requestCount();
        pressNode(card(list, 3)->getNode("sprite_btn_com"));
        // Two replies: the fetch, then the read of the state that follows it.
        EXPECT_TRUE(untilReplied(before + 2)) << c.reply;
        EXPECT_EQ(field(requestsTo("/qx_w_markchip").back(), "Cmd"), "2801");
        EXPECT_EQ(field(requestsTo("/qx_w_markchip").back(), "MarkID"), "4");
        ASSERT_EQ(player->GetObjCount<CPlayerMark>(), marks + 1) << c.reply;
        // The new mark is appended, so its index equals the old count: with 2 marks before, it is
        // at index 2.
        CPlayerMark* added = player->GetObjByIndex<CPlayerMark>(marks);
        EXPECT_EQ(added->GetDataID(), 4);
        EXPECT_EQ(added->GetGUID(), c.guid) << c.reply;
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

// The tip carries the server's own code, and the second reply waited for is the reload, which a
// refusal causes as well.
TEST_F(MarksListViewTest, AFetchRefusedShowsItsCodeAndReloads)
{
    CMarksListView* list = openMarks();
    answer("/qx_w_markchip", 2801, "pvp/fetch_code9.xml");
    const size_t before = server.requestCount();
    pressNode(card(list, 3)->getNode("sprite_btn_com"));
    EXPECT_TRUE(untilReplied(before + 2));
    ASSERT_FALSE(tipCodes().empty());
    EXPECT_EQ(tipCodes().back(), 9);
}

// Follows the "from" key both ways: the plunder list gets the marks list's type, and the marks
// list gets the plunder list's type on return. The offset must survive the trip although the
// screen is looked up anew afterwards.
TEST_F(MarksListViewTest, AChipLeadsToItsPlunderListAndBackToTheSameOffset)
{
    answer("/qx_r_pk", 1700, "pvp/page3.xml");
    CMarksListView* list = openMarks();
    CMarkCardView* shown = card(list, 2);
    ASSERT_NE(shown, nullptr);
    const int offset = list->GetContentOffsetY();
    // Without this check, a list that simply opens at its top would also pass the comparison at
    // the end.
    EXPECT_NE(offset, static_cast<int>(list->GetTable()->minContainerOffset().y)) << "the list was scrolled";
    const int recipe = shown->GetRecipeID();
    const size_t before = server.requestCount();
    pressNode(shown->getNode("sprite_btn1"));
    EXPECT_TRUE(until([&] { return dynamic_cast<CPlunderListView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    EXPECT_TRUE(untilReplied(before + 1));
    seconds(1);
    auto* plunder = dynamic_cast<CPlunderListView*>(hub->GetCurrentSubMenu());
    ASSERT_NE(plunder, nullptr);
    const gxtest::RecordedRequest page = requestsTo("/qx_r_pk").back();
    EXPECT_EQ(field(page, "Times"), "1");
    Struct_Markmerge row;
    DatabaseMgr::s_instance->GetTable<Struct_Markmerge>()->GetEntry(recipe, &row);
    // Slot 1 was pressed, so the request must name the first fragment of that recipe in the merge
    // table.
    EXPECT_EQ(field(page, "ChipID"), std::to_string(row.m_fragment1));
    EXPECT_EQ(plunder->GetInitMessager()->GetData("from"), E_MARKLSTVIEW);

    tapAt(plunder->getNode("ctrl_back"));
    EXPECT_TRUE(until([&] { return dynamic_cast<CMarksListView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    seconds(1);
    auto* back = dynamic_cast<CMarksListView*>(hub->GetCurrentSubMenu());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetInitMessager()->GetData("from"), E_PLUNDERLISTVIEW);
    EXPECT_EQ(back->GetContentOffsetY(), offset);
}

// Counts requests to prove that nothing is sent or handled twice. The first try ends in the
// timeout dialog without a reload, which makes one request; the retry and the reload after it
// bring the total to three.
TEST_F(MarksListViewTest, AMergeThatTimesOutIsSentOnceMoreByTheRetryAndHandledOnce)
{
    CMarksListView* list = openMarks();
    // This route lets the first request fail and answers the next one, so the retry succeeds
    // without a change of route.
    server.addRoute(gxtest::FakeRoute("/qx_w_markchip", 2800, "pvp/merge_ok.xml", 200, 0,
                                      gxtest::FakeRoute::Fault::None, "", 1));
    answer("/qx_r_markchip", 1600, "pvp/markchip_merged.xml");
    const size_t before = server.requestCount();
    pressNode(card(list, 0)->getNode("sprite_btn_com"));
    EXPECT_TRUE(untilReplied(before + 1));
    frame(2);
    CTimeOutDlg* dialog = hub->GetTimeOutDlg();
    ASSERT_NE(dialog->getParent(), nullptr);
    const size_t tips = tipCodes().size();
    const gx::GXPoint retry = centreOf(dialog->GetNode("ctrl_retry"));
    tap(retry.x, retry.y);
    EXPECT_TRUE(untilReplied(before + 3));
    frame(2);
    EXPECT_EQ(requestsTo("/qx_w_markchip").size(), 2u);
    EXPECT_EQ(tipCodes().size(), tips + 1) << "one tip for the one merge";
    EXPECT_EQ(card(list, 0)->GetMergeState(), CMarkCardView::kMerging);
    EXPECT_FALSE(hub->IsLoadingShown());
}

// Checks when the click sounds as well as whether it does. take() hands over the sounds recorded
// so far and empties the record, so each call sees only what happened since the last one.
TEST_F(MarksListViewTest, BackAndTheMergeButtonsReleaseClickAChipDoesNot)
{
    using Calls = std::vector<std::string>;
    const Calls click = {"effect 1"}, none;
    answer("/qx_r_pk", 1700, "pvp/page3.xml");
    CMarksListView* list = openMarks();
    sound->take();
    list->onMenuCallBack(nullptr);
    EXPECT_EQ(sound->take(), (Calls{"stop effects", "stop music", "music 2 looping"})) << "back from a result";

    // A running merge's button: the pressed look, the click on the release, nothing sent.
    CMarkCardView* running = card(list, 2);
    ASSERT_NE(running, nullptr);
    const gx::GXPoint at = centreOf(running->getNode("sprite_btn_com"));
    ScreenTest::press(1, at.x, at.y);
    frame();
    EXPECT_EQ(sound->take(), none) << "not on the press";
    lift(1, at.x, at.y);
    frame();
    EXPECT_EQ(sound->take(), click) << "on the release";

    const size_t before = server.requestCount();
    pressNode(card(list, 2)->getNode("sprite_btn1"));
    EXPECT_TRUE(until([&] { return dynamic_cast<CPlunderListView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    EXPECT_TRUE(untilReplied(before + 1));
    // Only the click is counted, so other sounds made by the change of screen do not matter.
    const Calls toPlunder = sound->take();
    EXPECT_EQ(std::count(toPlunder.begin(), toPlunder.end(), "effect 1"), 0) << "a chip opens its list silently";

    CMarksListView* again = openMarks();
    ASSERT_NE(again, nullptr);
    sound->take();
    tapAt(again->getNode("ctrl_back"));
    EXPECT_EQ(sound->take(), click) << "back";
}

}  // namespace
}  // namespace pvptest
