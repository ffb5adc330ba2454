// The tutorial's tip on the hub: its text, and any tap closing it and
// advancing the tutorial once.
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "tests/Classes/scene/UserGuideManager/GuideFixture.h"

namespace {

using namespace guidetest;

// SetUp starts the guide's flow with the hub on its home menu; showTip() then asks the guide for
// the step that is due, has it shown and finds the tip on the hub. The tests read the tip's nodes,
// or close it and check that the guide stands at step 2, one past the start.
class TipTest : public GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        startFlow();
        hub->SetCurrentSubMenuType(kHome);
    }
    CDialogShowGuideTips* showTip()
    {
        const GuideStep* step = guide->CheckUserGuide();
        EXPECT_NE(step, nullptr);
        guide->ShowTips(step);
        return onHub<CDialogShowGuideTips>();
    }
};

TEST_F(TipTest, TheTextGoesIntoTheLabel)
{
    CDialogShowGuideTips* tip = showTip();
    ASSERT_NE(tip, nullptr);
    auto* label = dynamic_cast<gx::GXLabelTTF*>(tip->GetNode("label_tips"));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "first");
    EXPECT_NE(tip->GetNode("btn_continue"), nullptr);
}

TEST_F(TipTest, AnyTapClosesItAndAdvancesOnce)
{
    const struct {
        const char* what;
        float x, y;
    } taps[] = {
        {"on the button", 160, 148},
        {"far from it", 10, 10},
    };
    for (const auto& t : taps) {
        testing::internal::CaptureStdout();
        // Starts the guide over, so that both taps advance from the same step; what it prints is
        // swallowed.
        guide->InitConfig();
        testing::internal::GetCapturedStdout();
        ASSERT_NE(showTip(), nullptr) << t.what;
        tap(t.x, t.y);
        EXPECT_EQ(onHub<CDialogShowGuideTips>(), nullptr) << t.what;
        EXPECT_EQ(guide->GetCurStep(), 2) << t.what;
    }
}

TEST_F(TipTest, AButtonHandlerAndTheTapEndStillAdvanceOnce)
{
    CDialogShowGuideTips* tip = showTip();
    // The first call closes the tip, so this reference keeps it alive for the second.
    tip->retain();
    tip->onBtnClose(nullptr, 0);
    tip->OnClicked();
    EXPECT_EQ(guide->GetCurStep(), 2);
    tip->release();
}

}  // namespace
