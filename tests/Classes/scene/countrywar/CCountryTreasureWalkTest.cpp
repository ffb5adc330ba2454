// The treasury walked from the home scene's treasury building with real
// taps: a hand-in, the guard duty, the snatch dialog, a fought snatch with
// its result and replay, and the bank read again after it.
#include "Classes/fight/CDialogFightResultView.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/home/CDefaultSLGMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/sublayer/countrywar/CTreaureSnatchDialogView.h"
#include "tests/Classes/scene/countrywar/TreasuryFixture.h"

#include <gtest/gtest.h>

namespace treasurytest {
namespace {

using CCountryTreasureWalkTest = TreasuryTest;

// Each server reply has to be registered before the tap that triggers its request, and each step
// relies on the state the previous one left in the same treasury view.
TEST_F(CCountryTreasureWalkTest, FromTheHomeSceneThroughASnatchToTheBankAgain)
{
    profile()->m_level = 30;
    answer("/qx_r_tear", 10000, "treasury_bank_ready.xml");
    answer("/qx_w_tear", 12000, "treasury_handin.xml");
    answer("/qx_w_tearguard", 11000, "treasury_guard_direct.xml");
    answer("/qx_r_tearcountry", 12000, "treasury_list.xml");
    answer("/qx_w_tearcountry", 13000, "treasury_snatch_won.xml");
    hub->ChangeToSub(E_DEFAULTMENU);
    seconds(1);
    auto* home = dynamic_cast<CDefaultMainMenu*>(hub->GetCurrentSubMenu());
    ASSERT_NE(home, nullptr);
    gx::GXNode* holder = home->getNode("node_slgcontent");
    ASSERT_TRUE(holder && holder->getChildrenCount());
    auto* scene = dynamic_cast<CDefaultSLGMenu*>(holder->getChildren()->objectAtIndex(0));
    ASSERT_NE(scene, nullptr);
    // Taken once the home scene has settled, so requests sent while it loaded fall outside both
    // the wait for start + 1 and the log check at the end.
    const size_t start = server.requestCount();
    tapNode(scene->getNode("sprite_treasure"));
    ASSERT_TRUE(until([&] { return dynamic_cast<CCountryTreasure*>(hub->GetCurrentSubMenu()) != nullptr; }));
    // The treasury becomes the current sub menu before its bank data is in, so the state below can
    // be read only after this first reply.
    ASSERT_TRUE(untilReplied(start + 1));
    auto* treasury = dynamic_cast<CCountryTreasure*>(hub->GetCurrentSubMenu());
    EXPECT_EQ(treasury->GetState(), CCountryTreasure::E_TREASURY_READY);

    sendAndWait([&] { tapNode(treasury->getNode("btn_handin")); });
    EXPECT_EQ(treasury->GetCarriedTreasure(), 0);
    EXPECT_TRUE(treasury->GetRewardAnim()->isVisible());

    tapNode(treasury->GetGuardButton());
    auto* ask = dialog<CCommonDialogView>();
    ASSERT_NE(ask, nullptr);
    sendAndWait([&] { tapNode(ask->GetNode("leftButton")); });
    EXPECT_TRUE(treasury->IsGuarding());

    sendAndWait([&] { tapNode(treasury->getNode("btn_snatch")); });
    auto* snatch = dialog<CTreaureSnatchDialogView>();
    ASSERT_NE(snatch, nullptr);
    tapNode(snatch->GetCountryButton(4));
    // Replaces the ready bank answer only now: the first read on entry had to see the ready bank,
    // and the read after the snatch must see the cooldown.
    answer("/qx_r_tear", 10000, "treasury_bank_cooldown.xml");
    const size_t sent = server.requestCount();
    tapNode(snatch->GetNode("btn_fight"));
    // Two replies are due from one tap, the snatch itself and then the bank read that follows it.
    // Waiting for sent + 1 could check the state while it is still the old one.
    ASSERT_TRUE(untilReplied(sent + 2));
    ASSERT_NE(dialog<CDialogFightResultView>(), nullptr);
    ASSERT_EQ(onHub<CRoundFightView>().size(), 1u) << "the replay over the result";
    EXPECT_EQ(treasury->GetState(), CCountryTreasure::E_TREASURY_COOLDOWN) << "the bank after the snatch";
    EXPECT_EQ(label(treasury, "label_cdtimer"), "01:01:01");

    const std::vector<std::string> log = serverLog();
    std::vector<std::string> treasuryOnly;
    for (size_t i = start; i < log.size(); ++i) {
        const std::string& line = log[i];
        // A prefix match, so "/qx_w_tear" also takes in the tearguard and tearcountry writes,
        // while unrelated requests are dropped.
        if (line.find("/qx_w_tear") == 0 || line.find("/qx_r_tear") == 0)
            treasuryOnly.push_back(line);
    }
    // Comparing the whole list checks order and number together: a repeated hand-in or an extra
    // bank read would fail here.
    EXPECT_EQ(treasuryOnly, (std::vector<std::string>{"/qx_r_tear 10000", "/qx_w_tear 12000", "/qx_w_tearguard 11000",
                                                      "/qx_r_tearcountry 12000", "/qx_w_tearcountry 13000",
                                                      "/qx_r_tear 10000"}));
    // The country button tapped earlier, 4, must be the one that reaches the server.
    EXPECT_EQ(requestsTo("/qx_w_tearcountry").back().field("ToCountry"), "4");
    EXPECT_FALSE(hub->IsLoadingShown());
}

}  // namespace
}  // namespace treasurytest
