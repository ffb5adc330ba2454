#ifndef GX_TILEMAP_PARALLAX_NODES_GXTMXLAYERINFO_H
#define GX_TILEMAP_PARALLAX_NODES_GXTMXLAYERINFO_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

#include <cstdint>
#include <string>

namespace gx {

class GXDictionary;

// One layer of a TMX map as read: its size, its decoded GIDs (row-major from
// the top row) and its properties.
class GXTMXLayerInfo : public GXObject {
public:
    GXTMXLayerInfo();
    ~GXTMXLayerInfo() override;

    virtual GXDictionary* getProperties() { return m_pProperties; }
    // Retains the new dictionary.
    virtual void setProperties(GXDictionary* properties);

    // Takes the new[]-allocated array of layer width × layer height GIDs
    // (null for none), freeing the one held before while it owns it.
    void setTiles(uint32_t* tiles);

    GXDictionary* m_pProperties;  // retained
    std::string m_sName;
    GXSize m_tLayerSize;  // tiles
    uint32_t* m_pTiles = nullptr;  // new[]-allocated
    bool m_bVisible = true;
    unsigned char m_cOpacity = 255;
    // While true the info frees the tile array; a layer node taking the
    // array clears it.
    bool m_bOwnTiles = true;
    unsigned int m_uMinGID = 100000;
    unsigned int m_uMaxGID = 0;
    GXPoint m_tOffset;  // tiles
};

}  // namespace gx

#endif
