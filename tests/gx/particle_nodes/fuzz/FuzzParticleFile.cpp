// Feeds arbitrary bytes as a particle file to a quad particle system on the
// headless context: the dictionary the property-list reader makes of them
// goes to initWithDictionary, and a system that initialises is stepped.
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/particle_nodes/GXParticleSystemQuad.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXHeadlessContext.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/textures/GXTextureCache.h"

#include <unistd.h>  // Required for: mkdtemp, unlink, rmdir

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Has no trailing slash; users of the path add one.
std::string s_folder;
std::unique_ptr<gx::GXHeadlessContext> s_context;

// The file goes first, since rmdir removes only an empty directory. The handler is registered
// after s_folder was constructed, so it runs before that string is destroyed.
void tidyUp()
{
    unlink((s_folder + "/input.plist").c_str());
    rmdir(s_folder.c_str());
}

bool setUpOnce()
{
    // The context doubles as the flag that set-up has been done.
    if (s_context)
        return true;
    s_context = gx::GXHeadlessContext::create();
    if (!s_context || !s_context->makeCurrent())
        std::abort();
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char name[] = "/tmp/fuzz_particles_XXXXXX";
    s_folder = mkdtemp(name) ? name : "/tmp";
    std::atexit(tidyUp);
    gx::GXFileUtilsIOS::setBundleRoot(s_folder + "/");
    gx::GXFileUtilsIOS::setWritableRoot(s_folder + "/");
    gx::GXFileUtils::sharedFileUtils();
    gx::GXShaderCache::sharedShaderCache();
    // This pool catches the first input's autoreleased objects; each input that runs to the end
    // swaps it for a new one.
    gx::GXPoolManager::sharedPoolManager()->push();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUpOnce();
    const std::string path = s_folder + "/input.plist";
    // Mode "wb" truncates, so a shorter input is not followed by bytes of the one before.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    if (gx::GXDictionary* dictionary = gx::GXDictionary::createWithContentsOfFileThreadSafe(path.c_str())) {
        // Created with new and therefore owned here; it is released whether or not initialisation
        // succeeds.
        gx::GXParticleSystemQuad* system = new gx::GXParticleSystemQuad();
        if (system->initWithDictionary(dictionary, "")) {
            for (int step = 0; step < 3; ++step)
                system->update(1.0f / 60);
            system->updateWithNoTime();
        }
        system->cleanup();
        system->release();
        dictionary->release();
    }
    // Clears what the input left in shared state: scheduled callbacks first, then autoreleased
    // objects, then cached textures, so the next input starts without them.
    gx::GXDirector::sharedDirector()->getScheduler()->unscheduleAllWithMinPriority(0);
    gx::GXPoolManager::sharedPoolManager()->pop();
    gx::GXPoolManager::sharedPoolManager()->push();
    gx::GXTextureCache::purgeSharedTextureCache();
    return 0;
}
