/*
 * Follows a war bulletin from the server's reply to the tap that closes its dialog.
 * serveWarBulletin parses a reply into the notice manager and rewinds the menu's notice cursor,
 * then hub->ShowSystemNotice(0) is asked to open the dialog. One test taps each button and
 * compares the screens they lead to; the other asks while the war screen is up and expects no
 * dialog. The manager is a singleton that the fixture creates and deletes around each test.
 */
#include "Classes/gameobj/CProfileData.h"
#include "Classes/network/CNetUser.h"
#include "Classes/notice/CSystemADMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CWarNotice.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace arenatest {
namespace {

// The war notice as the hub's bulletin step opens it, over the home screen.
class CWarNoticeTest : public ArenaTest {
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
        Singleton<CSystemADMgr>::s_instance = new CSystemADMgr();
        // The cursor belongs to CMainMenu, not to the new manager, so it needs its own reset.
        CMainMenu::SetNoticeCursor(0);
        profile()->m_level = 5;
    }
    void TearDown() override
    {
        delete Singleton<CSystemADMgr>::s_instance;
        Singleton<CSystemADMgr>::s_instance = nullptr;
        gx::GXFileUtilsIOS::setWritableRoot("");
        ArenaTest::TearDown();
    }
    // One war bulletin of that text, due at the server time 1000.
    void serveWarBulletin(const std::string& text)
    {
        // m_id grows before use, so afterwards it names the latest bulletin. The window 999 to
        // 1001 encloses the server time 1000.
        const std::string reply = "<VELMORA code=\"0\" servertime=\"1000\"><noticelist><notice><id>" +
                                  std::to_string(++m_id) +
                                  "</id><type>2</type><begintime>999</begintime><endtime>1001</endtime><content>" +
                                  text + "</content></notice></noticelist></VELMORA>";
        ASSERT_TRUE(Singleton<CSystemADMgr>::s_instance->ReadNoticeReply(reply.data(), reply.size()));
        CMainMenu::SetNoticeCursor(0);
    }

    gxtest::TempDir m_writable;
    int m_id = 0;
};

TEST_F(CWarNoticeTest, AnEmptyBulletinShowsAnEmptyTextAndEachButtonClicksAndCloses)
{
    const struct {
        const char* button;
        SUBMENUTYPE after;
    } cases[] = {
        {"closeButton", E_DEFAULTMENU},
        {"rightButton", E_COUNTRYWARDEFAULT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        serveWarBulletin("");
        hub->ShowSystemNotice(0);
        std::vector<CWarNotice*> notices = onHub<CWarNotice>();
        ASSERT_EQ(notices.size(), 1u);
        CWarNotice* notice = notices.front();
        EXPECT_EQ(textOf(notice->GetNode("labelDescription")), "");
        // Drops the sounds of opening, so the next take() holds only what the tap played.
        sound->take();
        // Closing detaches the dialog; the extra reference keeps it alive for the getParent check.
        notice->retain();
        tapNode(notice->GetNode(c.button));
        EXPECT_EQ(notice->getParent(), nullptr) << "closed in the same tap";
        notice->release();
        std::vector<std::string> sounds = sound->take();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), "effect 1");
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "effect 1"), 1);
        seconds(1);
        EXPECT_EQ(hub->GetCurrentSubMenuType(), c.after);
    }
}

TEST_F(CWarNoticeTest, NoNoticeOpensOverTheWarScreen)
{
    hub->ChangeToSub(E_COUNTRYWARDEFAULT);
    seconds(1);
    serveWarBulletin("The war begins at noon");
    hub->ShowSystemNotice(0);
    EXPECT_TRUE(onHub<CWarNotice>().empty());
    EXPECT_FALSE(Singleton<CSystemADMgr>::s_instance->IsHasShowed(m_id)) << "kept for later";
}

}  // namespace
}  // namespace arenatest
