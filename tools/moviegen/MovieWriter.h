#ifndef TOOLS_MOVIEGEN_MOVIEWRITER_H
#define TOOLS_MOVIEGEN_MOVIEWRITER_H

#include <string>

namespace moviegen {

// Bytes of a movie file that holds no pictures: "ftyp", "free" and a
// "moov" box with an "mvhd" box giving the time scale and the duration
// (version 1 with 64-bit times when `wide`).
std::string movieBytes(unsigned int timescale, unsigned int duration, bool wide = false);

}  // namespace moviegen

#endif
