// The upgrade run: the request's body, the join of the reply and the
// timeline, the model changes, the refusals and failures, the eaten cards.
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CMaterialCardInfoView.h"
#include "Classes/scene/sublayer/CUpgradeCompleteView.h"
#include "Classes/scene/sublayer/CUpgradeProcessView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "Classes/gameobj/CardNetData.h"
#include "tests/Classes/scene/upgrade/UpgradeFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace upgradetest {
namespace {

// A weapon that counts its destruction.
class CountedWeapon : public CPlayerWeapon {
public:
    ~CountedWeapon() override { ++s_destroyed; }
    // Static, so the count can still be read after the weapons are gone; a test sets it to zero
    // before it starts counting.
    static int s_destroyed;
};
int CountedWeapon::s_destroyed = 0;

// Drives upgrades through the real screen. prepare fills the model and chooses the materials, and
// upgrade taps the button and hands back the run; from there the reply and the timeline decide
// when the run ends, and tests wait for that with until.
class UpgradeProcessViewTest : public UpgradeTest {
protected:
    // A target of the kind and `count` materials of it (guids 501 on), chosen
    // in order on its upgrade screen; the silver more than enough.
    CUpgradeView* prepare(int kind, int dataId, int count, int level = 1)
    {
        m_target = addCard(kind, dataId, 77, level);
        for (int n = 0; n < count; ++n)
            m_materials.push_back(addCard(kind, dataId, 501 + n, 1));
        profile()->m_silver = 1000000;
        CUpgradeView* screen = openUpgrade(m_target, kind);
        // Display order is the model's reversed: the first material is last.
        for (int n = 0; n < count; ++n)
            chooseByGuid(screen, 501 + n);
        return screen;
    }
    // Null unless exactly one run is on the hub, so callers assert on it before use. The run
    // removes itself when it finishes, so the pointer must not be used after that without a
    // retain.
    CUpgradeProcessView* upgrade(CUpgradeView* screen)
    {
        tapNode(screen->getNode("ctrl_upgrade"));
        const std::vector<CUpgradeProcessView*> runs = onHub<CUpgradeProcessView>();
        return runs.size() == 1 ? runs[0] : nullptr;
    }
    int count(int kind) { return CPlayerDataMgr::s_instance->GetObjCount(kind); }

    // Plain pointers to cards held by the model. An eaten material is destroyed once the result
    // sheet has closed, so its pointer must not be followed after that.
    IGameCardBase* m_target = nullptr;
    std::vector<IGameCardBase*> m_materials;
};

TEST_F(UpgradeProcessViewTest, TheBodyListsTheMaterialsInTheirOrderAndTheCmdLast)
{
    // One material gives a list without a separator and eight give seven separators, with none at
    // the end. The two kinds also differ in their Cmd.
    const struct {
        int kind;
        int dataId;
        int materials;
        const char* list;
        const char* cmd;
    } cases[] = {
        {e_obj_ninja, 1, 1, "501", "2500"},
        {e_obj_marks, 1, 8, "501|502|503|504|505|506|507|508", "2505"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        CUpgradeView* screen = prepare(c.kind, c.dataId, c.materials);
        ASSERT_NE(screen, nullptr);
        CUpgradeProcessView* run = upgrade(screen);
        ASSERT_NE(run, nullptr);
        // The server's record is read only after it has answered, so the request is complete by
        // then.
        ASSERT_TRUE(untilReplied(1));
        const std::vector<gxtest::RecordedRequest> sent = upgradeRequests();
        ASSERT_EQ(sent.size(), 1u);
        const gxtest::RecordedRequest& request = sent[0];
        ASSERT_GE(request.fields.size(), 5u);
        // Fields are compared by position: the list, SRCBagID, Seq and Uid open the body in this
        // order and Cmd closes it. Session is looked up by name, so its place between them is left
        // open.
        EXPECT_EQ(request.fields[0], std::make_pair(std::string("EATCardsBagIDList"), std::string(c.list)));
        EXPECT_EQ(request.fields[1], std::make_pair(std::string("SRCBagID"), std::string("77")));
        EXPECT_EQ(request.fields[2], std::make_pair(std::string("Seq"), std::string("0")));
        EXPECT_EQ(request.fields[3].first, "Uid");
        EXPECT_EQ(request.fields.back(), std::make_pair(std::string("Cmd"), std::string(c.cmd)));
        EXPECT_EQ(request.field("Session"), "s-1");
        // Holders fill from node_1 on. With one material only node_1 has a child, and the holders
        // past the material count stay empty.
        for (int holder = 1; holder <= CUpgradeProcessView::kShownMaterials; ++holder) {
            gx::GXNode* node = run->GetNode(("node_" + std::to_string(holder)).c_str());
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->getChildrenCount(), holder <= c.materials ? 1u : 0u) << holder;
        }
        ASSERT_TRUE(until([&] { return !onHub<CUpgradeCompleteView>().empty(); }));
        // The one card left of this kind is the target.
        EXPECT_EQ(count(c.kind), 1) << "every material left the model";
        for (CUpgradeCompleteView* sheet : onHub<CUpgradeCompleteView>())
            sheet->OnClicked();
        server.clearRequests();
        // The eaten cards are going away, and prepare appends to this list, so it is emptied
        // before the next case.
        m_materials.clear();
        m_target->SetInUse(true);
        // Leaving the upgrade screen, with frames for the change to finish, lets the next case
        // open a new one.
        hub->ChangeToSub(E_DEFAULTMENU);
        frame(32);
    }
}

TEST_F(UpgradeProcessViewTest, AReplyBeforeTheTimelinesEndWaitsForItWithoutTheOverlay)
{
    CUpgradeView* screen = prepare(e_obj_ninja, 1, 2, 3);
    // No delay is given, so the reply arrives while the timeline is still playing.
    answer(2500, "strengthen_twolevels.xml");
    const int silver = profile()->m_silver;
    // Taken before the run, to compare with the silver that is missing at the end.
    const int64_t due = screen->GetSilverSum();
    CUpgradeProcessView* run = upgrade(screen);
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(untilReplied(1));
    EXPECT_TRUE(run->IsReplyReceived());
    EXPECT_FALSE(run->IsAnimationDone());
    EXPECT_FALSE(hub->IsLoadingShown());
    // The target and both materials are still there, although the reply has been received. Changes
    // wait for both halves, the reply and the timeline.
    EXPECT_EQ(count(e_obj_ninja), 3) << "nothing applied before the timeline's end";
    EXPECT_EQ(m_target->GetLevel(), 3);
    ASSERT_TRUE(until([&] { return !onHub<CUpgradeCompleteView>().empty(); }));
    EXPECT_FALSE(hub->IsLoadingShown());
    EXPECT_TRUE(onHub<CUpgradeProcessView>().empty()) << "the run went";
    EXPECT_EQ(count(e_obj_ninja), 1);
    EXPECT_EQ(m_target->GetLevel(), 5);
    EXPECT_EQ(profile()->m_silver, silver - due);
    CUpgradeCompleteView* sheet = onHub<CUpgradeCompleteView>()[0];
    EXPECT_EQ(sheet->GetOldLevel(), 3);
    EXPECT_EQ(sheet->GetNewLevel(), 5);
}

TEST_F(UpgradeProcessViewTest, ATimelineEndingFirstRaisesTheOverlayUntilTheReply)
{
    CUpgradeView* screen = prepare(e_obj_ninja, 1, 1);
    // The 1500 ms delay lets the timeline end first, the reverse order of the test before.
    answer(2500, "strengthen_nolevel.xml", 1500);
    CUpgradeProcessView* run = upgrade(screen);
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(until([&] { return run->IsAnimationDone(); }));
    EXPECT_TRUE(hub->IsLoadingShown());
    EXPECT_TRUE(onHub<CUpgradeCompleteView>().empty());
    ASSERT_TRUE(until([&] { return !onHub<CUpgradeCompleteView>().empty(); }));
    EXPECT_FALSE(hub->IsLoadingShown());
    // Reply and timeline can each be the last to arrive, so whichever comes second must finish the
    // run, and only once.
    EXPECT_EQ(onHub<CUpgradeCompleteView>().size(), 1u) << "finished once";
    EXPECT_EQ(m_target->GetCurrExp(), 50);
}

TEST_F(UpgradeProcessViewTest, RefusedOrUnreadableRepliesCloseTheRunAndChangeNothing)
{
    const struct {
        const char* file;
        // Only the refusal is delayed: it arrives after the timeline has ended, when the overlay
        // is up, so closing the run must also take the overlay down.
        int delayMs;
        bool unreadableTip;
    } cases[] = {
        {"strengthen_code12.xml", 1500, false},
        {"strengthen_rootless.xml", 0, true},
        {"strengthen_truncated.xml", 0, true},
    };
    // Cases share one model, so guids run on: 1000 and 1001 for the first case, 1002 and 1003 for
    // the second.
    int guid = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        IGameCardBase* target = addCard(e_obj_ninja, 1, guid++, 3);
        IGameCardBase* material = addCard(e_obj_ninja, 1, guid++, 1);
        profile()->m_silver = 5000;
        CUpgradeView* screen = openUpgrade(target, e_obj_ninja);
        tapCell(screen, 0);
        answer(2500, c.file, c.delayMs);
        // Tips add up over the cases, so a case checks by how much the list grew and not its size.
        const size_t tipsBefore = hub->GetShownTips().size();
        CUpgradeProcessView* run = upgrade(screen);
        ASSERT_NE(run, nullptr);
        if (c.delayMs) {
            ASSERT_TRUE(until([&] { return run->IsAnimationDone(); }));
        }
        // Waits for as many replies as requests the server has seen, and for at least one if the
        // request has not reached it yet.
        ASSERT_TRUE(untilReplied(server.requestCount() ? server.requestCount() : 1));
        ASSERT_TRUE(until([&] { return onHub<CUpgradeProcessView>().empty(); }));
        EXPECT_FALSE(hub->IsLoadingShown());
        EXPECT_TRUE(onHub<CUpgradeCompleteView>().empty());
        // The same object must still be in the model, not just a card with the same guid.
        EXPECT_EQ(CPlayerDataMgr::s_instance->GetObjectByID(material->GetGUID(), e_obj_ninja), material);
        EXPECT_EQ(target->GetLevel(), 3);
        EXPECT_EQ(target->GetCurrExp(), 0);
        EXPECT_EQ(profile()->m_silver, 5000);
        EXPECT_EQ(screen->GetChosenIds(), std::vector<int>{material->GetGUID()}) << "the choice stays";
        if (c.unreadableTip) {
            ASSERT_EQ(hub->GetShownTips().size(), tipsBefore + 1);
            EXPECT_EQ(hub->GetShownTips().back().code, CShowTipView::kUnreadableReplyId);
        } else {
            EXPECT_EQ(hub->GetShownTips().size(), tipsBefore) << "a refusal closes silently";
        }
        server.clearRequests();
        // Both cards survive a failed run. They are marked in use before the next case, which taps
        // the first cell and needs its own new material there.
        target->SetInUse(true);
        material->SetInUse(true);
    }
}

TEST_F(UpgradeProcessViewTest, TheReplysExpIsReadSafely)
{
    // An absent or negative value counts as nothing gained and a huge one is held at INT_MAX. In
    // each case the upgrade still goes through: the material is eaten and the silver taken.
    const struct {
        const char* file;
        int gained;
    } cases[] = {
        {"strengthen_noexp.xml", 0},
        {"strengthen_negative.xml", 0},
        {"strengthen_pastmax.xml", 1000000},
        {"strengthen_huge.xml", INT_MAX},
    };
    int guid = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        IGameCardBase* target = addCard(e_obj_ninja, 1, guid++, 1);
        IGameCardBase* material = addCard(e_obj_ninja, 1, guid++, 1);
        profile()->m_silver = 5000;
        CUpgradeView* screen = openUpgrade(target, e_obj_ninja);
        tapCell(screen, 0);
        // The price and, below, the guid are copied before the run, so nothing later has to read
        // them from an eaten card.
        const int due = material->GetNeedSilver();
        answer(2500, c.file);
        const int eaten = material->GetGUID();
        CUpgradeProcessView* run = upgrade(screen);
        ASSERT_NE(run, nullptr);
        // The run removes itself when it finishes: held to read what it gained.
        run->retain();
        ASSERT_TRUE(until([&] { return !onHub<CUpgradeCompleteView>().empty(); }));
        EXPECT_EQ(run->GetExpGained(), c.gained);
        // Balances the retain above; the run may be destroyed here, so its gain is read first.
        run->release();
        EXPECT_EQ(CPlayerDataMgr::s_instance->GetObjectByID(eaten, e_obj_ninja), nullptr);
        EXPECT_EQ(profile()->m_silver, 5000 - due) << "the silver is taken";
        EXPECT_GE(target->GetLevel(), 1);
        for (CUpgradeCompleteView* sheet : onHub<CUpgradeCompleteView>())
            sheet->OnClicked();
        server.clearRequests();
        target->SetInUse(true);
    }
}

TEST_F(UpgradeProcessViewTest, ALostTransferWaitsForTheRetryAndThenFinishes)
{
    CUpgradeView* screen = prepare(e_obj_ninja, 1, 1);
    // The last argument makes the first transfer fail; the retry then gets the file.
    answer(2500, "strengthen_nolevel.xml", 0, 1);
    CUpgradeProcessView* run = upgrade(screen);
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(untilReplied(1));
    ASSERT_TRUE(until([&] { return run->IsAnimationDone(); }));
    CTimeOutDlg* dialog = hub->GetTimeOutDlg();
    // The hub hands out its dialog whether or not it is showing, so having a parent is what tells
    // that it is on screen.
    ASSERT_NE(dialog->getParent(), nullptr) << "the time-out dialog offers the retry";
    EXPECT_EQ(onHub<CUpgradeProcessView>().size(), 1u) << "the run waits";
    tapNode(dialog->GetNode("ctrl_retry"));
    ASSERT_TRUE(untilReplied(2));
    ASSERT_TRUE(until([&] { return !onHub<CUpgradeCompleteView>().empty(); }));
    EXPECT_EQ(upgradeRequests().size(), 2u);
    // The whole body is equal, Seq included, so the retry repeats the request and does not build a
    // new one.
    EXPECT_EQ(upgradeRequests()[1].body, upgradeRequests()[0].body) << "the same request again";
    EXPECT_EQ(count(e_obj_ninja), 1);
}

TEST_F(UpgradeProcessViewTest, AMaterialTheModelNoLongerHoldsLeavesItsHolderEmptyButIsSent)
{
    CUpgradeView* screen = prepare(e_obj_ninja, 1, 2);
    // Taken out between the choice and the tap: the screen still has guid 501 chosen, but the
    // model cannot find the card to draw it.
    CPlayerDataMgr::s_instance->RemoveObj(m_materials[0]);
    CUpgradeProcessView* run = upgrade(screen);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetNode("node_1")->getChildrenCount(), 0u);
    EXPECT_EQ(run->GetNode("node_2")->getChildrenCount(), 1u);
    ASSERT_TRUE(untilReplied(1));
    // The list comes from the chosen ids and not from the cards found, so 501 is sent as well.
    EXPECT_EQ(upgradeRequests()[0].field("EATCardsBagIDList"), "501|502");
    ASSERT_TRUE(until([&] { return !onHub<CUpgradeCompleteView>().empty(); }));
    // RemoveObj does not destroy the card, and the run could not find it to eat it, so the test
    // deletes it.
    delete m_materials[0];
}

TEST_F(UpgradeProcessViewTest, TheEatenCardsGoWithTheSheetAfterTheRefresh)
{
    IGameCardBase* target = addCard(e_obj_weapon, 4, 77, 1);
    for (int n = 0; n < 3; ++n) {
        // Made by hand instead of by addCard, because the model must hold the counting type. Its
        // destructor count shows when the model's cards are really destroyed.
        auto* weapon = new CountedWeapon();
        CardNetData data;
        data.m_dataid = 1;
        data.m_guid = 501 + n;
        weapon->InitFromNetData(data);
        CPlayerDataMgr::s_instance->AddObj(weapon);
    }
    CountedWeapon::s_destroyed = 0;
    profile()->m_silver = 5000;
    CUpgradeView* screen = openUpgrade(target, e_obj_weapon);
    tapNode(screen->getNode("ctrl_selectall"));
    ASSERT_EQ(screen->GetChosenIds().size(), 3u);
    answer(2501, "strengthen_nolevel.xml");
    ASSERT_NE(upgrade(screen), nullptr);
    ASSERT_TRUE(until([&] { return !onHub<CUpgradeCompleteView>().empty(); }));
    // The cards have left the model but must stay alive, since the screen's candidate list points
    // to them until the sheet's tap refreshes it.
    EXPECT_EQ(CountedWeapon::s_destroyed, 0) << "the screen still lists them";
    EXPECT_EQ(screen->GetCandidates().size(), 3u);
    tap(384, 512);
    frame(1);
    EXPECT_TRUE(onHub<CUpgradeCompleteView>().empty());
    // The cards' destruction may wait for the autorelease pool, so the pool is drained before
    // counting.
    drainPool();
    EXPECT_EQ(CountedWeapon::s_destroyed, 3);
    EXPECT_TRUE(screen->GetCandidates().empty());
}

TEST_F(UpgradeProcessViewTest, EatExpIsDecimalNeverBelowZeroAndHeldAtTheLimit)
{
    // Reading skips leading blanks, takes a sign and stops at the first character that is no
    // decimal digit: "12abc" gives 12, and "0x10" gives 0 because it stops at the x. 2147483647 is
    // itself the limit and 2147483648 is held there, while anything below zero becomes 0.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"700", 700}, {"0", 0}, {"-5", 0}, {"99999999999", INT_MAX}, {"2147483647", INT_MAX},
                 {"2147483648", INT_MAX}, {"12abc", 12}, {"abc", 0}, {"", 0}, {" 42", 42}, {"+7", 7},
                 {"0x10", 0}, {"-99999999999", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CUpgradeProcessView::ParseEatExp(c.text), c.value) << c.text;
    EXPECT_EQ(CUpgradeProcessView::ParseEatExp(nullptr), 0);
}

TEST_F(UpgradeProcessViewTest, ARepliesReadingSaysUnreadableRefusedOrDone)
{
    // A root without a code is refused, not taken as success. Unreadable is for a body that does
    // not parse or has no root element, such as a cut-off tag, a lone comment or nothing at all.
    const struct {
        const char* body;
        CUpgradeProcessView::Reply reply;
        int exp;  // -1: left alone
    } cases[] = {
        {"<VELMORA code=\"0\" eatexp=\"70\"/>", CUpgradeProcessView::Reply::Done, 70},
        {"<VELMORA code=\"0\"/>", CUpgradeProcessView::Reply::Done, 0},
        {"<VELMORA code=\"12\" eatexp=\"70\"/>", CUpgradeProcessView::Reply::Refused, -1},
        {"<VELMORA eatexp=\"70\"/>", CUpgradeProcessView::Reply::Refused, -1},
        {"<VELMORA code=\"0\" eatexp=\"70", CUpgradeProcessView::Reply::Unreadable, -1},
        {"<!-- nothing -->", CUpgradeProcessView::Reply::Unreadable, -1},
        {"", CUpgradeProcessView::Reply::Unreadable, -1},
    };
    for (const auto& c : cases) {
        // Starts at -1, which no reading yields, so an untouched value can be told from a gain of
        // 0.
        int exp = -1;
        EXPECT_EQ(CUpgradeProcessView::ReadReply(c.body, exp), c.reply) << c.body;
        EXPECT_EQ(exp, c.exp) << c.body;
    }
}

}  // namespace
}  // namespace upgradetest
