/*
 * Checks the duration read from a movie's header, using small movies built in memory and written
 * to a temporary folder. A readable file must give its seconds; a broken or absent one must make
 * the call return false.
 */
#include "Commom_ios/platform/native/MovieDuration.h"
#include "tests/Commom_ios/platform/native/NativeViewFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>

namespace {

TEST(MovieDurationTest, ReadsTheHeadersDurationAndRefusesBrokenFiles)
{
    gxtest::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
        double seconds;
    };
    // 1000 units a second and a length of 2500 units make 2.5 s. The v1 case works out as 900000 /
    // 90000 = 10 s.
    const std::string good = nativetest::movieBytes(1000, 2500);
    // A time scale of zero must be refused, as the length is divided by it. The cut files end
    // inside the movie data or before it.
    const Case cases[] = {
        {"v0.mp4", good, true, 2.5},
        {"v1.mp4", nativetest::movieBytes(90000, 900000, true), true, 10},
        {"zero-scale.mp4", nativetest::movieBytes(0, 10), false, 0},
        {"truncated.mp4", good.substr(0, good.size() - 100), false, 0},
        {"no-moov.mp4", good.substr(0, 12), false, 0},
        {"empty.mp4", "", false, 0},
    };
    for (const Case& c : cases) {
        std::ofstream(dir.file(c.name), std::ios::binary) << c.bytes;
        double seconds = -1;
        EXPECT_EQ(readMovieDuration(dir.file(c.name), &seconds), c.readable) << c.name;
        // The seconds are compared only after a successful read.
        if (c.readable) {
            EXPECT_DOUBLE_EQ(seconds, c.seconds) << c.name;
        }
    }
    double seconds = 0;
    EXPECT_FALSE(readMovieDuration(dir.file("absent.mp4"), &seconds));
}

}  // namespace
