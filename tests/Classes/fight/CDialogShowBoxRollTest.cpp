// The prize roll of a reward pop-up on the virtual clock: where it lands,
// how fast it runs, what its taps skip and how it ends.
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "tests/Classes/fight/FightFixture.h"

#include <cmath>

namespace {

using fighttest::prop;

// One change of the lit slot: the slot (0 for none) and the frame it came in.
struct Step {
    int slot;
    // Counted from 1 within one runUntil call. A second call starts again, so frames recorded by
    // different calls cannot be subtracted.
    int frame;
};

// Plays a roll frame by frame. openRoll gives a box that is ready, the first tap starts the ring,
// and runUntil records the slots that light up until a condition holds. slots() reduces that
// record to slot numbers, which lapsThen() predicts.
class RollTest : public fighttest::FightTest {
protected:
    // The first box of a chain of consumables (or of the first kind with
    // something to show) with the roll, ready for its first tap.
    CDialogShowBox* openRoll(const FightReward& reward)
    {
        // CheckFirstShow picks the kind to start with, then the roll is asked for. The request
        // does not hold for a reward with nothing to present, as TheRollNeedsSomethingToPresent
        // checks.
        CDialogShowBox* box = openBox(reward, [](CDialogShowBox* b) {
            b->CheckFirstShow();
            b->SetShowRandomProp(true);
        });
        untilReady(box);
        return box;
    }
    // Looks at all eight highlights instead of stopping at the first, so two lit at once are
    // reported. Returns 0 when the ring is dark.
    static int lit(CDialogShowBox* box)
    {
        int found = 0;
        for (int i = 1; i <= 8; ++i) {
            gx::GXNode* light = box->GetNode("sprite_hl_" + std::to_string(i));
            if (light && light->isVisible()) {
                EXPECT_EQ(found, 0) << "one slot at a time";
                found = i;
            }
        }
        return found;
    }
    static bool shown(CDialogShowBox* box, const char* name) { return box->GetNode(name)->isVisible(); }
    // Frames until `done` (at most ten seconds), recording every change of the lit slot.
    template <typename Done>
    int runUntil(CDialogShowBox* box, std::vector<Step>& steps, Done done)
    {
        int f = 0;
        // The condition is tested before a frame is run, so one that already holds gives 0.
        // Running out of time gives 600 without a failure here; the caller's own checks have to
        // notice it.
        for (; f < 600 && !done(); ++f) {
            frame();
            // With no box on stage the pointer may be dead, so its nodes are not read.
            const int now = boxes().empty() ? -1 : lit(box);
            // Dark frames are skipped and a slot that stays lit is recorded once. The frame is f +
            // 1 because f counts the frames finished before this one.
            if (now > 0 && (steps.empty() || steps.back().slot != now))
                steps.push_back(Step{now, f + 1});
        }
        return f;
    }
    static std::vector<int> slots(const std::vector<Step>& steps)
    {
        std::vector<int> out;
        for (const Step& s : steps)
            out.push_back(s.slot);
        return out;
    }
    // The expected path of a roll: two full laps, then from slot 1 up to the target. lapsThen(5,
    // 3) gives 1 to 5 twice and then 1, 2, 3, which is 13 entries.
    static std::vector<int> lapsThen(int count, int target)
    {
        std::vector<int> out;
        for (int lap = 0; lap < 2; ++lap)
            for (int i = 1; i <= count; ++i)
                out.push_back(i);
        for (int i = 1; i <= target; ++i)
            out.push_back(i);
        return out;
    }
    const CMainMenu::Tip* lastTip() const
    {
        // Null means no tip has been shown, so a test asserts on it before reading the text.
        return hub->GetShownTips().empty() ? nullptr : &hub->GetShownTips().back();
    }
};

// Tolerance in frames, since a change that falls between two frames is seen at the later one.
constexpr int kFrame = 1;
// Seconds to whole frames at 60 a second: 0.15 gives 9, 0.4 gives 24 and 2.0 gives 120.
int frames(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

TEST_F(RollTest, TwoFastLapsThenSlowToTheThirdSlotThenTheResult)
{
    loadCatalogue(21, 21, 7);
    FightReward reward;
    reward.pushProp(prop(21, 3));  // the third slot: three souls of Kaede
    CDialogShowBox* box = openRoll(reward);
    EXPECT_EQ(box->GetSlotCount(), 8);
    tapAnywhere();
    EXPECT_EQ(box->GetRollTarget(), 3);
    EXPECT_EQ(box->GetRollState(), 1);
    EXPECT_FALSE(shown(box, "node_desc_container"));
    EXPECT_TRUE(shown(box, "node_props_container"));
    EXPECT_FALSE(shown(box, "node_result_container"));
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(box->GetNode("sprite_icon_" + std::to_string(i))->getChildrenCount(), 1u) << i;

    // The tap itself lights the first slot, so it is entered at frame 0. Left to runUntil it would
    // be dated frame 1 and the first step would look a frame short.
    std::vector<Step> steps{Step{lit(box), 0}};
    const int landed = runUntil(box, steps, [&] { return box->GetBingoAnim() != nullptr; });
    EXPECT_EQ(slots(steps), lapsThen(8, 3));
    for (size_t i = 1; i < steps.size(); ++i) {
        // The two laps fill entries 0 to 15, so the 15 gaps between them are fast. The gap that
        // leads to entry 16, back at slot 1, is the first slow one.
        const double expected = i < 16 ? 0.15 : 0.4;
        EXPECT_NEAR(steps[i].frame - steps[i - 1].frame, frames(expected), kFrame) << "step " << i;
    }
    EXPECT_NEAR(landed - steps.back().frame, frames(0.4), kFrame) << "held once more before landing";
    // Fifteen gaps of 0.15 s, three of 0.4 s and the last hold of 0.4 s make 2.25 + 1.2 + 0.4 =
    // 3.85 s, or 231 frames. Each period may end a little late, so the tolerance grows with their
    // number.
    EXPECT_NEAR(landed, frames(3.85), 21 * kFrame) << "within a frame a step";
    EXPECT_EQ(box->GetBingoAnim()->getParent(), box->GetNode("sprite_hl_3"));
    EXPECT_EQ(lit(box), 3);
    EXPECT_EQ(box->GetRollState(), 1);

    // This call counts from zero again, so the two seconds are measured from the landing.
    const int result = runUntil(box, steps, [&] { return box->GetRollState() == 2; });
    EXPECT_NEAR(result, frames(2.0), kFrame);
    EXPECT_TRUE(shown(box, "node_result_container"));
    EXPECT_FALSE(shown(box, "node_props_container"));
    EXPECT_EQ(text(box->GetNode("label_result_card_name")), "Soul of Kaede");
    // The 7 is the last number given to loadCatalogue, not the three souls of this prize.
    EXPECT_EQ(text(box->GetNode("label_result_card_count")), "7/30");
    EXPECT_EQ(text(box->GetNode("label_result_card_desc")), "Collect 30 to call Kaede.");
    for (int star = 1; star <= 5; ++star)  // Kaede is of quality 2
        EXPECT_EQ(shown(box, ("sprite_star0" + std::to_string(star)).c_str()), star <= 2) << star;
    EXPECT_EQ(box->GetNode("sprite_result_icon")->getChildrenCount(), 1u);

    tapAnywhere();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(lastTip(), nullptr) << "a consumable closes without a tip";
}

TEST_F(RollTest, GoldClosesByItselfWithItsTip)
{
    FightReward reward;
    reward.m_gold = 500;  // the seventh slot
    CDialogShowBox* box = openRoll(reward);
    tapAnywhere();
    EXPECT_EQ(box->GetRollTarget(), 7);
    std::vector<Step> steps;
    runUntil(box, steps, [&] { return box->GetBingoAnim() != nullptr; });
    EXPECT_EQ(slots(steps).back(), 7);
    // The box leaves the stage during the run, so an extra reference keeps the pointer valid until
    // the run is over.
    box->retain();
    const int closed = runUntil(box, steps, [&] { return boxes().empty(); });
    box->release();
    // Gold has no result page: two seconds after landing the box is gone without a second tap.
    EXPECT_NEAR(closed, frames(2.0), kFrame);
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->text, "You won 500 gold!");
    EXPECT_EQ(lastTip()->y, -1);
}

TEST_F(RollTest, NoMatchingSlotClosesAtTheFirstTapWithoutRingOrTip)
{
    FightReward reward;
    reward.pushProp(prop(1, 5));  // consumable 1, but two of them are on the ring
    reward.m_silver = 33;
    reward.m_gold = 100;  // the tenth prize, beyond the ring
    CDialogShowBox* box = openRoll(reward);
    // The tap removes the box, and its parent, nodes and target are still read afterwards.
    box->retain();
    tapAnywhere();
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_FALSE(shown(box, "node_props_container"));
    EXPECT_EQ(box->GetRollTarget(), -1);
    box->release();
    EXPECT_EQ(lastTip(), nullptr);
}

TEST_F(RollTest, ATapInTheFastLapsOfASilverRollClosesWithItsTip)
{
    FightReward reward;
    reward.m_silver = 5000;  // the fifth slot
    CDialogShowBox* box = openRoll(reward);
    tapAnywhere();
    EXPECT_EQ(box->GetRollTarget(), 5);
    // A third of a second into laps that last 2.25 s, so the roll is far from landing.
    frame(20);
    EXPECT_EQ(box->GetRollState(), 1);
    tapAnywhere();
    EXPECT_TRUE(boxes().empty());
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->text, "You won 5000 silver!");
}

TEST_F(RollTest, ATapInTheFastLapsOfAConsumableRollShowsTheResultAtOnce)
{
    loadCatalogue(21, 1, 4);
    FightReward reward;
    reward.pushProp(prop(1, 2));
    CDialogShowBox* box = openRoll(reward);
    tapAnywhere();
    frame(10);
    tapAnywhere();
    EXPECT_EQ(box->GetRollState(), 2);
    EXPECT_TRUE(shown(box, "node_result_container"));
    EXPECT_EQ(text(box->GetNode("label_result_card_count")), "4/7");
    // The ring stops wherever it was, which need not be the prize's slot. Two more seconds must
    // neither move the light nor start the landing animation.
    const int lastLit = lit(box);
    frame(120);
    EXPECT_EQ(lit(box), lastLit) << "the run was stopped";
    EXPECT_EQ(box->GetBingoAnim(), nullptr);
}

TEST_F(RollTest, OnlyTheFirstConsumableIsCompared)
{
    // Consumable 1 in twos has a slot of its own, so the -1 in the second row shows that the
    // second entry is not tried when the first finds no match.
    const struct { DropProData first, second; int target; } cases[] = {
        {prop(21, 3), prop(1, 2), 3},
        {prop(99, 1), prop(1, 2), -1},
    };
    for (const auto& c : cases) {
        FightReward reward;
        reward.pushProp(c.first);
        reward.pushProp(c.second);
        CDialogShowBox* box = openRoll(reward);
        box->retain();
        tapAnywhere();
        EXPECT_EQ(box->GetRollTarget(), c.target);
        // In the -1 case the tap has already closed the box, and it has no parent to be removed
        // from.
        if (box->getParent())
            box->removeFromParentAndCleanup(true);
        box->release();
        // A closed box may have put up its successor, which must not be on stage when the next
        // case looks for its own.
        for (CDialogShowBox* rest : boxes())
            rest->removeFromParentAndCleanup(true);
    }
}

TEST_F(RollTest, FiveSlotsHideTheOtherThreeAndLapOverFive)
{
    useTablePack(VELMORA_FIVE_SLOTS);
    FightReward reward;
    reward.m_silver = 5000;  // the third of five
    CDialogShowBox* box = openRoll(reward);
    EXPECT_EQ(box->GetSlotCount(), 5);
    tapAnywhere();
    // The cards past the fifth are hidden, not missing, so all eight nodes can be asked.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(shown(box, ("sprite_card_" + std::to_string(i)).c_str()), i <= 5) << i;
    std::vector<Step> steps{Step{lit(box), 0}};
    runUntil(box, steps, [&] { return box->GetBingoAnim() != nullptr; });
    EXPECT_EQ(slots(steps), lapsThen(5, 3));
}

TEST_F(RollTest, APrizeWithoutItsRowsKeepsTheFileTextsAndNoStars)
{
    useTablePack(VELMORA_FIVE_SLOTS);  // a ring without consumable or ninja rows
    FightReward reward;
    reward.pushProp(prop(7, 3));
    CDialogShowBox* box = openRoll(reward);
    tapAnywhere();
    EXPECT_EQ(box->GetRollTarget(), 2);
    // A second tap during the fast laps jumps straight to the result page, whose labels are
    // checked next.
    tapAnywhere();
    ASSERT_EQ(box->GetRollState(), 2);
    EXPECT_EQ(text(box->GetNode("label_result_card_name")), "-");
    EXPECT_EQ(text(box->GetNode("label_result_card_count")), "-");
    for (int star = 1; star <= 5; ++star)
        EXPECT_FALSE(shown(box, ("sprite_star0" + std::to_string(star)).c_str())) << star;
}

TEST_F(RollTest, TheRollNeedsSomethingToPresent)
{
    FightReward nothing;
    // Experience is not a thing the boxes present, so the roll stays off; below, a single silver
    // is enough to keep it on.
    nothing.m_exp = 100;
    CDialogShowBox* box = openRoll(nothing);
    EXPECT_FALSE(box->IsShowRandomProp());
    FightReward silver;
    silver.m_silver = 1;
    EXPECT_TRUE(openRoll(silver)->IsShowRandomProp());
}

TEST_F(RollTest, HighlightsOutsideTheRingDoNothing)
{
    FightReward reward;
    reward.m_silver = 5000;
    CDialogShowBox* box = openRoll(reward);
    // One below the ring, zero, one past its eight slots and far beyond. The ring has not been
    // started, so any light would come from these calls.
    for (int slot : {-1, 0, 9, 100})
        box->HighlightItem(slot);
    EXPECT_EQ(lit(box), 0);
    box->HighlightItem(8);
    EXPECT_EQ(lit(box), 8);
    box->UnhighlightItem(8);
    EXPECT_EQ(lit(box), 0);
}

TEST_F(RollTest, TheLandingSlotIsLit)
{
    useBundleDesign();
    loadCatalogue(21, 21, 1);
    FightReward reward;
    reward.pushProp(prop(21, 3));
    CDialogShowBox* box = openRoll(reward);
    tap(384, 512);
    std::vector<Step> steps;
    runUntil(box, steps, [&] { return box->GetBingoAnim() != nullptr; });
    const std::vector<gxtest::RGBA> image = draw();
    // The highlight is a white ring over the slot's edge, its inside left to the prize.
    const auto edgeOf = [&](int slot) {
        gx::GXNode* s = box->GetNode("sprite_card_" + std::to_string(slot));
        const gx::GXSize size = s->getContentSize();
        // Samples 12 points in from the left edge at half height, where the ring is drawn, and
        // converts to world coordinates because the slot sits inside other nodes.
        return pixelAt(image, s->convertToWorldSpace(gx::GXPoint(12, size.height / 2)));
    };
    const gxtest::RGBA white{255, 255, 255, 255};
    EXPECT_EQ(edgeOf(3), white);
    // Slots 2 and 4 are next to the landing slot in number; 1 and 8 are the ends of the ring.
    for (int slot : {1, 2, 4, 8})
        EXPECT_FALSE(edgeOf(slot) == white) << slot;
}

}  // namespace
