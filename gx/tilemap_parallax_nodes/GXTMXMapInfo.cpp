/*
 * Turns the SAX events of a TMX document into tilesets, layers with decoded GIDs, object groups
 * and property dictionaries. Images, data, objects and polygons attach to the most recently added
 * tileset, layer or group, so document order matters. m_nParentElement says where a property goes,
 * while m_nLayerAttribs and m_sCurrentString carry layer data from the start of a data element to
 * its end. An external tileset is read by a nested parse on the same object and so fills the same
 * arrays. Once m_bRefused is set, later start events do nothing and both parse methods return
 * false.
 */
#include "gx/tilemap_parallax_nodes/GXTMXMapInfo.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/support/base64.h"
#include "gx/support/zip_support/ZipUtils.h"
#include "gx/tilemap_parallax_nodes/GXTMXLayerInfo.h"
#include "gx/tilemap_parallax_nodes/GXTMXObjectGroup.h"
#include "gx/tilemap_parallax_nodes/GXTMXTilesetInfo.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gx {

namespace {

// The attribute's value, or the empty text when it is missing.
std::string attribute(const char** atts, const char* name)
{
    // The list alternates names and values and ends with a null name, hence the step of two. A
    // null list reads as having no attributes.
    for (int i = 0; atts && atts[i]; i += 2) {
        if (std::strcmp(atts[i], name) == 0)
            return atts[i + 1] ? atts[i + 1] : "";
    }
    return "";
}

double number(const std::string& text)
{
    // Text without a leading number gives 0, so a missing attribute counts as 0. strtod also
    // accepts "nan" and "inf", which callers have to rule out themselves.
    return std::strtod(text.c_str(), nullptr);
}

// Like atoi, without overflow: out-of-range text saturates.
int integer(const std::string& text)
{
    // strtol saturates at the limits of long, so the result also holds where long is no wider than
    // int. "3000000000" ends as 2147483647 either way.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The integer part of any double, held to a range sums of a few stay exact
// in; 0 for NaN.
long long wholePart(double value)
{
    // Casting a double outside the range of long long is undefined, so the value is clamped first.
    // Doubles hold whole numbers of this size exactly.
    constexpr double kLimit = 1e15;
    // Only NaN differs from itself. Both limit tests below are false for it, so without this line
    // it would reach the cast.
    if (!(value == value))
        return 0;
    if (value > kLimit)
        return static_cast<long long>(kLimit);
    if (value < -kLimit)
        return -static_cast<long long>(kLimit);
    return static_cast<long long>(value);
}

std::string decimal(long long value)
{
    return std::to_string(value);
}

bool wholeCount(double value)
{
    // isfinite drops NaN and infinity; a fraction such as 2.5 fails because its floor is 2.
    return std::isfinite(value) && value >= 0 && value == std::floor(value);
}

// Each side on its own too: with the other side 0 the product says nothing,
// and a side beyond a float's range would become infinity in the size.
bool tileCounts(double width, double height)
{
    // 1024 x 1024 is exactly 1048576 and passes; 1025 x 1024 is 1049600 and fails. A side of 0 is
    // allowed.
    return wholeCount(width) && wholeCount(height) && width <= kGXTMXMaxLayerTiles &&
           height <= kGXTMXMaxLayerTiles && width * height <= kGXTMXMaxLayerTiles;
}

template <class T>
T* lastOf(GXArray* array)
{
    // The cast is unchecked: the array must hold nothing but T.
    return array && array->count() > 0 ? static_cast<T*>(array->lastObject()) : nullptr;
}

GXDictionary* newDictionary()
{
    // The result is autoreleased, so whoever keeps it must retain it, as the setters do.
    GXDictionary* dictionary = new GXDictionary();
    dictionary->autorelease();
    return dictionary;
}

}  // namespace

GXTMXMapInfo::GXTMXMapInfo() = default;

GXTMXMapInfo::~GXTMXMapInfo()
{
    // A setter may have been given null, and before internalInit runs these members are null,
    // hence the checks.
    if (m_pTilesets)
        m_pTilesets->release();
    if (m_pLayers)
        m_pLayers->release();
    if (m_pProperties)
        m_pProperties->release();
    if (m_pTileProperties)
        m_pTileProperties->release();
    if (m_pObjectGroups)
        m_pObjectGroups->release();
}

GXTMXMapInfo* GXTMXMapInfo::formatWithTMXFile(const char* tmxFile)
{
    GXTMXMapInfo* info = new GXTMXMapInfo();
    // Has to come before the parse: the handlers add to the arrays and dictionaries made here
    // without testing for them.
    info->internalInit(tmxFile, nullptr);
    if (!info->parseXMLFile(info->m_sTMXFileName.c_str())) {
        info->release();
        return nullptr;
    }
    info->autorelease();
    return info;
}

GXTMXMapInfo* GXTMXMapInfo::formatWithXML(const char* tmxString, const char* resourcePath)
{
    GXTMXMapInfo* info = new GXTMXMapInfo();
    // m_sTMXFileName stays empty on this path, so images and external tilesets are looked up under
    // m_sResources.
    info->internalInit(nullptr, resourcePath);
    if (!info->parseXMLString(tmxString)) {
        info->release();
        return nullptr;
    }
    info->autorelease();
    return info;
}

void GXTMXMapInfo::internalInit(const char* tmxFileName, const char* resourcePath)
{
    setTilesets(GXArray::create());
    setLayers(GXArray::create());
    // The full path is kept because mapFolder later cuts the folder for images and external
    // tilesets from it.
    if (tmxFileName)
        m_sTMXFileName = GXFileUtils::sharedFileUtils()->fullPathForFilename(tmxFileName);
    if (resourcePath)
        m_sResources = resourcePath;
    setObjectGroups(GXArray::createWithCapacity(4));
    setProperties(newDictionary());
    setTileProperties(newDictionary());
    m_sCurrentString.clear();
    m_bStoringCharacters = false;
    m_nLayerAttribs = TMXLayerAttribNone;
    m_nParentElement = TMXPropertyNone;
    m_uCurrentFirstGID = 0;
}

bool GXTMXMapInfo::parseXMLFile(const char* xmlFilename)
{
    // The parser is local, so a nested call for an external tileset has its own, while the state
    // it fills through the delegator is shared.
    GXSAXParser parser;
    if (!parser.init("UTF-8"))
        return false;
    parser.setDelegator(this);
    const std::string path = GXFileUtils::sharedFileUtils()->fullPathForFilename(xmlFilename ? xmlFilename : "");
    // Well-formed XML is not enough: a refusal during the events also makes the read fail.
    return parser.parse(path.c_str()) && !m_bRefused;
}

bool GXTMXMapInfo::parseXMLString(const char* xmlString)
{
    const size_t length = xmlString ? std::strlen(xmlString) : 0;
    // The parser takes its length as unsigned int; a longer text would be cut short by the cast
    // below.
    if (length == 0 || length > UINT_MAX)
        return false;
    GXSAXParser parser;
    if (!parser.init("UTF-8"))
        return false;
    parser.setDelegator(this);
    return parser.parse(xmlString, static_cast<unsigned int>(length)) && !m_bRefused;
}

void GXTMXMapInfo::refuse(const char* what, const char* value)
{
    // Only the first refusal is logged. The flag stays set, so a refusal inside an external
    // tileset also fails the map that names it.
    if (!m_bRefused)
        GXLog("a TMX map was refused: %s \"%s\"", what, value);
    m_bRefused = true;
}

std::string GXTMXMapInfo::mapFolder() const
{
    // The slash is kept so a relative source can be appended directly: "maps/level.tmx" gives
    // "maps/", and "level.tmx" gives the empty text.
    const size_t slash = m_sTMXFileName.rfind('/');
    return slash == std::string::npos ? "" : m_sTMXFileName.substr(0, slash + 1);
}

// Setters

void GXTMXMapInfo::setLayers(GXArray* layers)
{
    // Retaining before releasing matters when the object already held is passed in: the other
    // order could destroy it first. The setters below keep the same order.
    if (layers)
        layers->retain();
    if (m_pLayers)
        m_pLayers->release();
    m_pLayers = layers;
}

void GXTMXMapInfo::setTilesets(GXArray* tilesets)
{
    if (tilesets)
        tilesets->retain();
    if (m_pTilesets)
        m_pTilesets->release();
    m_pTilesets = tilesets;
}

void GXTMXMapInfo::setObjectGroups(GXArray* groups)
{
    if (groups)
        groups->retain();
    if (m_pObjectGroups)
        m_pObjectGroups->release();
    m_pObjectGroups = groups;
}

void GXTMXMapInfo::setProperties(GXDictionary* properties)
{
    if (properties)
        properties->retain();
    if (m_pProperties)
        m_pProperties->release();
    m_pProperties = properties;
}

void GXTMXMapInfo::setTileProperties(GXDictionary* tileProperties)
{
    if (tileProperties)
        tileProperties->retain();
    if (m_pTileProperties)
        m_pTileProperties->release();
    m_pTileProperties = tileProperties;
}

// Events

void GXTMXMapInfo::startElement(void*, const char* name, const char** atts)
{
    // Nothing here stops the parser itself, so the remaining elements still arrive and must not
    // add to a refused map.
    if (m_bRefused)
        return;
    if (std::strcmp(name, "map") == 0) {
        startMap(atts);
    } else if (std::strcmp(name, "tileset") == 0) {
        startTileset(atts);
    } else if (std::strcmp(name, "tile") == 0) {
        // A tile inside layer data places a GID; it defines no tile.
        GXTMXTilesetInfo* tileset = lastOf<GXTMXTilesetInfo>(m_pTilesets);
        if (m_bInsideData || !tileset)
            return;
        // The id counts from the start of the tileset: with a first GID of 101, id 4 becomes GID
        // 105.
        m_uParentGID = tileset->m_uFirstGid + static_cast<unsigned int>(integer(attribute(atts, "id")));
        // Each defined tile gets a fresh dictionary under its GID; startProperty finds it again
        // through m_uParentGID.
        m_pTileProperties->setObject(newDictionary(), static_cast<int>(m_uParentGID));
        m_nParentElement = TMXPropertyTile;
    } else if (std::strcmp(name, "layer") == 0) {
        startLayer(atts);
    } else if (std::strcmp(name, "objectgroup") == 0) {
        startObjectGroup(atts);
    } else if (std::strcmp(name, "image") == 0) {
        GXTMXTilesetInfo* tileset = lastOf<GXTMXTilesetInfo>(m_pTilesets);
        if (!tileset)
            return;
        const std::string source = attribute(atts, "source");
        // A source is relative to the map's folder when the file name has one: "maps/a.tmx" with
        // "tiles.png" gives "maps/tiles.png". Otherwise m_sResources is put in front, and the
        // slash is left out when it is empty.
        if (m_sTMXFileName.find('/') != std::string::npos)
            tileset->m_sSourceImage = mapFolder() + source;
        else
            tileset->m_sSourceImage = m_sResources + (m_sResources.empty() ? "" : "/") + source;
    } else if (std::strcmp(name, "data") == 0) {
        // Each data element decodes by its own encoding and replaces what
        // its layer held.
        GXTMXLayerInfo* layer = lastOf<GXTMXLayerInfo>(m_pLayers);
        // Set before the layer is checked, so tile elements in data without a layer are not
        // mistaken for tile definitions either.
        m_bInsideData = true;
        m_sCurrentString.clear();
        m_nLayerAttribs = TMXLayerAttribNone;
        if (!layer)
            return;
        layer->setTiles(nullptr);
        const std::string encoding = attribute(atts, "encoding");
        const std::string compression = attribute(atts, "compression");
        // With another encoding no text is collected and the layer stays without tiles. An unknown
        // compression sets no bit, so its bytes are treated as plain GIDs and have to pass the
        // length check in endData.
        if (encoding == "base64") {
            m_nLayerAttribs |= TMXLayerAttribBase64;
            m_bStoringCharacters = true;
            if (compression == "gzip")
                m_nLayerAttribs |= TMXLayerAttribGzip;
            else if (compression == "zlib")
                m_nLayerAttribs |= TMXLayerAttribZlib;
        }
    } else if (std::strcmp(name, "object") == 0) {
        startObject(atts);
    } else if (std::strcmp(name, "property") == 0) {
        startProperty(atts);
    } else if (std::strcmp(name, "polygon") == 0) {
        startPolygon(atts);
    }
}

void GXTMXMapInfo::startMap(const char** atts)
{
    const std::string orientation = attribute(atts, "orientation");
    // An unknown or missing orientation leaves the member as it was, orthogonal by default.
    if (orientation == "orthogonal")
        m_nOrientation = GXTMXOrientationOrtho;
    else if (orientation == "isometric")
        m_nOrientation = GXTMXOrientationIso;
    else if (orientation == "hexagonal")
        m_nOrientation = GXTMXOrientationHex;

    const double width = number(attribute(atts, "width"));
    const double height = number(attribute(atts, "height"));
    // The sizes are checked before they are stored, because startObject and startObjectGroup
    // calculate with the stored values.
    if (!tileCounts(width, height))
        return refuse("map size", (attribute(atts, "width") + " x " + attribute(atts, "height")).c_str());
    const double tileWidth = number(attribute(atts, "tilewidth"));
    const double tileHeight = number(attribute(atts, "tileheight"));
    // Written as negated ranges so that NaN, for which every comparison is false, is refused too.
    // A side of 0 passes.
    if (!(tileWidth >= 0 && tileWidth <= kGXTMXMaxTileSide) || !(tileHeight >= 0 && tileHeight <= kGXTMXMaxTileSide))
        return refuse("tile size", (attribute(atts, "tilewidth") + " x " + attribute(atts, "tileheight")).c_str());
    m_tMapSize = GXSize(static_cast<float>(width), static_cast<float>(height));
    m_tTileSize = GXSize(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
    m_nParentElement = TMXPropertyMap;
}

void GXTMXMapInfo::startTileset(const char** atts)
{
    const std::string source = attribute(atts, "source");
    if (!source.empty()) {
        // Tilesets in external files do not name further files.
        if (m_nExternalDepth > 0)
            return;
        std::string path;
        if (m_sTMXFileName.find('/') != std::string::npos)
            path = mapFolder() + source;
        else
            path = m_sResources + "/" + source;
        path = GXFileUtils::sharedFileUtils()->fullPathForFilename(path.c_str());
        // The first GID stands in the map, not in the external file, so it is handed to the nested
        // startTileset through this member.
        m_uCurrentFirstGID = static_cast<unsigned int>(integer(attribute(atts, "firstgid")));
        ++m_nExternalDepth;
        // The result is not needed here: a refusal inside is already recorded in m_bRefused, and a
        // file that cannot be read adds no tileset.
        parseXMLFile(path.c_str());
        --m_nExternalDepth;
        // If the file held no tileset the value is still set; left in place, the next inline
        // tileset would take it as its own first GID.
        m_uCurrentFirstGID = 0;
        return;
    }

    const double tileWidth = number(attribute(atts, "tilewidth"));
    const double tileHeight = number(attribute(atts, "tileheight"));
    if (!(tileWidth >= 0 && tileWidth <= kGXTMXMaxTileSide) || !(tileHeight >= 0 && tileHeight <= kGXTMXMaxTileSide))
        return refuse("tileset tile size",
                      (attribute(atts, "tilewidth") + " x " + attribute(atts, "tileheight")).c_str());
    GXTMXTilesetInfo* tileset = new GXTMXTilesetInfo();
    tileset->m_sName = attribute(atts, "name");
    // The first tileset of an external file uses the GID given by the map and clears it, so it
    // serves one tileset only. Otherwise the element's own firstgid counts.
    if (m_uCurrentFirstGID != 0) {
        tileset->m_uFirstGid = m_uCurrentFirstGID;
        m_uCurrentFirstGID = 0;
    } else {
        tileset->m_uFirstGid = static_cast<unsigned int>(integer(attribute(atts, "firstgid")));
    }
    tileset->m_uSpacing = static_cast<unsigned int>(integer(attribute(atts, "spacing")));
    tileset->m_uMargin = static_cast<unsigned int>(integer(attribute(atts, "margin")));
    tileset->m_tTileSize = GXSize(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
    m_pTilesets->addObject(tileset);
    // Gives up this method's own reference; the array's keeps the tileset alive. Layers, groups,
    // objects and points are handed over the same way.
    tileset->release();
}

void GXTMXMapInfo::startLayer(const char** atts)
{
    const double width = number(attribute(atts, "width"));
    const double height = number(attribute(atts, "height"));
    if (!tileCounts(width, height))
        return refuse("layer size", (attribute(atts, "width") + " x " + attribute(atts, "height")).c_str());
    GXTMXLayerInfo* layer = new GXTMXLayerInfo();
    layer->m_sName = attribute(atts, "name");
    layer->m_tLayerSize = GXSize(static_cast<float>(width), static_cast<float>(height));
    // Only the exact text "0" hides a layer; a missing attribute leaves it visible.
    layer->m_bVisible = attribute(atts, "visible") != "0";
    const std::string opacity = attribute(atts, "opacity");
    // The fraction is dropped: an opacity of 0.5 is 127.5 and is stored as 127. A missing
    // attribute means fully opaque.
    layer->m_cOpacity =
        opacity.empty() ? 255 : static_cast<unsigned char>(wholePart(number(opacity) * 255.0) & 0xFF);
    layer->m_tOffset = GXPoint(static_cast<float>(number(attribute(atts, "x"))),
                               static_cast<float>(number(attribute(atts, "y"))));
    m_pLayers->addObject(layer);
    layer->release();
    m_nParentElement = TMXPropertyLayer;
}

void GXTMXMapInfo::startObjectGroup(const char** atts)
{
    GXTMXObjectGroup* group = new GXTMXObjectGroup();
    group->setGroupName(attribute(atts, "name").c_str());
    // The offset is given in tiles and scaled to pixels, so the map element must have been read
    // before: x = 2 with tiles 32 wide gives 64.
    group->setPositionOffset(GXPoint(static_cast<float>(number(attribute(atts, "x")) * m_tTileSize.width),
                                     static_cast<float>(number(attribute(atts, "y")) * m_tTileSize.height)));
    m_pObjectGroups->addObject(group);
    group->release();
    m_nParentElement = TMXPropertyObjectGroup;
}

void GXTMXMapInfo::startObject(const char** atts)
{
    GXTMXObjectGroup* group = lastOf<GXTMXObjectGroup>(m_pObjectGroups);
    if (!group)
        return;
    GXDictionary* object = new GXDictionary();
    // A missing attribute is stored as empty text, so each of these keys exists in every object
    // read here.
    for (const char* key : {"name", "type", "width", "height", "gid"})
        object->setObject(GXString::create(attribute(atts, key)), key);
    const GXPoint offset = group->getPositionOffset();
    // Summed as long long: both parts are already limited, so the addition cannot overflow.
    const long long x = integer(attribute(atts, "x")) + wholePart(offset.x);
    // The y axis points up: the object's origin is its bottom-left corner.
    const long long y = wholePart(static_cast<double>(m_tMapSize.height) * m_tTileSize.height) -
                        (integer(attribute(atts, "y")) + wholePart(offset.y)) - integer(attribute(atts, "height"));
    object->setObject(GXString::create(decimal(x)), "x");
    object->setObject(GXString::create(decimal(y)), "y");
    // Appended last, which is how startProperty and startPolygon find the object they belong to.
    group->getObjects()->addObject(object);
    object->release();
    m_nParentElement = TMXPropertyObject;
}

void GXTMXMapInfo::startProperty(const char** atts)
{
    GXDictionary* target = nullptr;
    // The target follows the element opened most recently. If there is none, target stays null and
    // the property is dropped.
    switch (m_nParentElement) {
    case TMXPropertyMap: target = m_pProperties; break;
    case TMXPropertyLayer:
        if (GXTMXLayerInfo* layer = lastOf<GXTMXLayerInfo>(m_pLayers))
            target = layer->getProperties();
        break;
    case TMXPropertyObjectGroup:
        if (GXTMXObjectGroup* group = lastOf<GXTMXObjectGroup>(m_pObjectGroups))
            target = group->getProperties();
        break;
    case TMXPropertyObject:
        if (GXTMXObjectGroup* group = lastOf<GXTMXObjectGroup>(m_pObjectGroups))
            target = lastOf<GXDictionary>(group->getObjects());
        break;
    case TMXPropertyTile:
        // The cast gives null when no dictionary is stored for the GID.
        target = dynamic_cast<GXDictionary*>(m_pTileProperties->objectForKey(static_cast<int>(m_uParentGID)));
        break;
    default: break;
    }
    if (target)
        target->setObject(GXString::create(attribute(atts, "value")), attribute(atts, "name"));
}

void GXTMXMapInfo::startPolygon(const char** atts)
{
    GXTMXObjectGroup* group = lastOf<GXTMXObjectGroup>(m_pObjectGroups);
    // A polygon describes the last object of the last group; without one it is ignored.
    GXDictionary* object = group ? lastOf<GXDictionary>(group->getObjects()) : nullptr;
    if (!object)
        return;
    const GXPoint offset = group->getPositionOffset();
    GXArray* points = GXArray::create();
    const std::string text = attribute(atts, "points");
    size_t start = 0;
    // Splits at spaces. For "0,0 32,-16" the first pass takes "0,0" and moves start to 4; the
    // second finds no space, takes "32,-16" and sets start to 11, past the size of 10, which ends
    // the loop. Repeated spaces give empty pairs, which are skipped.
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        if (pair.empty())
            continue;
        GXDictionary* point = new GXDictionary();
        const size_t comma = pair.find(',');
        // Without a comma, substr takes the whole pair as x and the point gets no "y".
        point->setObject(GXString::create(decimal(integer(pair.substr(0, comma)) + wholePart(offset.x))), "x");
        if (comma != std::string::npos) {
            // Unlike an object's y in startObject, a point's y keeps the file's direction; only
            // the group's offset is added.
            point->setObject(GXString::create(decimal(integer(pair.substr(comma + 1)) + wholePart(offset.y))),
                             "y");
        }
        points->addObject(point);
        point->release();
    }
    // The one object value stored as an array rather than a text.
    object->setObject(points, "points");
}

void GXTMXMapInfo::endElement(void*, const char* name)
{
    if (std::strcmp(name, "data") == 0) {
        endData();
    } else if (std::strcmp(name, "map") == 0 || std::strcmp(name, "layer") == 0 ||
               std::strcmp(name, "objectgroup") == 0 || std::strcmp(name, "object") == 0) {
        // Properties that follow are ignored until another element sets a parent, so they cannot
        // land on something already closed.
        m_nParentElement = TMXPropertyNone;
    }
}

// The collected Base64 text becomes the last layer's GIDs, only when it
// decodes to exactly one GID per tile.
void GXTMXMapInfo::endData()
{
    m_bInsideData = false;
    if (!(m_nLayerAttribs & TMXLayerAttribBase64))
        return;
    m_bStoringCharacters = false;
    GXTMXLayerInfo* layer = lastOf<GXTMXLayerInfo>(m_pLayers);
    if (!layer || m_bRefused)
        return;
    // startLayer let only whole sides with a product of at most 1048576 through, so the float
    // sides are exact and expected is at most 4194304 bytes, which fits the unsigned int below.
    const size_t tiles = static_cast<size_t>(layer->m_tLayerSize.width) * static_cast<size_t>(layer->m_tLayerSize.height);
    const size_t expected = tiles * 4;

    unsigned char* decoded = nullptr;
    const int decodedLength = base64Decode(reinterpret_cast<const unsigned char*>(m_sCurrentString.data()),
                                           static_cast<unsigned int>(m_sCurrentString.size()), &decoded);
    unsigned char* bytes = decoded;
    // The decoded length counts only when a buffer came back.
    size_t length = decoded ? static_cast<size_t>(decodedLength) : 0;
    if (decoded && (m_nLayerAttribs & (TMXLayerAttribGzip | TMXLayerAttribZlib))) {
        unsigned char* inflated = nullptr;
        const int inflatedLength = ZipUtils::gxInflateMemoryWithHint(
            decoded, static_cast<unsigned int>(decodedLength), &inflated, static_cast<unsigned int>(expected));
        // The compressed bytes are done with whether inflating worked or not. From here bytes is
        // the one buffer left, and the delete[] at the end frees it.
        delete[] decoded;
        bytes = inflated;
        length = inflated ? static_cast<size_t>(inflatedLength) : 0;
    }
    // A 10 x 10 layer needs exactly 400 bytes. On any other length, or without tiles, the layer
    // keeps its null array.
    if (bytes && length == expected && tiles > 0) {
        uint32_t* gids = new uint32_t[tiles];
        for (size_t i = 0; i < tiles; ++i) {
            const unsigned char* b = bytes + i * 4;
            // GIDs are stored lowest byte first; assembling them by shifts gives the same value on
            // any processor. Bytes 05 00 00 80 give 0x80000005, GID 5 with the horizontal flip.
            // The casts keep the shift by 24 out of signed arithmetic.
            gids[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        }
        // The layer info now owns the array.
        layer->setTiles(gids);
        m_sCurrentString.clear();
    } else if (bytes) {
        GXLog("the data of the TMX layer \"%s\" holds %zu bytes, not %zu", layer->m_sName.c_str(), length, expected);
    }
    delete[] bytes;
}

void GXTMXMapInfo::textHandler(void*, const char* ch, int len)
{
    // A parser may deliver one text in several pieces, so they are appended. The piece is measured
    // by len, not by a terminator.
    if (m_bStoringCharacters && !m_bRefused && len > 0)
        m_sCurrentString.append(ch, static_cast<size_t>(len));
}

}  // namespace gx
