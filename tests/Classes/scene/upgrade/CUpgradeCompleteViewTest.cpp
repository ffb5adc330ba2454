// The upgrade's result sheet: the values by kind at both levels, the bars,
// the sound, and what its one tap does.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/sublayer/CUpgradeCompleteView.h"
#include "Classes/scene/sublayer/CUpgradeProcessView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/upgrade/UpgradeFixture.h"
#include "tests/gxaudio/PlayingSources.h"

#include <gtest/gtest.h>

namespace upgradetest {
namespace {

// Opens the result sheet on cards of several kinds and reads back its labels, bars, icons and
// sound, then checks what a tap does to the upgrade screen behind it. Most tests put the sheet
// straight on the hub through open, with a card and two levels, and so need no request. The tap
// test goes the whole way instead: it chooses materials, runs the upgrade, waits for the sheet and
// closes it with touches. The last test takes the hub away and closes the sheet without one.
constexpr int kTakumi = 13;       // first row: base 100, growth 12
constexpr int kDawnMark = 13;     // base 0.5, growth 0.25

// An upgrade screen that counts the sheet's refreshes.
class CountingUpgradeView : public CUpgradeView {
public:
    // Counts first and then runs the real refresh, so a test can check both the number of calls
    // and their effect on the screen.
    void onMenuCallBack(CUIMessger* bag) override
    {
        ++callBacks;
        CUpgradeView::onMenuCallBack(bag);
    }
    int callBacks = 0;
};

class UpgradeCompleteViewTest : public UpgradeTest {
protected:
    // The target is set before init, which fills the sheet from it. After addChild the hub holds
    // the only reference, so the returned pointer is good only while the sheet stays on the hub.
    CUpgradeCompleteView* open(IGameCardBase* card, int from, int to)
    {
        auto* sheet = new CUpgradeCompleteView();
        sheet->SetTarget(card, from, to);
        sheet->init();
        hub->addChild(sheet, 6);
        sheet->release();
        frame(1);
        return sheet;
    }
    // Builds the label's name from side and row: "from" and 1 give "label_fromval1".
    static std::string row(CUpgradeCompleteView* sheet, const char* side, int n)
    {
        return textOf(sheet->GetNode(("label_" + std::string(side) + "val" + std::to_string(n)).c_str()));
    }
    static bool barShown(CUpgradeCompleteView* sheet, int n)
    {
        return sheet->GetNode(("sprite_statebar0" + std::to_string(n)).c_str())->isVisible();
    }
    // False also when the node is no sprite or the frame is not loaded, so a missing sheet fails
    // the expectation instead of crashing.
    static bool shows(gx::GXNode* sprite, const char* frame)
    {
        gx::GXSpriteFrame* f = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        auto* s = dynamic_cast<gx::GXSprite*>(sprite);
        return s && f && s->isFrameDisplayed(f);
    }
};

TEST_F(UpgradeCompleteViewTest, ANinjasRowsGrowByTheirGrowthPerLevel)
{
    IGameCardBase* ninja = addCard(e_obj_ninja, kTakumi, 1, 5);
    CUpgradeCompleteView* sheet = open(ninja, 3, 5);
    // A level adds its growth from the second on: 100 + 12 * (3 - 1) = 124, and at level 5 it is
    // 100 + 12 * 4 = 148.
    EXPECT_EQ(row(sheet, "from", 1), "124");
    EXPECT_EQ(row(sheet, "to", 1), "148");
    EXPECT_EQ(row(sheet, "from", 6), std::to_string(48 + 5 * 2));
    EXPECT_EQ(row(sheet, "to", 6), std::to_string(48 + 5 * 4));
    EXPECT_EQ(textOf(sheet->GetNode("label_ninjaname")), "Takumi");
    EXPECT_EQ(textOf(sheet->GetNode("label_level")), "5");
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(barShown(sheet, n)) << n;
    EXPECT_TRUE(sheet->GetNode("sprite_star03")->isVisible());
    EXPECT_FALSE(sheet->GetNode("sprite_star04")->isVisible());
    gx::GXNode* bar = sheet->GetNode("sprite_levelbar");
    EXPECT_FLOAT_EQ(bar->getScaleX(), ninja->GetNextLevelRatio());
    // With the anchor at the left edge, scaling the bar by the ratio makes it grow to the right
    // only.
    EXPECT_EQ(bar->getAnchorPoint().x, 0.0f);
}

TEST_F(UpgradeCompleteViewTest, AMarkShowsItsPercentOnTheFirstRowOnly)
{
    IGameCardBase* mark = addCard(e_obj_marks, kDawnMark, 1, 3);
    CUpgradeCompleteView* sheet = open(mark, 1, 3);
    // The fraction is shown as a percent: 0.5 + 0.25 * 0 gives +50% at level 1, and 0.5 + 0.25 * 2
    // = 1.0 gives +100% at level 3.
    EXPECT_EQ(row(sheet, "from", 1), "+50%");
    EXPECT_EQ(row(sheet, "to", 1), "+100%");
    EXPECT_TRUE(barShown(sheet, 1));
    for (int n = 2; n <= 6; ++n)
        EXPECT_FALSE(barShown(sheet, n)) << n;
}

TEST_F(UpgradeCompleteViewTest, EachKindFillsItsRowsAndLooks)
{
    const struct {
        int kind;
        int dataId;
        std::vector<int> rows;  // filled
        std::vector<int> bars;  // shown
    } cases[] = {
        {e_obj_weapon, 4, {1, 2}, {1, 2}},
        {e_obj_armors, 2, {1, 2}, {1, 2}},
        {e_obj_accessori, 3, {5, 6}, {5, 6}},
        {e_obj_ninjutsu, 1, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    // Cards of earlier cases stay in the model, so each case takes a guid of its own.
    int guid = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        IGameCardBase* card = addCard(c.kind, c.dataId, guid++, 2);
        CUpgradeCompleteView* sheet = open(card, 2, 2);
        for (int n = 1; n <= 6; ++n) {
            const bool filled = std::find(c.rows.begin(), c.rows.end(), n) != c.rows.end();
            EXPECT_EQ(barShown(sheet, n), std::find(c.bars.begin(), c.bars.end(), n) != c.bars.end()) << n;
            if (filled) {
                EXPECT_NE(row(sheet, "from", n), "-") << n;
                // The sheet is opened from level 2 to level 2, so both sides must show the same
                // value.
                EXPECT_EQ(row(sheet, "from", n), row(sheet, "to", n)) << "equal levels, row " << n;
            } else {
                EXPECT_EQ(row(sheet, "from", n), "-") << "the file's text, row " << n;
            }
        }
        if (c.kind == e_obj_ninjutsu) {
            // A ninjutsu has one value, repeated over its four rows.
            for (int n = 2; n <= 4; ++n)
                EXPECT_EQ(row(sheet, "from", n), row(sheet, "from", 1));
        }
        if (c.kind == e_obj_weapon) {
            EXPECT_TRUE(shows(sheet->GetNode("sprite_icon01"), "com_fight_icon"));
            EXPECT_TRUE(shows(sheet->GetNode("sprite_tips1"), "ninja_upgrade_03")) << "as laid out";
        }
        if (c.kind == e_obj_armors) {
            EXPECT_TRUE(shows(sheet->GetNode("sprite_icon01"), "com_defense_icon"));
            EXPECT_TRUE(shows(sheet->GetNode("sprite_icon02"), "com_defense_icon"));
            EXPECT_TRUE(shows(sheet->GetNode("sprite_tips1"), "ninja_upgrade_05"));
            EXPECT_TRUE(shows(sheet->GetNode("sprite_tips2"), "ninja_upgrade_06"));
        }
        if (c.kind == e_obj_accessori) {
            // An accessory uses rows 5 and 6 only; their bars are moved up to the heights of rows
            // 1 and 2, which are hidden.
            EXPECT_EQ(sheet->GetNode("sprite_statebar05")->getPosition().y,
                      sheet->GetNode("sprite_statebar01")->getPosition().y);
            EXPECT_EQ(sheet->GetNode("sprite_statebar06")->getPosition().y,
                      sheet->GetNode("sprite_statebar02")->getPosition().y);
        }
        // The hub's reference is the last one, so this ends the sheet before the next case opens
        // its own.
        sheet->removeFromParentAndCleanup(true);
    }
}

TEST_F(UpgradeCompleteViewTest, TheSheetStopsTheMusicAndPlaysItsSound)
{
    CSoundMgr::s_instance->PlayBackgroundSound(0, true);
    ASSERT_TRUE(CSoundMgr::s_instance->IsBackgroundSoundPlaying());
    IGameCardBase* ninja = addCard(e_obj_ninja, kTakumi, 1, 5);
    open(ninja, 5, 5);
    EXPECT_FALSE(CSoundMgr::s_instance->IsBackgroundSoundPlaying());
    // The music was just seen to be off, so a source still playing belongs to the sheet's effect.
    EXPECT_GE(gxtest::playingSources(), 1) << "effect 10";
}

TEST_F(UpgradeCompleteViewTest, TheFirstTapRefreshesTheScreenOnce)
{
    IGameCardBase* target = addCard(e_obj_ninja, 1, 77, 1);
    addCard(e_obj_ninja, 1, 501, 1);
    addCard(e_obj_ninja, 1, 502, 1);
    IGameCardBase* kept = addCard(e_obj_ninja, kTakumi, 503, 1);
    profile()->m_silver = 5000;
    auto* screen = new CountingUpgradeView();
    // The counting screen is built by hand and handed to the hub, because the count needs this
    // subclass in place of the usual screen.
    screen->SetUpgradeCard(target, e_obj_ninja);
    hub->ChangeToSub(screen, E_UPGRADEVIEW);
    frame(32);
    ASSERT_EQ(hub->GetCurrentSubMenu(), screen);
    chooseByGuid(screen, 501);
    chooseByGuid(screen, 502);
    ASSERT_EQ(screen->GetChosenIds().size(), 2u);
    // Read before the upgrade, since the refresh after the tap clears the choice that the sum is
    // made from.
    const int due = static_cast<int>(screen->GetSilverSum());
    tapNode(screen->getNode("ctrl_upgrade"));
    ASSERT_TRUE(until([&] { return !onHub<CUpgradeCompleteView>().empty(); }));
    // The three are 501, 502 and 503; the target 77 is not offered as its own material. Two of
    // them have already been eaten, but the list is rebuilt only by the tap.
    EXPECT_EQ(screen->GetCandidates().size(), 3u) << "unchanged until the tap";
    // Two fingers: the first lift closes the sheet, the second reaches nothing of it.
    press(1, 300, 500);
    // Both fingers are down before either lifts, so the second lift comes when the sheet has
    // already been closed and must not cause a second refresh.
    press(2, 400, 500);
    lift(1, 300, 500);
    lift(2, 400, 500);
    frame(1);
    EXPECT_TRUE(onHub<CUpgradeCompleteView>().empty());
    EXPECT_EQ(screen->callBacks, 1);
    ASSERT_EQ(screen->GetCandidates().size(), 1u);
    EXPECT_EQ(screen->GetCandidates()[0], kept);
    EXPECT_TRUE(screen->GetChosenIds().empty());
    EXPECT_EQ(screen->GetExpSum(), 0);
    EXPECT_TRUE(CSoundMgr::s_instance->IsBackgroundSoundPlaying()) << "track 0 again";
    EXPECT_EQ(textOf(screen->getNode("label_silverval")), std::to_string(5000 - due));
}

TEST_F(UpgradeCompleteViewTest, ValuesAreWideAndHeldWithinIntWhereShown)
{
    // Base plus 39 growths of the same size is 40 times the base, 171798691800, which a 32-bit
    // product would lose.
    EXPECT_EQ(CUpgradeCompleteView::ValueAt(4294967295LL, 4294967295LL, 40), 4294967295LL * 40);
    EXPECT_EQ(CUpgradeCompleteView::ValueAt(100, 12, 3), 124);
    EXPECT_EQ(CUpgradeCompleteView::ValueAt(100, 12, 1), 100);
    IGameCardBase* ninja = addCard(e_obj_ninja, kTakumi, 1, 5);
    CUpgradeCompleteView* sheet = open(ninja, 3, 2147483647);
    // The value is 100 + 12 * 2147483646 = 25769803852, past the int range, so the label holds at
    // the limit instead of wrapping.
    EXPECT_EQ(row(sheet, "to", 1), "2147483647") << "held at the largest int";
}

TEST_F(UpgradeCompleteViewTest, WithoutAHubTheTapOnlyClosesTheSheet)
{
    IGameCardBase* ninja = addCard(e_obj_ninja, kTakumi, 1, 5);
    auto* sheet = new CUpgradeCompleteView();
    sheet->SetTarget(ninja, 5, 5);
    sheet->init();
    gx::GXNode* holder = gx::GXNode::create();
    scene->addChild(holder);
    // The sheet hangs on a plain node beside the hub, so it outlives the hub's removal below.
    holder->addChild(sheet);
    sheet->release();
    hub->removeFromParentAndCleanup(true);
    hub = nullptr;
    sheet->OnClicked();
    // The click drops the sheet's last reference, so only the holder may be looked at afterwards.
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace upgradetest
