// Feeds arbitrary bytes as TMX text to the map reader, then checks what it
// kept: every layer's GIDs are read in full (the sanitizer checks their
// length) and every tileset's tile rectangles are sane.
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/tilemap_parallax_nodes/GXTMXLayerInfo.h"
#include "gx/tilemap_parallax_nodes/GXTMXMapInfo.h"
#include "gx/tilemap_parallax_nodes/GXTMXTilesetInfo.h"

#include <unistd.h>  // Required for: mkdtemp, rmdir

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Doubles as the mark that setup has run: it is empty only before the first input.
std::string s_folder;

void removeFolder()
{
    rmdir(s_folder.c_str());
}

void setUpOnce()
{
    if (!s_folder.empty())
        return;
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char name[] = "/tmp/fuzz_tmx_XXXXXX";
    s_folder = mkdtemp(name) ? name : "/tmp";
    std::atexit(removeFolder);
    gx::GXFileUtilsIOS::setBundleRoot(s_folder + "/");
    gx::GXFileUtilsIOS::setWritableRoot(s_folder + "/");
    gx::GXFileUtils::sharedFileUtils();
    gx::GXPoolManager::sharedPoolManager()->push();
}

void check(bool condition)
{
    // A trap stops the process, which makes the fuzzer report the input, and it works in builds
    // where assert is disabled.
    if (!condition)
        __builtin_trap();
}

void checkRect(const gx::GXRect& rect)
{
    check(std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) && rect.origin.x >= 0 && rect.origin.y >= 0);
    check(rect.size.width >= 0 && rect.size.height >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUpOnce();
    // The reader takes a C string, so the copy supplies the ending zero that the raw bytes lack; a
    // zero byte inside the input ends the text early.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (gx::GXTMXMapInfo* info = gx::GXTMXMapInfo::formatWithXML(text.c_str(), s_folder.c_str())) {
        gx::GXArray* layers = info->getLayers();
        gx::GXArray* tilesets = info->getTilesets();
        for (unsigned int i = 0; i < layers->count(); ++i) {
            gx::GXTMXLayerInfo* layer = static_cast<gx::GXTMXLayerInfo*>(layers->objectAtIndex(i));
            // The product is taken in double so that large sides are not rounded or overflowed
            // before the limit is checked.
            const double tiles = static_cast<double>(layer->m_tLayerSize.width) * layer->m_tLayerSize.height;
            check(tiles >= 0 && tiles <= gx::kGXTMXMaxLayerTiles);
            if (!layer->m_pTiles)
                continue;
            // Unsigned addition wraps without undefined behaviour, and using the sum below keeps
            // the reads from being optimised away.
            uint32_t sum = 0;
            for (size_t t = 0; t < static_cast<size_t>(tiles); ++t)
                sum += layer->m_pTiles[t];
            for (unsigned int s = 0; s < tilesets->count(); ++s) {
                gx::GXTMXTilesetInfo* tileset = static_cast<gx::GXTMXTilesetInfo*>(tilesets->objectAtIndex(s));
                // The width is made from the input, 0 to 4095, so that it also covers images
                // narrower than a tile.
                tileset->m_tImageSize = gx::GXSize(static_cast<float>(sum % 4096), 256);
                checkRect(tileset->rectForGID(layer->m_pTiles[0]));
                checkRect(tileset->rectForGID(sum));
            }
        }
        for (unsigned int s = 0; s < tilesets->count(); ++s) {
            gx::GXTMXTilesetInfo* tileset = static_cast<gx::GXTMXTilesetInfo*>(tilesets->objectAtIndex(s));
            check(tileset->m_tTileSize.width <= gx::kGXTMXMaxTileSide && tileset->m_tTileSize.height <= gx::kGXTMXMaxTileSide);
            checkRect(tileset->rectForGID(tileset->m_uFirstGid + 7));
        }
    }
    // Closing and reopening the pool frees this input's autoreleased objects, so memory does not
    // pile up over many inputs.
    gx::GXPoolManager::sharedPoolManager()->pop();
    gx::GXPoolManager::sharedPoolManager()->push();
    return 0;
}
