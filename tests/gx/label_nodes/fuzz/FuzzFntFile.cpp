// Feeds arbitrary bytes as a ".fnt" file to the bitmap-font parser, then
// looks up every glyph and kerning pair the parse produced.
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/label_nodes/GXBMFontConfiguration.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"

#include <unistd.h>  // Required for: mkdtemp, unlink, rmdir

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string s_folder;

void tidyUp()
{
    unlink((s_folder + "/input.fnt").c_str());
    rmdir(s_folder.c_str());
}

void setUpOnce()
{
    if (!s_folder.empty())
        return;
    char name[] = "/tmp/fuzz_fnt_XXXXXX";
    s_folder = mkdtemp(name) ? name : "/tmp";
    std::atexit(tidyUp);
    gx::GXFileUtilsIOS::setBundleRoot(s_folder + "/");
    gx::GXFileUtilsIOS::setWritableRoot(s_folder + "/");
    gx::GXFileUtils::sharedFileUtils();
    gx::GXPoolManager::sharedPoolManager()->push();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUpOnce();
    const std::string path = s_folder + "/input.fnt";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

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
    gx::GXPoolManager::sharedPoolManager()->push();
    return 0;
}
