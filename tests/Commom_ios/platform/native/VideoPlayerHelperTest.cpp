/*
 * Plays short films through the shared VideoPlayerHelper and follows them by g_iPlayVideoState, by
 * the colour of one pixel and by the captured log. playVideo() sets the state to 1, and the end of
 * the film, reached by moving the fixture's time with advance(), sets it back to 0. The helper and
 * the state outlive a single test, so each test runs its last film to the end.
 */
#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/Commom_ios/platform/native/NativeViewFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>

namespace {

// Counts matches that do not overlap, as each search resumes behind the last match: "aa" is found
// twice in "aaaa". The part must not be empty, or the search would stay in one place.
int count(const std::string& text, const std::string& part)
{
    int found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

class VideoPlayerHelperTest : public nativetest::NativeViewTest {
protected:
    // The corner of the frame, where the cards show their bare colour.
    std::vector<unsigned char> corner() { return pixelAt(12, 12); }

    // A channel may be off by up to 14, so 150 accepts 136 to 164. The red of the intro's two
    // cards is 150 and 30, far enough apart not to be confused.
    static void expectColour(const std::vector<unsigned char>& pixel, int r, int g, int b, const char* what)
    {
        EXPECT_NEAR(pixel[0], r, 14) << what;
        EXPECT_NEAR(pixel[1], g, 14) << what;
        EXPECT_NEAR(pixel[2], b, 14) << what;
    }
};

TEST_F(VideoPlayerHelperTest, TheIntroFilmShowsItsTwoCardsThenFinishesOnce)
{
    EXPECT_EQ(g_iPlayVideoState, 0);
    VideoPlayerHelper* helper = VideoPlayerHelper::sharedVideoPlayerHelper();
    EXPECT_EQ(helper, VideoPlayerHelper::sharedVideoPlayerHelper());
    testing::internal::CaptureStdout();
    helper->playVideo(nullptr, true, "66", "mp4");
    EXPECT_EQ(g_iPlayVideoState, 1);
    ASSERT_TRUE(helper->isPlaying());
    EXPECT_EQ(nativetest::describe(helper->getPlayerView()->frame), nativetest::describe(gx::GXRect(0, 0, kWidth, kHeight)));
    // The steps add up to 0.2, 0.8 and 1.2 s, so the film of one second ends within the third.
    advance(0.2);
    expectColour(corner(), 150, 30, 40, "the first card at 0.2 s");
    advance(0.6);
    expectColour(corner(), 30, 60, 140, "the second card at 0.8 s");
    EXPECT_EQ(g_iPlayVideoState, 1);
    advance(0.4);
    EXPECT_EQ(g_iPlayVideoState, 0) << "the film lasts one second";
    EXPECT_FALSE(helper->isPlaying());
    // Another half second gives a second finish the chance to show up in the log before the lines
    // are counted.
    advance(0.5);
    const std::string log = testing::internal::GetCapturedStdout();
    // A line that is absent gives npos, the largest value, and fails where it stands on the left.
    // The last line never stands there, so the count below covers it.
    EXPECT_LT(log.find("PlayVideo start"), log.find("pView inserted"));
    EXPECT_LT(log.find("pView inserted"), log.find("PlayVideo done"));
    EXPECT_LT(log.find("PlayVideo done"), log.find("movieFinishedCallback done"));
    EXPECT_EQ(count(log, "movieFinishedCallback done"), 1);
    // A film that cannot be played is logged with its file name, so no mention of it means that no
    // such failure occurred.
    EXPECT_EQ(count(log, "66.mp4"), 0) << log;
}

TEST_F(VideoPlayerHelperTest, ATouchDoesNotSkipTheFilm)
{
    VideoPlayerHelper* helper = VideoPlayerHelper::sharedVideoPlayerHelper();
    helper->playVideo(nullptr, true, "66", "mp4");
    advance(0.3);
    // The press falls at 0.3 s, and at 0.6 s the second card must show on time, so the film was
    // neither ended nor held up.
    click(240, 320);
    advance(0.3);
    EXPECT_EQ(g_iPlayVideoState, 1);
    expectColour(corner(), 30, 60, 140, "the film goes on");
    advance(0.6);
    EXPECT_EQ(g_iPlayVideoState, 0);
}

TEST_F(VideoPlayerHelperTest, AFilmInAWindowIsFittedIntoItsFrame)
{
    VideoPlayerHelper* helper = VideoPlayerHelper::sharedVideoPlayerHelper();
    helper->playVideo(nullptr, false, "TOKARA6", "mp4");
    EXPECT_EQ(nativetest::describe(helper->getPlayerView()->frame), nativetest::describe(gx::GXRect(0, 0, 480, 640)));
    advance(0.2);
    expectColour(corner(), 30, 110, 60, "the war film's first card");
    advance(1.0);
    EXPECT_EQ(g_iPlayVideoState, 0);
}

TEST_F(VideoPlayerHelperTest, AMissingOrDamagedFilmFinishesAtOnceWithOneLine)
{
    gxtest::TempDir bundle;
    // The file exists and can be read but holds one repeated byte, which separates a damaged film
    // from a missing one.
    std::ofstream(bundle.file("damaged.mp4"), std::ios::binary) << std::string(4096, '\x17');
    gx::GXFileUtilsIOS::setBundleRoot(bundle.path());
    for (const char* name : {"missing", "damaged"}) {
        VideoPlayerHelper* helper = VideoPlayerHelper::sharedVideoPlayerHelper();
        testing::internal::CaptureStdout();
        helper->playVideo(nullptr, false, name, "mp4");
        // The failure is not reported inside playVideo(): the state is still 1 on return, and the
        // next step, even one of no time, ends it.
        EXPECT_EQ(g_iPlayVideoState, 1) << name;
        advance(0);
        EXPECT_EQ(g_iPlayVideoState, 0) << name;
        EXPECT_FALSE(helper->isPlaying()) << name;
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(count(log, std::string(name) + ".mp4"), 1) << log;
        EXPECT_EQ(count(log, "GX: the film " + std::string(name) + ".mp4 cannot be played: "), 1) << log;
        EXPECT_EQ(count(log, "movieFinishedCallback done"), 1) << log;
    }
}

TEST_F(VideoPlayerHelperTest, ANewFilmReplacesTheOnePlaying)
{
    VideoPlayerHelper* helper = VideoPlayerHelper::sharedVideoPlayerHelper();
    // The missing film's end is still pending when the second film starts, and the 0.1 s step
    // below is where it would wrongly end the new one.
    helper->playVideo(nullptr, true, "missing", "mp4");
    helper->playVideo(nullptr, true, "66", "mp4");
    advance(0.1);
    EXPECT_EQ(g_iPlayVideoState, 1) << "the first film's end does not end the second";
    advance(1.0);
    EXPECT_EQ(g_iPlayVideoState, 0);
}

}  // namespace
