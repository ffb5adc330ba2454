/*
 * Puts a real hub on the test scene and gives the tests taps, node lookups and label texts. SetUp
 * readies the design size, the screen registry and two singletons before makeHub, which comes last
 * because the hub relies on them. TearDown takes the screen down first and drops the singletons
 * afterwards.
 */
#include "tests/Classes/scene/MainMenu/HubFixture.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/platform/GXEGLView.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace hubtest {

void HubTest::SetUp()
{
    ScreenTest::SetUp();
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(768, 1024, gx::kResolutionExactFit);
    CMainMenu::RegistCreator();
    CRoundEventMgr::s_instance = new CRoundEventMgr();
    CFightResultData::s_instance = new CFightResultData();
    makeHub();
}

void HubTest::TearDown()
{
    ScreenTest::TearDown();
    gxtest::dropInstance(CFightResultData::s_instance);
    gxtest::dropInstance(CRoundEventMgr::s_instance);
}

CProfileData* HubTest::profile()
{
    return CPlayerDataMgr::s_instance->GetPlayerInfoData();
}

gx::GXPoint HubTest::centreOf(gx::GXNode* node)
{
    const gx::GXSize size = node->getContentSize();
    return node->convertToWorldSpace(gx::GXPoint(size.width / 2, size.height / 2));
}

gx::GXNode* HubTest::hubNode(const char* name)
{
    return hub->getNode(name);
}

void HubTest::tapBar(const char* button)
{
    const gx::GXPoint at = centreOf(hubNode(button));
    tap(at.x, at.y);
    // 32 frames are about 0.53 s, just past the door's half second.
    frame(32);
}

void HubTest::tapNode(gx::GXNode* node)
{
    ASSERT_NE(node, nullptr);
    const gx::GXPoint at = centreOf(node);
    tap(at.x, at.y);
}

std::string HubTest::fixture(const char* name) const
{
    // A file that can't be opened raises no error here: the result is an empty string.
    std::ifstream in(std::string(VELMORA_MODEL_REPLIES) + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string HubTest::textOf(gx::GXNode* label)
{
    if (auto* ttf = dynamic_cast<gx::GXLabelTTF*>(label))
        return ttf->getString();
    if (auto* bmf = dynamic_cast<gx::GXLabelBMFont*>(label))
        return bmf->getString();
    // Also the answer for a null label, as both casts then give null.
    return "(not a label)";
}

}  // namespace hubtest
