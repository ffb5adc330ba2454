// A tip file whose button sends "clickContinue" on touch-down: the press
// closes the tip, the release must not close it a second time.
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "extensions/GXBReader/GXBICache.h"
#include "extensions/GXBReader/GXData.h"
#include "tests/Classes/scene/UserGuideManager/GuideFixture.h"

#include <fstream>
#include <iterator>

namespace {

using namespace guidetest;

class TouchDownTipTest : public GuideTest {
protected:
    void SetUp() override
    {
        // First in the byte cache under the tip's name, before the fixtures.
        if (!GXBICache::Instance()->GetData("dlg_ui/DialogShowTips.ccbi")) {
            std::ifstream in(std::string(VELMORA_SCENE_FIXTURES) + "guide/DialogShowTipsTouchDown.ccbi", std::ios::binary);
            const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto* data = new gx::extension::GXData(bytes.data(), bytes.size());
            GXBICache::Instance()->AddData("dlg_ui/DialogShowTips.ccbi", data);
            data->release();
        }
        GuideTest::SetUp();
        startFlow();
        hub->SetCurrentSubMenuType(kHome);
    }
};

TEST_F(TouchDownTipTest, ATapOnTheButtonAdvancesOnce)
{
    guide->ShowTips(guide->CheckUserGuide());
    ASSERT_NE(onHub<CDialogShowGuideTips>(), nullptr);
    press(1, 160, 148);
    EXPECT_EQ(guide->GetCurStep(), 2) << "closed on the press";
    lift(1, 160, 148);
    EXPECT_EQ(guide->GetCurStep(), 2) << "the release does not advance again";
}

}  // namespace
