/*
 * Reads films through GXFilm and checks both a good one and a range of bad ones. The good film is
 * stepped picture by picture, comparing its format, times, colours and count. The bad ones are
 * missing, damaged or beyond a limit, and each must be refused with a reason or stop with one. An
 * empty error() after the last picture is what tells a proper end from a failure.
 */
#include "Commom_ios/platform/linux/GXFilm.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string bundleFilm(const std::string& name)
{
    return std::string(VELMORA_BUNDLE_DIR) + "/" + name;
}

// A file that cannot be opened gives an empty string, so the caller checks the size before using
// the bytes.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GXFilmTest, TheIntroFilmIsReadAsItsContainerGivesIt)
{
    std::string error;
    std::unique_ptr<GXFilm> film = GXFilm::open(bundleFilm("66.mp4"), &error);
    ASSERT_TRUE(film) << error;
    // The tolerance is a little less than one picture, which lasts 1/30 s in this film.
    EXPECT_NEAR(film->info().duration, 1.0, 0.03);
    EXPECT_EQ(film->info().width, 480);
    EXPECT_EQ(film->info().height, 640);
    EXPECT_EQ(film->info().sampleRate, 48000);
    EXPECT_EQ(film->info().channels, 2);
    int pictures = 0;
    // Below zero, so that a first picture at time 0 still counts as later.
    double last = -1;
    GXFilmPicture picture{};
    while (film->nextPicture(5, &picture) == kGXFilmReady) {
        EXPECT_GT(picture.time, last);
        last = picture.time;
        // Picture 0 lies in the first card and picture 20 in the second.
        if (pictures == 0 || pictures == 20) {
            // The first card is dark red, the second deep blue, at their edges.
            const unsigned char* corner = picture.pixels + static_cast<size_t>(picture.stride) * 10 + 10 * 4;
            // The sample is 10 pixels in and 10 rows down, at four bytes a pixel with red at byte
            // 0 and blue at byte 2. Picture 0 expects red 150 and blue 40, picture 20 expects 30
            // and 140.
            const int red = pictures == 0 ? 150 : 30, blue = pictures == 0 ? 40 : 140;
            EXPECT_NEAR(corner[0], red, 12) << "picture " << pictures;
            EXPECT_NEAR(corner[2], blue, 12) << "picture " << pictures;
        }
        ++pictures;
        GXFilmSound sound{};
        // Takes the sound that is ready after each picture, so that it does not pile up while the
        // pictures are read.
        while (film->nextSound(0, &sound) == kGXFilmReady) {
        }
    }
    EXPECT_EQ(pictures, 30);
    // The loop ends in the same way on a failure, so the error text has to be checked too.
    EXPECT_EQ(film->error(), "");
}

TEST(GXFilmTest, FilmsThatCannotBeReadOrBreakALimitAreRefused)
{
    gxtest::TempDir dir;
    const std::string intro = bytesOf(bundleFilm("66.mp4"));
    ASSERT_GT(intro.size(), 1000u);
    std::string scrambled = intro;
    // Spares the first 200 bytes and changes every seventh byte after them, so the file still
    // begins like a film but its contents are damaged.
    for (size_t i = 200; i < scrambled.size(); i += 7)
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case written[] = {
        {"empty.mp4", ""},
        {"text.mp4", "not a film at all\n"},
        {"header-only.mp4", intro.substr(0, 64)},
        {"scrambled.mp4", scrambled},
    };
    // These paths need no bytes written: one file does not exist and two are ready-made films that
    // break a limit.
    std::vector<std::string> paths = {dir.file("absent.mp4"), std::string(VELMORA_LIMIT_FILMS) + "wide.mp4",
                                      std::string(VELMORA_LIMIT_FILMS) + "long.mp4"};
    for (const Case& c : written) {
        std::ofstream(dir.file(c.name), std::ios::binary) << c.bytes;
        paths.push_back(dir.file(c.name));
    }
    for (const std::string& path : paths) {
        std::string error;
        std::unique_ptr<GXFilm> film = GXFilm::open(path, &error);
        if (!film) {
            // A refusal must say why.
            EXPECT_NE(error, "") << path;
            continue;
        }
        // A damaged film may open; then it stops early with a reason.
        GXFilmPicture picture{};
        while (film->nextPicture(5, &picture) == kGXFilmReady) {
        }
        EXPECT_NE(film->error(), "") << path << " opened and played to the end";
    }
    std::string error;
    // The loop above would also accept these two if they opened and failed later. Here they must
    // be refused on opening, with the measured value in the message.
    EXPECT_FALSE(GXFilm::open(std::string(VELMORA_LIMIT_FILMS) + "wide.mp4", &error));
    EXPECT_NE(error.find("2050 x 16"), std::string::npos) << error;
    EXPECT_FALSE(GXFilm::open(std::string(VELMORA_LIMIT_FILMS) + "long.mp4", &error));
    EXPECT_NE(error.find("601 s"), std::string::npos) << error;
}

}  // namespace
