// The platform bridge over the desktop's account and payment stand-in.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/platform/SVBuyAysnDelegate.h"
#include "Classes/platform/SVLoginDelegate.h"
#include "Classes/platform/SVMgr.h"
#include "Classes/platform/SVMgrWarp.h"
#include "Commom_ios/platform/linux/GXPlatformAccount.h"
#include "gx/GXDirector.h"
#include "gx/platform/linux/GXNativeNotificationCenter.h"
#include "tests/support/MainThreadFrames.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using gx::GXPlatformAccount;

// Counts the answers instead of noting that one came, so a result delivered twice shows as 2.
class LoginScreen : public SVLoginDelegate {
public:
    void didLogined() override { ++logins; }
    void loginError(int) override { ++errors; }
    int logins = 0;
    int errors = 0;
};

// Keeps the outcomes in order as text, so one comparison checks the kind, the code and the number
// of calls.
class Payment : public SVBuyAysnDelegate {
public:
    void didBuyFaile(int code) override { outcomes.push_back("failed " + std::to_string(code)); }
    void didBuySuccess() override { outcomes.push_back("success"); }
    void didLeavePlatform() override { outcomes.push_back("left"); }
    std::vector<std::string> outcomes;
};

class SVMgrTest : public testing::Test {
protected:
    void SetUp() override
    {
        SVMgr::sharedSVMgr()->initObservers();
        SVMgrWarp::sharedSVMgrWarp();
    }
    void TearDown() override
    {
        // The bridge is shared by the tests, so a delegate left waiting here could be handed an
        // answer meant for a later one.
        SVMgr::sharedSVMgr()->setLoginDelegate(nullptr);
        SVMgr::sharedSVMgr()->setBuyAysnDelegate(nullptr);
    }
    // Delivers a platform notification at once: the observers have run when this returns, so tests
    // check the result without a frame in between.
    static void post(const std::string& name, std::map<std::string, std::string> info = {})
    {
        gx::GXNativeNotificationCenter::defaultCenter()->postNotification({name, std::move(info)});
    }
    gxtest::MainThreadFrames m_frames;
};

TEST_F(SVMgrTest, SigningInAnswersOnTheNextTurnWithTheDevelopmentAccount)
{
    LoginScreen screen;
    SVMgrWarp* bridge = SVMgrWarp::sharedSVMgrWarp();
    bridge->login(&screen);
    EXPECT_EQ(screen.logins, 0) << "not at once";
    m_frames.frame();
    EXPECT_EQ(screen.logins, 1);
    EXPECT_TRUE(bridge->isLogined());
    EXPECT_EQ(bridge->memberId(), "12345");
    EXPECT_EQ(bridge->nickName(), "Velmora Developer");
    const std::string token = bridge->session();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(SVMgr::sharedSVMgr()->loginDelegate(), nullptr) << "one-shot";
    // A second login result reaches no one.
    post(GXPlatformAccount::kLoginResult, {{"nickName", "Other"}});
    EXPECT_EQ(screen.logins, 1);
    // The account data still follows the second result, although no delegate is left to hear of
    // it.
    EXPECT_EQ(bridge->nickName(), "Other");
    EXPECT_EQ(screen.errors, 0);
    bridge->login(&screen);
    m_frames.frame();
    EXPECT_EQ(bridge->session(), token) << "one token per run";
}

TEST_F(SVMgrTest, ALoginDelegateGoneBeforeTheAnswerIsNeverCalled)
{
    auto first = std::make_unique<LoginScreen>();
    LoginScreen second;
    SVMgrWarp::sharedSVMgrWarp()->login(first.get());
    // Destroying the screen has to take it out of the bridge, because the answer to its login is
    // still queued and arrives in the next frame.
    first.reset();
    EXPECT_EQ(SVMgr::sharedSVMgr()->loginDelegate(), nullptr);
    m_frames.frame();
    SVMgrWarp::sharedSVMgrWarp()->login(&second);
    {
        // Its destructor runs while second is waiting. It may clear the bridge's delegate only if
        // that is itself, or second would lose its answer.
        LoginScreen other;  // a delegate that is not the one waiting leaves it
    }
    m_frames.frame();
    EXPECT_EQ(second.logins, 1);
}

TEST_F(SVMgrTest, APaymentResultWithACodeFailsAndOneWithoutSucceedsOnce)
{
    struct Case {
        std::map<std::string, std::string> info;
        std::string outcome;
    };
    // The presence of a code decides, not its value: "0" with the message "paid" still fails, and
    // only the entry without a code succeeds. A code too large for an int is held at the limit, so
    // 99999999999 arrives as 2147483647.
    const Case cases[] = {
        {{{"orderNo", "D-1"}, {"code", "0"}, {"msg", "paid"}}, "failed 0"},
        {{{"orderNo", "D-1"}, {"code", "17"}}, "failed 17"},
        {{{"orderNo", "D-1"}, {"code", "99999999999"}}, "failed 2147483647"},
        {{{"orderNo", "D-1"}, {"msg", "ok"}}, "success"},
    };
    for (const Case& test : cases) {
        Payment payment;
        SVMgr::sharedSVMgr()->buyAysn("D-1", "6", "60 gold", 6, &payment);
        post(GXPlatformAccount::kPayResult, test.info);
        post(GXPlatformAccount::kPayResult, test.info);
        EXPECT_EQ(payment.outcomes, std::vector<std::string>{test.outcome});
        // This has to run inside the loop: buyAysn queued an answer of its own, which would
        // otherwise reach the payment of the next case.
        m_frames.frame();  // the stand-in's own answer finds no one waiting
        EXPECT_EQ(payment.outcomes.size(), 1u);
    }
}

TEST_F(SVMgrTest, LeavingTheMemberCentreDuringAPaymentIsHeardOnce)
{
    Payment payment;
    // The bridge takes the payment from these strings: dealseq becomes extInfo, subject the name,
    // and the fee "12.5" the price 12.5.
    std::map<std::string, std::string> order = {{"dealseq", "D-7"}, {"fee", "12.5"}, {"subject", "gold"},
                                                {"itemId", "3"}, {"gamesvr", "s"}, {"uid", "1"}};
    // The account outlives a test and its counters keep running, so the tests compare with the
    // value read beforehand, not with a fixed number.
    const int before = GXPlatformAccount::sharedAccount()->paymentCount();
    SVMgrWarp::sharedSVMgrWarp()->buyAysn(order, &payment);
    EXPECT_EQ(GXPlatformAccount::sharedAccount()->paymentCount(), before + 1);
    EXPECT_EQ(GXPlatformAccount::sharedAccount()->lastPayment().extInfo, "D-7");
    EXPECT_EQ(GXPlatformAccount::sharedAccount()->lastPayment().name, "gold");
    EXPECT_FLOAT_EQ(GXPlatformAccount::sharedAccount()->lastPayment().price, 12.5f);
    post(GXPlatformAccount::kLeavePlatform);
    post(GXPlatformAccount::kLeavePlatform);
    m_frames.frame();
    EXPECT_EQ(payment.outcomes, std::vector<std::string>{"left"});
    EXPECT_EQ(SVMgr::sharedSVMgr()->buyAysnDelegate(), nullptr);
}

TEST_F(SVMgrTest, TheMemberCentreAndSignOutAreRecordedAndErrorsAlert)
{
    const int openings = GXPlatformAccount::sharedAccount()->memberCentreCount();
    SVMgrWarp::sharedSVMgrWarp()->enterPlatform();
    EXPECT_EQ(GXPlatformAccount::sharedAccount()->memberCentreCount(), openings + 1);
    const int signOuts = GXPlatformAccount::sharedAccount()->signOutCount();
    SVMgr::sharedSVMgr()->logout(SVMgrWarp::sharedSVMgrWarp());
    EXPECT_EQ(GXPlatformAccount::sharedAccount()->signOutCount(), signOuts + 1);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    post(GXPlatformAccount::kError, {{"description", "network unreachable"}});
    // The alert's text may be on either stream, so both are joined before the search.
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("network unreachable"), std::string::npos) << out;
}

TEST_F(SVMgrTest, SigningOutInTheMemberCentreEndsTheSessionOnlyWithAHub)
{
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    // Five is a marker: it differs from the 100 of a fresh model, so the gold tells whether the
    // sign-out replaced the player's data.
    CPlayerDataMgr::s_instance->SetGold(5);
    post(GXPlatformAccount::kLogoutResult);
    EXPECT_EQ(CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_gold, 5) << "no hub: nothing happens";

    // The same notification is posted again below, and the hub made here is the difference between
    // the two.
    auto* hub = new CMainMenu();
    hub->init();
    const unsigned int scenes = director->getSceneStackDepth();
    post(GXPlatformAccount::kLogoutResult);
    EXPECT_EQ(CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_gold, 100) << "a fresh player model";
    // With no scene on the stack the login scene is added, so 0 becomes 1. Otherwise the depth
    // stays as it was, for example 2 stays 2.
    EXPECT_EQ(director->getSceneStackDepth(), scenes == 0 ? 1u : scenes) << "the login scene comes next";
    EXPECT_EQ(SVMgr::sharedSVMgr()->logoutDelegate(), SVMgrWarp::sharedSVMgrWarp()) << "it stays";
    hub->cleanup();
    hub->release();
    // The model is dropped through the instance pointer, since the sign-out may have put another
    // object there than the one made above.
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
}

}  // namespace
