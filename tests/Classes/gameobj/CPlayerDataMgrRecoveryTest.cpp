// The energy and PK recovery timers and their texts.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/GXDirector.h"
#include "tests/Classes/gameobj/ModelFixture.h"

#include <climits>
#include <string>

namespace {

// The intervals come from the general settings when a "user" element is read.
class RecoveryTest : public modeltest::ModelTest {
protected:
    // Sets both counters of passed seconds through the same parser that fills in the intervals, so
    // a test has to choose its pack before calling this. After usePack("base"), for example, the
    // same call leaves both intervals at 0.
    void readIntervals(int energyPassed, int pkPassed)
    {
        player()->UpdatePlayerDataFromXML(parse("<user><LastActionUpdatePastTime>" + std::to_string(energyPassed) +
                                                "</LastActionUpdatePastTime><LastSPUpdatePastTime>" +
                                                std::to_string(pkPassed) + "</LastSPUpdatePastTime></user>"));
    }
};

TEST_F(RecoveryTest, TimeLeftToTheNextPointAndToFull)
{
    // The total is the points still missing after the next one, times the interval, plus what is
    // left of the running interval. With 37 of 40 energy and 10 s passed that is 2 * 300 + 290 =
    // 890, and the text shows just the 290 s. At energy 30 with 400 s passed the overrun is
    // subtracted from the total, 9 * 300 - 100 = 2600, while the text stops at zero. For INT_MIN
    // the product exceeds an int and the total saturates.
    profile()->m_level = 3;  // maxima 40 energy, 10 PK; intervals 300 s and 600 s
    const struct {
        int energy;
        int passed;
        int total;
        const char* text;
    } cases[] = {
        {37, 10, 890, "00:04:50"},
        {39, 0, 300, "00:05:00"},
        {39, 299, 1, "00:00:01"},
        {39, 400, 0, "00:00:00"},  // passed beyond the interval: never below 0
        {30, 400, 2600, "00:00:00"},
        {40, 10, 0, "00:00:00"},   // full
        {45, 10, 0, "00:00:00"},   // above the maximum
        {INT_MIN, 0, INT_MAX, "00:05:00"},
    };
    for (const auto& c : cases) {
        readIntervals(c.passed, c.passed);
        profile()->m_bodyvalue = c.energy;
        EXPECT_EQ(player()->GetTotalEnergyRestTime(), c.total) << "energy " << c.energy << ", " << c.passed << " s";
        EXPECT_EQ(player()->GetEnergyRestTimeText(), c.text) << "energy " << c.energy << ", " << c.passed << " s";
    }
    // Three PK points are missing: two whole intervals, plus 600 - 20 = 580 s of the running one,
    // which is 9 min 40 s.
    readIntervals(0, 20);
    profile()->m_fightcount = 7;
    EXPECT_EQ(player()->GetTotalPkRestTime(), 2 * 600 + 580);
    EXPECT_EQ(player()->GetPkRestTimeText(), "00:09:40");
    profile()->m_fightcount = 10;
    EXPECT_EQ(player()->GetTotalPkRestTime(), 0);
    EXPECT_EQ(player()->GetPkRestTimeText(), "00:00:00");
}

TEST_F(RecoveryTest, EachCompletedIntervalGivesOnePointAndTheCounterKeepsCycling)
{
    profile()->m_level = 3;
    // Energy is two ticks short of its 300 s and PK one tick short of its 600 s, so the first
    // energy tick gives nothing and the second gives the point.
    readIntervals(298, 599);
    profile()->m_bodyvalue = 39;
    profile()->m_fightcount = 10;
    player()->UpdateEnergyPassTime();
    EXPECT_EQ(profile()->m_bodyvalue, 39);
    EXPECT_EQ(player()->GetEnergyRestTimeText(), "00:00:01");
    player()->UpdateEnergyPassTime();
    EXPECT_EQ(profile()->m_bodyvalue, 40);
    EXPECT_EQ(player()->GetTotalEnergyRestTime(), 0);
    // At the maximum the tick still counts and restarts.
    player()->UpdatePkPassTime();
    EXPECT_EQ(profile()->m_fightcount, 10);
    // At the maximum the text is zero whatever the counter holds, so the value is lowered to make
    // the restarted counter visible.
    profile()->m_fightcount = 9;
    EXPECT_EQ(player()->GetPkRestTimeText(), "00:10:00") << "the counter started again";
    // The fight reply sets the PK counter.
    player()->SetPkPassTime(599);
    player()->UpdatePkPassTime();
    EXPECT_EQ(profile()->m_fightcount, 10);
    // One more second does not fit in an int here. The tick must still see a completed interval
    // and give a single point, not one for each interval contained in the number.
    player()->SetEnergyPassTime(INT_MAX);
    profile()->m_bodyvalue = 0;
    player()->UpdateEnergyPassTime();
    EXPECT_EQ(profile()->m_bodyvalue, 1) << "a counter at the limit completes the interval";
}

TEST_F(RecoveryTest, WithoutAnIntervalOrAMaximumNothingRecovers)
{
    usePack("base");  // no general settings: both intervals 0
    profile()->m_level = 3;
    readIntervals(100, 100);
    profile()->m_bodyvalue = 10;
    // Starting from 100 s, 400 ticks go well past the 300 s that the other pack uses for energy,
    // so an interval left over from it would show up as a gained point.
    for (int i = 0; i < 400; ++i) {
        player()->UpdateEnergyPassTime();
        player()->UpdatePkPassTime();
    }
    EXPECT_EQ(profile()->m_bodyvalue, 10);
    EXPECT_EQ(profile()->m_fightcount, 3);
    EXPECT_EQ(player()->GetTotalEnergyRestTime(), 0);
    EXPECT_EQ(player()->GetEnergyRestTimeText(), "00:00:00");

    // A level without a row has no maximum: the tick changes nothing.
    usePack("model");
    profile()->m_level = 9;
    // Both counters are one second short, so a single tick completes both intervals and reaches
    // the step that compares the value with the maximum.
    readIntervals(299, 599);
    player()->UpdateEnergyPassTime();
    player()->UpdatePkPassTime();
    EXPECT_EQ(profile()->m_bodyvalue, 10) << "never -1";
    EXPECT_EQ(profile()->m_fightcount, 3) << "never -1";
    EXPECT_EQ(player()->GetTotalEnergyRestTime(), 0);
    EXPECT_EQ(player()->GetPkRestTimeText(), "00:00:00");
}

TEST_F(RecoveryTest, TheHubsSecondTimerTicksEnergyThenPk)
{
    profile()->m_level = 3;
    // One second short on both timers: a single call of the hub's timer has to reach both updates
    // for the two values to become 1.
    readIntervals(299, 599);
    profile()->m_bodyvalue = 0;
    profile()->m_fightcount = 0;
    gx::GXDirector::sharedDirector();
    CMainMenu* hub = new CMainMenu();
    hub->UpdateGlobalSecTimer(1.0f);
    EXPECT_EQ(profile()->m_bodyvalue, 1);
    EXPECT_EQ(profile()->m_fightcount, 1);
    // The hub was made with new, so the test gives up its own reference here instead of deleting
    // the object.
    hub->release();
}

// GetTimeText is static and needs no player, hence no fixture. Hours get at least two digits and
// grow beyond them without wrapping into days: INT_MAX is 596523 * 3600 s with 847 s left, which
// is 14 min 7 s.
TEST(PlayerTimeText, AnyNumberOfSeconds)
{
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},       {59, "00:00:59"},          {61, "00:01:01"},
        {3661, "01:01:01"},    {359999, "99:59:59"},      {360000, "100:00:00"},
        {INT_MAX, "596523:14:07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPlayerDataMgr::GetTimeText(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
