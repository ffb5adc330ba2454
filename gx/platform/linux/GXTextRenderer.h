#ifndef GX_PLATFORM_LINUX_GXTEXTRENDERER_H
#define GX_PLATFORM_LINUX_GXTEXTRENDERER_H

#include "gx/platform/linux/GXImageCodec.h"

#include <cstddef>
#include <string>

namespace gx {

struct GXTextStyle {
    std::string fontName;
    int fontSize = 0;
    float fill[3] = {1, 1, 1};
    bool shadow = false;
    float shadowOffsetX = 0;
    float shadowOffsetY = 0;  // positive moves the shadow up
    float shadowBlur = 0;
    bool stroke = false;
    float strokeColor[3] = {1, 1, 1};
    float strokeSize = 1;
};

// Font size used when a text is asked for at size 0 or below.
constexpr int kDefaultFontSize = 12;

// Renders a UTF-8 text with a system font into a premultiplied RGBA bitmap:
// lines split at "\n" and word-wrapped inside the width (also between CJK
// ideographs), aligned in the box, with optional stroke and shadow whose
// margins widen the bitmap.
class GXTextRenderer {
public:
    // Bytes of a text laid out; a longer one is cut at the last character
    // boundary within them (and the cut logged).
    static constexpr size_t kMaxTextBytes = 64 * 1024;
    // The part of a text that is laid out: all of it, or its cut.
    static std::string cappedText(const char* text);

    // width, height: the box, 0 for the text's own size. align: low four bits
    // horizontal (1 left, 2 right, 3 centre), next four vertical (1 top,
    // 2 bottom, 3 centre). False when the bitmap would be empty.
    static bool render(const char* text, int width, int height, int align, const GXTextStyle& style,
                       GXDecodedBitmap* out);
};

}  // namespace gx

#endif
