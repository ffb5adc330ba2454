/*
 * Reads the configured key and hands its four parts to ZipUtils in order, which has to happen
 * before enciphered textures are read; a refused configuration leaves the key held there
 * unchanged.
 */
#include "gx/platform/GXCommon.h"
#include "gx/support/zip_support/TextureKey.h"
#include "gx/support/zip_support/ZipUtils.h"

namespace gx {

bool installConfiguredTextureKey()
{
    TextureKey key{};
    if (readConfiguredTextureKey(key) == TextureKeySource::Invalid) {
        GXLog("texture key refused: set %s to 32 hexadecimal digits or %s to a file holding them",
              kTextureKeyVariable, kTextureKeyFileVariable);
        return false;
    }
    ZipUtils::gxSetPvrEncryptionKey(key.parts[0], key.parts[1], key.parts[2], key.parts[3]);
    return true;
}

}  // namespace gx
