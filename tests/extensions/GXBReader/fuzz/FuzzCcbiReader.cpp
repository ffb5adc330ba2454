// Reads arbitrary bytes as a UI file with the default loaders and an owner
// that takes every name and handler, then plays every timeline it has for a
// few frames. Nested files resolve against the reader tests' fixtures.
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXBSequence.h"
#include "extensions/GXBReader/GXData.h"
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/actions/GXActionManager.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/shaders/GXShaderCache.h"
#include "tests/extensions/GXBReader/ReaderTestSupport.h"
#include "tests/support/GLTestContext.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

bool prepare()
{
    std::string error;
    if (!gxtest::makeGLCurrent(&error)) {
        std::fprintf(stderr, "fuzz_ccbi_reader: no GL context: %s\n", error.c_str());
        return false;
    }
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    gx::GXShaderCache::sharedShaderCache();
    gx::GXFileUtilsIOS::setBundleRoot(VELMORA_FIXTURES_DIR);
    // The reader's log lines would only slow the run down.
    return std::freopen("/dev/null", "w", stdout) != nullptr;
}

}  // namespace

// fontconfig keeps what it reads of its configuration at the first text
// until the process ends, where leak checks between inputs cannot see it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const bool ready = prepare();
    if (!ready) {
        return 0;
    }
    gx::GXPoolManager::sharedPoolManager()->push();
    gx::extension::GXData* data = new gx::extension::GXData(bytes, size);
    gxtest::Owner* owner = new gxtest::Owner();
    owner->takesEverything = true;
    gx::extension::GXBReader* reader = new gx::extension::GXBReader(
        gx::extension::GXNodeLoaderLibrary::newDefaultGXNodeLoaderLibrary(), nullptr, nullptr, nullptr);
    gx::GXNode* root = reader->readNodeGraphFromData(data, owner, gx::GXSize(768, 1024));
    gx::GXActionManager* actions = gx::GXDirector::sharedDirector()->getActionManager();
    if (root) {
        root->retain();
        root->onEnter();
        gx::extension::GXBAnimationManager* timelines = reader->getAnimationManager();
        gx::GXArray* sequences = timelines->getSequences();
        for (unsigned int i = 0; i < sequences->count() && i < 8; ++i) {
            const int id = static_cast<gx::extension::GXBSequence*>(sequences->objectAtIndex(i))->getSequenceId();
            timelines->runAnimationsForSequenceIdTweenDuration(id, i % 2 ? 0.1f : 0.0f);
            for (int frame = 0; frame < 4; ++frame) {
                actions->update(0.25f);
            }
        }
        // As a scene that goes: what the nodes scheduled (a particle
        // system's update, say) goes with them, so nothing of this input
        // lives on into the next.
        root->onExit();
        root->cleanup();
        root->release();
    }
    actions->removeAllActions();
    reader->release();
    owner->release();
    data->release();
    gx::GXPoolManager::sharedPoolManager()->pop();
    return 0;
}
