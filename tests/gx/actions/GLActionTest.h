#ifndef TESTS_GX_ACTIONS_GLACTIONTEST_H
#define TESTS_GX_ACTIONS_GLACTIONTEST_H

#include "gx/GXDirector.h"
#include "gx/actions/GXActionManager.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/cocoa/GXObject.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "tests/support/GLTestContext.h"

namespace gxtest {

// Actions on nodes that need GL (sprites, progress timers): a current
// context with the built-in shaders, the shared director's action manager,
// an autorelease pool, and a check that every object made during the test
// is gone at its end.
class GLActionTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        gx::gxGLInvalidateStateCache();
        gx::GXDirector::sharedDirector()->setContentScaleFactor(1.0f);
        gx::GXShaderCache::sharedShaderCache();
        manager = gx::GXDirector::sharedDirector()->getActionManager();
        gx::GXPoolManager::purgePoolManager();
        m_baseline = gx::GXObject::liveObjectCount();
        gx::GXPoolManager::sharedPoolManager()->push();
    }
    void TearDown() override
    {
        manager->removeAllActions();
        gx::GXPoolManager::purgePoolManager();
        EXPECT_EQ(gx::GXObject::liveObjectCount(), m_baseline) << "engine objects leaked";
        gx::gxGLInvalidateStateCache();
        GLTest::TearDown();
    }

    void run(gx::GXAction* action, gx::GXNode* target) { manager->addAction(action, target, false); }
    void step(float dt, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            manager->update(dt);
    }

    gx::GXActionManager* manager = nullptr;

private:
    long m_baseline = 0;
};

}  // namespace gxtest

#endif
