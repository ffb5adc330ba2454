// Writes a movie file without pictures for the bundle's videos:
//   moviegen TIMESCALE DURATION OUTPUT.mp4
// The player reads only its duration, DURATION / TIMESCALE seconds.
#include "tools/moviegen/MovieWriter.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: moviegen TIMESCALE DURATION OUTPUT.mp4\n";
        return 2;
    }
    char* end = nullptr;
    const unsigned long timescale = std::strtoul(argv[1], &end, 10);
    if (*end != '\0' || timescale == 0 || timescale > 0xFFFFFFFFul) {
        std::cerr << "moviegen: bad time scale " << argv[1] << "\n";
        return 2;
    }
    const unsigned long duration = std::strtoul(argv[2], &end, 10);
    if (*end != '\0' || duration > 0xFFFFFFFFul) {
        std::cerr << "moviegen: bad duration " << argv[2] << "\n";
        return 2;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << moviegen::movieBytes(static_cast<unsigned int>(timescale), static_cast<unsigned int>(duration));
    if (!out) {
        std::cerr << "moviegen: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
