/*
 * Parses brace-delimited pairs into points, sizes and rectangles. A rectangle is cut at the comma
 * between its two inner pairs, and each half goes through the same pair splitter as a lone point
 * or size. Any structural mismatch ends in the zero value.
 */
#include "gx/cocoa/GXGeometryParser.h"

#include <cstdlib>
#include <string>

namespace gx {

namespace {

// Splits "{a,b}" into its two pieces. The first "{" and the first "}" bound
// the content, which must hold exactly one "," with text on both sides.
bool splitPair(const char* text, std::string& first, std::string& second)
{
    if (text == nullptr || *text == '\0') {
        return false;
    }
    std::string form(text);
    size_t left = form.find('{');
    size_t right = form.find('}');
    if (left == std::string::npos || right == std::string::npos || right < left) {
        return false;
    }
    std::string content = form.substr(left + 1, right - left - 1);
    // Catches a second opening brace, as in "{{1,2}".
    if (content.empty() || content.find_first_of("{}") != std::string::npos) {
        return false;
    }
    size_t comma = content.find(',');
    if (comma == std::string::npos || content.find(',', comma + 1) != std::string::npos) {
        return false;
    }
    // Both outputs may be written even when the result is false, as for "{,2}", so callers use
    // them only on true.
    first = content.substr(0, comma);
    second = content.substr(comma + 1);
    return !first.empty() && !second.empty();
}

// atof gives 0 for text that does not start with a number, so "{a,2}" reads as (0, 2) and is not
// rejected.
float toFloat(const std::string& piece)
{
    return static_cast<float>(std::atof(piece.c_str()));
}

}  // namespace

GXRect GXRectFromString(const char* text)
{
    if (text == nullptr) {
        return GXRectZero;
    }
    std::string form(text);
    size_t left = form.find('{');
    size_t right = form.find('}');
    // Moves on to the third "}", which closes the outer pair. In "{{1,2},{3,4}}" right goes from 5
    // to 11 to 12, leaving the content "{1,2},{3,4}".
    for (int i = 1; i < 3 && right != std::string::npos; ++i) {
        right = form.find('}', right + 1);
    }
    if (left == std::string::npos || right == std::string::npos || right < left) {
        return GXRectZero;
    }
    std::string content = form.substr(left + 1, right - left - 1);
    size_t pointEnd = content.find('}');
    if (pointEnd == std::string::npos) {
        return GXRectZero;
    }
    // Searching from the point's closing brace skips the comma inside the point: in that content
    // the brace is at 4 and the comma found at 5.
    size_t comma = content.find(',', pointEnd);
    if (comma == std::string::npos) {
        return GXRectZero;
    }
    std::string pointText = content.substr(0, comma);
    std::string sizeText = content.substr(comma + 1);
    std::string x, y, width, height;
    if (!splitPair(pointText.c_str(), x, y) || !splitPair(sizeText.c_str(), width, height)) {
        return GXRectZero;
    }
    return GXRect(toFloat(x), toFloat(y), toFloat(width), toFloat(height));
}

GXPoint GXPointFromString(const char* text)
{
    std::string x, y;
    if (!splitPair(text, x, y)) {
        return GXPointZero;
    }
    return GXPoint(toFloat(x), toFloat(y));
}

GXSize GXSizeFromString(const char* text)
{
    std::string width, height;
    if (!splitPair(text, width, height)) {
        return GXSizeZero;
    }
    return GXSize(toFloat(width), toFloat(height));
}

}  // namespace gx
