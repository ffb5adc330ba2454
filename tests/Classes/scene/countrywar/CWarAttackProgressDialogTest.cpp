/*
 * Opens the war progress dialog for an attack or a defence and checks how it fills its two columns
 * from the server. The dialog asks for the player's own side first, and only a good reply makes it
 * ask for the enemy's. Both requests share one path and command, so the fake route answers them by
 * order: the first file is the own side, the second the enemy's. A failed or closed dialog is
 * recognised by the second request not being sent.
 */
#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/countrywar/CWarAttackProgressDialog.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace arenatest {
namespace {

using Dialog = CWarAttackProgressDialog;
constexpr const char* kRanks = "/qx_r_countryrank";

class CWarAttackProgressDialogTest : public ArenaTest {
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        folder = "countrywar/";
    }
    void serveSides(int cmd, const std::string& mine, const std::string& enemy)
    {
        gxtest::FakeRoute route(kRanks, cmd, folder + mine);
        route.laterFiles.push_back(folder + enemy);
        server.addRoute(route);
    }
    Dialog* open(COUNTRY_WAR_ATTACK_TYPE type)
    {
        auto* dialog = new Dialog();
        // The title, the command and the countries asked for depend on these values, so they are
        // set before init and before the hub shows the dialog.
        dialog->SetMyCountryId(1);
        dialog->SetEnemyCountryId(3);
        dialog->SetAttackType(type);
        dialog->init();
        hub->AddDialog(dialog, 3);
        dialog->release();
        return dialog;
    }
    // Tells for each of the six rows whether it is filled. A row's name, icon and kill count must
    // be shown or hidden together, so the name's state can stand for the whole row.
    static std::vector<bool> filled(Dialog* dialog, const char* side)
    {
        std::vector<bool> rows;
        // One buffer serves three lookups, so each node is fetched before the next name overwrites
        // it. The longest name, the enemy's kill label, has 34 characters and fits.
        char name[64];
        for (int row = 1; row <= 6; ++row) {
            std::snprintf(name, sizeof name, "label_%s_country_player%d", side, row);
            gx::GXNode* label = dialog->GetNode(name);
            std::snprintf(name, sizeof name, "icon_%s_country_player%d", side, row);
            gx::GXNode* icon = dialog->GetNode(name);
            std::snprintf(name, sizeof name, "label_killed_%s_country_player%d", side, row);
            gx::GXNode* kills = dialog->GetNode(name);
            EXPECT_TRUE(label && icon && kills);
            EXPECT_TRUE(label->isVisible() == icon->isVisible() && icon->isVisible() == kills->isVisible());
            rows.push_back(label->isVisible());
        }
        return rows;
    }
};

TEST_F(CWarAttackProgressDialogTest, EachWayReadsItsFileAndAsksBothSidesWithItsCmd)
{
    const struct {
        COUNTRY_WAR_ATTACK_TYPE type;
        int cmd;
        const char* title;
    } cases[] = {
        {E_COUNTRY_WAR_ATTACK, Dialog::kAttackList, "Attack progress"},
        {E_COUNTRY_WAR_DEFENSE, Dialog::kDefenseList, "Defence progress"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        server.clearRequests();
        serveSides(c.cmd, "progress_own3.xml", "progress_enemy8.xml");
        Dialog* dialog = open(c.type);
        EXPECT_EQ(textOf(dialog->GetNode("label_title")), c.title);
        // The busy overlay is up as soon as the dialog opens and must be gone once both sides have
        // replied.
        EXPECT_TRUE(hub->IsLoadingShown());
        ASSERT_TRUE(untilReplied(2));
        frame(2);
        const std::vector<gxtest::RecordedRequest> asked = requestsTo(kRanks);
        ASSERT_EQ(asked.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(asked[i].field("Cmd"), std::to_string(c.cmd));
            EXPECT_EQ(asked[i].field("Page"), "1");
        }
        EXPECT_EQ(asked[0].field("Country"), "1");
        EXPECT_EQ(asked[1].field("Country"), "3");
        EXPECT_FALSE(hub->IsLoadingShown());
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(CWarAttackProgressDialogTest, ThreeOfMineAndSixOfEightEnemiesUnderMyOwnNumbers)
{
    serveSides(Dialog::kAttackList, "progress_own3.xml", "progress_enemy8.xml");
    Dialog* dialog = open(E_COUNTRY_WAR_ATTACK);
    ASSERT_TRUE(untilReplied(2));
    frame(2);
    EXPECT_EQ(textOf(dialog->GetNode("label_kill_count")), "17");
    // The enemy's reply arrives second, so the player's own kills, rank and merit would be
    // overwritten if they were read from both replies.
    EXPECT_EQ(textOf(dialog->GetNode("label_rank")), "2") << "the enemy side's numbers are not mine";
    EXPECT_EQ(textOf(dialog->GetNode("label_merit")), "340");
    EXPECT_EQ(filled(dialog, "my"), (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(filled(dialog, "enemy"), std::vector<bool>(6, true));
    // The list keeps the eight enemies received although the column has six rows. Row 6 therefore
    // shows the entry at index 5, and the last two are not drawn.
    ASSERT_EQ(dialog->GetEnemyList().size(), 8u);
    EXPECT_EQ(textOf(dialog->GetNode("label_enemy_country_player6")), dialog->GetEnemyList()[5].nick);
    EXPECT_EQ(textOf(dialog->GetNode("label_killed_my_country_player3")), "79");
    // The row containers stay visible in all six rows, even where the player's side has just three
    // entries.
    for (int row = 1; row <= 6; ++row)
        EXPECT_TRUE(dialog->GetNode(("node_container" + std::to_string(row)).c_str())->isVisible());
}

TEST_F(CWarAttackProgressDialogTest, AFailedOwnSideStopsBeforeTheEnemy)
{
    const struct {
        const char* file;
        std::string tip;
    } cases[] = {
        {"progress_code3.xml", "3"},
        {"progress_own3_truncated.xml", std::to_string(CShowTipView::kUnreadableReplyId)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        server.clearRequests();
        serveSides(Dialog::kDefenseList, c.file, "progress_enemy4.xml");
        Dialog* dialog = open(E_COUNTRY_WAR_DEFENSE);
        ASSERT_TRUE(untilReplied(1));
        // Leaves time for a second request to go out. None may, and the dialog must still count as
        // loading its own side.
        seconds(1);
        EXPECT_EQ(requestsTo(kRanks).size(), 1u);
        EXPECT_EQ(tips().back(), c.tip);
        EXPECT_TRUE(dialog->IsLoadingMySide());
        EXPECT_EQ(textOf(dialog->GetNode("label_kill_count")), "0") << "the file's look stays";
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(CWarAttackProgressDialogTest, CloseClicksAndALateReplyReachesNoClosedDialog)
{
    serveSides(Dialog::kAttackList, "progress_own6.xml", "progress_enemy4.xml");
    Dialog* shown = open(E_COUNTRY_WAR_ATTACK);
    ASSERT_TRUE(untilReplied(2));
    frame(2);
    EXPECT_EQ(filled(shown, "my"), std::vector<bool>(6, true));
    EXPECT_EQ(filled(shown, "enemy"), (std::vector<bool>{true, true, true, true, false, false}));
    // Drops the sounds made so far, so that the click of the close button is compared alone.
    sound->take();
    tapNode(shown->GetNode("btn_close"));
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    EXPECT_EQ(dialog<Dialog>(), nullptr);

    server.clearRequests();
    // Removed right after opening, while the request for the own side is still waiting for its
    // reply.
    open(E_COUNTRY_WAR_ATTACK)->removeFromParentAndCleanup(true);
    ASSERT_TRUE(untilReplied(1));
    seconds(1);
    // A reply that reached the closed dialog would have asked for the enemy's side.
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_EQ(requestsTo(kRanks).size(), 1u);
}

}  // namespace
}  // namespace arenatest
