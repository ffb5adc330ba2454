// Feeds arbitrary files as the legacy settings file, "UserDefault.xml" in
// the caches folder, to GXUserDefault, reading a few keys of each type. A
// value taken over from the file reads the same again from the store.
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/support/GXUserDefault.h"
#include "tests/support/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kKeys[] = {"name", "level", "music", "volume", "userlocal"};

void expect(bool same, const char* key)
{
    if (!same) {
        std::fprintf(stderr, "the setting \"%s\" reads otherwise once taken over\n", key);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        setenv("XDG_CACHE_HOME", gxfuzz::Scratch::file("").c_str(), 1);
        gx::GXFileUtilsIOS::setWritableRoot(gxfuzz::Scratch::file(""));
        return true;
    }();
    (void)ready;
    std::remove(gxfuzz::Scratch::file("UserDefaults.store").c_str());
    gx::GXUserDefault::purgeSharedUserDefault();
    gx::GXUserDefaultStore::purgeStandardStore();
    if (!gxfuzz::Scratch::write("UserDefault.xml", data, size))
        return 0;
    gx::GXUserDefault* settings = gx::GXUserDefault::sharedUserDefault();
    for (const char* key : kKeys) {
        const std::string text = settings->getStringForKey(key, "-");
        expect(settings->getStringForKey(key, "-") == text, key);
    }
    const int level = settings->getIntegerForKey("level", -1);
    expect(settings->getIntegerForKey("level", -1) == level, "level");
    const bool music = settings->getBoolForKey("music", true);
    expect(settings->getBoolForKey("music", true) == music, "music");
    settings->getDoubleForKey("volume", 0.5);
    settings->setStringForKey("name", "written");
    expect(settings->getStringForKey("name") == "written", "name");
    settings->flush();
    return 0;
}
