/*
 * Checks the frame lines of a sprite sheet and writes the finished list as an XML property list.
 * readRegion() tests one rectangle against the image and the regions accepted so far, but leaves
 * adding it to the caller. regionSheet() then formats the list in its given order without checking
 * it again.
 */
#include "tools/imagegen/Regions.h"

#include <algorithm>

namespace imagegen {

bool readRegion(std::istringstream& words, int width, int height, const std::vector<Region>& regions,
                Region* region, std::string* error)
{
    // Filled apart from *region, so the caller's value stays untouched on failure.
    Region read;
    if (!(words >> read.name >> read.x >> read.y >> read.w >> read.h) || read.w < 1 || read.h < 1) {
        *error = "region wants NAME X Y W H";
        return false;
    }
    // Comparing with what is left of the image avoids the overflow that x + w could have. In an
    // image 100 wide, x 90 allows w 10 but not 11.
    if (read.x < 0 || read.y < 0 || read.w > width - read.x || read.h > height - read.y) {
        *error = "region " + read.name + " lies outside the image";
        return false;
    }
    // Names become the keys of the sheet's dictionary, so each must be unique.
    if (std::any_of(regions.begin(), regions.end(), [&](const Region& r) { return r.name == read.name; })) {
        *error = "region " + read.name + " is named twice";
        return false;
    }
    *region = read;
    return true;
}

std::string regionSheet(const std::vector<Region>& regions, const std::string& texture)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                       "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // Offsets of zero and an original size equal to the frame's describe an untrimmed frame. An
    // empty list gives an empty frames dictionary.
    for (const Region& r : regions) {
        const std::string w = std::to_string(r.w), h = std::to_string(r.h);
        text += "    <key>" + r.name + "</key>\n    <dict>\n" +
                "      <key>x</key><real>" + std::to_string(r.x) + "</real>\n" +
                "      <key>y</key><real>" + std::to_string(r.y) + "</real>\n" +
                "      <key>width</key><real>" + w + "</real>\n      <key>height</key><real>" + h + "</real>\n" +
                "      <key>offsetX</key><real>0</real>\n      <key>offsetY</key><real>0</real>\n" +
                "      <key>originalWidth</key><integer>" + w + "</integer>\n" +
                "      <key>originalHeight</key><integer>" + h + "</integer>\n    </dict>\n";
    }
    text += "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>textureFileName</key><string>" + texture +
            "</string>\n  </dict>\n</dict>\n</plist>\n";
    return text;
}

}  // namespace imagegen
