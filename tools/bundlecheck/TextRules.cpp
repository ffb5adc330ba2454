/*
 * Answers questions about a single label by trying the node as a system-font label and then as a
 * bitmap-font label, so callers can pass a plain node pointer. A node of neither kind gets a
 * neutral answer: empty text, size 0, no missing characters, font present. The missing-character
 * check decodes the text to code points, looks each one up in the font and encodes the failures
 * back to UTF-8. The one thing kept between calls is a cache of bitmap font sizes.
 */
#include "tools/bundlecheck/TextRules.h"

#include "gx/label_nodes/GXBMFontConfiguration.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFontCatalog.h"
#include "tools/bundlecheck/Words.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

namespace bundlecheck {

namespace {

// The "size=" of the font's info line: the size it was drawn at. 0 when the
// file has none.
float bitmapFontSize(const std::string& fntFile)
{
    // Kept for the life of the process and keyed by the name the label gives, so a file is scanned
    // once. A result of 0 is stored too, so a file that cannot be opened is not tried again.
    static std::map<std::string, float> sizes;
    const auto found = sizes.find(fntFile);
    if (found != sizes.end())
        return found->second;
    float size = 0;
    std::ifstream input(gx::GXFileUtils::sharedFileUtils()->fullPathForFilename(fntFile.c_str()));
    std::string line;
    while (std::getline(input, line)) {
        if (line.compare(0, 5, "info ") != 0)
            continue;
        // The leading space keeps a longer key that ends in "size=" from matching, and the 6 skips
        // " size=" itself. A line holding " size=-32" yields 32, since the sign is dropped.
        const size_t at = line.find(" size=");
        if (at != std::string::npos)
            size = std::fabs(std::strtof(line.c_str() + at + 6, nullptr));
        break;
    }
    sizes[fntFile] = size;
    return size;
}

// Encodes one code point as one to four bytes, with six bits in each byte after the first. U+00E9
// takes the second branch: 0xc0 | 3 gives 0xc3, then 0x80 | 0x29 gives 0xa9.
std::string utf8(unsigned int code)
{
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xc0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xe0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    }
    return text;
}

}  // namespace

bool TextRules::isLabel(gx::GXNode* node)
{
    return dynamic_cast<gx::GXLabelTTF*>(node) || dynamic_cast<gx::GXLabelBMFont*>(node);
}

std::string TextRules::textOf(gx::GXNode* node)
{
    if (auto* system = dynamic_cast<gx::GXLabelTTF*>(node))
        return system->getString();
    if (auto* bitmap = dynamic_cast<gx::GXLabelBMFont*>(node))
        return bitmap->getString();
    return std::string();
}

bool TextRules::hasFont(gx::GXNode* node)
{
    auto* bitmap = dynamic_cast<gx::GXLabelBMFont*>(node);
    return !bitmap || bitmap->getConfiguration();
}

void TextRules::setText(gx::GXNode* node, const std::string& text)
{
    if (auto* system = dynamic_cast<gx::GXLabelTTF*>(node))
        system->setString(text.c_str());
    else if (auto* bitmap = dynamic_cast<gx::GXLabelBMFont*>(node))
        bitmap->setString(text.c_str());
}

float TextRules::drawnSize(gx::GXNode* node, float worldScale)
{
    if (auto* system = dynamic_cast<gx::GXLabelTTF*>(node))
        return system->getFontSize() * worldScale;
    if (auto* bitmap = dynamic_cast<gx::GXLabelBMFont*>(node)) {
        float size = bitmapFontSize(bitmap->getFntFile());
        // A file without a size falls back on the common height of the loaded font. With no
        // configuration either, the result stays 0.
        if (size <= 0 && bitmap->getConfiguration())
            size = static_cast<float>(bitmap->getConfiguration()->getCommonHeight());
        return size * worldScale;
    }
    return 0;
}

std::string TextRules::missingCharacters(gx::GXNode* node)
{
    std::string missing;
    const std::vector<unsigned int> codes = CodePoints(textOf(node));
    if (auto* system = dynamic_cast<gx::GXLabelTTF*>(node)) {
        const int pixels = std::max(1, static_cast<int>(std::lround(system->getFontSize())));
        const std::vector<FT_Face> faces = gx::GXFontCatalog::facesFor(system->getFontName(), pixels);
        for (unsigned int code : codes) {
            // Control characters such as line breaks need no glyph.
            if (code < 0x20)
                continue;
            bool drawn = false;
            // One face with the glyph is enough; FT_Get_Char_Index returns 0 when the face has
            // none for the code.
            for (FT_Face face : faces)
                drawn = drawn || FT_Get_Char_Index(face, code) != 0;
            // The search lists a repeated character once. It cannot match across two neighbours,
            // because a UTF-8 lead byte never looks like a continuation byte.
            if (!drawn && missing.find(utf8(code)) == std::string::npos)
                missing += utf8(code);
        }
    } else if (auto* bitmap = dynamic_cast<gx::GXLabelBMFont*>(node)) {
        gx::GXBMFontConfiguration* font = bitmap->getConfiguration();
        // Without a font the set stays null and each printable character counts as missing;
        // hasFont tells that case apart.
        const std::set<unsigned int>* defined = font ? font->getCharacterSet() : nullptr;
        for (unsigned int code : codes) {
            if (code < 0x20)
                continue;
            if ((!defined || !defined->count(code)) && missing.find(utf8(code)) == std::string::npos)
                missing += utf8(code);
        }
    }
    return missing;
}

}  // namespace bundlecheck
