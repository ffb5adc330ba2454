#ifndef TOOLS_MOVIEGEN_FILMWRITER_H
#define TOOLS_MOVIEGEN_FILMWRITER_H

#include <string>
#include <vector>

namespace moviegen {

// A picture shown for a while.
struct Card {
    double seconds = 0;
    std::string picture;  // a PNG file of the film's size
};

struct Film {
    std::string name;
    int width = 0;
    int height = 0;
    int rate = 0;
    std::string codec = "vp9";  // or "h264"
    std::vector<Card> cards;
    double toneHz = 0;
    double toneLevel = 0;  // 0: silent
};

// Encodes the film (VP9 or H.264, and Opus, in MP4) into the file; false with the reason.
bool writeFilm(const Film& film, const std::string& path, std::string* error);

}  // namespace moviegen

#endif
