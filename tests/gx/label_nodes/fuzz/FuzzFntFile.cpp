// Feeds arbitrary bytes as a ".fnt" file to the bitmap-font parser, then
// looks up every glyph and kerning pair the parse produced. The file lies in
// memory: written once an input, on a disk it would cost more than the parse.
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/label_nodes/GXBMFontConfiguration.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/support/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

const std::string& fontFile()
{
    static const std::string path = [] {
        const std::string file = gxfuzz::Scratch::file("input.fnt");
        const std::string folder = file.substr(0, file.rfind('/') + 1);
        gx::GXFileUtilsIOS::setBundleRoot(folder);
        gx::GXFileUtilsIOS::setWritableRoot(folder);
        gx::GXFileUtils::sharedFileUtils();
        return file;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = fontFile();
    if (!gxfuzz::Scratch::write("input.fnt", data, size))
        return 0;
    gx::GXPoolManager::sharedPoolManager()->push();
    gx::GXBMFontConfiguration* configuration = new gx::GXBMFontConfiguration();
    if (std::set<unsigned int>* codes = configuration->parseConfigFile(path.c_str())) {
        for (unsigned int code : *codes) {
            if (!configuration->fontDefForCharacter(code))
                std::abort();
            configuration->kerningAmount(static_cast<unsigned short>(code), 'A');
        }
    }
    configuration->release();
    gx::GXPoolManager::sharedPoolManager()->pop();
    return 0;
}
