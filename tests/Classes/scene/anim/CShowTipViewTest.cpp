// The floating tip: its text, its timeline and its leaving.
#include "Classes/scene/anim/CShowTipView.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "tests/Classes/scene/ScreenFixture.h"

namespace {

// Keeps its own reference to one tip for the whole test, so the pointer stays good after the tip
// has left the scene.
class TipTest : public screentest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        tip = new CShowTipView();
        tip->init();
    }
    void TearDown() override
    {
        tip->release();
        ScreenTest::TearDown();
    }
    // The holder's calling order.
    void show(const char* text)
    {
        // A node has one parent at a time, so a tip that is still showing is taken off before it
        // is added again.
        if (tip->getParent())
            tip->removeFromParentAndCleanup(true);
        scene->addChild(tip, 4);
        tip->setVisible(true);
        tip->SetText(text);
        tip->InitUI();
        tip->RunAnim();
    }
    const char* shown() { return dynamic_cast<gx::GXLabelTTF*>(tip->GetTextLabel())->getString(); }
    float labelY() { return tip->GetTextLabel()->getPosition().y; }
    CShowTipView* tip = nullptr;
};

TEST_F(TipTest, ASecondTipStartsItsTimelineAgain)
{
    show("first");
    frame(45);
    const float halfway = labelY();
    show("second");
    EXPECT_STREQ(shown(), "second");
    frame(1);
    // The label climbs during the timeline, so one frame after a restart it must be lower than it
    // was at frame 45. Had the old run gone on, it would be higher.
    EXPECT_LT(labelY(), halfway) << "from the start";
    frame(100);
    EXPECT_EQ(tip->getParent(), nullptr) << "gone at the end of showtip";
    show("third");
    EXPECT_EQ(tip->getParent(), scene) << "its holder adds it again";
}

TEST_F(TipTest, TextsByIdAndTheUnreadableReplyTip)
{
    // 501 is in the test tables and 4242 is not. An unknown id and a null text both leave an empty
    // string instead of the text set before.
    tip->SetText(501);
    EXPECT_EQ(tip->GetText(), "Hello");
    tip->SetText(4242);
    EXPECT_EQ(tip->GetText(), "");
    tip->SetText(static_cast<const char*>(nullptr));
    EXPECT_EQ(tip->GetText(), "");
    tip->SetUnreadableReplyText();  // the test tables lack its id
    EXPECT_EQ(tip->GetText(), CShowTipView::kUnreadableReplyText);
}

}  // namespace
