// A payment started by a script, against the fake game server.
#include "Commom_ios/platform/linux/GXPlatformAccount.h"
#include "tests/Classes/purchase/StoreFixture.h"
#include "tests/Classes/script/ScriptHost.h"

#include <string>
#include <vector>

namespace gxtest {
namespace {

class PayHelperLuaTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        host = new scripttest::ScriptHost();
    }
    void TearDown() override
    {
        delete host;
        StoreTest::TearDown();
    }

    scripttest::ScriptHost* host = nullptr;
};

TEST_F(PayHelperLuaTest, AScriptsGoldPaymentOrdersAndReachesThePlatform)
{
    // The account is shared by the process and may have counted earlier payments, so the test
    // compares with this value.
    const int before = gx::GXPlatformAccount::sharedAccount()->paymentCount();
    EXPECT_EQ(host->run("PayHelperForLua:goldPay('6', 's1', '60 gold', '6', 'gold') return 'ok'"), "ok");
    // The payment arrives after the script has returned; once it is counted, its order can be
    // looked up.
    ASSERT_TRUE(waitFor([&] { return gx::GXPlatformAccount::sharedAccount()->paymentCount() == before + 1; }));
    const std::vector<RecordedRequest> orders = requestsTo("/qx_w_tn_payorder");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(normalisedBody(orders[0].body), kCommon + "&Cmd=2400&Type=gold&ItemId=6");
    EXPECT_EQ(gx::GXPlatformAccount::sharedAccount()->lastPayment().name, "60 gold");
    // Numbers are texts too, as the scripts give them.
    EXPECT_EQ(host->run("PayHelperForLua:monthCardPay(30, 's1', 'card', 7, 'month') return 'ok'"), "ok");
    ASSERT_TRUE(waitFor([&] { return requestsTo("/qx_w_tn_payorder").size() == 2; }));
    // The fourth argument, 7, becomes ItemId and the fifth becomes Type, while the 30 is not in
    // the order. The gold payment cannot show this, as its first and fourth arguments are both 6.
    EXPECT_EQ(normalisedBody(requestsTo("/qx_w_tn_payorder")[1].body), kCommon + "&Cmd=2400&Type=month&ItemId=7");
    // The order alone is not enough: the second payment must reach the platform too.
    ASSERT_TRUE(waitFor([&] { return gx::GXPlatformAccount::sharedAccount()->paymentCount() == before + 2; }));
}

}  // namespace
}  // namespace gxtest
