/*
 * Sets up and clears away what tests need to load real nodes, and reads fixtures for them. Each
 * test starts from a current GL context, then reads one document with its own library and reader,
 * which stay alive so that nodes and custom properties can be examined afterwards. The teardown
 * lets go of the nodes before it empties the caches they draw on.
 */
#include "tests/extensions/GXBReader/loaders/LoaderTest.h"

#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXBValue.h"
#include "extensions/GXBReader/GXData.h"
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"
#include "gx/GXConfiguration.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/support/GLTestContext.h"

namespace gxtest {

void LoaderTest::SetUp()
{
    std::string error;
    ASSERT_TRUE(makeGLCurrent(&error)) << error;
    // Forgets the remembered GL state, which may no longer match the context.
    gx::gxGLInvalidateStateCache();
    gx::GXDirector::sharedDirector()->setContentScaleFactor(1.0f);
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    gx::GXShaderCache::sharedShaderCache();
    // Texture atlases and particle systems listen to it.
    gx::GXNotificationCenter::sharedNotificationCenter();
    ReaderTest::SetUp();
}

void LoaderTest::TearDown()
{
    if (m_ownReader) {
        m_ownReader->release();
    }
    if (m_library) {
        m_library->release();
    }
    owner->members.clear();
    // Particle systems schedule their update when they are made.
    gx::GXDirector::sharedDirector()->getScheduler()->unscheduleAllWithMinPriority(0);
    // Frees what the test autoreleased, then puts a fresh pool back so the depth is unchanged for
    // the base teardown.
    gx::GXPoolManager::sharedPoolManager()->pop();
    gx::GXPoolManager::sharedPoolManager()->push();
    gx::GXLabelBMFont::purgeCachedData();
    gx::GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    gx::GXTextureCache::sharedTextureCache()->removeAllTextures();
    ReaderTest::TearDown();
}

// Call it once in a test: a second read would replace both held pointers, and the teardown
// releases only the last pair.
gx::GXNode* LoaderTest::readLogged(const std::string& name)
{
    const std::vector<unsigned char> bytes = fixtureBytes(name);
    gx::extension::GXData* data = new gx::extension::GXData(bytes.data(), bytes.size());
    m_library = gx::extension::GXNodeLoaderLibrary::newDefaultGXNodeLoaderLibrary();
    m_library->retain();
    m_ownReader = new gx::extension::GXBReader(m_library, &helper, &helper, nullptr);
    gx::GXNode* root = nullptr;
    lines = logOf([&] { root = m_ownReader->readNodeGraphFromData(data, owner, gx::GXSize(768, 1024)); });
    data->release();
    EXPECT_TRUE(root) << name;
    return root;
}

gx::extension::GXBValue* LoaderTest::customProperty(const char* className, const char* name)
{
    // Gives null before the first read and for an unknown class, name or type.
    gx::extension::GXNodeLoader* loader = m_library ? m_library->getGXNodeLoader(className) : nullptr;
    return loader ? dynamic_cast<gx::extension::GXBValue*>(loader->getCustomProperties()->objectForKey(std::string(name)))
                  : nullptr;
}

}  // namespace gxtest
