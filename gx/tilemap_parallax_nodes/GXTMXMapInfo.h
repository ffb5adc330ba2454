#ifndef GX_TILEMAP_PARALLAX_NODES_GXTMXMAPINFO_H
#define GX_TILEMAP_PARALLAX_NODES_GXTMXMAPINFO_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"
#include "gx/platform/GXSAXParser.h"

#include <string>

namespace gx {

class GXArray;
class GXDictionary;
class GXTMXLayerInfo;
class GXTMXObjectGroup;
class GXTMXTilesetInfo;

enum {
    GXTMXOrientationOrtho = 0,
    GXTMXOrientationHex = 1,
    GXTMXOrientationIso = 2,
};

// Bits of the layer data's encoding.
enum {
    TMXLayerAttribNone = 1 << 0,
    TMXLayerAttribBase64 = 1 << 1,
    TMXLayerAttribGzip = 1 << 2,
    TMXLayerAttribZlib = 1 << 3,
};

// The element that "property" elements belong to.
enum {
    TMXPropertyNone = 0,
    TMXPropertyMap,
    TMXPropertyLayer,
    TMXPropertyObjectGroup,
    TMXPropertyObject,
    TMXPropertyTile,
};

// A GID's top bits: the tile's flips.
typedef enum {
    kGXTMXTileHorizontalFlag = 0x80000000,
    kGXTMXTileVerticalFlag = 0x40000000,
    kGXTMXTileDiagonalFlag = 0x20000000,
    kGXFlipedAll = (kGXTMXTileHorizontalFlag | kGXTMXTileVerticalFlag | kGXTMXTileDiagonalFlag),
    kGXFlippedMask = ~(kGXFlipedAll),
} gxTMXTileFlags;

// Limits of what a map may ask for; a file beyond them is refused.
constexpr double kGXTMXMaxLayerTiles = 1048576;
constexpr double kGXTMXMaxTileSide = 4096;

// Reads a TMX map (XML; layer data Base64, optionally gzip or zlib
// compressed) into plain descriptions: tilesets, layers with their GIDs,
// object groups and the properties of map, layers, groups, objects and
// tiles. Sizes that are negative, not finite, fractional counts of tiles,
// layers over kGXTMXMaxLayerTiles or tile sides over kGXTMXMaxTileSide fail
// the read; elements missing what they belong to are ignored. Main thread;
// one parse at a time.
class GXTMXMapInfo : public GXObject, public GXSAXDelegator {
public:
    GXTMXMapInfo();
    ~GXTMXMapInfo() override;

    // Autoreleased; null when the file cannot be read or is refused.
    static GXTMXMapInfo* formatWithTMXFile(const char* tmxFile);
    // resourcePath: the folder tilesets and images are found in. Null for an
    // empty or refused text.
    static GXTMXMapInfo* formatWithXML(const char* tmxString, const char* resourcePath);

    // False when nothing could be read or the document was refused.
    bool parseXMLFile(const char* xmlFilename);
    bool parseXMLString(const char* xmlString);

    virtual int getOrientation() { return m_nOrientation; }
    virtual void setOrientation(int orientation) { m_nOrientation = orientation; }
    virtual const GXSize& getMapSize() { return m_tMapSize; }
    virtual void setMapSize(const GXSize& size) { m_tMapSize = size; }
    virtual const GXSize& getTileSize() { return m_tTileSize; }
    virtual void setTileSize(const GXSize& size) { m_tTileSize = size; }
    // The array and dictionary setters retain the new object and release the old.
    virtual GXArray* getLayers() { return m_pLayers; }
    virtual void setLayers(GXArray* layers);
    virtual GXArray* getTilesets() { return m_pTilesets; }
    virtual void setTilesets(GXArray* tilesets);
    virtual GXArray* getObjectGroups() { return m_pObjectGroups; }
    virtual void setObjectGroups(GXArray* groups);
    virtual int getParentElement() { return m_nParentElement; }
    virtual void setParentElement(int element) { m_nParentElement = element; }
    virtual unsigned int getParentGID() { return m_uParentGID; }
    virtual void setParentGID(unsigned int gid) { m_uParentGID = gid; }
    virtual int getLayerAttribs() { return m_nLayerAttribs; }
    virtual void setLayerAttribs(int attribs) { m_nLayerAttribs = attribs; }
    virtual bool getStoringCharacters() { return m_bStoringCharacters; }
    virtual void setStoringCharacters(bool storing) { m_bStoringCharacters = storing; }
    virtual GXDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(GXDictionary* properties);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* ch, int len) override;

    // Tile properties by GID (integer keys), each a dictionary of texts.
    GXDictionary* getTileProperties() { return m_pTileProperties; }
    void setTileProperties(GXDictionary* tileProperties);
    const std::string& getCurrentString() const { return m_sCurrentString; }
    void setCurrentString(const std::string& text) { m_sCurrentString = text; }
    const std::string& getTMXFileName() const { return m_sTMXFileName; }
    void setTMXFileName(const std::string& fileName) { m_sTMXFileName = fileName; }

private:
    void internalInit(const char* tmxFileName, const char* resourcePath);
    // Stops the read: the map info is refused.
    void refuse(const char* what, const char* value);
    // The folder of the TMX file (ending in "/"), or empty without one.
    std::string mapFolder() const;
    void endData();

    void startMap(const char** atts);
    void startTileset(const char** atts);
    void startLayer(const char** atts);
    void startObjectGroup(const char** atts);
    void startObject(const char** atts);
    void startProperty(const char** atts);
    void startPolygon(const char** atts);

    int m_nOrientation = GXTMXOrientationOrtho;
    GXSize m_tMapSize;   // tiles
    GXSize m_tTileSize;  // pixels
    GXArray* m_pLayers = nullptr;        // retained; GXTMXLayerInfo
    GXArray* m_pTilesets = nullptr;      // retained; GXTMXTilesetInfo
    GXArray* m_pObjectGroups = nullptr;  // retained; GXTMXObjectGroup
    int m_nParentElement = TMXPropertyNone;
    unsigned int m_uParentGID = 0;
    int m_nLayerAttribs = TMXLayerAttribNone;
    bool m_bStoringCharacters = false;
    GXDictionary* m_pProperties = nullptr;  // retained
    std::string m_sTMXFileName;
    std::string m_sResources;
    std::string m_sCurrentString;
    GXDictionary* m_pTileProperties = nullptr;  // retained
    unsigned int m_uCurrentFirstGID = 0;

    bool m_bInsideData = false;    // between a data element's start and end
    int m_nExternalDepth = 0;      // inside an external tileset file
    bool m_bRefused = false;
};

}  // namespace gx

#endif
