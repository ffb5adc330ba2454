#include "Commom_ios/platform/linux/GXFilm.h"

#include <gtest/gtest.h>

namespace {

// Built twice: with the machine's decoders (Debian's OpenH264 plugin decodes
// H.264), and with every H.264 decoder ranked out of use.
TEST(GXFilmCodecTest, AnH264FilmPlaysOnlyWhereADecoderIsInstalled)
{
    std::string error;
    std::unique_ptr<GXFilm> film = GXFilm::open(std::string(VELMORA_LIMIT_FILMS) + "h264.mp4", &error);
    if (VELMORA_H264_DECODER) {
        ASSERT_TRUE(film) << error;
        EXPECT_EQ(film->info().width, 16);
        GXFilmPicture picture{};
        int pictures = 0;
        while (film->nextPicture(5, &picture) == kGXFilmReady)
            ++pictures;
        EXPECT_EQ(pictures, 5);
    } else {
        EXPECT_FALSE(film);
        EXPECT_NE(error.find("H.264"), std::string::npos) << error;
    }
}

}  // namespace
