#ifndef TOOLS_IMAGEGEN_REGIONS_H
#define TOOLS_IMAGEGEN_REGIONS_H

#include <sstream>
#include <string>
#include <vector>

namespace imagegen {

// The named frames of one image, for a sprite sheet of several frames.
struct Region {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

// Reads "NAME X Y W H" of a region line; the rectangle lies inside the image
// of `width` x `height` and the name is new. False with the reason in *error.
bool readRegion(std::istringstream& words, int width, int height, const std::vector<Region>& regions,
                Region* region, std::string* error);

// The property list of a sheet listing `regions` of the texture `texture`.
std::string regionSheet(const std::vector<Region>& regions, const std::string& texture);

}  // namespace imagegen

#endif
