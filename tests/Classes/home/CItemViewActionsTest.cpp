// The store cell's actions through taps on its buttons, and the shop
// replies from the fake game server: recruits, purchases, uses and what
// each reply changes in the player model, the catalogue and the screen.
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/home/CDialogBuyItem.h"
#include "Classes/home/CDialogShowBox_Store.h"
#include "Classes/home/CItemView.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/purchase/CPurchaseConfirmDialogView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/utils/GameClock.h"
#include "tests/Classes/home/StoreScreenFixture.h"

#include <gtest/gtest.h>

namespace storetest {
namespace {

class ItemActionsTest : public StoreScreenTest {
protected:
    // The store on a tab, the server's requests forgotten.
    CStoreItemsView* open(int tab)
    {
        CStoreItemsView* store = openStore(tab);
        server.clearRequests();
        return store;
    }
    CProfileData* me() { return profile(); }
    ConsumeInfo consume(int position)
    {
        ConsumeInfo info;
        CTradeMgr::s_instance->GetConsum(position - 1, info);
        return info;
    }
    Struct_NinjaRecruit offer(int kind)
    {
        Struct_NinjaRecruit recruit;
        CPlayerNinjaRecruitMgr::s_instance->GetNinjaRecruitByID(kind)->GetNinjaRecruit(recruit);
        return recruit;
    }
    // Until the server has seen `count` requests since the last clear and every reply is in.
    bool sent(size_t count) { return untilReplied(count); }
    std::string lastBody(const char* path)
    {
        const std::vector<gxtest::RecordedRequest> found = requestsTo(path);
        return found.empty() ? "" : "Cmd=" + found.back().field("Cmd") + "&Type=" + found.back().field("Type") +
                                        "&Free=" + found.back().field("Free");
    }
    template <typename T>
    std::vector<T*> onHub() const
    {
        std::vector<T*> found;
        gx::GXArray* children = hub->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (auto* child = dynamic_cast<T*>(children->objectAtIndex(i)))
                found.push_back(child);
        }
        return found;
    }
    void closeBoxes()
    {
        for (CDialogShowBox* box : onHub<CDialogShowBox>())
            box->removeFromParentAndCleanup(true);
        seconds(0.5f);
    }
};

TEST_F(ItemActionsTest, RecruitsAreFreePaidOrProtectedByKindAndCoolDown)
{
    answer("/qx_w_recruit", 1900, "recruit_free.xml");
    answer("/qx_r_recruit", 2900, "protect.xml");
    // Kind 1 is free, kind 2 cools down until 1000003600, kind 3 has used its two.
    const struct {
        const char* name;
        int64_t now;
        int row;
        const char* path;      // the request sent, or none
        const char* fields;    // Cmd, Type, Free
        const char* question;  // the confirm dialog's text, or none
    } cases[] = {
        {"kind 1 free", kNow, 0, "/qx_w_recruit", "Cmd=1900&Type=1&Free=1", nullptr},
        {"kind 1 cooling down: the protection", 86399, 0, "/qx_r_recruit", "Cmd=2900&Type=1&Free=", nullptr},
        {"kind 2 cooling down: paid", kNow, 1, nullptr, nullptr, "Recruit for 280 gold?"},
        {"kind 2 free", 1000003600, 1, "/qx_w_recruit", "Cmd=1900&Type=2&Free=1", nullptr},
        {"kind 3 at its limit: paid", kNow, 2, nullptr, nullptr, "Recruit for 2500 gold?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(0);
        GameClock::SetNow(c.now);
        cellAt(c.row)->onBtnBuy();
        if (c.path) {
            ASSERT_TRUE(sent(1));
            EXPECT_EQ(lastBody(c.path), c.fields);
        } else {
            EXPECT_TRUE(sent(0));
            EXPECT_EQ(server.requestCount(), 0u);
        }
        auto* question = dialog<CCommonDialogView>();
        if (std::string(c.name).find("protection") != std::string::npos) {
            ASSERT_NE(question, nullptr) << "the protection's reply asks";
            EXPECT_EQ(textOf(question->GetNode("labelDescription")), "Recruit for 100 gold?");
            EXPECT_TRUE(question->GetNode("layer_protect")->isVisible());
            EXPECT_EQ(textOf(question->GetNode("label_lastcount")), "3");
        } else if (c.question) {
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(textOf(question->GetNode("labelDescription")), c.question);
        } else {
            EXPECT_EQ(question, nullptr);
        }
        hub->ClearDialogLayer();
        closeBoxes();
        GameClock::SetNow(kNow);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        CTradeMgr::s_instance->SetStatus(CTradeMgr::kStatusNotLoaded);
    }
}

TEST_F(ItemActionsTest, APaidRecruitNeedsTheGoldAndTakesTheReplysCost)
{
    answer("/qx_w_recruit", 1900, "recruit_paid.xml");
    open(0);
    me()->m_gold = 279;
    CItemView* kind2 = cellAt(1);
    kind2->onBtnContinueRecruit();
    EXPECT_TRUE(sent(0));
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(tipTexts().back(), "error 8");
    me()->m_gold = 300;
    kind2->onBtnContinueRecruit();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastBody("/qx_w_recruit"), "Cmd=1900&Type=2&Free=0");
    EXPECT_EQ(me()->m_gold, 180) << "the reply's cost of 120";
    EXPECT_EQ(offer(2).last_recruit_time, 1000000000) << "a paid recruit leaves the cool-down";
    ASSERT_EQ(onHub<CDialogShowBox>().size(), 1u);
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(ItemActionsTest, AFreeRecruitRestartsTheCoolDownFromTheGameClockAndCountsOneMore)
{
    answer("/qx_w_recruit", 1900, "recruit_free.xml");
    open(0);
    const int gold = me()->m_gold;
    GameClock::SetNow(1234567890);
    cellAt(2)->onBtnBuy();  // kind 3: used up, paid
    hub->ClearDialogLayer();
    cellAt(0)->onBtnBuy();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(offer(1).last_recruit_time, 1234567890);
    EXPECT_EQ(offer(1).cur_recruit_count, 1);
    EXPECT_EQ(me()->m_gold, gold);
    CPlayerNinja* recruited = CPlayerDataMgr::s_instance->GetObjByID<CPlayerNinja>(5003);
    ASSERT_NE(recruited, nullptr) << "the award's ninja";
    const std::vector<CDialogShowBox*> boxes = onHub<CDialogShowBox>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getZOrder(), 6);
    EXPECT_EQ(textOf(boxes[0]->GetNode("label_cardname")), recruited->GetName());
    EXPECT_EQ(textOf(cellAt(0)->getNode("label_remind")), "Free in 1d 0h 0m") << "refreshed: a day's cool-down";
}

TEST_F(ItemActionsTest, ARecruitReplyWithoutItsResultChangesNoOfferNorGoldButGivesItsAward)
{
    answer("/qx_w_recruit", 1900, "recruit_norecruit.xml");
    open(0);
    const int gold = me()->m_gold;
    const int silver = me()->m_silver;
    cellAt(0)->onBtnBuy();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(offer(1).last_recruit_time, 0);
    EXPECT_EQ(offer(1).cur_recruit_count, 0);
    EXPECT_EQ(me()->m_gold, gold);
    EXPECT_EQ(me()->m_silver, silver + 300);
}

TEST_F(ItemActionsTest, ARefusedRecruitShowsItsMessageAndAProtectionReplyOtherThanZeroNothing)
{
    answer("/qx_w_recruit", 1900, "recruit_refused.xml");
    answer("/qx_r_recruit", 2900, "protect_code4.xml");
    open(0);
    cellAt(0)->onBtnBuy();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(tipTexts().back(), "The recruit hall is closed");
    EXPECT_TRUE(onHub<CDialogShowBox>().empty());
    for (const char* file : {"protect_code4.xml", "protect_norecruit.xml"}) {
        SCOPED_TRACE(file);
        answer("/qx_r_recruit", 2900, file);
        server.clearRequests();
        cellAt(0)->StartRequestForRecruitProtect();
        EXPECT_TRUE(hub->IsLoadingShown());
        ASSERT_TRUE(sent(1));
        EXPECT_EQ(dialog<CCommonDialogView>(), nullptr);
        EXPECT_FALSE(hub->IsLoadingShown());
    }
}

}  // namespace
}  // namespace storetest
