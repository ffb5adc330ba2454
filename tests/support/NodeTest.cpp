/*
 * Puts GL and the engine into a known state for tests and benchmarks that draw nodes, and takes
 * that state down again. prepareEngineDrawing works on whichever target is bound, so
 * EngineTarget::open and NodeTest::SetUp call it once they have one. SetUp also notes how many
 * engine objects are alive, and TearDown compares that number after emptying the scheduler,
 * texture cache and pools.
 */
#include "tests/support/NodeTest.h"

#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/textures/GXTextureCache.h"

#include <cstdlib>
#include <utility>

namespace gxtest {

std::string folderFromEnvironment(const char* variable)
{
    const char* folder = std::getenv(variable);
    return std::string(folder ? folder : "fixtures") + "/";
}

void prepareEngineDrawing(int width, int height)
{
    // Reset first, so the engine calls below cannot rely on GL settings remembered from an earlier
    // target.
    gx::gxGLInvalidateStateCache();
    gx::GXDirector::sharedDirector()->setContentScaleFactor(1.0f);
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    gx::GXShaderCache::sharedShaderCache();

    mxMat4 projection;
    // One unit is one pixel: at 64 x 64, the point (10, 20) lands in column 10, row 20 from the
    // bottom.
    mxMat4OrthographicProjection(&projection, 0, static_cast<float>(width), 0, static_cast<float>(height), -1024,
                                 1024);
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLLoadMatrix(&projection);
    // Modelview stays the current matrix, so later transforms leave the projection alone.
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLLoadIdentity();
}

bool EngineTarget::open(int width, int height, std::string* error)
{
    if (!makeGLCurrent(error))
        return false;
    // Deleting an earlier target needs the context current, so this follows makeGLCurrent; if that
    // fails, the earlier target stays open.
    close();
    m_target = new GLTarget(width, height);
    m_target->bind();
    prepareEngineDrawing(width, height);
    return true;
}

void EngineTarget::close()
{
    if (!m_target)
        return;
    delete m_target;
    m_target = nullptr;
    gx::gxGLInvalidateStateCache();
    gx::gxGLBindVAO(0);
}

NodeTest::NodeTest(std::string bundle, int width, int height) : GLTest(width, height), m_bundle(std::move(bundle))
{
}

void NodeTest::SetUp()
{
    GLTest::SetUp();
    prepareEngineDrawing(target().width(), target().height());
    gx::GXNotificationCenter::sharedNotificationCenter();
    gx::GXFileUtils::purgeFileUtils();
    gx::GXPoolManager::purgePoolManager();
    gx::GXFileUtilsIOS::setBundleRoot(m_bundle);
    gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
    // Asked for after both roots are set and before the baseline, so this shared object is not
    // counted as a leak.
    gx::GXFileUtils::sharedFileUtils();
    m_baseline = gx::GXObject::liveObjectCount();
    gx::GXPoolManager::sharedPoolManager()->push();
}

void NodeTest::TearDown()
{
    gx::GXDirector::sharedDirector()->getScheduler()->unscheduleAllWithMinPriority(0);
    // The purges come before the count, or objects held only by the cache or a pool would be
    // reported as leaked.
    gx::GXTextureCache::purgeSharedTextureCache();
    gx::GXPoolManager::purgePoolManager();
    EXPECT_EQ(gx::GXObject::liveObjectCount(), m_baseline) << "engine objects leaked";
    gx::GXDirector::sharedDirector()->setContentScaleFactor(1.0f);
    gx::GXFileUtils::purgeFileUtils();
    gx::gxGLInvalidateStateCache();
    gx::gxGLBindVAO(0);
    GLTest::TearDown();
}

void NodeTest::clear()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<RGBA> NodeTest::pixels()
{
    std::vector<RGBA> out(static_cast<size_t>(target().width()) * target().height());
    // Without row padding the bytes fill the vector exactly, as the indexing in at() expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target().width(), target().height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

void NodeTest::drainPool()
{
    gx::GXPoolManager::sharedPoolManager()->pop();
    // A new pool replaces the popped one, so later autoreleases still have somewhere to go.
    gx::GXPoolManager::sharedPoolManager()->push();
}

}  // namespace gxtest
