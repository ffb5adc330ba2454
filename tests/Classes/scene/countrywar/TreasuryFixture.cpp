/*
 * Opens the country treasury through the hub and waits on the fake server's request counts, so
 * that a test goes on only after the replies it depends on. The base fixture is set up first,
 * since the profile changed here comes from it.
 */
#include "tests/Classes/scene/countrywar/TreasuryFixture.h"

#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/sublayer/UIFileSupport.h"

#include <gtest/gtest.h>

namespace treasurytest {

void TreasuryTest::SetUp()
{
    arenatest::ArenaTest::SetUp();
    folder = "countrywar/";
    profile()->m_countrytype = kOwnCountry;
}

CCountryTreasure* TreasuryTest::openTreasury(const std::string& bank)
{
    // A treasury shown already gives way first.
    if (dynamic_cast<CCountryTreasure*>(hub->GetCurrentSubMenu())) {
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
    answer("/qx_r_tear", 10000, bank);
    // Counted before the switch, so that bank requests from an earlier opening do not satisfy the
    // wait below.
    const size_t before = requestsTo("/qx_r_tear").size();
    hub->ChangeToSub(E_COUNTRYTREASURE);
    EXPECT_TRUE(until([&] {
        return dynamic_cast<CCountryTreasure*>(hub->GetCurrentSubMenu()) && requestsTo("/qx_r_tear").size() > before;
    }));
    EXPECT_TRUE(untilReplied(server.requestCount()));
    return dynamic_cast<CCountryTreasure*>(hub->GetCurrentSubMenu());
}

void TreasuryTest::sendAndWait(const std::function<void()>& send)
{
    // With 4 requests so far, the wait is for the fifth reply, so the callback has to send at
    // least one.
    const size_t before = server.requestCount();
    send();
    EXPECT_TRUE(untilReplied(before + 1));
}

std::string TreasuryTest::menu(int id)
{
    return uifile::MenuString(id, 128);
}

}  // namespace treasurytest
