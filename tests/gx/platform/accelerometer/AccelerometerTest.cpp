/*
 * Follows a sample from the shared dispatcher, which turns its axes to suit the status bar, to the
 * one registered delegate. GXAccelerometer is the front through which a delegate and an interval
 * are set; samples are fed straight into the dispatcher in place of a device. The dispatcher
 * outlives each test, so its delegate and orientation are reset after every one.
 */
#include "gx/GXDirector.h"
#include "gx/platform/GXAccelerometer.h"
#include "gx/platform/GXDevice.h"
#include "gx/platform/linux/AccelerometerDispatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gx::AccelerometerDispatcher;
using gx::GXAcceleration;

class RecordingDelegate : public gx::GXAccelerometerDelegate {
public:
    void didAccelerate(GXAcceleration* acceleration) override
    {
        // Copied at once, because the dispatcher reuses the record for the next sample.
        samples.push_back(*acceleration);
        // The address is kept for comparing identity; what it points to changes with later
        // samples.
        records.push_back(acceleration);
    }

    std::vector<GXAcceleration> samples;
    std::vector<const GXAcceleration*> records;
};

class AccelerometerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The delegate is a member of the fixture and dies with it, so the dispatcher must let go
        // of it here.
        dispatcher()->addDelegate(nullptr);
        dispatcher()->setStatusBarOrientation(gx::kInterfaceOrientationPortrait);
    }

    static AccelerometerDispatcher* dispatcher() { return AccelerometerDispatcher::sharedAccelerometerDispather(); }

    gx::GXAccelerometer accelerometer;
    RecordingDelegate delegate;
};

// The input x = 0.25, y = -0.5 differs in size and sign, so a swapped axis or a wrong sign gives
// another result. Landscape right yields (-y, x) = (0.5, 0.25) and landscape left (y, -x) = (-0.5,
// -0.25). The values 0 and 7 name no orientation and are passed through as in portrait, and z and
// the timestamp are not touched.
TEST_F(AccelerometerTest, TurnsSamplesByTheStatusBarOrientation)
{
    const struct {
        int orientation;
        double x, y;
    } cases[] = {
        {gx::kInterfaceOrientationPortrait, 0.25, -0.5},
        {gx::kInterfaceOrientationPortraitUpsideDown, 0.5, -0.25},
        {gx::kInterfaceOrientationLandscapeRight, 0.5, 0.25},
        {gx::kInterfaceOrientationLandscapeLeft, -0.5, -0.25},
        {0, 0.25, -0.5},
        {7, 0.25, -0.5},
    };
    accelerometer.setDelegate(&delegate);
    for (const auto& c : cases) {
        dispatcher()->setStatusBarOrientation(c.orientation);
        dispatcher()->accelerometerDidAccelerate(0.25, -0.5, -1.0, 12.5);
        ASSERT_FALSE(delegate.samples.empty());
        const GXAcceleration& sample = delegate.samples.back();
        EXPECT_DOUBLE_EQ(sample.x, c.x) << "orientation " << c.orientation;
        EXPECT_DOUBLE_EQ(sample.y, c.y) << "orientation " << c.orientation;
        EXPECT_DOUBLE_EQ(sample.z, -1.0) << "orientation " << c.orientation;
        EXPECT_DOUBLE_EQ(sample.timestamp, 12.5) << "orientation " << c.orientation;
    }
}

// With (-y, x), a sample of (-1, 0) becomes (0, -1): the pull along the device's x axis arrives as
// a downward pull on the turned screen.
TEST_F(AccelerometerTest, LeftEdgeDownInLandscapeRight)
{
    accelerometer.setDelegate(&delegate);
    dispatcher()->setStatusBarOrientation(gx::kInterfaceOrientationLandscapeRight);
    dispatcher()->accelerometerDidAccelerate(-1, 0, 0, 0);
    ASSERT_EQ(delegate.samples.size(), 1u);
    EXPECT_DOUBLE_EQ(delegate.samples[0].x, 0);
    EXPECT_DOUBLE_EQ(delegate.samples[0].y, -1);
}

TEST_F(AccelerometerTest, NullDelegateStopsDeliveryUntilOneRegistersAgain)
{
    accelerometer.setDelegate(&delegate);
    dispatcher()->accelerometerDidAccelerate(1, 0, 0, 1);
    accelerometer.setDelegate(nullptr);
    dispatcher()->accelerometerDidAccelerate(1, 0, 0, 2);
    accelerometer.setDelegate(&delegate);
    dispatcher()->accelerometerDidAccelerate(1, 0, 0, 3);
    // The sample stamped 2 is dropped and not held back for the delegate that registers later.
    ASSERT_EQ(delegate.samples.size(), 2u);
    EXPECT_DOUBLE_EQ(delegate.samples[0].timestamp, 1);
    EXPECT_DOUBLE_EQ(delegate.samples[1].timestamp, 3);
}

// There is room for one delegate, so registering another takes the first one off without an
// explicit removal.
TEST_F(AccelerometerTest, SecondDelegateReplacesTheFirst)
{
    RecordingDelegate second;
    accelerometer.setDelegate(&delegate);
    accelerometer.setDelegate(&second);
    dispatcher()->accelerometerDidAccelerate(0, 1, 0, 1);
    EXPECT_TRUE(delegate.samples.empty());
    EXPECT_EQ(second.samples.size(), 1u);
}

TEST_F(AccelerometerTest, EverySampleArrivesInTheSameRecord)
{
    accelerometer.setDelegate(&delegate);
    dispatcher()->accelerometerDidAccelerate(0.1, 0, 0, 1);
    dispatcher()->accelerometerDidAccelerate(0.2, 0, 0, 2);
    ASSERT_EQ(delegate.records.size(), 2u);
    // Both callbacks got the same address. A delegate that needs a sample beyond its callback has
    // to copy it, as the recorder does.
    EXPECT_EQ(delegate.records[0], delegate.records[1]);
    EXPECT_DOUBLE_EQ(delegate.samples[0].x, 0.1);
    EXPECT_DOUBLE_EQ(delegate.samples[1].x, 0.2);
    EXPECT_EQ(delegate.records[0], dispatcher()->acceleration());
}

TEST_F(AccelerometerTest, IntervalReachesTheDevice)
{
    accelerometer.setAccelerometerInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(dispatcher()->accelerometerInterval(), 1.0 / 30);
}

TEST_F(AccelerometerTest, DirectorOwnsAnAccelerometerThatReachesTheDispatcher)
{
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    ASSERT_NE(director->getAccelerometer(), nullptr);
    director->getAccelerometer()->setDelegate(&delegate);
    // Proves that the director's accelerometer and the fixture's feed the same dispatcher.
    EXPECT_EQ(dispatcher()->delegate(), &delegate);
    director->release();
}

TEST(GXDeviceTest, WithoutAWindowTheDensityIsThePlainScreensAndNeverChanges)
{
    const int first = gx::GXDevice::getDPI();
    EXPECT_EQ(first, 160);
    // Asked a second time to show that the first answer holds.
    EXPECT_EQ(gx::GXDevice::getDPI(), first);
}

}  // namespace
