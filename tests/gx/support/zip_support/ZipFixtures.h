#ifndef TESTS_GX_SUPPORT_ZIP_SUPPORT_ZIPFIXTURES_H
#define TESTS_GX_SUPPORT_ZIP_SUPPORT_ZIPFIXTURES_H

#include "gx/support/zip_support/TextureKey.h"
#include "gx/support/zip_support/ZipUtils.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace ziptest {

// A file that texgen wrote from the descriptions in fixtures/.
inline std::string fixture(const std::string& name)
{
    const char* folder = std::getenv("VELMORA_FIXTURES");
    return std::string(folder ? folder : ".") + "/" + name;
}

// The bytes of a fixture as stored; empty when it cannot be read.
inline std::string fixtureBytes(const std::string& name)
{
    std::ifstream in(fixture(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The fixtures are enciphered with the development key.
inline void installDevelopmentKey()
{
    const gx::TextureKey& key = gx::kDevelopmentTextureKey;
    gx::ZipUtils::gxSetPvrEncryptionKey(key.parts[0], key.parts[1], key.parts[2], key.parts[3]);
}

}  // namespace ziptest

#endif
