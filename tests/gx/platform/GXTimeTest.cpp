/*
 * Checks time reading against a hand-driven clock and the system one, and the message box, which
 * here writes a log line.
 */
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXTime.h"

#include <gtest/gtest.h>

namespace {

using namespace gx;

TEST(GXTimeTest, ReadsTheInstalledClock)
{
    GXVirtualClock clock;
    clock.setMicroseconds(int64_t(1234) * 1000000 + 567890);
    GXTime::setClock(&clock);
    gx_timeval tv{0, 0};
    EXPECT_EQ(GXTime::gettimeofdayGX(&tv, nullptr), 0);
    EXPECT_EQ(tv.tv_sec, 1234);
    EXPECT_EQ(tv.tv_usec, 567890);
    // 567890 + 500000 = 1067890 microseconds, so one second carries over and 67890 remain.
    clock.advance(500000);
    GXTime::gettimeofdayGX(&tv, nullptr);
    EXPECT_EQ(tv.tv_sec, 1235);
    EXPECT_EQ(tv.tv_usec, 67890);
    EXPECT_EQ(GXTime::gettimeofdayGX(nullptr, nullptr), 0);
    // The clock is a local variable, so it is uninstalled before it goes out of scope.
    GXTime::setClock(nullptr);
}

TEST(GXTimeTest, SystemClockMovesForward)
{
    gx_timeval first{0, 0}, second{0, 0};
    GXTime::gettimeofdayGX(&first, nullptr);
    GXTime::gettimeofdayGX(&second, nullptr);
    EXPECT_GT(first.tv_sec, 0);
    // Compared as total microseconds, since tv_usec alone drops when a second rolls over.
    EXPECT_GE(int64_t(second.tv_sec) * 1000000 + second.tv_usec, int64_t(first.tv_sec) * 1000000 + first.tv_usec);
    EXPECT_GE(first.tv_usec, 0);
    EXPECT_LT(first.tv_usec, 1000000);
}

TEST(GXMessageBoxTest, LogsTitleAndMessageAndReturns)
{
    testing::internal::CaptureStdout();
    // The percent sign must come out as typed, so the text cannot serve as a format string.
    GXMessageBox("100% sure", "Notice");
    GXMessageBox(nullptr, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GX: Notice: 100% sure\nGX: : \n");
}

}  // namespace
