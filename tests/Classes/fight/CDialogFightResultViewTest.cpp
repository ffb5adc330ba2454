// The fight result dialog: its layout by what the opener set and its three buttons.
#include "Classes/fight/CDialogFightResultView.h"
#include "Classes/fight/CTeamCompareView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/cocoa/GXArray.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/fight/FightFixture.h"

#include <functional>

namespace {

// Opens the fight result dialog in the state a test needs, taps one of its controls and checks
// what is left on stage. setFight prepares the result, open builds the dialog from it and hands it
// to the dialog layer, and tapNode drives a control. Again is the target of the right button: it
// counts the calls, notes whether the dialog still had a parent and can empty the layer from
// inside the callback. The comparison view is looked for among the hub's own children, apart from
// the dialog layer, since it has to remain when the dialog goes.
class Again : public gx::GXObject {
public:
    void onAgain()
    {
        ++calls;
        // Read before closeHolder runs, because that call detaches the dialog and would make the
        // answer false.
        if (dialog)
            onStageThen = dialog->getParent() != nullptr;
        if (closeHolder)
            closeHolder();
    }
    CDialogFightResultView* dialog = nullptr;
    std::function<void()> closeHolder;
    bool onStageThen = false;
    int calls = 0;
};

class FightResultDialogTest : public fighttest::FightTest {
protected:
    // The win flag is set first and prepare runs before init(), so whatever the opener sets is in
    // place when init() runs.
    template <typename Prepare>
    CDialogFightResultView* open(Prepare prepare)
    {
        CDialogFightResultView* dialog = new CDialogFightResultView();
        dialog->IsFightResultWin(fight()->IsWin());
        prepare(dialog);
        dialog->init();
        hub->AddDialog(dialog, 3);
        // Gives up the reference from new. The layer's reference is what keeps the dialog, so the
        // returned pointer is borrowed and may dangle once the dialog is removed.
        dialog->release();
        return dialog;
    }
    // Finds the view by its type and returns null when no direct child of the hub is one.
    CTeamCompareView* compareOnHub() const
    {
        for (unsigned int i = 0; i < hub->getChildren()->count(); ++i) {
            if (auto* view = dynamic_cast<CTeamCompareView*>(hub->getChildren()->objectAtIndex(i)))
                return view;
        }
        return nullptr;
    }
    // False for a node that is not a sprite and for a frame name missing from the cache, so a
    // misspelt name fails the test instead of passing it.
    static bool shows(gx::GXNode* sprite, const char* frame)
    {
        gx::GXSpriteFrame* f = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        auto* s = dynamic_cast<gx::GXSprite*>(sprite);
        return s && f && s->isFrameDisplayed(f);
    }
};

TEST_F(FightResultDialogTest, LayoutByResultTextsAndRewardLines)
{
    // The result picture follows won alone. The right button takes the named frame if there is
    // one; an empty or unknown name leaves it at FightAgain_ch6, as the first and last rows show.
    const struct {
        bool won, reward;
        const char* content;
        const char* rightFrame;
        const char* resultShown;
        const char* buttonShown;
    } cases[] = {
        {true, true, "kept hidden", "", "dialog_box_05", "FightAgain_ch6"},
        {false, false, "You lost the treasury.", "Handin_ch6", "dialog_box_03", "Handin_ch6"},
        {false, true, "", "BeClose_ch6", "dialog_box_03", "BeClose_ch6"},
        {true, false, "", "no_such_frame", "dialog_box_05", "FightAgain_ch6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.won ? "won" : "lost") + (c.reward ? " with rewards" : " without"));
        setFight(c.won, 6, 0);
        FightReward* reward = fight()->GetRewardData();
        // Three different amounts, so a label filled from the wrong field is noticed.
        reward->m_exp = 30;
        reward->m_silver = 450;
        reward->m_merit = 12;
        CDialogFightResultView* dialog = open([&](CDialogFightResultView* d) {
            d->ShowRewardData(c.reward);
            d->SetDescription("You won the duel.");
            d->SetContent(c.content);
            d->SetRightBtnSpriteByName(c.rightFrame);
        });
        EXPECT_TRUE(shows(dialog->GetNode("sprite_result"), c.resultShown));
        EXPECT_TRUE(shows(dialog->GetNode("sprite_btn2_frame"), c.buttonShown));
        EXPECT_EQ(text(dialog->GetNode("label_desc")), "You won the duel.");
        // The content label and the reward lines exclude each other. Their texts are filled either
        // way, so the checks below hold for the hidden part too: row one still carries "kept
        // hidden".
        EXPECT_EQ(dialog->GetNode("label_content")->isVisible(), !c.reward);
        EXPECT_EQ(dialog->GetNode("node_father")->isVisible(), c.reward);
        EXPECT_EQ(text(dialog->GetNode("label_content")), c.content);
        EXPECT_EQ(text(dialog->GetNode("label_exp")), "30");
        EXPECT_EQ(text(dialog->GetNode("label_silver")), "450");
        EXPECT_EQ(text(dialog->GetNode("label_merit")), "12");
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(FightResultDialogTest, TheRightButtonCallsBackThenCloses)
{
    for (bool withCallback : {true, false}) {
        SCOPED_TRACE(withCallback ? "with a callback" : "without: it closes");
        setFight(true, 6, 0);
        Again again;
        CDialogFightResultView* dialog = open([&](CDialogFightResultView* d) {
            // The cast turns a pointer to Again's method into the dialog's callback type; it is
            // valid because the target passed with it is an Again.
            if (withCallback)
                d->SetCallBackFunc_FightAgain(&again, static_cast<CDialogFightResultView::Callback>(&Again::onAgain));
        });
        again.dialog = dialog;
        // The action takes the dialog layer's reference away.
        again.closeHolder = [&] { hub->GetDialogLayer()->removeAllChildrenWithCleanup(true); };
        // With the callback, the layer is emptied while the tap is still being handled, so the
        // dialog has to survive losing its holder until its own handler is done.
        tapNode(dialog->GetNode("ctrl_fightagain"));
        EXPECT_EQ(again.calls, withCallback ? 1 : 0);
        if (withCallback) {
            EXPECT_TRUE(again.onStageThen);
        }
        EXPECT_EQ(hub->GetDialogLayer()->getChildrenCount(), 0u);
    }
}

TEST_F(FightResultDialogTest, CloseRemovesTheDialog)
{
    setFight(false, 6, 0);
    CDialogFightResultView* dialog = open([](CDialogFightResultView*) {});
    tapNode(dialog->GetNode("ctrl_close"));
    EXPECT_EQ(hub->GetDialogLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(compareOnHub(), nullptr);
}

TEST_F(FightResultDialogTest, TheComparisonOutlivesTheDialog)
{
    setFight(true, 6, 0);
    CDialogFightResultView* dialog = open([](CDialogFightResultView*) {});
    tapNode(dialog->GetNode("ctrl_teamcompare"));
    EXPECT_EQ(hub->GetDialogLayer()->getChildrenCount(), 0u);
    // Lets go of what is still waiting in the autorelease pool, so a comparison found afterwards
    // does not depend on the closed dialog.
    drainPool();
    CTeamCompareView* compare = compareOnHub();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->getZOrder(), 5);
    EXPECT_TRUE(compare->isRunning());
}

TEST_F(FightResultDialogTest, WithCompareOffTheControlShowsButIgnoresTouches)
{
    setFight(true, 6, 0);
    CDialogFightResultView* dialog = open([](CDialogFightResultView* d) { d->ShowTeamCompare(false); });
    EXPECT_TRUE(dialog->GetNode("ctrl_teamcompare")->isVisible());
    tapNode(dialog->GetNode("ctrl_teamcompare"));
    // The one child left is the dialog itself: the tap neither closed it nor opened the
    // comparison.
    EXPECT_EQ(hub->GetDialogLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(compareOnHub(), nullptr);
}

}  // namespace
