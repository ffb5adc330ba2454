// Placing, breaking and aligning the glyphs of a bitmap-font label.
#include "gx/label_nodes/GXLabelBMFont.h"

#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/label_nodes/GXBMFontConfiguration.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/support/GXUTF8.h"

#include <vector>

namespace gx {

namespace {

typedef std::vector<unsigned short> Units;

// The glyph sprites by tag, for tags below length; with visibleOnly the
// hidden ones are left out.
std::vector<GXSprite*> glyphsByTag(GXArray* children, int length, bool visibleOnly)
{
    std::vector<GXSprite*> glyphs(static_cast<size_t>(length), nullptr);
    const unsigned int count = children ? children->count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        GXSprite* sprite = static_cast<GXSprite*>(children->objectAtIndex(i));
        const int tag = sprite->getTag();
        if (tag >= 0 && tag < length && (!visibleOnly || sprite->isVisible()))
            glyphs[static_cast<size_t>(tag)] = sprite;
    }
    return glyphs;
}

bool holdsOtherThanSpaces(const Units& units)
{
    for (unsigned short unit : units) {
        if (unit != ' ')
            return true;
    }
    return false;
}

void append(Units* to, const Units& units)
{
    to->insert(to->end(), units.begin(), units.end());
}

}  // namespace

void GXLabelBMFont::createFontChars()
{
    if (!m_sString || !m_pConfiguration)
        return;
    const int length = gx_wcslen(m_sString);
    if (length == 0)
        return;

    const float factor = GXDirector::sharedDirector()->getContentScaleFactor();
    const int commonHeight = m_pConfiguration->getCommonHeight();
    const std::set<unsigned int>* characters = m_pConfiguration->getCharacterSet();

    int lines = 1;
    for (int i = 0; i + 1 < length; ++i) {
        if (m_sString[i] == '\n')
            ++lines;
    }
    const int totalHeight = commonHeight * lines;
    int nextX = 0;
    int nextY = commonHeight * (lines - 1);
    unsigned short previous = 0xFFFF;
    int longestLine = 0;
    const gxBMFontDef* lastPlaced = nullptr;

    std::vector<GXSprite*> glyphs = glyphsByTag(m_pChildren, length, false);
    GXTexture2D* page = getTexture();
    for (int i = 0; i < length; ++i) {
        const unsigned short c = m_sString[i];
        // Kerning also applies across a line break.
        if (c == '\n') {
            nextX = 0;
            nextY -= commonHeight;
            continue;
        }
        const gxBMFontDef* definition = m_pConfiguration->fontDefForCharacter(c);
        if (!characters || characters->count(c) == 0 || !definition)
            continue;
        const int kerning = kerningAmountForFirst(previous, c);
        GXRect rect(definition->rect.origin.x / factor, definition->rect.origin.y / factor,
                    definition->rect.size.width / factor, definition->rect.size.height / factor);
        rect.origin.x += m_tImageOffset.x;
        rect.origin.y += m_tImageOffset.y;

        GXSprite* glyph = glyphs[static_cast<size_t>(i)];
        if (glyph) {
            glyph->setVisible(true);
        } else {
            glyph = new GXSprite();
            glyph->initWithTexture(page, rect);
            addChild(glyph, i, i);
            glyph->release();
            // Colour before opacity, as the cascade would.
            glyph->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
            glyph->updateDisplayedColor(m_tDisplayedColor);
            glyph->updateDisplayedOpacity(m_cDisplayedOpacity);
        }
        glyph->setTextureRect(rect, false, rect.size);

        const int yOffset = commonHeight - definition->yOffset;
        const GXPoint position(static_cast<float>(nextX + definition->xOffset) +
                                   definition->rect.size.width * 0.5f + static_cast<float>(kerning),
                               static_cast<float>(nextY + yOffset) - rect.size.height * 0.5f * factor);
        glyph->setPosition(GXPoint(position.x / factor, position.y / factor));

        nextX += definition->xAdvance + kerning;
        previous = c;
        if (longestLine < nextX)
            longestLine = nextX;
        lastPlaced = definition;
    }

    float width = static_cast<float>(longestLine);
    if (lastPlaced && lastPlaced->xAdvance < lastPlaced->rect.size.width)
        width = static_cast<float>(longestLine) + lastPlaced->rect.size.width - lastPlaced->xAdvance;
    setContentSize(GXSize(width / factor, static_cast<float>(totalHeight) / factor));
}

// Walks the unbroken text's glyphs in order with the characters they show:
// a word that crosses the width limit moves whole to the next line (or,
// breaking without spaces, the line breaks before the first glyph past the
// limit), and the white space ending a broken line is dropped. Characters
// without a glyph take no room; a run of line feeds counts as one and line
// feeds ending the text are dropped.
void GXLabelBMFont::breakLines()
{
    const unsigned short* text = m_sInitialString;
    const int length = text ? gx_wcslen(text) : 0;
    const std::vector<GXSprite*> glyphs = glyphsByTag(m_pChildren, length, true);
    const float scaleX = m_fScaleX;
    auto leftEdge = [scaleX](GXSprite* sprite) {
        return sprite->getPosition().x * scaleX -
               sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
    };
    auto rightEdge = [scaleX](GXSprite* sprite) {
        return sprite->getPosition().x * scaleX +
               sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
    };

    Units word, result;
    bool wordStarted = false, lineStarted = false;
    // Whether anything but white space stands on the current line.
    bool lineHasGlyph = false;
    float startOfWord = -1, startOfLine = -1;
    auto lineFeed = [&]() {
        gx_utf8_trim_ws(&word);
        word.push_back('\n');
        append(&result, word);
        word.clear();
        wordStarted = lineStarted = false;
        startOfWord = startOfLine = -1;
        lineHasGlyph = false;
    };
    // The characters from i up to end, none of which has a glyph: white
    // space still ends a word.
    auto passOver = [&](int i, int end) {
        bool afterLineFeed = false;
        for (; i < end; ++i) {
            const unsigned short c = text[i];
            if (c == '\n') {
                if (!afterLineFeed)
                    lineFeed();
                afterLineFeed = true;
                continue;
            }
            word.push_back(c);
            if (isspace_unicode(c)) {
                append(&result, word);
                word.clear();
                wordStarted = false;
            } else {
                lineHasGlyph = true;
            }
            afterLineFeed = false;
        }
    };

    int i = 0;
    for (int tag = 0; tag < length; ++tag) {
        GXSprite* glyph = glyphs[static_cast<size_t>(tag)];
        if (!glyph)
            continue;
        passOver(i, tag);
        i = tag;
        const unsigned short c = text[i];
        while (true) {
            if (!wordStarted) {
                startOfWord = leftEdge(glyph);
                wordStarted = true;
            }
            if (!lineStarted) {
                startOfLine = startOfWord;
                lineStarted = true;
            }
            if (isspace_unicode(c)) {
                word.push_back(c);
                append(&result, word);
                word.clear();
                wordStarted = false;
                break;
            }
            if (rightEdge(glyph) - startOfLine > m_fWidth) {
                if (!m_bLineBreakWithoutSpaces) {
                    word.push_back(c);
                    lineHasGlyph = true;
                    if (holdsOtherThanSpaces(result))
                        gx_utf8_trim_ws(&result);
                    else
                        result.clear();
                    if (!result.empty())
                        result.push_back('\n');
                    // The word keeps its start: the next line starts there.
                    lineStarted = false;
                    break;
                }
                // A glyph wider than the limit stays on the line it starts.
                if (lineHasGlyph) {
                    lineFeed();
                    continue;
                }
            }
            word.push_back(c);
            lineHasGlyph = true;
            break;
        }
        i = tag + 1;
    }
    // Characters after the last glyph, line feeds at the very end dropped.
    int end = length;
    while (end > i && text[end - 1] == '\n')
        --end;
    passOver(i, end);
    append(&result, word);
    result.push_back(0);
    setString(result.data(), false);
}

// Moves each line right by what the alignment asks, measured from the right
// edge of its last glyph.
void GXLabelBMFont::alignLines()
{
    const int length = m_sString ? gx_wcslen(m_sString) : 0;
    const std::vector<GXSprite*> glyphs = glyphsByTag(m_pChildren, length, true);
    const float labelWidth = m_obContentSize.width;
    int lineStart = 0;
    for (int index = 0; index <= length; ++index) {
        if (index < length && m_sString[index] != '\n')
            continue;
        const int lineEnd = index;  // exclusive
        if (lineEnd > lineStart && glyphs[static_cast<size_t>(lineEnd - 1)]) {
            GXSprite* last = glyphs[static_cast<size_t>(lineEnd - 1)];
            const float lineWidth = last->getPosition().x + last->getContentSize().width / 2;
            float shift = 0;
            if (m_pAlignment == kGXTextAlignmentRight)
                shift = labelWidth - lineWidth;
            else if (m_pAlignment == kGXTextAlignmentCenter)
                shift = labelWidth / 2 - lineWidth / 2;
            if (shift != 0) {
                for (int j = lineStart; j < lineEnd; ++j) {
                    if (GXSprite* glyph = glyphs[static_cast<size_t>(j)])
                        glyph->setPosition(GXPoint(glyph->getPosition().x + shift, glyph->getPosition().y));
                }
            }
        }
        lineStart = index + 1;
    }
}

}  // namespace gx
