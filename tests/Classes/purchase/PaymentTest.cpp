// Gold and month-card payments: the order, the platform's outcome and the
// server's check with its re-checks on the scheduler's clock.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/platform/SVMgr.h"
#include "Classes/purchase/GoldSVPay.h"
#include "Classes/purchase/MonthCardSVPay.h"
#include "Classes/purchase/PayHelperForLua.h"
#include "Commom_ios/platform/linux/GXPlatformAccount.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXNativeNotificationCenter.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/Classes/purchase/StoreFixture.h"

#include <lua.hpp>
#include <sys/stat.h>

#include <fstream>

namespace gxtest {
namespace {

using gx::GXPlatformAccount;

// A hub screen that counts its header rebuilds.
class Screen : public ISubMenu {
public:
    // Only counts, so a test can tell whether a payment's outcome had the hub's header rebuilt and
    // how often.
    void InitNormalHeader() override { ++m_headerBuilds; }
    int GetHeaderBuilds() const { return m_headerBuilds; }

private:
    int m_headerBuilds = 0;
};

class PaymentTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        hub()->SetCurrentSubMenu(&m_screen);
    }
    void TearDown() override
    {
        // Must come before the base class's TearDown, which releases the hub and sets m_hub to
        // null.
        hub()->SetCurrentSubMenu(nullptr);
        StoreTest::TearDown();
    }
    // May be called again in mid-test: the checks that follow then get the new file as their
    // reply.
    void answerChecksWith(const std::string& file)
    {
        m_server.addRoute(FakeRoute("/qx_r_tn_checkorder", 2401, file));
    }
    void answerOrdersWith(const std::string& file)
    {
        m_server.addRoute(FakeRoute("/qx_w_tn_payorder", 2400, file));
    }
    // Starts a gold payment and runs frames until the platform was asked to pay.
    bool payGoldUntilPlatform()
    {
        // The account is shared by the whole process and its count runs on from test to test, so
        // only the difference from this value means anything.
        const int before = GXPlatformAccount::sharedAccount()->paymentCount();
        PayHelperForLua::goldPay("6", "s1", "60 gold", "6", "gold");
        return waitFor([&] { return GXPlatformAccount::sharedAccount()->paymentCount() == before + 1; });
    }
    // Counts from the start of the test, so expectations add up over several payments instead of
    // starting again at 1.
    size_t checks() const { return requestsTo("/qx_r_tn_checkorder").size(); }
    // Moves the scheduler's clock by hand, so the ten-second waits between checks cost no real
    // time.
    void advance(float seconds) { gx::GXDirector::sharedDirector()->getScheduler()->update(seconds); }
    static void post(const std::string& name, std::map<std::string, std::string> info = {})
    {
        gx::GXNativeNotificationCenter::defaultCenter()->postNotification({name, std::move(info)});
    }

    Screen m_screen;
};

TEST_F(PaymentTest, AGoldPaymentOrdersPaysAndSetsTheGoldTheServerConfirms)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    PayHelperForLua::goldPay("6", "s1", "60 gold", "6", "gold");
    EXPECT_TRUE(hub()->IsLoadingShown());
    // Reading the count after goldPay is early enough: the platform is asked only after the
    // order's reply, which needs frames that have not run yet.
    const int before = GXPlatformAccount::sharedAccount()->paymentCount();
    // settle() runs while the output is still captured, so the lines logged on the check's reply
    // are part of the log.
    const bool checked = waitFor([&] { return checks() == 1; }) && settle();
    const std::string log = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    // Asserted only after both captures have ended, because a failed ASSERT leaves the test at
    // once and would keep the output redirected.
    ASSERT_TRUE(checked);
    EXPECT_NE(log.find("checkOrder ret: 0"), std::string::npos) << log;
    EXPECT_EQ(log.find("1280"), std::string::npos) << "the player's cash stays out of the log";
    EXPECT_FALSE(hub()->IsLoadingShown());
    const std::vector<RecordedRequest> orders = requestsTo("/qx_w_tn_payorder");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(normalisedBody(orders[0].body), kCommon + "&Cmd=2400&Type=gold&ItemId=6");
    EXPECT_EQ(normalisedBody(requestsTo("/qx_r_tn_checkorder")[0].body), kCommon + "&Cmd=2401&DealNo=D-2026-0042");

    const GXPlatformAccount* platform = GXPlatformAccount::sharedAccount();
    EXPECT_EQ(platform->paymentCount(), before + 1);
    // The deal number from the order's reply goes to the platform as extInfo and comes back to the
    // server as the check's DealNo.
    EXPECT_EQ(platform->lastPayment().extInfo, "D-2026-0042");
    EXPECT_EQ(platform->lastPayment().name, "60 gold");
    EXPECT_FLOAT_EQ(platform->lastPayment().price, 6.0f);

    // The reply's cash replaces the player's gold of 100, it is not added to it: 1280, not 1380.
    EXPECT_EQ(player()->GetPlayerInfoData()->m_gold, 1280);
    EXPECT_EQ(m_screen.GetHeaderBuilds(), 1);
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"Gold paid"});
    const std::map<std::string, std::string>& order = GoldSVPay::shareGoldSVPay()->GetOrderMap();
    EXPECT_EQ(order.at("dealseq"), "D-2026-0042");
    EXPECT_EQ(order.at("fee"), "6");
    EXPECT_EQ(order.at("gamesvr"), "s1");
    EXPECT_EQ(order.at("itemId"), "6");
}

TEST_F(PaymentTest, EveryPlatformOutcomeSendsTheCheckWithTheStoredOrder)
{
    struct Case {
        const char* name;
        std::string notification;
        std::map<std::string, std::string> info;
    };
    // Only the first two carry an order number. Leaving the platform brings no data at all, so its
    // check can get the DealNo only from the order stored when the payment began.
    const Case cases[] = {
        {"failure", GXPlatformAccount::kPayResult, {{"orderNo", "D-2026-0042"}, {"code", "0"}, {"msg", "x"}}},
        {"success", GXPlatformAccount::kPayResult, {{"orderNo", "D-2026-0042"}, {"msg", "ok"}}},
        {"leaving", GXPlatformAccount::kLeavePlatform, {}},
    };
    size_t sent = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(payGoldUntilPlatform());
        // Before the stand-in's own answer, which then finds no one waiting.
        post(test.notification, test.info);
        // The first outcome takes the delegate away, which is what keeps a second outcome from
        // sending another check.
        EXPECT_EQ(SVMgr::sharedSVMgr()->buyAysnDelegate(), nullptr);
        ASSERT_TRUE(waitFor([&] { return checks() == sent + 1; }));
        m_frames.run(5);
        ASSERT_TRUE(settle());
        // Also raises sent for the next case: the first one waits for 1 check and leaves sent at
        // 1, so the second waits for 2.
        EXPECT_EQ(checks(), ++sent) << "one outcome per payment";
        EXPECT_EQ(normalisedBody(requestsTo("/qx_r_tn_checkorder").back().body),
                  kCommon + "&Cmd=2401&DealNo=D-2026-0042");
    }
}

TEST_F(PaymentTest, NotYetPaidIsCheckedTwentyTimesTenSecondsApartThenLeft)
{
    answerChecksWith("checkorder_wait.xml");
    ASSERT_TRUE(payGoldUntilPlatform());
    ASSERT_TRUE(waitFor([&] { return checks() == 1; }));
    // The reply must be handled before the clock moves, since it is the reply that schedules the
    // next check.
    ASSERT_TRUE(settle());
    // Each pass moves the clock by 9 s and then 1.5 s, so the 10 s mark falls between the two.
    // Pass 1 starts with 1 check and ends with 2, pass 20 ends with 21.
    for (size_t recheck = 1; recheck <= 20; ++recheck) {
        SCOPED_TRACE(recheck);
        advance(9.0f);
        // Lets a check sent too early reach the server, where the next line would count it.
        ASSERT_TRUE(settle());
        ASSERT_EQ(checks(), recheck) << "not before 10 s";
        advance(1.5f);
        ASSERT_TRUE(waitFor([&] { return checks() == recheck + 1; }));
        ASSERT_TRUE(settle());
        // The count includes the first check: it is 2 after the first re-check and 21 after the
        // twentieth.
        EXPECT_EQ(GoldSVPay::shareGoldSVPay()->GetRetryCount(), recheck + 1 > 20 ? 21u : recheck + 1);
    }
    // Long enough for ten more intervals, so a re-check still scheduled would show.
    advance(100.0f);
    ASSERT_TRUE(settle());
    EXPECT_EQ(checks(), 21u) << "the first check and twenty re-checks";
    EXPECT_TRUE(tipTexts().empty()) << "the series ends silently";
    EXPECT_EQ(player()->GetPlayerInfoData()->m_gold, 100);

    // A new outcome starts a new series.
    post(GXPlatformAccount::kLeavePlatform);
    EXPECT_EQ(checks(), 21u) << "no payment is waiting";
    // Called directly, because the notification no longer reaches the payment once its delegate is
    // gone. The check goes out for the order already stored, with the count back at 0.
    GoldSVPay::shareGoldSVPay()->didLeavePlatform();
    EXPECT_EQ(GoldSVPay::shareGoldSVPay()->GetRetryCount(), 0u);
    ASSERT_TRUE(waitFor([&] { return checks() == 22; }));
}

TEST_F(PaymentTest, ConfirmedGoldWithoutCashKeepsTheGoldAndOtherCodesShowTheirTip)
{
    answerChecksWith("checkorder_nocash.xml");
    ASSERT_TRUE(payGoldUntilPlatform());
    ASSERT_TRUE(waitFor([&] { return checks() == 1; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(player()->GetPlayerInfoData()->m_gold, 100);
    // The header is rebuilt only when the reply brings a new amount, while the tip is shown either
    // way.
    EXPECT_EQ(m_screen.GetHeaderBuilds(), 0);
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"Gold paid"});

    answerChecksWith("code101.xml");
    // Starts a check without a new order or platform payment, so only the number of checks goes
    // up.
    GoldSVPay::shareGoldSVPay()->didBuySuccess();
    ASSERT_TRUE(waitFor([&] { return checks() == 2; }));
    ASSERT_TRUE(settle());
    // The hub keeps its earlier tips, so the list grows. A tip with a code appears in it as
    // "error" and the number.
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{"Gold paid", "error 101"}));

    size_t expected = 2;
    for (const char* file : {"malformed.xml", "truncated.xml"}) {
        answerChecksWith(file);
        GoldSVPay::shareGoldSVPay()->didBuySuccess();
        ++expected;
        ASSERT_TRUE(waitFor([&] { return checks() == expected; }));
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(tipTexts().size(), 2u) << "a reply without a root shows nothing";
    EXPECT_EQ(player()->GetPlayerInfoData()->m_gold, 100);
}

TEST_F(PaymentTest, AnOrderWithoutItsNumberOpensNothingAndShowsNothing)
{
    answerOrdersWith("payorder_empty.xml");
    const int before = GXPlatformAccount::sharedAccount()->paymentCount();
    PayHelperForLua::goldPay("6", "s1", "60 gold", "6", "gold");
    ASSERT_TRUE(waitForServer(1));
    // A few more frames, so that a payment opened by mistake would reach the platform before the
    // count is compared.
    m_frames.run(3);
    // goldPay puts the loading display up at once, so it has to come down even when no payment
    // follows.
    EXPECT_FALSE(hub()->IsLoadingShown());
    EXPECT_TRUE(tipTexts().empty());
    EXPECT_EQ(GXPlatformAccount::sharedAccount()->paymentCount(), before);

    answerOrdersWith("code101.xml");
    PayHelperForLua::goldPay("6", "s1", "60 gold", "6", "gold");
    // The number covers all requests of the test, so the second order is awaited as 2.
    ASSERT_TRUE(waitForServer(2));
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"error 101"});
    EXPECT_EQ(GXPlatformAccount::sharedAccount()->paymentCount(), before);
}

TEST_F(PaymentTest, AMonthCardNotOfferedShowsItsTipAndOpensNoPayment)
{
    answerOrdersWith("payorder_monthcard.xml");
    const int before = GXPlatformAccount::sharedAccount()->paymentCount();
    PayHelperForLua::monthCardPay("30", "s1", "month card", "9", "month");
    ASSERT_TRUE(waitForServer(1));
    m_frames.run(3);
    // Price and item differ here, 30 and 9, which shows that ItemId is taken from the fourth
    // argument. In the gold payments both are "6".
    EXPECT_EQ(normalisedBody(requestsTo("/qx_w_tn_payorder")[0].body), kCommon + "&Cmd=2400&Type=month&ItemId=9");
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"Month card not offered"});
    EXPECT_EQ(GXPlatformAccount::sharedAccount()->paymentCount(), before);
    EXPECT_FALSE(hub()->IsLoadingShown());
}

TEST_F(PaymentTest, APaidMonthCardShowsItsTipAndReloadsTheActivities)
{
    TempDir writable;
    // The search paths were set on the shared object that is dropped here, so they are given again
    // below, once the script exists.
    gx::GXFileUtils::purgeFileUtils();
    gx::GXFileUtilsIOS::setWritableRoot(writable.path());
    ASSERT_EQ(mkdir(m_dir.file("script").c_str(), 0755), 0);
    // The script counts its own runs in a Lua global. The temporary stream closes at the end of
    // the statement, so the file is complete before anything loads it.
    std::ofstream(m_dir.file("script/reloadActivityData.lua")) << "activityReloads = (activityReloads or 0) + 1\n";
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths({m_dir.path()});
    lua_State* L = gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
    // The Lua state is shared through the default engine, so a count left by an earlier run is
    // cleared. From nil, one run gives exactly 1.
    lua_pushnil(L);
    lua_setglobal(L, "activityReloads");

    answerChecksWith("checkorder_nocash.xml");
    const int before = GXPlatformAccount::sharedAccount()->paymentCount();
    PayHelperForLua::monthCardPay("30", "s1", "month card", "9", "month");
    ASSERT_TRUE(waitFor([&] { return checks() == 1; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(GXPlatformAccount::sharedAccount()->paymentCount(), before + 1);
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"Month card paid"});
    lua_getglobal(L, "activityReloads");
    EXPECT_EQ(lua_tointeger(L, -1), 1);
    lua_pop(L, 1);
    EXPECT_EQ(player()->GetPlayerInfoData()->m_gold, 100);

    // The writable root must not go on pointing into this test's temporary directory, which is a
    // local of the test.
    gx::GXFileUtils::purgeFileUtils();
    gx::GXFileUtilsIOS::setWritableRoot("");
}

TEST_F(PaymentTest, WithoutAHubTheRequestsStillRunAndNothingIsShown)
{
    // The hub is let go in the same order as in TearDown: first the screen, then cleanup and
    // release.
    hub()->SetCurrentSubMenu(nullptr);
    hub()->cleanup();
    hub()->release();
    m_hub = nullptr;
    ASSERT_EQ(GetMainMenu(), nullptr);
    ASSERT_TRUE(payGoldUntilPlatform());
    ASSERT_TRUE(waitFor([&] { return checks() == 1; }));
    ASSERT_TRUE(settle());
    // The gold belongs to the player model and is set without a hub. Only the tips, the loading
    // display and the header need one.
    EXPECT_EQ(player()->GetPlayerInfoData()->m_gold, 1280);
    // TearDown calls the hub without testing for null, so there has to be one again by the end of
    // the test.
    m_hub = new CMainMenu();
    m_hub->init();
}

}  // namespace
}  // namespace gxtest
