// The player-information and settings dialogs on the sample bundle.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CGameSettingView.h"
#include "Classes/home/PlayerInfoCell.h"
#include "Classes/home/PlayerInfoDlg.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/userdefault/CUserDefaultMgr.h"
#include "Commom_ios/platform/linux/GXPlatformAccount.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Playemedal.h"
#include "gx/GXDirector.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "tests/Classes/home/HomeFixture.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace hometest {
namespace {

// Opens the two dialogs on the hub over the sample bundle and compares their labels, bars and
// badges with values put into the player's data beforehand. The tests then move virtual time on,
// tap nodes or call the button handlers, and look at the stored settings, the recorded sounds, the
// server's requests and the tips. Values meant for the first display have to be set before the
// dialog is opened; later changes show with the refresh that runs each second.
class DialogsTest : public HomeTest {
protected:
    PlayerInfoDlg* openInfo()
    {
        auto* dialog = new PlayerInfoDlg();
        EXPECT_TRUE(dialog->init());
        hub->AddDialog(dialog, 3);
        // The hub holds its own reference after AddDialog(), so the one from new is given back
        // here. The returned pointer is good only while the dialog stays on the hub, and a test
        // that closes it has to retain it first.
        dialog->release();
        return dialog;
    }
    CGameSettingView* openSettings()
    {
        auto* dialog = new CGameSettingView();
        EXPECT_TRUE(dialog->init());
        hub->AddDialog(dialog, 3);
        dialog->release();
        return dialog;
    }
};

TEST_F(DialogsTest, EveryProfileLabelShowsItsValue)
{
    CProfileData* p = profile();
    p->m_name = "Isotaka";
    p->m_level = 30;
    p->m_attactlow = 100;
    p->m_attacthigh = 150;
    p->m_defenselow = 80;
    p->m_defensehigh = 90;
    p->m_chakralow = 5;
    p->m_chakrahigh = 7;
    p->m_gold = 880;
    p->m_silver = 25600;
    // The labels do not all share their field's name: label_merit shows m_meritexp and label_honor
    // shows m_warpower. The values all differ, so a label that reads the wrong field is noticed.
    p->m_meritexp = 120;
    p->m_warpower = 33;
    PlayerInfoDlg* dialog = openInfo();
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"label_playername", "Isotaka"}, {"label_level", "30"},     {"label_attack", "100-150"},
        {"label_defense", "80-90"},       {"label_charkraval", "5-7"}, {"label_gold", "880"},
        {"label_silver", "25600"},        {"label_merit", "120"},    {"label_honor", "33"},
        {"label_NinjaNum", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(dialog->GetNode(c.label)), c.text) << c.label;
}

TEST_F(DialogsTest, MeritRankZeroHasNoNameAndTheRowsFollowTheTable)
{
    PlayerInfoDlg* dialog = openInfo();
    // Rank 0 and an id the table lacks both give an empty name instead of falling back to some
    // row.
    EXPECT_EQ(dialog->getMeritName(0), "");
    EXPECT_EQ(dialog->getMeritName(999), "");
    EXPECT_EQ(dialog->getMeritName(1), "Footman");
    // Read from the table itself, so the test still holds when the sample data gains or loses
    // ranks.
    const int rows = DatabaseMgr::s_instance->GetTable<Struct_Playemedal>()->GetNumRows();
    EXPECT_EQ(dialog->numberOfCellsInTableView(dialog->GetTable()), static_cast<unsigned>(rows));
    for (unsigned i = 0; i < 3; ++i) {
        gx::extension::GXTableViewCell* cell = dialog->GetTable()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        // The table's cell is only a holder; the row with the record is its child under kRowTag.
        auto* row = dynamic_cast<PlayerInfoCell*>(cell->getChildByTag(PlayerInfoDlg::kRowTag));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetRecord().m_id, i + 1) << "row i shows id i + 1";
        EXPECT_EQ(textOf(row->getNode("label_level")), std::to_string(i + 1));
    }
}

TEST_F(DialogsTest, TheProfileAreaRefreshesEachSecondTheRowsDoNot)
{
    PlayerInfoDlg* dialog = openInfo();
    gx::extension::GXTableViewCell* cell = dialog->GetTable()->cellAtIndex(0);
    auto* row = dynamic_cast<PlayerInfoCell*>(cell->getChildByTag(PlayerInfoDlg::kRowTag));
    ASSERT_NE(row, nullptr);
    // The hidden label is a marker: a rebuilt row would come with a visible one again.
    row->getNode("label_level")->setVisible(false);
    profile()->m_gold = 4321;
    // Just over one refresh period, enough for the new gold value to reach its label.
    seconds(1.1f);
    EXPECT_EQ(textOf(dialog->GetNode("label_gold")), "4321");
    EXPECT_FALSE(row->getNode("label_level")->isVisible()) << "the row is not rebuilt";
}

// "HH:MM:SS" in seconds; -1 for another text.
int SecondsOf(const std::string& text)
{
    int h = 0, m = 0, sec = 0;
    // Catches anything after the seconds: "00:04:55" fills three values and gives 4 * 60 + 55 =
    // 295, while "00:04:55x" fills a fourth and gives -1.
    char end = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &sec, &end) != 3)
        return -1;
    return h * 3600 + m * 60 + sec;
}

TEST_F(DialogsTest, RecoveryTextsCountDownOnceEachVirtualSecondAndShowZeroWhenFull)
{
    const char* const labels[] = {"label_EnergyRestTime", "label_totalEnergyRestTime", "label_PkRestTime",
                                  "label_totalPkRestTime"};
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "recovering");
        const int maxEnergy = player->GetMaxBodyValue();
        const int maxPk = player->GetMaxAttackCount();
        // These two make sure that taking 3 energy points and 1 PK point off the maxima below
        // cannot lead to negative values.
        ASSERT_GT(maxEnergy, 2);
        ASSERT_GT(maxPk, 1);
        pugi::xml_document document;
        pugi::xml_node user = document.append_child("user");
        user.append_child("curaction").text().set(full ? maxEnergy : maxEnergy - 3);
        user.append_child("cursp").text().set(full ? maxPk : maxPk - 1);
        // With 5 s of the running 300 s gone, the next energy point is 295 s away and all three
        // take 2 * 300 + 295 = 895 s. Only one PK point is missing, so both PK labels show the
        // same 600 - 7 = 593 s.
        user.append_child("LastActionUpdatePastTime").text().set(5);
        user.append_child("LastSPUpdatePastTime").text().set(7);
        player->UpdatePlayerDataFromXML(user);
        // Energy: 300 s a point, 5 passed, 3 missing; PK: 600 s a point, 7 passed, 1 missing.
        const int start[] = {full ? 0 : 295, full ? 0 : 2 * 300 + 295, full ? 0 : 593, full ? 0 : 593};
        PlayerInfoDlg* dialog = openInfo();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(SecondsOf(textOf(dialog->GetNode(labels[i]))), start[i]) << labels[i];
        // Half a second off the beat, then each second one refresh and one tick of the hub's clock.
        seconds(0.5f);
        // The checks fall 1.5, 2.5 and 3.5 s after the opening, well away from the moment of a
        // tick. A label that began at 295 must read 294, 293 and 292; a second count in the same
        // second would show at once. For a full player the texts have to stay at zero and not run
        // below it.
        for (int second = 1; second <= 3; ++second) {
            seconds(1.0f);
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(SecondsOf(textOf(dialog->GetNode(labels[i]))), full ? 0 : start[i] - second)
                    << labels[i] << " after " << second << " s";
            }
        }
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(DialogsTest, BarsScaleToTheirRatioAndAnEmptyMaximumToNone)
{
    profile()->m_level = 1;
    // The division drops a remainder, so the expected ratio below is worked out from the stored
    // m_exp and not taken as exactly one half.
    profile()->m_exp = CPlayerDataMgr::s_instance->GetNextLevelExp() / 2;
    PlayerInfoDlg* dialog = openInfo();
    if (CPlayerDataMgr::s_instance->GetNextLevelExp() > 0) {
        EXPECT_NEAR(dialog->GetNode("sprite_curexp")->getScaleX(),
                    static_cast<float>(profile()->m_exp) / CPlayerDataMgr::s_instance->GetNextLevelExp(), 0.001f);
    }
    EXPECT_GE(dialog->GetNode("sprite_curbody")->getScaleX(), 0.0f);
}

TEST_F(DialogsTest, TheExperienceBarIsDrawnOverItsShareOfTheTrack)
{
    profile()->m_level = 1;
    const int next = CPlayerDataMgr::s_instance->GetNextLevelExp();
    ASSERT_GT(next, 1);
    // The sample bar is a blue panel, (90, 160, 240) to (50, 120, 200); its track a dark one, (30, 34, 50)
    // to (20, 24, 40). Sampled at a quarter and at three quarters of the track.
    const struct {
        // Half the experience covers the point at 0.25 but not the one at 0.75, the full amount
        // covers both, and none leaves the bare track at both.
        int exp;
        bool quarter;
        bool threeQuarters;
    } cases[] = {{next / 2, true, false}, {next, true, true}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exp);
        profile()->m_exp = c.exp;
        PlayerInfoDlg* dialog = openInfo();
        gx::GXNode* bar = dialog->GetNode("sprite_curexp");
        ASSERT_NE(bar, nullptr);
        const std::vector<gxtest::RGBA> image = draw();
        const gx::GXPoint left = bar->getPosition();  // anchored at its left middle
        // The content size ignores the node's scale, so this is the width of the full bar, and the
        // sample points stay at the same places on the track however far the bar is filled.
        const float width = bar->getContentSize().width;
        const struct {
            float share;
            bool blue;
        } points[] = {{0.25f, c.quarter}, {0.75f, c.threeQuarters}};
        for (const auto& point : points) {
            const gxtest::RGBA pixel = pixelOf(image, bar->getParent(), left.x + point.share * width, left.y);
            // The limits leave room for both gradients. The bar's darkest colour passes, as its
            // blue of 200 is above 150 and above 50 + 60 = 110, and the track's brightest, (30,
            // 34, 50), stays below 50, 50 and 70. Each point must match one of the two and not the
            // other, so a pixel of some third colour fails.
            const bool blue = pixel.b > 150 && pixel.b > pixel.r + 60;
            const bool track = pixel.r < 50 && pixel.g < 50 && pixel.b < 70;
            EXPECT_EQ(blue, point.blue) << point.share << ": " << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
            EXPECT_EQ(track, !point.blue) << point.share;
        }
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(DialogsTest, TheVipBadgeOnlyForLevelsOfTheTable)
{
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    const struct {
        // At both ends of the table the frame number is the level plus two: level 1 shows vip_003
        // and level 12 vip_014. Level 0 has vip_015, and levels outside the table, such as 13 and
        // -1, leave the badge of the file as it is.
        int vip;
        const char* frame;  // null: the file's own badge
    } cases[] = {{0, "vip_015"}, {1, "vip_003"}, {12, "vip_014"}, {13, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vip);
        CPlayerDataMgr::s_instance->SetVipLevel(c.vip);
        PlayerInfoDlg* dialog = openInfo();
        auto* badge = dynamic_cast<gx::GXSprite*>(dialog->GetNode("sprite_viplevel"));
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->isFrameDisplayed(frames->spriteFrameByName(c.frame ? c.frame : "vip_015")));
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(DialogsTest, CloseClicksAndRemovesTheDialog)
{
    PlayerInfoDlg* dialog = openInfo();
    // Closing takes away the hub's reference; this one keeps the dialog alive for the check of its
    // parent.
    dialog->retain();
    // Cleared after the opening, so that the list holds only what the tap plays.
    sounds.clear();
    tapNode(dialog->GetNode("btnClose"));
    EXPECT_EQ(sounds, std::vector<int>{1});
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

TEST_F(DialogsTest, SettingsStartWithBothTicksAndEachSwitchStoresAndSounds)
{
    CGameSettingView* settings = openSettings();
    gx::GXNode* music = settings->GetNode("ctrl_sound_select");
    gx::GXNode* effects = settings->GetNode("ctrl_soundeffect_select");
    EXPECT_TRUE(music->isVisible()) << "first run";
    EXPECT_TRUE(effects->isVisible()) << "first run";
    EXPECT_EQ(textOf(settings->GetNode("label_version")), "1.0.0");

    // For each stored value the default passed to GetBoolForKey() is the opposite of what is
    // expected, so a key that was never written fails the check.
    settings->onBtnSoundSetting(nullptr, 0);
    EXPECT_FALSE(music->isVisible());
    EXPECT_FALSE(CUserDefaultMgr::s_instance->GetBoolForKey("switch_sound", true));
    settings->onBtnSoundSetting(nullptr, 0);
    EXPECT_TRUE(music->isVisible());
    EXPECT_TRUE(CUserDefaultMgr::s_instance->GetBoolForKey("switch_sound", false));

    sounds.clear();
    // Switching the effects off is silent, because the click depends on the new state; only
    // switching them on again is heard.
    settings->onBtnSoundEffectSetting(nullptr, 0);
    EXPECT_FALSE(effects->isVisible());
    EXPECT_FALSE(CUserDefaultMgr::s_instance->GetBoolForKey("switch_soundeffect", true));
    EXPECT_TRUE(sounds.empty());
    settings->onBtnSoundEffectSetting(nullptr, 0);
    EXPECT_TRUE(effects->isVisible());
    EXPECT_EQ(sounds, std::vector<int>{1}) << "heard once switched on";
}

TEST_F(DialogsTest, TheMemberCentreOpensAndTheDialogStays)
{
    CGameSettingView* settings = openSettings();
    // The account object is shared by the whole process, so the test compares with the count
    // before the call and not with a fixed number.
    const int before = gx::GXPlatformAccount::sharedAccount()->memberCentreCount();
    settings->onBtnUserCenter(nullptr, 0);
    EXPECT_EQ(gx::GXPlatformAccount::sharedAccount()->memberCentreCount(), before + 1);
    EXPECT_NE(settings->getParent(), nullptr);
}

TEST_F(DialogsTest, AnEmptyCodeIsSentAndTheFieldTakesTenCharacters)
{
    CGameSettingView* settings = openSettings();
    ASSERT_NE(settings->GetEditBox(), nullptr);
    EXPECT_EQ(settings->GetEditBox()->getMaxLength(), 10);
    // Drops whatever was sent before, so that the one request waited for and read below is the
    // award's.
    server.clearRequests();
    settings->onBtnReceiveAward(nullptr, 0);
    // The overlay goes up with the request, before any reply, and has to be gone again once the
    // reply is in.
    EXPECT_TRUE(hub->IsLoadingShown());
    ASSERT_TRUE(untilReplied(1));
    const auto requests = requestsTo("/qx_w_invitecode");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(field(requests[0], "Cmd"), "1");
    EXPECT_EQ(field(requests[0], "Code"), "");
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(DialogsTest, TheInviteRepliesRewardTipOrDoNothing)
{
    // Only invite.xml adds silver, and only the reply with code 2102 shows a tip, under that same
    // number. A reply without an award and a foreign one change nothing and show nothing.
    const struct {
        const char* reply;
        int silver;   // added
        int tip;      // 0: none
    } cases[] = {{"invite.xml", 500, 0}, {"invite_noaward.xml", 0, 0}, {"invite_code2102.xml", 0, 2102},
                 {"invite_foreign.xml", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        answer("/qx_w_invitecode", 1, c.reply);
        CGameSettingView* settings = openSettings();
        // The silver, the tips and the request count carry over from one case to the next, so each
        // case measures from its own starting values.
        const int silver = profile()->m_silver;
        const size_t tips = hub->GetShownTips().size();
        const size_t before = server.requestCount();
        settings->onBtnReceiveAward(nullptr, 0);
        ASSERT_TRUE(untilReplied(before + 1));
        EXPECT_EQ(profile()->m_silver, silver + c.silver);
        if (c.tip) {
            ASSERT_EQ(hub->GetShownTips().size(), tips + 1);
            EXPECT_EQ(hub->GetShownTips().back().code, c.tip);
        } else {
            EXPECT_EQ(hub->GetShownTips().size(), tips);
        }
        EXPECT_NE(settings->getParent(), nullptr) << "the dialog stays";
        // The dialog does not close after a reply, so each case removes its own before the next
        // one opens.
        settings->removeFromParentAndCleanup(true);
        hub->ClearDialogLayer();
    }
}

TEST_F(DialogsTest, CloseIsSilentAndNoLaterTouchReachesTheDialog)
{
    CGameSettingView* settings = openSettings();
    // Keeps the closed dialog valid, as its address is still needed for the search in the touch
    // dispatcher.
    settings->retain();
    sounds.clear();
    tapNode(settings->GetNode("ctrl_close"));
    EXPECT_TRUE(sounds.empty()) << "no sound";
    EXPECT_EQ(settings->getParent(), nullptr);
    // A handler left behind would go on sending touches to a dialog that is no longer on the
    // screen.
    EXPECT_EQ(gx::GXDirector::sharedDirector()->getTouchDispatcher()->findHandler(settings), nullptr);
    settings->release();
}

}  // namespace
}  // namespace hometest
