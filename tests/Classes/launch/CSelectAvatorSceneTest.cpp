/*
 * Runs the screen where a new player picks a country, a ninja and a nick, and then the video scene
 * that leads on to the loader. The fixture builds the services and a logged-in account, and open()
 * starts the screen and waits until its first random nick has arrived. From there the tests press
 * buttons or call their handlers, and compare the marks, the shared profile, the tips and the
 * exact request bodies. The server's answer to a path is exchanged with addRoute() to play
 * refusals and broken transfers. The video scene is steered through the global g_iPlayVideoState,
 * which the tests read and set directly.
 */
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/launch/CLoadInitInfoScene.h"
#include "Classes/launch/CSelectAvatorScene.h"
#include "Classes/launch/CVideoPlayingScene.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"
#include "gx/cocoa/GXArray.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "tests/Classes/launch/LaunchServices.h"
#include "tests/Classes/launch/LaunchTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using launchtest::FieldNames;
using launchtest::RequestsTo;
using launchtest::Tap;

// Turns a point into text so that EXPECT_EQ can compare two points and print both on failure.
// (1.5, 2) becomes "1.500000,2.000000", so differences below six decimals do not count.
std::string describe(const gx::GXPoint& point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

// A layer under the others that records the touches it is given.
class TouchRecorder : public gx::GXLayer {
public:
    void onEnter() override
    {
        GXLayer::onEnter();
        // Registers as a targeted delegate that swallows what it claims. Any touch that gets past
        // the layers above would therefore be counted here.
        gx::GXDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    }
    void onExit() override
    {
        // Undoes the registration made in onEnter(), so that the dispatcher does not go on
        // offering touches to a layer that has left the stage.
        gx::GXDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        GXLayer::onExit();
    }
    bool gxTouchBegan(gx::GXTouch*, gx::GXEvent*) override
    {
        ++touches;
        // Claims the touch, as a layer waiting for input would.
        return true;
    }
    int touches = 0;
};

class CSelectAvatorSceneTest : public launchtest::LaunchTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the services need the server's address, and the
        // account is fetched after MakeServices(). The two values set here reappear in the request
        // bodies as Uin=acc-1 and Session=acc-s.
        LaunchTest::SetUp();
        launchtest::MakeServices(m_server.baseURL());
        CServerLogin* account = CServerLogin::s_instance;
        account->SetUserID("acc-1");
        account->SetSession("acc-s");
    }

    // The screen running, its random nick arrived.
    CSelectAvatorScene* open()
    {
        gx::GXScene* scene = CSelectAvatorScene::scene();
        m_director->runWithScene(scene);
        m_director->startAnimation();
        // The screen is expected as the first child of its scene. If it is something else the cast
        // gives null and open() returns it, so callers assert on the result before using m_screen.
        m_screen = dynamic_cast<CSelectAvatorScene*>(scene->getChildren()->objectAtIndex(0));
        if (m_screen)
            runUntil([&] { return !m_screen->getChildByTag(CSelectAvatorScene::kBusyTag); });
        // The busy overlay is present while a request is under way. Its absence means that the
        // nick has been answered and the tests start from a quiet screen.
        return m_screen;
    }

    CProfileData* profile() { return CPlayerDataMgr::s_instance->GetPlayerInfoData(); }
    gx::GXNode* node(const char* name) { return m_screen->GetNode(name); }
    static std::string menuString(int id) { return uifile::MenuString(id, 256); }

    // Collects the tips that were added to the screen besides its standing tip view. Input checks
    // write to the standing one, while a server refusal shows up here, so the tests can tell the
    // two apart.
    std::vector<CShowTipView*> ownTips() const
    {
        std::vector<CShowTipView*> tips;
        gx::GXArray* children = m_screen->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* tip = dynamic_cast<CShowTipView*>(children->objectAtIndex(i));
            if (tip && tip != m_screen->GetTipView())
                tips.push_back(tip);
        }
        return tips;
    }

    // Set by open(). The helpers node() and ownTips() use it without a check, so open() has to
    // succeed first.
    CSelectAvatorScene* m_screen = nullptr;
};

TEST_F(CSelectAvatorSceneTest, BuiltWithBothMarksOverButtonsTheMatchingProfileAndTheServersNick)
{
    ASSERT_NE(open(), nullptr);
    // The profile counts countries from 0 and the buttons from 1, so country 0 belongs to
    // BtnCountyType1 and country 4 to BtnCountyType5.
    const int country = profile()->m_countrytype;
    // Avatar ids are the button number plus 54: avatar 55 belongs to BtnNinja1 and 57 to
    // BtnNinja3. The starting choice is not fixed, so it is checked as a range and then used to
    // find the matching buttons.
    const int ninja = profile()->m_avatar - 54;
    ASSERT_GE(country, 0);
    ASSERT_LE(country, 4);
    ASSERT_GE(ninja, 1);
    ASSERT_LE(ninja, 3);
    gx::GXSprite* countryMark = m_screen->GetCountryMark();
    gx::GXSprite* ninjaMark = m_screen->GetNinjaMark();
    gx::GXSprite* badge = m_screen->GetNinjaBadge();
    ASSERT_TRUE(countryMark && ninjaMark && badge);
    EXPECT_TRUE(countryMark->isVisible());
    EXPECT_TRUE(ninjaMark->isVisible());
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(countryMark->getParent(), node("country_fix_node"));
    EXPECT_EQ(ninjaMark->getParent(), node("card_fix_node"));
    EXPECT_EQ(badge->getParent(), node("card_fix_node"));
    gx::GXNode* countryButton = node(("BtnCountyType" + std::to_string(country + 1)).c_str());
    gx::GXNode* ninjaButton = node(("BtnNinja" + std::to_string(ninja)).c_str());
    ASSERT_TRUE(countryButton && ninjaButton);
    EXPECT_EQ(describe(countryMark->getPosition()), describe(countryButton->getPosition()));
    EXPECT_EQ(describe(ninjaMark->getPosition()), describe(ninjaButton->getPosition()));
    const gx::GXPoint at = ninjaButton->getPosition();
    const gx::GXSize size = ninjaButton->getContentSize();
    const gx::GXSize badgeSize = badge->getContentSize();
    // Positions are centres here, so half of each size is needed to put the badge flush into the
    // corner. A button at (100, 100) sized 80 by 60 and a badge of 20 by 10 give (130, 75).
    EXPECT_EQ(describe(badge->getPosition()), describe(gx::GXPoint(at.x + size.width / 2 - badgeSize.width / 2,
                                                                   at.y - size.height / 2 + badgeSize.height / 2)))
        << "the lower right corner";

    gx::extension::GXEditBox* nick = m_screen->GetNickEditBox();
    ASSERT_NE(nick, nullptr);
    EXPECT_EQ(nick->getParent(), node("name_fix_node"));
    EXPECT_STREQ(nick->getText(), "Yurameki");
    EXPECT_EQ(nick->getPlaceHolder(), menuString(270));
    EXPECT_EQ(node("BtnInputName"), nullptr) << "the placeholder became the box's background";

    const std::vector<gxtest::RecordedRequest> sent = RequestsTo(m_server, "/qx_r_randname");
    // Opening the screen asks for a nick once. The body is compared whole, so the order of the
    // fields counts as well.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "Cmd=1&Uid=20000&Session=acc-s&Pt=1&ServerID=7&GroupID=0");
}

TEST_F(CSelectAvatorSceneTest, NicksAreCheckedForPunctuationThenForTwoToTwentyCharacters)
{
    ASSERT_NE(open(), nullptr);
    // Each row gives a nick and the menu string id of the tip it should cause. Length is counted
    // in characters: the two Chinese characters take three bytes each, so the longest accepted
    // nick has 2 * (2 + 8) = 20 characters in 2 * (6 + 8) = 28 bytes. One more character makes 21
    // and is refused.
    const struct {
        const char* nick;
        int tip;  // 0: passes
    } cases[] = {
        {"", 147},
        {"K", 147},
        {"Isot", 0},
        {"白鷺Morivane白鷺Morivane", 0},  // 20 characters, 28 bytes
        {"白鷺Morivane白鷺Morivane1", 147},
        {"Iso.taka", 146},
        {"Iso_taka", 146},
        {"iso@taka", 146},
        {"Iso taka", 0},
        {"K!", 146},
        {"a-b", 146},
    };
    for (const auto& c : cases) {
        m_screen->GetNickEditBox()->setText(c.nick);
        // Neighbouring rows expect the same tip. Without clearing it, text left by the previous
        // row could pass for the answer to this one.
        m_screen->GetTipView()->SetText("");
        EXPECT_EQ(m_screen->CheckSelectorMsgComplete(), c.tip == 0) << c.nick;
        if (c.tip != 0) {
            EXPECT_EQ(m_screen->GetTipView()->GetText(), menuString(c.tip)) << c.nick;
            EXPECT_EQ(m_screen->GetTipView()->getParent(), m_screen);
            EXPECT_EQ(m_screen->GetTipView()->getZOrder(), 4);
        }
    }
    m_screen->GetNickEditBox()->setText("Isot");
    // A hidden mark counts as no choice made, so a valid nick no longer suffices.
    m_screen->GetNinjaMark()->setVisible(false);
    EXPECT_FALSE(m_screen->CheckSelectorMsgComplete());
    EXPECT_EQ(m_screen->GetTipView()->GetText(), menuString(145));
    // The ninja mark is still hidden at this point, yet the country's tip 144 appears, so the
    // country is checked before the ninja.
    m_screen->GetCountryMark()->setVisible(false);
    EXPECT_FALSE(m_screen->CheckSelectorMsgComplete());
    EXPECT_EQ(m_screen->GetTipView()->GetText(), menuString(144));
}

TEST_F(CSelectAvatorSceneTest, TappingAChoiceMovesItsMarkSetsTheProfileAndClosesTheKeyboard)
{
    ASSERT_NE(open(), nullptr);
    gx::extension::GXEditBox* nick = m_screen->GetNickEditBox();
    // Two different numbers guarantee that at least one tap changes the country, whichever one the
    // screen started with. Button 4 gives type 3, then button 2 gives type 1.
    for (int number : {4, 2}) {
        // The keyboard is opened anew in each round, because the choice before it has closed it.
        m_screen->onBtnInputName(nullptr, 0);
        EXPECT_TRUE(nick->isEditing());
        gx::GXNode* button = node(("BtnCountyType" + std::to_string(number)).c_str());
        Tap(button);
        EXPECT_EQ(profile()->m_countrytype, number - 1);
        EXPECT_EQ(describe(m_screen->GetCountryMark()->getPosition()), describe(button->getPosition()));
        EXPECT_FALSE(nick->isEditing()) << "a choice closes the keyboard";
    }
    m_screen->onBtnInputName(nullptr, 0);
    Tap(node("BtnNinja3"));
    EXPECT_EQ(profile()->m_avatar, 57);
    EXPECT_FALSE(nick->isEditing());
    // The handler tells the ninjas apart by the sender. Given a country button, it must keep 57,
    // the value left by BtnNinja3.
    m_screen->onBtnSelectNinja(node("BtnCountyType1"), 0);
    EXPECT_EQ(profile()->m_avatar, 57) << "another sender leaves the ninja";
}

TEST_F(CSelectAvatorSceneTest, ARefusalShowsTheCodesTextKeepsTheInputAndASecondTryIsAccepted)
{
    // The registration answer is replaced before the screen opens, and again further down for the
    // second attempt.
    m_server.addRoute({"/qx_w_reg2", 2100, "reg2_refused.xml"});
    ASSERT_NE(open(), nullptr);
    m_screen->GetNickEditBox()->setText("Tekari");
    Tap(node("BtnEnterGame"));
    EXPECT_NE(m_screen->getChildByTag(CSelectAvatorScene::kBusyTag), nullptr);
    // Waits for a tip of its own to appear, since a refusal leaves the screen in place and gives
    // no scene change to wait for.
    ASSERT_TRUE(runUntil([&] { return !ownTips().empty(); }));
    EXPECT_EQ(ownTips()[0]->GetText(), menuString(2101));
    EXPECT_EQ(ownTips()[0]->getZOrder(), 4);
    EXPECT_EQ(m_screen->getChildByTag(CSelectAvatorScene::kBusyTag), nullptr);
    EXPECT_STREQ(m_screen->GetNickEditBox()->getText(), "Tekari") << "the input stays";
    // A refused registration must not leave a session behind, or the player would look signed in.
    EXPECT_EQ(CNetUser::s_instance->GetSessionID(), "");

    m_server.addRoute({"/qx_w_reg2", 2100, "reg2.xml"});
    m_screen->GetNickEditBox()->setText("Tobaru");
    Tap(node("BtnNinja2"));
    Tap(node("BtnCountyType5"));
    Tap(node("BtnEnterGame"));
    ASSERT_TRUE(runUntil([&] { return CNetUser::s_instance->IsLogin(); }));
    const std::vector<gxtest::RecordedRequest> sent = RequestsTo(m_server, "/qx_w_reg2");
    ASSERT_EQ(sent.size(), 2u);
    // The choices made above show up here: BtnCountyType5 is sent as Country=4 and BtnNinja2 as
    // Card=56, that is 54 + 2. Index 1 is the second attempt, after the refused one.
    EXPECT_EQ(sent[1].body, "Uin=acc-1&Session=acc-s&Pt=1&ServerID=7&Country=4&Card=56&Nick=Tobaru&GroupID=0&Cmd=2100");
    EXPECT_EQ(CNetUser::s_instance->GetUserID(), "10043");
    EXPECT_EQ(CNetUser::s_instance->GetSessionID(), "s-77c1");
}

TEST_F(CSelectAvatorSceneTest, AcceptedTheCoverPlaysTouchesAreSwallowedAndTheLoaderFollows)
{
    ASSERT_NE(open(), nullptr);
    m_screen->GetNickEditBox()->setText("Tobaru");
    m_screen->onBtnEnterGame(nullptr, 0);
    CVideoPlayingScene* video = nullptr;
    ASSERT_TRUE(runUntil([&] {
        gx::GXScene* running = m_director->getRunningScene();
        // Looks for the moment when the running scene has the video layer as its single child. The
        // pointer is assigned anew on each poll, so it stays null until that scene is up.
        video = running && running->getChildrenCount() == 1
                    ? dynamic_cast<CVideoPlayingScene*>(running->getChildren()->objectAtIndex(0))
                    : nullptr;
        return video != nullptr;
    }));
    EXPECT_EQ(g_iPlayVideoState, 1) << "the one-second film plays";
    // Placed under the video at z -1. If the video layer let the tap through, the counter would
    // rise.
    auto* below = new TouchRecorder();
    below->init();
    m_director->getRunningScene()->addChild(below, -1);
    // The scene keeps its child alive, so the reference from new can be given up while the pointer
    // remains usable.
    below->release();
    Tap(video);
    EXPECT_EQ(below->touches, 0) << "the video layer takes every touch";
    ASSERT_TRUE(runUntil([&] { return GetLoadScene() != nullptr; }));
    // The state falls back to -1 once the end of the film has been handled, and the loader then
    // goes on to the main menu.
    EXPECT_EQ(g_iPlayVideoState, -1);
    ASSERT_TRUE(runUntil([&] { return GetMainMenu() != nullptr; }));
}

// An answer that reports success but carries no session must not store a user id. The screen stays
// and its overlay is taken away, so the player can try again.
TEST_F(CSelectAvatorSceneTest, ASuccessWithoutASessionStoresNothingAndKeepsTheScreen)
{
    m_server.addRoute({"/qx_w_reg2", 2100, "reg2_nosession.xml"});
    ASSERT_NE(open(), nullptr);
    m_screen->GetNickEditBox()->setText("Tobaru");
    m_screen->onBtnEnterGame(nullptr, 0);
    ASSERT_TRUE(runUntil([&] { return RequestsTo(m_server, "/qx_w_reg2").size() == 1; }));
    // Nothing visible is expected to change, so the test waits for the request to reach the server
    // and then lets things settle before it looks.
    ASSERT_TRUE(settle());
    EXPECT_EQ(CNetUser::s_instance->GetUserID(), "");
    EXPECT_EQ(m_screen->getParent(), m_director->getRunningScene());
    EXPECT_EQ(m_screen->getChildByTag(CSelectAvatorScene::kBusyTag), nullptr);
}

TEST_F(CSelectAvatorSceneTest, ARefusedNickChangesNothingAndAFailedTransferBringsTheTimeOutDialog)
{
    ASSERT_NE(open(), nullptr);
    // Replaced after open(), so that the nick fetched on opening still arrives normally.
    m_server.addRoute({"/qx_r_randname", 1, "randname_refused.xml"});
    m_screen->GetNickEditBox()->setText("Mine");
    m_screen->onBtnRandName(nullptr, 0);
    ASSERT_TRUE(runUntil([&] { return !m_screen->getChildByTag(CSelectAvatorScene::kBusyTag); }));
    EXPECT_STREQ(m_screen->GetNickEditBox()->getText(), "Mine");

    // The answer is now cut short, which is a failure of the transfer and not a refusal by the
    // server. It therefore ends in the time-out dialog.
    m_server.addRoute({"/qx_r_randname", 1, "", 200, 0, gxtest::FakeRoute::Fault::ShortBody});
    m_screen->onBtnRandName(nullptr, 0);
    CTimeOutDlg* dialog = m_screen->GetTimeOutDlg();
    ASSERT_TRUE(runUntil([&] { return dialog->getParent() == m_screen; }));
    EXPECT_EQ(dialog->getZOrder(), 4);
    EXPECT_NE(m_screen->getChildByTag(CSelectAvatorScene::kBusyTag), nullptr) << "the overlay stays";
    // The dialog holds on to the failed request so that its retry can send it again.
    ASSERT_EQ(dialog->GetRequests().size(), 1u);
    // The working answer has to be in place before the retry, or the second attempt would fail
    // too.
    m_server.addRoute({"/qx_r_randname", 1, "randname.xml"});
    dialog->onBtnReTry(nullptr, 0);
    ASSERT_TRUE(runUntil([&] { return !m_screen->getChildByTag(CSelectAvatorScene::kBusyTag); }));
    EXPECT_STREQ(m_screen->GetNickEditBox()->getText(), "Yurameki");
}

TEST_F(CSelectAvatorSceneTest, EachFrameTakesOneRoundEventAndDropsOtherKinds)
{
    ASSERT_NE(open(), nullptr);
    // The screen's own update would take events as well. With it off, the calls below are the sole
    // frames, and one event per call can be counted.
    m_screen->unscheduleUpdate();
    CRoundEventMgr* events = CRoundEventMgr::s_instance;
    CQXRequest first;
    CQXRequest second;
    events->AddMsg(new CRoundMsg(E_ROUNDMSG_LEVELUP));
    auto* failed = new CTimeOutMsg();
    failed->SetRequest(&first);
    events->AddMsg(failed);
    events->AddMsg(new CRoundMsg(E_ROUNDMSG_ROUNDEND));
    failed = new CTimeOutMsg();
    failed->SetRequest(&second);
    events->AddMsg(failed);
    // Four events and four frames: the level-up and round-end messages are taken and dropped, and
    // the two time-outs go to the dialog. An empty queue afterwards shows that one event was taken
    // in each frame.
    for (int frame = 0; frame < 4; ++frame)
        m_screen->update(0);
    EXPECT_EQ(events->TopMsg(), nullptr);
    EXPECT_EQ(m_screen->GetTimeOutDlg()->getParent(), m_screen);
    // Both failures are gathered in one dialog in the order they arrived. Comparing addresses
    // shows that these are the very requests handed in.
    EXPECT_EQ(m_screen->GetTimeOutDlg()->GetRequests(), (std::vector<CQXRequest*>{&first, &second}));
}

class CVideoPlayingSceneTest : public launchtest::LaunchTest {};

TEST_F(CVideoPlayingSceneTest, WaitsWhilePlayingThenActsOnceInTheFrameAfterTheEnd)
{
    // The first pass, without replacing, starts the director. The second then has a running scene
    // to replace, so the order of the two values matters.
    for (bool replace : {false, true}) {
        launchtest::MakeServices(m_server.baseURL());
        gx::GXScene* scene = gx::GXScene::create();
        auto* video = new CVideoPlayingScene();
        ASSERT_TRUE(video->init());
        EXPECT_TRUE(video->getNeedReplace());
        video->setNeedReplace(replace);
        EXPECT_EQ(video->getNeedReplace(), replace);
        scene->addChild(video);
        // Set before the scene runs, so that the layer finds a video playing from its first frame.
        g_iPlayVideoState = 1;
        if (replace) {
            m_director->replaceScene(scene);
        } else {
            m_director->runWithScene(scene);
            m_director->startAnimation();
        }
        refresh(2);
        // Without replacement the layer removes itself from its scene. The extra reference keeps
        // it alive for the checks that follow.
        video->retain();
        // Two seconds' worth of frames, handed in directly, must not make the layer move on while
        // the state is 1.
        for (int frame = 0; frame < 120; ++frame)
            video->update(1 / 60.0f);
        EXPECT_EQ(video->getParent(), scene) << "nothing while the video plays";
        EXPECT_EQ(GetLoadScene(), nullptr);
        // 0 reports the end of the film. The next update acts on it and sets the state to -1, so a
        // further update finds nothing left to do.
        g_iPlayVideoState = 0;
        video->update(1 / 60.0f);
        EXPECT_EQ(g_iPlayVideoState, -1);
        if (replace) {
            EXPECT_NE(GetLoadScene(), nullptr) << "the loader replaces the scene";
            EXPECT_EQ(video->getParent(), scene);
        } else {
            EXPECT_EQ(video->getParent(), nullptr) << "it removes itself";
        }
        video->update(1 / 60.0f);
        EXPECT_EQ(g_iPlayVideoState, -1) << "once";
        // One release for the reference from new and one for the retain() above.
        video->release();
        video->release();
    }
    ASSERT_TRUE(runUntil([&] { return GetMainMenu() != nullptr; }));
}

}  // namespace
