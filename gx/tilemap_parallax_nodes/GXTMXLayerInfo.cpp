/*
 * Holds one layer's reference-counted properties and its tile array, which is freed here only
 * while m_bOwnTiles is set.
 */
#include "gx/tilemap_parallax_nodes/GXTMXLayerInfo.h"

#include "gx/cocoa/GXDictionary.h"

namespace gx {

GXTMXLayerInfo::GXTMXLayerInfo() : m_pProperties(new GXDictionary()) {}

GXTMXLayerInfo::~GXTMXLayerInfo()
{
    if (m_pProperties)
        m_pProperties->release();
    if (m_bOwnTiles)
        delete[] m_pTiles;
}

void GXTMXLayerInfo::setProperties(GXDictionary* properties)
{
    if (properties)
        properties->retain();
    if (m_pProperties)
        m_pProperties->release();
    m_pProperties = properties;
}

void GXTMXLayerInfo::setTiles(uint32_t* tiles)
{
    // Passing the array already held keeps it alive instead of freeing it.
    if (m_bOwnTiles && tiles != m_pTiles)
        delete[] m_pTiles;
    m_pTiles = tiles;
}

}  // namespace gx
