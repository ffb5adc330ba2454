// moviegen DESCRIPTION INPUT_DIR OUTPUT_DIR: writes the films a description
// names, VP9 pictures and Opus sound in MP4, through GStreamer.
//
// A description is a list of lines ('#' starts a comment):
//   output NAME          starts a film, written to OUTPUT_DIR/NAME
//   size W H             its pictures' size in pixels
//   rate N               pictures a second
//   codec vp9|h264       how the pictures are encoded (default VP9; H.264
//                        through OpenH264, for films of another codec)
//   card SECONDS FILE    shows the PNG picture INPUT_DIR/FILE (W x H) that long;
//                        the cards follow each other, and their lengths add up
//                        to the film's
//   tone HZ LEVEL        its sound: a sine of that frequency at LEVEL (0 to 1)
//                        of full scale, stereo at 48 kHz; without a tone the
//                        film is silent
#include "tools/moviegen/FilmWriter.h"

#include <gst/gst.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool fail(const std::string& where, const std::string& why)
{
    std::cerr << "moviegen: " << where << ": " << why << "\n";
    return false;
}

bool writeFilm(const moviegen::Film& film, const std::string& outputDir, const std::string& where)
{
    if (film.name.empty())
        return true;
    if (film.width <= 0 || film.height <= 0 || film.rate <= 0 || film.cards.empty())
        return fail(where, film.name + " needs a size, a rate and a card");
    std::string error;
    if (!moviegen::writeFilm(film, outputDir + "/" + film.name, &error))
        return fail(where, film.name + ": " + error);
    return true;
}

}  // namespace

// GLib and GStreamer keep blocks for the whole process (their type system,
// thread pools); a leak check in a sanitizer build is about ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgstreamer-1.0.so\n";
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: moviegen DESCRIPTION INPUT_DIR OUTPUT_DIR\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "moviegen: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string inputDir = argv[2], outputDir = argv[3];
    moviegen::Film film;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = std::string(argv[1]) + ":" + std::to_string(number);
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string command;
        if (!(words >> command))
            continue;
        bool ok = true;
        if (command == "output") {
            if (!writeFilm(film, outputDir, where))
                return 1;
            film = moviegen::Film();
            ok = static_cast<bool>(words >> film.name);
        } else if (command == "size") {
            ok = static_cast<bool>(words >> film.width >> film.height);
        } else if (command == "codec") {
            ok = static_cast<bool>(words >> film.codec) && (film.codec == "vp9" || film.codec == "h264");
        } else if (command == "rate") {
            ok = static_cast<bool>(words >> film.rate);
        } else if (command == "card") {
            moviegen::Card card;
            std::string file;
            ok = static_cast<bool>(words >> card.seconds >> file) && card.seconds > 0;
            card.picture = inputDir + "/" + file;
            film.cards.push_back(card);
        } else if (command == "tone") {
            ok = static_cast<bool>(words >> film.toneHz >> film.toneLevel) && film.toneLevel >= 0 &&
                 film.toneLevel <= 1;
        } else {
            fail(where, "unknown command " + command);
            return 1;
        }
        if (!ok || film.name.empty()) {
            fail(where, film.name.empty() ? "no output before it" : "bad " + command);
            return 1;
        }
    }
    const bool written = writeFilm(film, outputDir, argv[1]);
    gst_deinit();
    return written ? 0 : 1;
}
