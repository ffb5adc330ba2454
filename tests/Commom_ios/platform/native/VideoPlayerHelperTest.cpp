#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/Commom_ios/platform/native/NativeViewFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>

namespace {

class VideoPlayerHelperTest : public nativetest::NativeViewTest {
protected:
    void SetUp() override
    {
        NativeViewTest::SetUp();
        std::ofstream(m_bundle.file("intro.mp4"), std::ios::binary) << nativetest::movieBytes(600, 300);
        gx::GXFileUtilsIOS::setBundleRoot(m_bundle.path());
    }

    gxtest::TempDir m_bundle;
};

TEST_F(VideoPlayerHelperTest, AMovieCoversTheScreenForItsDurationThenTheStateIsZero)
{
    EXPECT_EQ(g_iPlayVideoState, 0);
    VideoPlayerHelper* helper = VideoPlayerHelper::sharedVideoPlayerHelper();
    EXPECT_EQ(helper, VideoPlayerHelper::sharedVideoPlayerHelper());
    testing::internal::CaptureStdout();
    helper->playVideo(nullptr, true, "intro", "mp4");
    EXPECT_EQ(g_iPlayVideoState, 1);
    ASSERT_TRUE(helper->isPlaying());
    EXPECT_EQ(nativetest::describe(helper->getPlayerView()->frame), nativetest::describe(gx::GXRect(0, 0, kWidth, kHeight)));
    EXPECT_EQ(pixelAt(240, 320)[0], 0);
    advance(0.4);
    EXPECT_EQ(g_iPlayVideoState, 1) << "the movie lasts half a second";
    advance(0.2);
    EXPECT_EQ(g_iPlayVideoState, 0);
    EXPECT_FALSE(helper->isPlaying());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_LT(log.find("PlayVideo start"), log.find("pView inserted"));
    EXPECT_LT(log.find("pView inserted"), log.find("PlayVideo done"));
    EXPECT_LT(log.find("PlayVideo done"), log.find("movieFinishedCallback done"));
}

TEST_F(VideoPlayerHelperTest, AMissingMovieFinishesAtTheNextRefresh)
{
    VideoPlayerHelper* helper = VideoPlayerHelper::sharedVideoPlayerHelper();
    helper->playVideo(nullptr, false, "missing", "mp4");
    EXPECT_EQ(g_iPlayVideoState, 1);
    EXPECT_EQ(nativetest::describe(helper->getPlayerView()->frame), nativetest::describe(gx::GXRect(0, 0, 480, 640)));
    advance(0);
    EXPECT_EQ(g_iPlayVideoState, 0);
    EXPECT_FALSE(helper->isPlaying());
}

TEST_F(VideoPlayerHelperTest, ANewMovieReplacesTheOnePlaying)
{
    VideoPlayerHelper* helper = VideoPlayerHelper::sharedVideoPlayerHelper();
    helper->playVideo(nullptr, true, "missing", "mp4");
    helper->playVideo(nullptr, true, "intro", "mp4");
    advance(0.1);
    EXPECT_EQ(g_iPlayVideoState, 1) << "the first movie's end does not end the second";
    advance(0.5);
    EXPECT_EQ(g_iPlayVideoState, 0);
}

}  // namespace
