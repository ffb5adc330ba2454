/*
 * Draws a text from a grid of equal cells in one image, with one quad per byte. The init variants
 * end in the one that takes a texture: the file variant loads the image first, and the description
 * variant also checks a property list and converts its pixel sizes to points. setString makes room
 * in the atlas, stores the text and has updateAtlasValues write the quads. m_uQuadsToDraw then
 * records the length, since quads of a longer earlier text stay in the atlas.
 */
#include "gx/label_nodes/GXLabelAtlas.h"

#include "gx/GXDirector.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/textures/GXTextureCache.h"

#include <cstring>

namespace gx {

namespace {

// Cells wider or higher than this (in points) fit no texture.
constexpr float kMaxCellSide = 65535;

// The whole points of a cell side given in pixels; 0 when there are none.
unsigned int cellSide(GXString* pixels, float factor)
{
    // At a factor of 2, 32 pixels give 16 points, 15 give 7 and 1 gives 0. A factor of zero yields
    // an infinity or a NaN, which fails the range test below, so the cast never meets a value it
    // cannot hold.
    const float points = static_cast<float>(pixels->intValue()) / factor;
    return points >= 1 && points <= kMaxCellSide ? static_cast<unsigned int>(points) : 0;
}

}  // namespace

GXLabelAtlas* GXLabelAtlas::create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap)
{
    GXLabelAtlas* label = new GXLabelAtlas();
    if (!label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap)) {
        // Not autoreleased yet, so the label can be deleted outright.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

GXLabelAtlas* GXLabelAtlas::create(const char* string, const char* descriptionFile)
{
    GXLabelAtlas* label = new GXLabelAtlas();
    if (!label->initWithString(string, descriptionFile)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool GXLabelAtlas::initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(charMapFile);
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool GXLabelAtlas::initWithString(const char* string, GXTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    const char* text = string ? string : "";
    if (!GXAtlasNode::initWithTexture(texture, itemWidth, itemHeight, static_cast<unsigned int>(std::strlen(text))))
        return false;
    // Without a whole cell across the image no character can be found.
    if (m_uItemsPerRow == 0 || m_uItemHeight == 0) {
        GXLog("a character map needs cells of at least one point that fit its image");
        return false;
    }
    m_uMapStartChar = startCharMap;
    // Comes last, as it leads to updateAtlasValues, which subtracts m_uMapStartChar and divides by
    // m_uItemsPerRow.
    setString(text);
    return true;
}

bool GXLabelAtlas::initWithString(const char* string, const char* descriptionFile)
{
    const std::string path = GXFileUtils::sharedFileUtils()->fullPathForFilename(descriptionFile ? descriptionFile : "");
    // "fonts/digits.plist" gives "fonts/". Without a slash, rfind returns npos, npos + 1 wraps to
    // 0 and the folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    GXDictionary* description = GXDictionary::createWithContentsOfFile(path.c_str());
    if (!description) {
        GXLog("cannot read the character map description %s", path.c_str());
        return false;
    }
    // The reads below use these values as strings without a further test, so a key holding another
    // type, such as a nested dictionary, counts as missing.
    for (const char* key : {"textureFilename", "itemWidth", "itemHeight", "firstChar"}) {
        if (!dynamic_cast<GXString*>(description->objectForKey(key))) {
            GXLog("the character map description %s has no %s", path.c_str(), key);
            return false;
        }
    }
    const float factor = GXDirector::sharedDirector()->getContentScaleFactor();
    const unsigned int width = cellSide(description->valueForKey("itemWidth"), factor);
    const unsigned int height = cellSide(description->valueForKey("itemHeight"), factor);
    if (width == 0 || height == 0) {
        GXLog("the character map description %s gives no whole cell", path.c_str());
        return false;
    }
    const std::string image = folder + description->valueForKey("textureFilename")->getCString();
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(image.c_str());
    if (!texture) {
        GXLog("cannot load the image of the character map description %s", path.c_str());
        return false;
    }
    // Tested here so that the log line can name the description; initWithString has only a general
    // message for cells that do not fit.
    if (texture->getContentSize().width < static_cast<float>(width)) {
        GXLog("the cells of the character map description %s are wider than its image", path.c_str());
        return false;
    }
    // A number and not the character itself: "48" makes '0' the first cell.
    const unsigned int firstChar = static_cast<unsigned int>(description->valueForKey("firstChar")->intValue());
    return initWithString(string, texture, width, height, firstChar);
}

void GXLabelAtlas::setString(const char* label)
{
    const char* text = label ? label : "";
    const unsigned int length = static_cast<unsigned int>(std::strlen(text));
    // Room is made before m_sString changes, because updateAtlasValues writes one quad per byte
    // without checking the capacity. On failure the old text and its quads still belong together.
    if (length > m_pTextureAtlas->getTotalQuads() && !m_pTextureAtlas->resizeCapacity(length)) {
        GXLog("a character map label cannot hold %u characters; the text is left as it was", length);
        return;
    }
    m_sString = text;
    updateAtlasValues();
    // Three characters in cells of 16 by 24 points make a label of 48 by 24.
    setContentSize(GXSize(static_cast<float>(length * m_uItemWidth), static_cast<float>(m_uItemHeight)));
    m_uQuadsToDraw = length;
}

const char* GXLabelAtlas::getString()
{
    return m_sString.c_str();
}

void GXLabelAtlas::updateAtlasValues()
{
    const unsigned int length = static_cast<unsigned int>(m_sString.size());
    GXTexture2D* texture = m_pTextureAtlas->getTexture();
    // Cell sizes are points but the page is measured in pixels, so cells are scaled up first. With
    // the factor ignored, points count as pixels.
    const float factor = m_bIgnoreContentScaleFactor ? 1.0f : GXDirector::sharedDirector()->getContentScaleFactor();
    const float cellWidth = static_cast<float>(m_uItemWidth) * factor;
    const float cellHeight = static_cast<float>(m_uItemHeight) * factor;
    const float pageWidth = static_cast<float>(texture->getPixelsWide());
    const float pageHeight = static_cast<float>(texture->getPixelsHigh());

    gxV3F_C4B_T2F_Quad* quads = m_pTextureAtlas->getQuads();
    const gxColor4B colour = {m_tDisplayedColor.r, m_tDisplayedColor.g, m_tDisplayedColor.b, m_cDisplayedOpacity};
    for (unsigned int i = 0; i < length; ++i) {
        // With '0' (48) as first character and 10 cells per row, '3' (51) gives cell 3, in row 0,
        // column 3. A space (32) gives -16, which the cast wraps to 240, in row 24, column 0.
        const unsigned char cell =
            static_cast<unsigned char>(static_cast<unsigned char>(m_sString[i]) - m_uMapStartChar);
        const float row = static_cast<float>(cell / m_uItemsPerRow);
        const float column = static_cast<float>(cell % m_uItemsPerRow);
        // Column 3 of 16-pixel cells on a page 256 pixels wide runs from 48 / 256 = 0.1875 to
        // 0.25.
        const float left = column * cellWidth / pageWidth;
        const float right = left + cellWidth / pageWidth;
        const float top = row * cellHeight / pageHeight;
        const float bottom = top + cellHeight / pageHeight;

        gxV3F_C4B_T2F_Quad& quad = quads[i];
        // Texture rows count down from the top of the image while vertex y goes up, so the top
        // corners pair the smaller texture coordinate with the larger y.
        quad.tl.texCoords = {left, top};
        quad.tr.texCoords = {right, top};
        quad.bl.texCoords = {left, bottom};
        quad.br.texCoords = {right, bottom};

        // Cells stand side by side from x = 0: with 16-point cells, the third character covers 32
        // to 48.
        const float x0 = static_cast<float>(i * m_uItemWidth);
        const float x1 = x0 + static_cast<float>(m_uItemWidth);
        const float y1 = static_cast<float>(m_uItemHeight);
        quad.bl.vertices = {x0, 0, 0};
        quad.br.vertices = {x1, 0, 0};
        quad.tl.vertices = {x0, y1, 0};
        quad.tr.vertices = {x1, y1, 0};
        quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = colour;
    }
    if (length > 0) {
        // The quads were written straight into the array, so the atlas has to be told of them. Its
        // count only rises here: after "12345" and then "12" it stays at 5, while m_uQuadsToDraw
        // is 2.
        const unsigned int total = m_pTextureAtlas->getTotalQuads();
        if (length > total)
            m_pTextureAtlas->increaseTotalQuadsWith(length - total);
    }
}

}  // namespace gx
